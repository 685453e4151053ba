/*
 * Fills a popup that shows one granted reward. Each time it is enabled, onEnable reads the title,
 * reward and count from the arguments of the Popup on the same object, hands the reward to the
 * picture cell, and lets SetDesc turn its type, id and amount into a line of text. Closing goes
 * back through that same Popup.
 */
#include "rewards/CardGetPopup.h"

#include <any>
#include <optional>
#include <string>

#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Value.h"
#include "rewards/RewardHooks.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void CardGetPopup::registerType() {
  engine::ComponentRegistry::add<CardGetPopup>("CardGetPopup")
      .child("title", &CardGetPopup::title, "title")
      .child("desc", &CardGetPopup::desc, "desc")
      .child("img_item", &CardGetPopup::img_item, "img_item");
  engine::UiActions::add<CardGetPopup>("onClickEnter", &CardGetPopup::onClickEnter);
}

void CardGetPopup::onEnable() {
  onStart();
  std::string titleText;
  // Dropped before the arguments are read, so a reopening without a valid reward shows none rather
  // than the previous one.
  item.reset();
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a title passed as a const char* is not taken.
    if (args.size() > 0)
      if (const auto* t = std::any_cast<std::string>(&args[0])) titleText = *t;
    if (args.size() > 1)
      if (const auto* r = std::any_cast<std::shared_ptr<RewardItem>>(&args[1])) item = *r;
    if (args.size() > 2)
      if (const auto* n = std::any_cast<int>(&args[2])) cnt_item = *n;
  }
  engine::setText(title, titleText);
  if (imgItem* cell = img_item.get())
    cell->BuildRewardItem(item ? std::optional<RewardItem>(*item) : std::nullopt);
  SetDesc();
  TextureLoader::loadComplete();
}

void CardGetPopup::onStart() {
  // Called on each enable; the lookup is repeated only while the handle is empty.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
}

// Picks the wording by the type string. A missing reward or an unlisted type leaves the line
// empty, which still overwrites the old text.
void CardGetPopup::SetDesc() {
  std::string line;
  if (item && item->type) {
    const std::string& w = *item->type;
    const std::string amount = "x" + std::to_string(item->amount);
    auto cardName = [this] {
      auto model = CardData::getModel(item->id);
      return model ? model->GetName1() : std::string();
    };
    if (w == "AP") {
      line = Value::getValueString("ValueApName") + amount;
    } else if (w == "Gift") {
      const auto& name = RewardHooks::get().giftName;
      line = (name ? name(item->id) : std::string()) + amount;
    } else if (w == "Card") {
      line = cardName() + amount;
    } else if (w == "CardPiece") {
      // The one type here whose line carries no amount.
      line = cardName() + " " + Value::getValueString("ValueCardPieceDesc");
    } else if (w == "Scroll") {
      static const char* const kNames[] = { "ValueAtkScrollName", "ValueDefScrollName",
                                            "ValueSupportScrollName" };
      // Ids 1 to 3 map to indexes 0 to 2, so id 2 with amount 5 gives the ValueDefScrollName text
      // followed by "x5". Other ids show the amount alone.
      line = (item->id >= 1 && item->id <= 3 ? Value::getValueString(kNames[item->id - 1])
                                             : std::string()) +
             amount;
    } else if (w == "InstantTicket") {
      line = Value::getValueString("ValueInstantTicketName") + amount;
    } else if (w == "GachaPoint" || w == "Equip" || w == "EquipMaterial" || w == "Talent" ||
               w == "LordPoint") {
      line = item->getName() + amount;
    }
  }
  // A single purchase adds nothing; a count of 3 adds a second line with "3" filled into the
  // message.
  if (cnt_item >= 2)
    line += "\n" + L::get("ID_POPUP_CARD_GET_MSG_MULTI_BUY_DESC", { std::to_string(cnt_item) })
                       .value_or(std::string());
  engine::setText(desc, line);
}

void CardGetPopup::onClickEnter() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
