#pragma once
// A character illustration ("CharacterCG"/path + "_cg" + index) with a lock
// mark. The illustration object shows at once; the picture lands on it when
// it arrives, and its request does not hold the page-loading wait.
//
// Scene children: "imgCharCG" (RawImage), "imgLock" (Image).

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "title/LoadTarget.h"

class CharCG : public engine::Component {
public:
  static void registerType();

  void init() {}
  void setData(const std::string& imgPath, int idx, bool flag);
  // Only sets the texture on the raw image.
  static void procImgMain(std::shared_ptr<const engine::Texture> texture,
                          const LoadTarget& imgCharMain);

  engine::Handle<engine::RawImage> imgCharCG;
  engine::Handle<engine::Image> imgLock;
};
