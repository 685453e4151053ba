/*
 * Drives the lord popups: the buff list, the list of cards a lord covers, the reset question and
 * its result. Each onEnable reads its arguments, blanks what an earlier opening left, builds only
 * if takeArguments agrees, and reports loadComplete in either case. The reset runs across two
 * popups: the question sends the request through LordLogic, and on the answer closes itself and
 * opens the result with the total worked out at opening. Card cells are pooled and drawn either
 * from an owned card or, greyed, from the card's model.
 */
#include "growth/lord/LordPopups.h"

#include <algorithm>
#include <string>

#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CardModel.h"
#include "cards/GradeStarMaker.h"
#include "cards/SkillModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/GrowthText.h"
#include "growth/LordData.h"
#include "growth/LordLogic.h"
#include "growth/PlayerLord.h"
#include "rewards/ItemPicture.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// --- Shared ---

Popup* LordPopupBase::popup() {
  // Looked up on first use and then kept, so it works whether or not the field was set; it yields
  // null when the object has no Popup.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  return basePopup.get();
}

const GameView::Args* LordPopupBase::arguments() {
  const Popup* p = popup();
  // Each link can be missing, and each case counts as opened without arguments. The pointer
  // returned leads into the popup's own data, so it should be used at once and not stored.
  if (!p || !p->getData() || !p->getData()->data) return nullptr;
  return &*p->getData()->data;
}

// Called from within onEnable, so the closing is put off a frame instead of taking the popup down
// in the middle of its opening.
void LordPopupBase::closeSoon() {
  startRoutine(closeNextFrame());
}

engine::Routine LordPopupBase::closeNextFrame() {
  co_await engine::wait::nextFrame();
  // Fetched again after the wait, as the popup may have gone in the meantime.
  if (Popup* p = popup()) p->closePopup();
}

namespace {

void toTop(const engine::Handle<engine::ScrollRect>& scroll) {
  if (engine::ScrollRect* s = scroll.get()) s->setVerticalNormalizedPosition(1);
}

// The popup's own arguments; a popup opened by key alone logs, shows empty
// and closes.
bool takeArguments(LordPopupBase& popup, const char* key) {
  // Only the presence of arguments is tested, not their content: a null lord inside them passes
  // here and is handled by the popup's own Build.
  if (popup.arguments()) return true;
  Log::e(key, ": opened without its arguments; closed");
  popup.closeSoon();
  return false;
}

void showReward(const RewardItem& item, const engine::Handle<engine::RawImage>& icon,
                const engine::Handle<engine::Text>& amount,
                const engine::Handle<engine::Text>& name) {
  engine::setText(name, item.getName());
  engine::setText(amount, Number::commaInt(item.amount));
  // An item without a type has no picture to ask for, so the icon keeps what it showed; name and
  // amount are written regardless.
  if (item.type) item.setRewardImageNew(icon.get(), true, nullptr);
}

}  // namespace

// --- Buff list ---

void LordBuffPopup::registerType() {
  using P = LordBuffPopup;
  engine::ComponentRegistry::add<P>("LordBuffPopup")
      .child("txtTitle", &P::txtTitle, "txtTitle")
      .child("txtBuff", &P::txtBuff, "scrollRect/content/txtBuff")
      .child("scrollRect", &P::scrollRect, "scrollRect")
      .field("basePopup", &P::basePopup);
}

void LordBuffPopup::onEnable() {
  // Assigned at every opening, so the lord of an earlier one is never carried over.
  curPlayerLord = argument<std::shared_ptr<PlayerLord>>(0);
  toTop(scrollRect);
  engine::setText(txtTitle, "");
  engine::setText(txtBuff, "");
  if (takeArguments(*this, "lord_buff")) Build();
  TextureLoader::loadComplete();
}

