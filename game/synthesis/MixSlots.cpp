/*
 * Draws the cells of a mix recipe: a material card or a free place for a card of some grade
 * (MixMatSlot), the resulting card (MixLastSlot) and the scrolls (MixScrollSlot), with the text
 * and gauge helpers they share. Each cell is filled by Clear and then Build, and Build relies on
 * Clear for the parts it leaves alone. BuildMix and BuildMixResult come after Build, since they
 * read the model and card it stored, and add the condition plate and message. Both card cells draw
 * their art through drawCard, which also requests the portrait.
 */
#include "synthesis/MixSlots.h"

#include <algorithm>
#include <any>
#include <cstdlib>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace mix {

std::string gradeWord(int grade) {
  static const char* const kWords[] = { "N", "HN", "R", "SR", "SSR" };
  // The range check guards the table: grade 4 reads entry 3, "SR". Grades outside 1 to 5, and
  // every grade under the locale "KO", come out as plain numbers.
  if (Setting::locale != "KO" && grade >= 1 && grade <= 5) return kWords[grade - 1];
  return std::to_string(grade);
}

std::string countText(int owned, int required) {
  // Owning exactly the required number already counts as enough: 2 of 3 is red, 3 of 3 is green.
  return std::string(owned < required ? "<color=#f30006>" : "<color=#c2ff2f>") +
         std::to_string(owned) + "</color>/<color=#3c392a>" + std::to_string(required) +
         "</color>";
}

void openCardInfo(const std::shared_ptr<Card>& card) {
  if (!card) return;
  const auto model = CardData::getModel(card->card_id);
  // A card without a model opens "artifice_info", like one whose type is not "army". The arguments
  // are stored as a shared Card pointer and an int, and a reader has to cast to just these types.
  GameView::loadPopupSimple(model && model->type == "army" ? "CardInfo" : "artifice_info",
                            GameView::Args { std::any(card), std::any(1) });
}

// The share is capped at 1 and the width cut to a whole number: d 1 of span 3 with full 100 gives
// 33, and d 100 of span 80 gives 100. A span of 0 or less counts as full, which also avoids the
// division by zero, but a d below 1 is tested first and gives 0.
float gaugeWidth(int d, int span, float full) {
  if (d < 1) return 0;
  const float share =
      span > 0 ? std::min(static_cast<float>(d) / static_cast<float>(span), 1.0f) : 1.0f;
  return static_cast<float>(static_cast<int>(full * share));
}

std::string costText(int cost) { return "<color=#643e07>" + std::to_string(cost) + "</color>"; }

}  // namespace mix

namespace {

std::string text(const char* key) { return L::get(key).value_or(""); }

// An image with the sprite table it draws from.
struct Pictured {
  const engine::Handle<engine::Image>& image;
  const MixMatSlot::SpriteTable& table;
};

// Entry i of the table into the image; nothing when the table lacks it.
void setSprite(const engine::Handle<engine::Image>& img, const MixMatSlot::SpriteTable& table,
               int i) {
  engine::Image* image = img.get();
  // An index out of range leaves the sprite the image had, which is why callers can pass a
  // computed index unchecked.
  if (!image || i < 0 || i >= static_cast<int>(table.size())) return;
  image->setSprite(table[static_cast<std::size_t>(i)].asset);
}

void requestPortrait(const engine::Handle<engine::RawImage>& img, const std::string& name) {
  engine::RawImage* raw = img.get();
  if (!raw) return;
  // Counted up before the request goes out, so one that finishes at once finds itself already
  // counted. With no image to load into, neither the count nor the request happens.
  TextureLoader::reqCount += 1;
  TextureLoader::request("CardBase", name, ImageLoader::procImgMain, LoadTarget(raw), "png");
}

// The art of a card cell: army icon, frame and grade background of its
// grade, and the portrait requested.
void drawCard(const CardModel& model, Pictured army, Pictured frame, Pictured gradeBg,
              const engine::Handle<engine::RawImage>& portrait) {
  // The army table is indexed by the type itself, so entry 0 serves cards without an army type;
  // max keeps a negative type on that entry too.
  setSprite(army.image, army.table, std::max(0, model.getArmyType()));
  engine::setActive(army.image, true);
  // Grades count from 1 and the table from 0: grade 3 takes entry 2. Grade 0 gives -1, which
  // setSprite ignores, leaving the frame that Clear put there.
  setSprite(frame.image, frame.table, model.grade - 1);
  engine::setActive(frame.image, true);
  engine::setActive(portrait, true);
  requestPortrait(portrait, model.getImage());
  setSprite(gradeBg.image, gradeBg.table, model.grade - 1);
  engine::setActive(gradeBg.image, true);
}

}  // namespace

// ---------------------------------------------------------------- MixMatSlot

