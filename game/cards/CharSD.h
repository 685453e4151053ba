#pragma once
// A card's small body picture ("CardBody"/path); its request does not
// hold the page-loading wait.
//
// Scene child: "imgSD" (RawImage).

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "title/LoadTarget.h"

class CharSD : public engine::Component {
public:
  static void registerType();

  void init() {}
  void setData(const std::string& imgPath);
  // Puts the arrived picture on the raw image it was asked for and shows it.
  static void procImgMain(std::shared_ptr<const engine::Texture> texture,
                          const LoadTarget& imgCharMain);

  engine::Handle<engine::RawImage> imgSD;
};