// A null lord leaves the popup open with blank texts, whereas missing arguments make onEnable
// close it.
void LordBuffPopup::Build() {
  if (!curPlayerLord) {
    // A slot without a player record opens the list too; there is no level
    // to list then.
    Log::e("lord_buff: no player lord to list");
    return;
  }
  const std::int32_t id = curPlayerLord->lord_id;
  // The lord's id ends the text key, so lord 3 needs a text under "ID_POPUP_LORDBUFF_MSG_TITLE_3".
  engine::setText(txtTitle, growthtext::get("ID_POPUP_LORDBUFF_MSG_TITLE_" + std::to_string(id)));
  engine::setText(txtBuff, LordData::getAllBuffDesc(id, curPlayerLord->lord_level));
}

// --- Card cell ---

void SlotLordCondCard::registerType() {
  using S = SlotLordCondCard;
  engine::ComponentRegistry::add<S>("SlotLordCondCard")
      .child("imgBG", &S::imgBG, "imgBG")
      .child("imgCard", &S::imgCard, "imgCard")
      .child("imgFrame", &S::imgFrame, "imgFrame")
      .child("imgType", &S::imgType, "imgType")
      .child("textLevel", &S::textLevel, "textLevel")
      .child("textCost", &S::textCost, "textCost")
      .child("textName", &S::textName, "textName")
      .child("gradeStarMaker", &S::gradeStarMaker, "gradeStarMaker");
}

