/*
 * Switches the look of a button and passes picture requests on to the texture loader; both picture
 * calls run through one private helper and differ in the callback that receives the texture.
 */
#include "shop/GachaUi.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "shell/L.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace gachaui {

void setButtonGray(engine::Button* button, bool gray) {
  if (!button) return;
  // A null material drops whatever a graphic had before, so making a button normal does not bring
  // back a special material set elsewhere.
  for (engine::Graphic* g : button->object()->getComponentsInChildren<engine::Graphic>(true))
    g->setMaterial(gray ? ImageLoader::grayMaterial : nullptr);
  button->setInteractable(!gray);
}

namespace {
void request(const std::string& folder, const std::string& name, TextureLoader::TextureCallback cb,
             engine::Tracked* target, const std::string& extension) {
  if (!target) return;
  // Raised after the null check, so a request that is not made is not counted either.
  ++TextureLoader::reqCount;
  TextureLoader::request(folder, name, std::move(cb), LoadTarget(target), extension);
}
}  // namespace

void requestPicture(const std::string& folder, const std::string& name, engine::Tracked* target,
                    const std::string& extension) {
  request(folder, name, &ImageLoader::procImg, target, extension);
}

void requestRawPicture(const std::string& folder, const std::string& name, engine::Tracked* target,
                       const std::string& extension) {
  request(folder, name, &ImageLoader::procImgMain, target, extension);
}

std::string text(const std::string& key) { return L::get(key).value_or(key); }

}  // namespace gachaui
