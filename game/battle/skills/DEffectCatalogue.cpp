/*
 * Supplies the timing of effect pictures from a JSON resource and schedules an effect's doEffect
 * and doEnd calls by it. The lookups share one static record, which is filled on first use and
 * emptied by a reset, so the next lookup reads the resource again. Names without an entry take the
 * default's timing.
 */
#include "battle/skills/DEffectCatalogue.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "battle/skills/DParticleEffect.h"
#include "engine/anim/DelayedCalls.h"
#include "engine/io/Resources.h"
#include "shell/Log.h"

namespace {

struct Data {
  bool loaded { false };
  std::string defaultName { "fireball" };
  DEffectCatalogue::Descriptor fallback;
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, DEffectCatalogue::Descriptor, std::less<>> entries;
  std::set<std::string, std::less<>> warned;
};

Data& data() {
  static Data d;
  return d;
}

// A time of 0 or more that fits a float; anything else is refused.
std::optional<float> seconds(const nlohmann::json& v) {
  if (!v.is_number()) return std::nullopt;
  const double s = v.get<double>();
  // Written as a negation so that NaN is refused too.
  if (!(s >= 0) || s > 3600) return std::nullopt;
  return static_cast<float>(s);
}

void load(Data& d) {
  // Set before reading, so a missing or broken resource is reported once and not tried again at
  // each lookup.
  d.loaded = true;
  const auto text = engine::Resources::text("Defence/Effect/catalogue");
  if (!text) {
    Log::w("DEffectCatalogue: no Defence/Effect/catalogue; every picture takes the default");
    return;
  }
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test below.
  const nlohmann::json doc = nlohmann::json::parse(text->text(), nullptr, false);
  if (!doc.is_object()) {
    Log::w("DEffectCatalogue: Defence/Effect/catalogue is not a JSON object");
    return;
  }
  if (auto it = doc.find("default"); it != doc.end() && it->is_string())
    d.defaultName = it->get<std::string>();
  auto effects = doc.find("effects");
  if (effects == doc.end() || !effects->is_object()) return;
  for (auto it = effects->begin(); it != effects->end(); ++it) {
    const nlohmann::json& e = it.value();
    DEffectCatalogue::Descriptor desc;
    const auto end = e.is_object() && e.contains("doEnd") ? seconds(e["doEnd"]) : std::nullopt;
    if (!end) {
      Log::w("DEffectCatalogue: \"" + it.key() + "\" has no valid doEnd; skipped");
      continue;
    }
    desc.doEnd = *end;
    if (e.contains("doEffect")) {
      desc.doEffect = seconds(e["doEffect"]);
      // doEffect is optional but may not come after doEnd: 0.8 against 0.5 drops the entry.
      if (!desc.doEffect || *desc.doEffect > desc.doEnd) {
        Log::w("DEffectCatalogue: \"" + it.key() + "\" lands outside its time; skipped");
        continue;
      }
    }
    d.entries.emplace(it.key(), desc);
  }
  // Resolved after the loop, since the default may stand anywhere among the effects.
  if (auto it = d.entries.find(d.defaultName); it != d.entries.end()) d.fallback = it->second;
}

Data& ready() {
  Data& d = data();
  if (!d.loaded) load(d);
  return d;
}

}  // namespace

DEffectCatalogue::Descriptor DEffectCatalogue::get(std::string_view name) {
  Data& d = ready();
  if (auto it = d.entries.find(name); it != d.entries.end()) return it->second;
  // The insertion succeeds only for a new name, so each unknown name is warned about once.
  if (d.warned.emplace(name).second)
    Log::w("DEffectCatalogue: no descriptor for \"" + std::string(name) +
           "\", the default is used");
  return d.fallback;
}

bool DEffectCatalogue::has(std::string_view name) {
  const Data& d = ready();
  return d.entries.find(name) != d.entries.end();
}

const std::string& DEffectCatalogue::defaultPicture() {
  return ready().defaultName;
}

void DEffectCatalogue::drive(DParticleEffect& effect, std::string_view name) {
  const Descriptor desc = get(name);
  // Calls pending from an earlier drive would otherwise still fire on the reused effect.
  engine::DelayedCalls::cancelAll(effect);
  if (desc.doEffect) engine::DelayedCalls::invoke(effect, "doEffect", *desc.doEffect);
  engine::DelayedCalls::invoke(effect, "doEnd", desc.doEnd);
}

void DEffectCatalogue::reset() {
  data() = Data {};
}