// Cells are reused, so both builds must call this: an owned card has to clear the grey left by an
// earlier unowned one. A null material restores the default look.
void SlotLordCondCard::greyAll(bool on) {
  // Texts are passed over and keep their own material, which leaves level, cost and name readable
  // on a greyed cell.
  for (engine::Graphic* g : object()->getComponentsInChildren<engine::Graphic>(true))
    if (!dynamic_cast<engine::Text*>(g)) g->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

// Picks the pictures by name: an army card of grade 5 and army type 2 asks for "5", "frame_cha_5"
// and "icon_job_2", a skill card of grade 5 and skill type 3 for "5", "frame_skill_5" and
// "icon_skill_3". Only the background is a jpg.
void SlotLordCondCard::looks(int grade, bool army, int armyType, int skillType) {
  const std::string g = std::to_string(grade);
  ItemPicture::request("CardGradeBG", g, &ImageLoader::procImgMain, LoadTarget(imgBG.get()), "jpg");
  ItemPicture::request("CardGradeBG", (army ? "frame_cha_" : "frame_skill_") + g,
                       &ImageLoader::procImgMain, LoadTarget(imgFrame.get()), "png");
  ItemPicture::request(
      "CardGradeBG",
      army ? "icon_job_" + std::to_string(armyType) : "icon_skill_" + std::to_string(skillType),
      &ImageLoader::procImgMain, LoadTarget(imgType.get()), "png");
}

namespace {

int skillTypeOf(int cardId, int awake) {
  const auto skill = CardData::getSkillModel(cardId, awake);
  // A card without a skill row falls back to type 0 and so asks for "icon_skill_0".
  return skill ? CardData::GetSkillIntType(skill->type) : 0;
}

void buildStars(const engine::Handle<GradeStarMaker>& stars, const CardModel& model, int grade) {
  if (GradeStarMaker* s = stars.get())
    s->Build(static_cast<CardType>(model.getType()), grade, true);
}

}  // namespace

// Draws an owned card with its own level, grade and picture. Both early returns come before
// anything is touched, so a failed build leaves the cell's former content in place.
void SlotLordCondCard::Build(const std::shared_ptr<Card>& cData) {
  if (!cData) return;
  const auto model = CardData::getModel(cData->card_id);
  if (!model) return;
  greyAll(false);
  engine::setText(textCost, std::to_string(model->cost));
  engine::setText(textLevel,
                  growthtext::get("ID_SLOT_LORD_MSG_TEXT_LEVEL", { std::to_string(cData->level) }));
  ItemPicture::request("CardBase", cData->getImage(), &ImageLoader::procImgMain,
                       LoadTarget(imgCard.get()), "png");
  // An empty army type is what marks a skill card here; only then is the skill row looked up, at
  // the card's own awake stage.
  const bool army = !cData->getArmyType().empty();
  looks(cData->grade, army, model->getArmyType(),
        army ? 0 : skillTypeOf(cData->card_id, cData->awake));
  buildStars(gradeStarMaker, *model, cData->grade);
  engine::setText(textName, model->GetName1());
}

// Draws a card the player does not own: greyed, at level 1, with the grade of its model and awake
// stage 0 for the skill lookup.
void SlotLordCondCard::BuildModel(const std::shared_ptr<CardModel>& cModel, int costumeID) {
  if (!cModel) return;
  greyAll(true);
  engine::setText(textCost, std::to_string(cModel->cost));
  engine::setText(textLevel, growthtext::get("ID_SLOT_LORD_MSG_TEXT_LEVEL", { "1" }));
  std::string picture = cModel->image;
  // For army cards the costume's picture comes first, then the army row's; the model's own image
  // remains when neither is found, and for all other types.
  if (cModel->type == "army") {
    const auto& costume = CardHooks::get().getCostumeModel;
    // The hook may be unset, which counts the same as a costume that is not found.
    const auto worn = costume ? costume(costumeID) : std::nullopt;
    if (worn) {
      picture = worn->cos_image;
    } else if (const auto armyRow = CardData::getArmyModel(cModel->id)) {
      picture = armyRow->image;
    }
  }
  ItemPicture::request("CardBase", picture, &ImageLoader::procImgMain, LoadTarget(imgCard.get()),
                       "png");
  // A model has no army type text to test as Build does, so an empty type marks the skill look
  // instead.
  const bool skillLook = cModel->type.empty();
  looks(cModel->grade, !skillLook, cModel->getArmyType(),
        skillLook ? skillTypeOf(cModel->id, 0) : 0);
  buildStars(gradeStarMaker, *cModel, cModel->grade);
  engine::setText(textName, cModel->GetName1());
}

// --- Card list ---

void LordCondCardListPopup::registerType() {
  using P = LordCondCardListPopup;
  engine::ComponentRegistry::add<P>("LordCondCardListPopup")
      .child("txtTitle", &P::txtTitle, "txtTitle")
      .child("slotContent", &P::slotContent, "slotScroll/content")
      .child("slotLordCondCard", &P::slotLordCondCard, "templates/slotLordCondCard")
      .child("slotScroll", &P::slotScroll, "slotScroll")
      .field("basePopup", &P::basePopup);
}

void LordCondCardListPopup::onEnable() {
  lordMainModel = argument<std::shared_ptr<LordMainModel>>(0);
  toTop(slotScroll);
  engine::setText(txtTitle, "");
  // Build only switches on the cells that match, so those shown for an earlier lord must be hidden
  // first.
  for (const auto& cell : slotLordCondCardList) engine::setActive(cell, false);
  if (takeArguments(*this, "lord_cond_card_list")) Build();
  TextureLoader::loadComplete();
}

// Decides whether a card falls under the lord's condition. It reads lordMainModel without a check,
// so callers must have ruled out null, as Build does.
bool LordCondCardListPopup::covers(const CardModel& card) const {
  if (static_cast<CardType>(card.getType()) != CardType::army) return false;
  // A condition without a list covers no card.
  const auto holds = [](const auto* list, auto value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
  };
  switch (lordMainModel->getType()) {
    case LordType::id_list:
      return holds(lordMainModel->getIdList(), card.id);
    case LordType::army_sub_type: {
      const auto army = CardData::getArmyModel(card.id);
      const auto* list = lordMainModel->getArmySubTypeValue();
      // An All entry in the list covers every sub type, but a card without an army row is left out
      // even then.
      return army && (holds(list, ARMY_SUB_TYPE::All) ||
                      holds(list, static_cast<ARMY_SUB_TYPE>(army->getArmySubType())));
    }
    case LordType::army_type: {
      const auto army = CardData::getArmyModel(card.id);
      const auto* list = lordMainModel->getArmyTypeValue();
      return army &&
             (holds(list, ArmyType::All) || holds(list, static_cast<ArmyType>(army->getType())));
    }
    case LordType::none:
      return false;
  }
  return false;
}

void LordCondCardListPopup::Build() {
  if (!lordMainModel) {
    Log::e("lord_cond_card_list: no lord to list");
    return;
  }
  engine::setText(txtTitle, growthtext::get("ID_POPUP_LORDCONDCARDLISTPOPUP_MSG_TITLE_" +
                                            std::to_string(lordMainModel->lord_id)));
  const auto cards = CardData::getAllCanViewCardModels();
  // The index is the card's place among all viewable cards, not among the matches. If only cards 0
  // and 3 match, the pool grows to four cells and cells 1 and 2 stay hidden.
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i] && covers(*cards[i]))
      if (SlotLordCondCard* cell = getLordCondSlot(i, cards[i])) cell->object()->setActive(true);
}