void MixMatSlot::registerType() {
  engine::ComponentRegistry::add<MixMatSlot>("MixMatSlot")
      .field("spriteGradeBg", &MixMatSlot::spriteGradeBg)
      .field("spriteFrame", &MixMatSlot::spriteFrame)
      .field("spriteArmyIcon", &MixMatSlot::spriteArmyIcon)
      .child("imgGradeBg", &MixMatSlot::imgGradeBg, "img_grade")
      .child("imgframe", &MixMatSlot::imgframe, "img_frame")
      .child("imgChar", &MixMatSlot::imgChar, "img_char")
      .child("imgArmy", &MixMatSlot::imgArmy, "img_army")
      .child("textCost", &MixMatSlot::textCost, "text_cost_1")
      .child("textCost2", &MixMatSlot::textCost2, "text_cost_2")
      .child("textName", &MixMatSlot::textName, "text_name")
      .child("imgRein1", &MixMatSlot::imgRein1, "img_reinforce1")
      .child("imgRein2", &MixMatSlot::imgRein2, "img_reinforce2")
      .child("imgCondLess", &MixMatSlot::imgCondLess, "img_new_plate_no")
      .child("imgCondOk", &MixMatSlot::imgCondOk, "img_new_plate_ok")
      .child("imgCondEmpty", &MixMatSlot::imgCondEmpty, "img_new_plate")
      .child("textCondMsg", &MixMatSlot::textCondMsg, "조합/text_msg")
      .child("textCardSelect", &MixMatSlot::textCardSelect, "조합/text_select")
      .child("textSelectNotice", &MixMatSlot::textSelectNotice, "조합/text_notice")
      .child("textReqLevel", &MixMatSlot::textReqLevel, "text_req_level");
  engine::UiActions::add<MixMatSlot>("onClick", &MixMatSlot::onClick);
}

// Drops the model and card as well as the look. chkReq and getCardDeploy read these two, so a
// cleared cell meets no requirement and reports id 0.
void MixMatSlot::Clear() {
  curModel = nullptr;
  curCard = nullptr;
  setSprite(imgGradeBg, spriteGradeBg, 0);
  setSprite(imgframe, spriteFrame, 0);
  engine::setActive(imgChar, false);
  engine::setActive(imgArmy, false);
  for (const auto* t : { &textCost, &textCost2, &textName, &textCondMsg, &textSelectNotice,
                         &textReqLevel })
    engine::setText(*t, "");
  for (const auto* i : { &imgCondLess, &imgCondOk, &imgCondEmpty, &imgRein1, &imgRein2 })
    engine::setActive(*i, false);
  engine::setActive(textCardSelect, false);
}

void MixMatSlot::Build(int cardId) {
  clickable = true;
  curCardId = cardId;
  // An id below 1 stands for a free place, its size being the grade wanted: -4 asks for a card of
  // grade 4. Nothing is drawn here, so the cell keeps the look from Clear until BuildMix adds the
  // notice.
  if (cardId < 1) {
    selectable = true;
    destCardGrade = std::abs(cardId);
    return;
  }
  engine::setActive(imgCondLess, false);
  engine::setActive(imgCondOk, false);
  engine::setText(textCondMsg, "");
  curModel = CardData::getModel(cardId);
  // An id without a model stops here, before the name, cost and art are touched.
  if (!curModel) return;
  curCard = CardData::get(cardId, true);
  // A card that is not owned, or has level 0, is shown as level 1.
  const int level = curCard && curCard->level > 0 ? curCard->level : 1;
  engine::setText(textName, "LV " + std::to_string(level));
  const int cost = curModel->getCost(false);
  // Two labels share the cost: 10 and more goes to textCost, a single digit to textCost2. The
  // other is emptied so that a refilled cell does not show two costs.
  engine::setText(cost > 9 ? textCost : textCost2, mix::costText(cost));
  engine::setText(cost > 9 ? textCost2 : textCost, "");
  drawCard(*curModel, { imgArmy, spriteArmyIcon }, { imgframe, spriteFrame },
           { imgGradeBg, spriteGradeBg }, imgChar);
  engine::setActive(imgRein1, false);
  engine::setActive(imgRein2, false);
}

