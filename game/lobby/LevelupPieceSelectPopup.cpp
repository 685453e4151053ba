/*
 * Opening the popup takes the caller's arguments out of the base popup's data and draws the names,
 * the descriptions and one shared amount. A tab click stores the chosen kind and switches the OK
 * button; OK sends the claim through the mail or the present logic, chosen by the call name, and
 * closes the popup. The drawing relies on the lists and the base popup handle that awake binds.
 */
#include "lobby/LevelupPieceSelectPopup.h"

#include <any>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"
#include "lobby/MailLogic.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so a short list
// and an argument of another type both end in the fallback. The stored type must match exactly: a
// number stored as a 64-bit integer reads as 0 through argAt<std::int32_t>.
template <class T>
T argAt(const GameView::Args& args, std::size_t i, T fallback = T()) {
  if (i >= args.size()) return fallback;
  if (const auto* v = std::any_cast<T>(&args[i])) return *v;
  return fallback;
}

}  // namespace

void LevelupPieceSelectPopup::registerType() {
  engine::ComponentRegistry::add<LevelupPieceSelectPopup>("LevelupPieceSelectPopup")
      .child("desc", &LevelupPieceSelectPopup::desc, "desc")
      .child("btnOK", &LevelupPieceSelectPopup::btnOK, "btnOK");
  engine::UiActions::add<LevelupPieceSelectPopup>("onClickTab",
                                                  &LevelupPieceSelectPopup::onClickTab);
  engine::UiActions::add<LevelupPieceSelectPopup>("onClickOk", &LevelupPieceSelectPopup::onClickOk);
  engine::UiActions::add<LevelupPieceSelectPopup>("onClose", &LevelupPieceSelectPopup::onClose);
}

void LevelupPieceSelectPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  engine::Object& self = *object();
  if (selected.empty()) selected = questui::numbered(self, "selected", kKinds);
  if (slotName.empty()) slotName = questui::numberedWith<engine::Text>(self, "slotName", kKinds);
  if (slotDesc.empty()) slotDesc = questui::numberedWith<engine::Text>(self, "slotDesc", kKinds);
  if (slotAmount.empty())
    slotAmount = questui::numberedWith<engine::Text>(self, "slotAmount", kKinds);
}

std::int32_t LevelupPieceSelectPopup::pieceCount(std::int32_t amount) {
  // The amount becomes part of the key, so it is checked first: 3 reads
  // "ValueLevelUpPieceSelect3Value", while 0 and 7 return 0 without a lookup.
  if (amount < 1 || amount > 6) return 0;
  return Value::getValueInt("ValueLevelUpPieceSelect" + std::to_string(amount) + "Value");
}

void LevelupPieceSelectPopup::onEnable() {
  // Everything is cleared before the arguments are read. Without popup data the call name stays
  // empty, and onClickOk then sends nothing.
  callName.clear();
  id = pieceSelectSize = 0;
  callbackFunc = nullptr;
  callbackCardGetFunc = nullptr;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    callName = argAt<std::string>(args, 0);
    id = argAt<std::int32_t>(args, 1);
    pieceSelectSize = argAt<std::int32_t>(args, 2);
    // Only a present claim takes the two callbacks; a mail claim leaves both null.
    if (callName == "present") {
      callbackFunc = argAt<PresentLogic::Callback>(args, 3);
      callbackCardGetFunc = argAt<PresentLogic::CardCallback>(args, 4);
    }
  }
  for (int k = 1; k <= kKinds; ++k) {
    // Kinds count from 1 and the lists from 0, so kind 7 sits at index 6. The size checks below
    // allow for a scene with fewer slots.
    const auto i = static_cast<std::size_t>(k - 1);
    const std::string kind = "ValueLevelUpPiece" + std::to_string(k);
    if (i < slotName.size()) engine::setText(slotName[i], Value::getValueString(kind));
    if (i < slotDesc.size()) engine::setText(slotDesc[i], Value::getValueString(kind + "Desc"));
  }
  const std::string amount = "x" + std::to_string(pieceCount(pieceSelectSize));
  for (const auto& text : slotAmount) engine::setText(text, amount);
  engine::setText(desc, Value::getValueString("ValueLevelUpPieceSelectDesc"));
  // Tab 0 means no choice: it clears the marks and turns OK off, so no kind carries over from an
  // earlier opening.
  onClickTab(0);
  TextureLoader::loadComplete();
}

void LevelupPieceSelectPopup::onClickTab(int tab) {
  curtab = tab;
  for (std::size_t i = 0; i < selected.size(); ++i)
    engine::setActive(selected[i], curtab == static_cast<int>(i) + 1);
  engine::Button* ok = btnOK.get();
  if (!ok) return;
  ok->setInteractable(tab != 0);
  // The button's image and its texts change material together, so the whole button looks gray
  // until a kind is chosen.
  const auto material = tab != 0 ? nullptr : ImageLoader::grayMaterial;
  if (auto* look = ok->object()->getComponent<engine::Image>()) look->setMaterial(material);
  for (engine::Text* text : ok->object()->getComponentsInChildren<engine::Text>(true))
    text->setMaterial(material);
}

void LevelupPieceSelectPopup::onClickOk() {
  if (curtab == 0) return;
  if (callName == "mail") {
    MailLogic::doGetRewardOneLevelupPiece(id, curtab);
  } else if (callName == "present") {
    PresentLogic::doGetPresentLevelupPiece(id, curtab, callbackFunc, callbackCardGetFunc);
  } else {
    // An unknown call name leaves before the close below, so the popup stays open.
    return;
  }
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

void LevelupPieceSelectPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