SlotLordCondCard* LordCondCardListPopup::getLordCondSlot(
    std::size_t i, const std::shared_ptr<CardModel>& cardModel) {
  // Cells are pooled by the card's place in the card table, so they keep
  // its order whichever cards match.
  while (slotLordCondCardList.size() <= i) {
    const engine::Object* source = slotLordCondCard.get();
    engine::Object* made =
        source ? engine::Object::instantiate(*source, slotContent.get()) : nullptr;
    // Clones made just to fill the gap before a match must not appear; Build switches on the one
    // it asked for.
    if (made) made->setActive(false);
    // A cell is added even when cloning failed. This keeps index and card place aligned and lets
    // the loop end; without it a missing template would loop forever.
    slotLordCondCardList.emplace_back(made ? made->getComponent<SlotLordCondCard>() : nullptr);
  }
  SlotLordCondCard* cell = slotLordCondCardList[i].get();
  // A failed clone stays a gap for its card, and Build skips it.
  if (!cell) return nullptr;
  // An owned card shows its real state; otherwise the model is drawn, with costume 0.
  if (const auto owned = CardData::get(cardModel->id, true))
    cell->Build(owned);
  else
    cell->BuildModel(cardModel, 0);
  return cell;
}

// --- Reset question ---

void LordResetPopup::registerType() {
  using P = LordResetPopup;
  engine::ComponentRegistry::add<P>("LordResetPopup")
      .child("txtInfo", &P::txtInfo, "txtInfo")
      .child("imgLevelupCost", &P::imgLevelupCost, "total/imgLevelupCost")
      .child("txtLevelupCostAmount", &P::txtLevelupCostAmount, "total/txtLevelupCostAmount")
      .child("txtLevelupCostName", &P::txtLevelupCostName, "total/txtLevelupCostName")
      .child("imgCost", &P::imgCost, "btnReset/imgCost")
      .child("txtCostAmount", &P::txtCostAmount, "btnReset/txtCostAmount")
      .field("basePopup", &P::basePopup);
  engine::UiActions::add<P>("onClickReset", &P::onClickReset);
}

void LordResetPopup::onEnable() {
  curPlayerLord = argument<std::shared_ptr<PlayerLord>>(0);
  completeResetCallback = argument<GameView::Action>(1);
  // Totals and the row flag are reset before building, so a popup opened again cannot act on the
  // price of an earlier lord.
  totalLevelupCost = RewardItem();
  costItem = RewardItem();
  hasLevelRow = false;
  for (const auto* text : { &txtInfo, &txtLevelupCostAmount, &txtLevelupCostName, &txtCostAmount })
    engine::setText(*text, "");
  if (takeArguments(*this, "lord_reset")) Build();
  TextureLoader::loadComplete();
}