void MixMatSlot::BuildMix(int reqCount) {
  // Id 0 names neither a card nor a grade, so there is no condition to show.
  if (curCardId == 0) return;
  // Kept for onClick, which passes it on to the selection callback.
  reqNeedCount = reqCount;
  // All plates go off first, so that at most one is on at the end.
  for (const auto* i : { &imgCondLess, &imgCondOk, &imgCondEmpty })
    engine::setActive(*i, false);
  engine::setActive(textCardSelect, false);
  if (curModel) {
    // The plate speaks of reinforcement alone, 5 being enough; the number of copies is left to
    // chkReq. A card that is not owned counts as not ready.
    const bool ready = curCard && curCard->reinforce > 4;
    engine::setActive(ready ? imgCondOk : imgCondLess, true);
    engine::setText(textCondMsg, text(ready ? "ID_PAGE_MIX_MSG_MIX_MAT_FULL_REIN_OK"
                                            : "ID_PAGE_MIX_MSG_MIX_MAT_FULL_REIN_NO"));
    return;
  }
  // Reached without a model: either a free place, which gets the notice and the select label, or
  // an id nothing is known about, which stays without a plate.
  if (!selectable) return;
  engine::setText(textSelectNotice, L::get("ID_PAGE_MIX_MSG_MIX_MAT_DETAIL_REIN_NOTICE",
                                           { mix::gradeWord(destCardGrade) })
                                        .value_or(""));
  engine::setActive(imgCondEmpty, true);
  engine::setActive(textCardSelect, true);
}

// Both the copies and reinforcement of at least 5 are needed, the same limits MixArmySelect sets.
// A cell without an owned card fails whatever the count, even 0.
bool MixMatSlot::chkReq(int reqCount) const {
  return curCard && curCard->getRealCount() >= reqCount && curCard->reinforce > 4;
}

int MixMatSlot::getCardDeploy() const { return curModel ? curModel->id : 0; }

void MixMatSlot::setReqLevel(const std::string& value) { engine::setText(textReqLevel, value); }

void MixMatSlot::onClick() {
  if (!clickable) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // A free place asks for a card through the callback, handing over its own index so the answer
  // can find its way back, with the grade and count to look for.
  if (selectable) {
    if (callbackMixSelect) callbackMixSelect(slotIdx, destCardGrade, reqNeedCount);
    return;
  }
  // A fixed material opens its information only when owned. The popup gets a fresh Card with just
  // the id and link set, not the player's own object with its level and experience.
  if (!curCard) return;
  auto preview = std::make_shared<Card>();
  preview->card_id = curCardId;
  preview->link = 100;
  mix::openCardInfo(preview);
}

// --------------------------------------------------------------- MixLastSlot

void MixLastSlot::registerType() {
  engine::ComponentRegistry::add<MixLastSlot>("MixLastSlot")
      .field("spriteGradeBg", &MixLastSlot::spriteGradeBg)
      .field("spriteFrame", &MixLastSlot::spriteFrame)
      .field("spriteArmyIcon", &MixLastSlot::spriteArmyIcon)
      .child("imgGradeBg", &MixLastSlot::imgGradeBg, "img_bg")
      .child("imgframe", &MixLastSlot::imgframe, "img_frame")
      .child("imgChar", &MixLastSlot::imgChar, "img_char")
      .child("imgArmy", &MixLastSlot::imgArmy, "img_army")
      .child("imgGauge", &MixLastSlot::imgGauge, "img_gauge")
      .child("textCost", &MixLastSlot::textCost, "text_cost")
      .child("textExp", &MixLastSlot::textExp, "text_exp")
      .child("textName", &MixLastSlot::textName, "text_name")
      .child("imgCondLess", &MixLastSlot::imgCondLess, "조합/img_bg_no")
      .child("textCondMsg", &MixLastSlot::textCondMsg, "조합/text_msg");
  engine::UiActions::add<MixLastSlot>("onClick", &MixLastSlot::onClick);
}

// Hides the gauge too, which Build relies on for a card at its last level.
void MixLastSlot::Clear() {
  setSprite(imgGradeBg, spriteGradeBg, 0);
  setSprite(imgframe, spriteFrame, 0);
  engine::setActive(imgChar, false);
  engine::setActive(imgArmy, false);
  engine::setActive(imgGauge, false);
  engine::setText(textCost, "");
  engine::setText(textExp, "");
  engine::setText(textName, "");
  curCardId = 0;
  curModel = nullptr;
  curCard = nullptr;
  engine::setActive(imgCondLess, false);
  engine::setText(textCondMsg, "");
}

