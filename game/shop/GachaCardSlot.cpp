/*
 * Fills one cell from a card or a reward by requesting its pictures and setting its texts, and
 * runs the timed flip from a card to its extra reward. Both Build overloads and the flip start
 * from Clear, take the marks off, and then put on only what the new content calls for. The card
 * that Build stores in ownCard is what the flip later reads to show the marks again. The small
 * helpers at the top skip an empty handle, so a scene may leave those parts unset.
 */
#include "shop/GachaCardSlot.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "equipment/EquipData.h"
#include "shell/ConstMsg.h"
#include "shop/GachaUi.h"

namespace {

void show(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* p = o.get()) p->setActive(on);
}

void enable(engine::RawImage* image, bool on) {
  if (image) image->setEnabled(on);
}

void setText(const engine::Handle<engine::Text>& t, const std::string& value) {
  if (engine::Text* p = t.get()) p->setText(value);
}

// The first name without its level suffixes.
std::string plainName(const CardModel& model) {
  std::string name = model.GetName1();
  // Cuts every occurrence, not only one at the end. find and size both count bytes, so the
  // multi-byte Korean suffix is removed whole.
  for (const char* suffix : { " (초급)", " (중급)", " (상급)" })
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix))
      name.erase(at, std::string(suffix).size());
  return name;
}

// There is no space before the count: a reward named "Gold" with amount 3 reads "Goldx3".
std::string rewardText(const RewardItem& reward) {
  return reward.getName() + "x" + std::to_string(reward.amount);
}

}  // namespace

void GachaCardSlot::registerType() {
  // imgReward and imgRewardAnim name the same child, so the animator works on the object that
  // carries the reward picture.
  engine::ComponentRegistry::add<GachaCardSlot>("GachaCardSlot")
      .field("imgRare", &GachaCardSlot::imgRare)
      .field("imgSp", &GachaCardSlot::imgSp)
      .child("imgChar", &GachaCardSlot::imgChar, "imgChar")
      .child("imgReward", &GachaCardSlot::imgReward, "imgReward")
      .child("imgRewardAnim", &GachaCardSlot::imgRewardAnim, "imgReward")
      .child("imgGrade", &GachaCardSlot::imgGrade, "imgGrade")
      .child("imgFrame", &GachaCardSlot::imgFrame, "imgFrame")
      .child("imgArmy", &GachaCardSlot::imgArmy, "imgArmy")
      .child("textCost", &GachaCardSlot::textCost, "textCost")
      .child("textName", &GachaCardSlot::textName, "textName")
      .field("objRelation", &GachaCardSlot::objRelation)
      .field("imgNew", &GachaCardSlot::imgNew)
      .field("objCharStarGrade", &GachaCardSlot::objCharStarGrade)
      .field("gradeStarMaker", &GachaCardSlot::gradeStarMaker)
      .field("gachaRewardEffect", &GachaCardSlot::gachaRewardEffect);
}

// Clear does not touch imgRare and imgSp, so this has to run before new marks are set on a cell
// that is used again.
void GachaCardSlot::hideMarks() {
  show(imgRare, false);
  show(imgSp, false);
  if (GradeStarMaker* stars = gradeStarMaker.get()) stars->Hide();
}

void GachaCardSlot::Clear() {
  setText(textCost, "");
  setText(textName, "");
  enable(imgArmy.get(), false);
  enable(imgChar.get(), false);
  // Full alpha is put back so that a reused cell does not start with a faded reward picture.
  if (engine::RawImage* r = imgReward.get()) {
    r->setEnabled(false);
    r->setAlpha(1);
  }
  // The animator runs only for the flip; left on, its clip could keep driving the picture a plain
  // Build shows.
  if (engine::Animator* a = imgRewardAnim.get()) a->setEnabled(false);
  // Clear forgets the card, so Build stores it after this call and the flip copies it before.
  ownCard.reset();
  show(objRelation, false);
  if (engine::Object* n = imgNew.get())
    if (auto* g = n->getComponent<engine::Graphic>()) g->setEnabled(false);
  if (GradeStarMaker* stars = gradeStarMaker.get()) stars->Hide();
}

// Only switches marks on. The limits differ by type: a grade 4 skill card gets the rare mark,
// while a grade 4 army card gets the special mark and its stars. Any other type gets nothing.
void GachaCardSlot::setMarks(const CardModel& model) {
  const int type = model.getType();
  const int grade = model.grade;
  if (type == static_cast<int>(CardType::skill)) {
    if (grade == 4) show(imgRare, true);
    if (grade >= 5) show(imgSp, true);
  } else if (type == static_cast<int>(CardType::army)) {
    if (grade == 2) show(imgRare, true);
    if (grade >= 3) show(imgSp, true);
    if (GradeStarMaker* stars = gradeStarMaker.get()) {
      stars->Build(CardType::army, grade, true);
      stars->Show();
    }
  }
}

