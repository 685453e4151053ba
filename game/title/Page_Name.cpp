#include "title/Page_Name.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "protocol/PlayerLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void Page_Name::registerType() {
  engine::ComponentRegistry::add<Page_Name>("Page_Name")
      .child("InputName", &Page_Name::InputName, "InputName")
      .child("imgMainBg", &Page_Name::imgMainBg, "imgMainBg");
}

void Page_Name::awake() {
  // The confirm button, when the scene has one, is "btnOk".
  if (engine::Object* ok = object()->find("btnOk"))
    if (auto* button = ok->getComponent<engine::Button>())
      button->onClick.addListener([this] { onClick(); });
}

void Page_Name::onEnable() {
  if (!chk) {
    ++TextureLoader::reqCount;
    TextureLoader::request("BG", "bg19", &ImageLoader::procImgMain, LoadTarget(imgMainBg.get()),
                           "jpg");
    if (engine::RawImage* bg = imgMainBg.get()) bg->setEnabled(true);
    chk = true;
  }
  Clear();
}

void Page_Name::onDisable() {
  Clear();
}

void Page_Name::Clear() {
  if (engine::InputField* input = InputName.get()) input->setText({});
}

void Page_Name::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const engine::InputField* input = InputName.get();
  const std::string name = input ? input->text() : std::string();
  if (name.empty()) {
    GameView::loadNotice(L::get("ID_COMMON_CONST_MSG_GAME_ID_ERROR").value_or(""));
    return;
  }
  PlayerLogic::doMakeName(name, [this, life = engine::Handle<Page_Name>(this)] {
    if (life) Clear();
  });
}