void MixLastSlot::Build(int cardId) {
  if (cardId < 1) return;
  engine::setActive(imgCondLess, false);
  engine::setText(textCondMsg, "");
  curModel = CardData::getModel(cardId);
  if (!curModel) return;
  // Stored after the model check, so an unknown id does not replace the id held before.
  curCardId = cardId;
  curCard = CardData::get(cardId, true);
  const bool leveled = curCard && curCard->level > 0;
  // An owned card of level 3 reads "LV 3" before its name; at level 0 or when not owned, the name
  // stands alone.
  const std::string name =
      leveled ? "LV " + std::to_string(curCard->level) + " " + curModel->GetName1()
              : curModel->GetName1();
  engine::setText(textName, ConstMsg::getCardNameByGrade(name, curModel->grade));
  const int cost = curModel->getCost(false);
  engine::setText(textCost, mix::costText(cost));
  // One label serves all costs here, so two digits get the smaller font to fit; it is set both
  // ways because the cell is reused.
  if (engine::Text* t = textCost.get()) t->setFontSize(cost > 9 ? 22 : 36);
  drawCard(*curModel, { imgArmy, spriteArmyIcon }, { imgframe, spriteFrame },
           { imgGradeBg, spriteGradeBg }, imgChar);
  // Not owned: there is no experience to show, and BuildMixResult can add its notice.
  if (!curCard) {
    engine::setActive(imgGauge, false);
    engine::setText(textExp, "");
    return;
  }
  // Experience is stored as running totals, so the progress within the level is the difference.
  // With exp 130, prev_exp 100 and next_exp 180 the text is "30/80" and the gauge is 0.375 of its
  // full width.
  const int d = curCard->exp - curCard->prev_exp;
  // -1 marks that no further level follows. There is no span to divide by, so just the gained
  // points are written and the gauge stays as Clear left it.
  if (curCard->next_exp == -1) {
    engine::setText(textExp, std::to_string(d));
    return;
  }
  const int span = curCard->next_exp - curCard->prev_exp;
  engine::setActive(imgGauge, true);
  engine::setText(textExp, std::to_string(d) + "/" + std::to_string(span));
  if (engine::Image* g = imgGauge.get()) g->object()->setWidth(mix::gaugeWidth(d, span, kGaugeWidth));
}

void MixLastSlot::BuildMixResult() {
  // The notice is for a known card the player does not own. Called before Build, it finds no model
  // and does nothing.
  if (!curModel || curCard) return;
  engine::setActive(imgCondLess, true);
  engine::setText(textCondMsg, text("ID_PAGE_MIX_MSG_NO_CARD_NOTICE"));
}

// Opens the player's own card, unlike MixMatSlot, which builds a preview. The sound plays even
// when there is no card to open.
void MixLastSlot::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (curCard) mix::openCardInfo(curCard);
}

// ------------------------------------------------------------- MixScrollSlot

void MixScrollSlot::registerType() {
  engine::ComponentRegistry::add<MixScrollSlot>("MixScrollSlot")
      .field("spriteScrollFrame", &MixScrollSlot::spriteScrollFrame)
      .field("spriteScrollImg", &MixScrollSlot::spriteScrollImg)
      .child("imgframe", &MixScrollSlot::imgframe, "img_frame")
      .child("imgMain", &MixScrollSlot::imgMain, "img_main")
      .child("textOwnCount", &MixScrollSlot::textOwnCount, "text_own_count")
      .child("textCount", &MixScrollSlot::textCount, "text_count")
      .child("textName", &MixScrollSlot::textName, "text_name");
}

void MixScrollSlot::Clear() {
  setSprite(imgframe, spriteScrollFrame, 0);
  engine::setActive(imgMain, false);
  engine::setText(textOwnCount, "");
  engine::setText(textCount, "");
  engine::setText(textName, "");
}

// Types 2, 3 and 4 map to entries 0, 1 and 2, used for both sprite tables, so the two must list
// the scrolls in the same order. A type below 1 leaves the cell as it was.
void MixScrollSlot::Build(int type, int count) {
  if (type < 1) return;
  curScrollType = type;
  getCount = count;
  const auto player = PlayerData::get();
  // Without player data the owned number is shown as 0.
  int owned = 0;
  int entry = -1;
  const char* nameKey = nullptr;
  if (type == 2) {
    owned = player ? player->atk_scroll : 0;
    entry = 0;
    nameKey = "ID_PAGE_MIX_MSG_SCROLL_NAME_ATK_SCROLL";
  } else if (type == 3) {
    owned = player ? player->def_scroll : 0;
    entry = 1;
    nameKey = "ID_PAGE_MIX_MSG_SCROLL_NAME_DEF_SCROLL";
  } else if (type == 4) {
    owned = player ? player->support_scroll : 0;
    entry = 2;
    nameKey = "ID_PAGE_MIX_MSG_SCROLL_NAME_SUPPORT_SCROLL";
  }
  // For a type outside 2 to 4 entry is still -1 and nameKey null, so this check also keeps a null
  // key out of text().
  if (entry >= 0) {
    setSprite(imgMain, spriteScrollImg, entry);
    setSprite(imgframe, spriteScrollFrame, entry);
    engine::setText(textName, text(nameKey));
  }
  engine::setActive(imgMain, true);
  engine::setText(textOwnCount, L::get("ID_PAGE_MIX_MSG_SLOT_NAME_SCROLL_COUNT",
                                       { std::to_string(owned) })
                                    .value_or(""));
  // The count passed in is written with a plus sign, 3 as "+3", apart from the owned number above.
  engine::setText(textCount, "+" + std::to_string(count));
}