// A null card, or one whose id has no model, stops right after Clear, before any picture is
// requested.
void GachaCardSlot::Build(const std::shared_ptr<Card>& card, int, bool) {
  Clear();
  ownCard = card;
  const auto model = card ? CardData::getModel(card->card_id) : nullptr;
  if (!model) return;
  for (auto* image : { imgChar.get(), imgReward.get(), imgFrame.get(), imgArmy.get() })
    enable(image, false);
  hideMarks();
  setMarks(*model);
  const bool army = model->getType() == static_cast<int>(CardType::army);
  gachaui::requestRawPicture("CardGradeBG", std::to_string(model->grade), imgGrade.get(), "jpg");
  gachaui::requestRawPicture("CardBase", model->image, imgChar.get());
  for (const auto& star : objCharStarGrade) show(star, false);
  // The frame name joins type and grade: an army card of grade 3 asks for "frame_cha_3", any other
  // card of that grade for "frame_skill_3".
  gachaui::requestRawPicture(
      "CardGradeBG", (army ? "frame_cha_" : "frame_skill_") + std::to_string(model->grade),
      imgFrame.get());
  // Cards that are not army cards have no army type and ask for "icon_job_0".
  gachaui::requestRawPicture("CardGradeBG",
                             "icon_job_" + std::to_string(army ? model->getArmyType() : 0),
                             imgArmy.get());
  setText(textCost, std::to_string(model->getCost(false)));
  // The name is styled by the card's own grade, whereas the pictures and marks above use the
  // model's grade.
  setText(textName, ConstMsg::getGachaNameByGrade(plainName(*model), card->grade));
  if (engine::Object* n = imgNew.get())
    if (auto* g = n->getComponent<engine::Graphic>()) g->setEnabled(card->is_new > 0);
}

// ownCard stays empty after this Build, so a flip that follows finds no card and sets no card
// marks.
void GachaCardSlot::Build(const RewardItem& reward) {
  Clear();
  enable(imgChar.get(), false);
  enable(imgReward.get(), true);
  enable(imgFrame.get(), false);
  enable(imgArmy.get(), false);
  hideMarks();
  reward.setRewardImageNew(imgReward.get(), false, nullptr);
  const std::string text = rewardText(reward);
  if (reward.type == "Equip") {
    const auto equip = EquipData::getEquipModel(reward.id);
    // Equipment without a master row counts as grade 1: it gets "frame_equip_1" and neither mark.
    const int grade = equip ? equip->grade : 1;
    gachaui::requestRawPicture("CardGradeBG", "frame_equip_" + std::to_string(grade),
                               imgFrame.get());
    // The name style is fixed per kind, 1 for equipment and 3 for other rewards, whatever the
    // grade of the piece.
    setText(textName, ConstMsg::getGachaNameByGrade(text, 1));
    if (grade == 3) show(imgSp, true);
    if (grade == 2) show(imgRare, true);
  } else {
    gachaui::requestRawPicture("CardGradeBG", "frame_gradeup", imgFrame.get());
    setText(textName, ConstMsg::getGachaNameByGrade(text, 3));
  }
  for (const auto& star : objCharStarGrade) show(star, false);
  setText(textCost, "");
}

// The reward is copied into the cell because the routine goes on after this call returns, when the
// caller's reference may be gone.
void GachaCardSlot::ShowGachaRewardEffect(const RewardItem& reward, bool showText) {
  gachaReward = reward;
  isShowText = showText;
  startRoutine("flip", StartGachaRewardEffect());
}

engine::Routine GachaCardSlot::StartGachaRewardEffect() {
  show(gachaRewardEffect, true);
  // The effect plays alone for 0.2 seconds before the card's content is swapped beneath it.
  co_await engine::wait::seconds(0.2f);
  // Taken after the wait, so it is the card the cell holds at that moment, and before Clear, which
  // would drop it.
  const std::shared_ptr<Card> card = ownCard;
  Clear();
  enable(imgChar.get(), true);
  enable(imgReward.get(), true);
  enable(imgFrame.get(), false);
  enable(imgArmy.get(), false);
  hideMarks();
  // The card's marks go back on, so its rarity still shows beside the reward.
  if (const auto model = card ? CardData::getModel(card->card_id) : nullptr) setMarks(*model);
  if (engine::Animator* a = imgRewardAnim.get()) {
    a->setEnabled(true);
    a->play("GachaSlotGradeUpRewardClip");
  }
  gachaReward.setRewardImageNoText(gachaReward, imgReward.get());
  gachaui::requestRawPicture("CardGradeBG", "frame_gradeup", imgFrame.get());
  for (const auto& star : objCharStarGrade) show(star, false);
  // The colour is fixed here instead of coming from a grade; without isShowText the name is left
  // blank.
  setText(textName, isShowText ? " <color=#ffefdd>" + rewardText(gachaReward) + "</color>" : "");
}
