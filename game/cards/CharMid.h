#pragma once
// A character's main picture ("CharacterMain"/id + "_main"); its request
// is counted, so a page's loading wait holds until it has arrived.
//
// Scene child: "imgChar" (RawImage).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "title/LoadTarget.h"

class CharMid : public engine::Component {
public:
  static void registerType();

  void init() {}
  void setData(const std::string& imgId);
  // Puts the arrived picture on the raw image it was asked for and shows it.
  static void procImgMain(std::shared_ptr<const engine::Texture> texture,
                          const LoadTarget& imgCharMain);

  engine::Handle<engine::RawImage> imgChar;
  // Set in the scenes; nothing reads it.
  std::vector<engine::Handle<engine::Text>> imageMainChars;
};
