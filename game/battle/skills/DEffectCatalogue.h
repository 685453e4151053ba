#pragma once
// The battle's effect pictures as project data
// ("Defence/Effect/catalogue.json"): for each picture name when its damage
// lands (doEffect) and when it ends (doEnd), in seconds of scaled time from
// its start. The catalogue drives a picture's DParticleEffect; a name
// without a descriptor takes the catalogue's default, logged once per name.

#include <optional>
#include <string>
#include <string_view>

class DParticleEffect;

class DEffectCatalogue {
public:
  struct Descriptor {
    // No impact: a picture that only shows and ends.
    std::optional<float> doEffect;
    float doEnd { 1 };
  };

  // The picture's descriptor; the default one for a name the catalogue
  // lacks (logged once per name).
  static Descriptor get(std::string_view name);
  // Whether the catalogue names the picture.
  static bool has(std::string_view name);
  // The picture used for a skill image the battle has no picture for.
  static const std::string& defaultPicture();
  // Schedules the component's doEffect and doEnd by the descriptor of name,
  // dropping what was pending from its last use.
  static void drive(DParticleEffect& effect, std::string_view name);
  // Reads the catalogue again (tests).
  static void reset();
};
