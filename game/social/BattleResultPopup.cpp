/*
 * Fills the season result popup each time it is enabled. onEnable blanks the old content through
 * Clear, reads the number to show from the popup's opening arguments, requests the player's card
 * picture, then writes one of two layouts chosen by the season state in WarData. A layout switches
 * on just the parts it needs, so whatever it leaves alone must already be hidden or blank, which
 * is why Clear runs first. onClose hands the closing to the Popup on the same object.
 */
#include "social/BattleResultPopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/War.h"
#include "social/WarData.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

namespace {

// A key that L cannot resolve gives an empty string, so the label is left blank.
std::string text(const char* key, const std::string& arg) {
  return L::get(key, { arg }).value_or(std::string());
}
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void BattleResult::registerType() {
  engine::ComponentRegistry::add<BattleResult>("BattleResult");
}

void BattleResultPopup::registerType() {
  engine::ComponentRegistry::add<BattleResultPopup>("BattleResultPopup")
      .child("title", &BattleResultPopup::title, "title")
      .child("textName", &BattleResultPopup::textName, "textName")
      .child("textDesc", &BattleResultPopup::textDesc, "textDesc")
      .child("textNameSe", &BattleResultPopup::textNameSe, "textNameSe")
      .child("imgCard", &BattleResultPopup::imgCard, "imgCard")
      .child("icon1", &BattleResultPopup::icon1, "icon1")
      .child("objSlot", &BattleResultPopup::objSlot, "objSlot")
      .child("itemSlot", &BattleResultPopup::itemSlot, "objSlot/itemSlot")
      .child("objNext", &BattleResultPopup::objNext, "objNext")
      .child("textNext", &BattleResultPopup::textNext, "objNext/textNext");
  engine::UiActions::add<BattleResultPopup>("onClose", &BattleResultPopup::onClose);
}

// Hiding objSlot and objNext also hides itemSlot and textNext, which sit below them, so those two
// are not reset here. icon1 is not touched either; onEnable sets its visibility on every run.
void BattleResultPopup::Clear() {
  engine::setText(title, "");
  engine::setText(textName, "");
  engine::setText(textDesc, "");
  engine::setText(textNameSe, "");
  engine::setActive(imgCard, false);
  engine::setActive(objSlot, false);
  engine::setActive(objNext, false);
}

void BattleResultPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Clear();
  const Popup* popup = basePopup.get();
  // The second opening argument, at index 1; with no popup, no data or no such integer, n is 0.
  const int n =
      popup && popup->getData() ? GameView::argInt(popup->getData()->data, 1).value_or(0) : 0;
  if (engine::RawImage* card = imgCard.get()) {
    card->object()->setActive(true);
    const PlayerWarStat* stat = WarData::player_war_stat.get();
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardBase", stat && !stat->image.empty() ? stat->image : "s4_jwajwa",
                           ImageLoader::procImgMain, LoadTarget(card), "png");
  }
  const PlayerWar* war = WarData::player_war.get();
  // Grade 1 stands in when there is no season row, so the detail texts still have a number to
  // name.
  const int grade1 = war ? war->grade1 : 1;
  const int grade2 = war ? war->grade2 : 1;
  // Without a season row there is no grade to show; the rest still reads.
  engine::setActive(icon1, war != nullptr);
  const War* season = WarData::war.get();
  // Any other state, and also a missing season, falls to the season-end layout below.
  if (season && season->state == 3) {
    // The icon takes the points gained within the grade: with point1 at 1250 and getPrevExp giving
    // 1000 for grade1, it gets 250.
    if (BattleGradeIcon* icon = war ? icon1.get() : nullptr)
      icon->Build(grade1, (war ? war->point1 : 0) - WarData::getPrevExp(grade1));
    engine::setText(title, text("ID_COMMON_CONST_MSG_PRE_RESULT"));
    engine::setText(textName, text("ID_COMMON_CONST_MSG_CONG_NOTICE"));
    engine::setText(textDesc, text("ID_COMMON_CONST_MSG_PRE_DETAIL", std::to_string(grade1)));
    engine::setActive(objNext, true);
    engine::setText(textNext, text("ID_COMMON_CONST_MSG_PRE_RESULT_DETAIL", std::to_string(n)));
  } else {
    engine::setText(title, text("ID_COMMON_CONST_MSG_AFTER_RESULT"));
    engine::setText(textName, text("ID_COMMON_CONST_MSG_CONG_NOTICE"));
    engine::setText(textDesc, text("ID_COMMON_CONST_MSG_AFTER_DETAIL", std::to_string(grade2)));
    if (BattleGradeIcon* icon = war ? icon1.get() : nullptr)
      icon->Build(grade2, (war ? war->point2 : 0) - WarData::getPrevExp(grade2));
    engine::setActive(objSlot, true);
    if (ItemSlot* slot = itemSlot.get()) slot->onBuild(RewardItem("Medal", 0, n), false);
    // An n of 30 reads as x30 in yellow.
    engine::setText(textNameSe, "<color=#fff600>x" + std::to_string(n) + "</color>");
  }
  TextureLoader::loadComplete();
}

void BattleResultPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