void LordResetPopup::Build() {
  if (!curPlayerLord) {
    Log::e("lord_reset: no player lord to reset");
    return;
  }
  const PlayerLord& lord = *curPlayerLord;
  // The total covers the lord's present level and is held in a member, because the result popup
  // shows this same figure after the reset.
  totalLevelupCost = LordData::getTotalLordPointForLevelup(lord.lord_id, lord.lord_level);
  showReward(totalLevelupCost, imgLevelupCost, txtLevelupCostAmount, txtLevelupCostName);
  engine::setText(txtInfo, growthtext::get("ID_POPUP_LORD_RESET_MSG_LEVEL_RESET_INFO",
                                           { totalLevelupCost.getName() }));
  const auto row = LordData::getLordLevelModel(lord.lord_id, lord.lord_level);
  // Without a level row the total is still shown, but the price stays blank and hasLevelRow stays
  // false, which makes the button refuse to send.
  if (!row) {
    Log::e("lord_reset: lord ", lord.lord_id, " has no row for level ", lord.lord_level,
           "; no reset price");
    return;
  }
  hasLevelRow = true;
  costItem = row->getInitCost();
  // As in showReward, the picture is asked for only when the item has a type; the amount is
  // written either way.
  if (costItem.type) costItem.setRewardImageNew(imgCost.get(), true, nullptr);
  engine::setText(txtCostAmount, Number::commaInt(costItem.amount));
}

void LordResetPopup::onClickReset() {
  // Guards against a press when the arguments were missing, the lord was null or the level had no
  // row.
  if (!curPlayerLord || !hasLevelRow) {
    Log::e("lord_reset: nothing to reset; nothing sent");
    return;
  }
  // The answer can come after the popup is gone, so the callback holds a handle and tests it
  // instead of keeping a bare pointer. In that case neither the result popup nor the caller's
  // callback follows.
  engine::Handle<LordResetPopup> self(this);
  LordLogic::DoResetLord(curPlayerLord->lord_id, curPlayerLord->lord_level, [self] {
    if (LordResetPopup* p = self.get()) p->completeReset();
  });
}

void LordResetPopup::completeReset() {
  // The total shown is the one computed at opening, whatever the answer's
  // records now hold.
  const RewardItem total = totalLevelupCost;
  // Copied to locals before closing, since closing may end this object; nothing below the close
  // reads a member.
  const GameView::Action after = completeResetCallback;
  if (Popup* p = popup()) p->closePopup();
  GameView::loadPopupSimple("lord_reset_complete", GameView::Args { total });
  // The caller's callback is optional and runs last, after the result popup has been requested.
  if (after) after();
}

// --- Reset result ---

void LordResetCompletePopup::registerType() {
  using P = LordResetCompletePopup;
  engine::ComponentRegistry::add<P>("LordResetCompletePopup")
      .child("imgLevelupCost", &P::imgLevelupCost, "imgLevelupCost")
      .child("txtLevelupCostAmount", &P::txtLevelupCostAmount, "txtLevelupCostAmount")
      .child("txtLevelupCostName", &P::txtLevelupCostName, "txtLevelupCostName")
      .field("basePopup", &P::basePopup);
}

void LordResetCompletePopup::onEnable() {
  // The item arrives by value in the arguments, so this popup depends on neither the question
  // popup nor the lord's records.
  totalLevelupCost = argument<RewardItem>(0);
  engine::setText(txtLevelupCostAmount, "");
  engine::setText(txtLevelupCostName, "");
  // Without arguments the texts stay blank and the popup closes on the next frame.
  if (takeArguments(*this, "lord_reset_complete"))
    showReward(totalLevelupCost, imgLevelupCost, txtLevelupCostAmount, txtLevelupCostName);
  TextureLoader::loadComplete();
}
