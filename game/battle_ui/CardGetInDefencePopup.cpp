/*
 * Fills and closes the popup for one won card. Enabling it takes the card from the popup's data
 * and draws it: the grade picks one effect panel, the name is written at once, and the stars,
 * class icon and model are requested from the loaders, which deliver them through callbacks.
 * Opening and closing both reach the popup through the handle that awake takes from the same
 * object.
 */
#include "battle_ui/CardGetInDefencePopup.h"

#include <any>
#include <string>

#include "campaign/QuestLogic2.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void onModel(std::shared_ptr<const engine::SkeletonData> data,
             std::shared_ptr<const engine::Material> material, const LoadTarget& target) {
  // The model arrives through a callback, so the view is looked up again here, and a result
  // without a view or data is dropped. The skeleton is set before the animation because "idle" is
  // looked up in it; a missing material leaves the view's own in place.
  auto* view = target.get<engine::SkeletonGraphic>();
  if (!view || !data) return;
  view->setSkeletonData(std::move(data));
  if (material) view->setMaterial(std::move(material));
  view->state().setAnimation(0, "idle", true);
}

// The class icon's key: the skill kind for a skill card, the army type for
// an army card.
std::string classIcon(const Card& card, const CardModel& model) {
  // A non-empty army type settles the choice, so the skill lookup is made only for other cards. A
  // card without a skill model passes an empty type on instead of reading through null.
  if (!card.getArmyType().empty()) return "icon_job_" + std::to_string(model.getArmyType());
  auto skill = CardData::getSkillModel(card.card_id, card.awake);
  return "icon_skill_" + std::to_string(CardData::GetSkillIntType(skill ? skill->type : ""));
}

}  // namespace

void CardGetInDefencePopup::registerType() {
  engine::ComponentRegistry::add<CardGetInDefencePopup>("CardGetInDefencePopup")
      .field("eff_get_hero", &CardGetInDefencePopup::eff_get_hero)
      .child("gradeUpArmyItem", &CardGetInDefencePopup::gradeUpArmyItem, "gradeUpArmyItem")
      .child("imgGradeUpArmyItem", &CardGetInDefencePopup::imgGradeUpArmyItem,
             "gradeUpArmyItem/imgGradeUpArmyItem")
      .child("txtGradeUpArmyItem", &CardGetInDefencePopup::txtGradeUpArmyItem,
             "gradeUpArmyItem/txtGradeUpArmyItem");
  engine::UiActions::add<CardGetInDefencePopup>("onClose", &CardGetInDefencePopup::onClose);
}

void CardGetInDefencePopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void CardGetInDefencePopup::onEnable() {
  // Panels assigned in the scene take precedence. The search by name runs only while the list is
  // empty, so opening the popup again does not append the same panels twice.
  if (eff_get_hero.empty()) {
    for (int i = 1; i <= kPanels; ++i)
      if (engine::Object* panel = object()->findChild("eff_get_hero" + std::to_string(i)))
        eff_get_hero.emplace_back(panel);
  }
  if (const Popup* p = basePopup.get();
      p && p->getData() && p->getData()->data && !p->getData()->data->empty()) {
    const std::any& first = p->getData()->data->front();
    // The pointer form of any_cast gives null on another type instead of throwing; the card is
    // then cleared and build returns without drawing.
    const auto* card = std::any_cast<std::shared_ptr<Card>>(&first);
    cur_card = card ? *card : nullptr;
  }
  build();
  // Reached even when build returns early, and only after build has made its requests.
  TextureLoader::loadComplete();
}

void CardGetInDefencePopup::build() {
  if (!cur_card) return;
  auto model = cur_card->model();
  const int grade = model ? model->grade : 0;
  // The popup can be shown again for a card of another grade, so every panel is hidden before one
  // is chosen.
  for (const auto& panel : eff_get_hero) engine::setActive(panel, false);
  cur_eff_get_hero = nullptr;
  // Grades start at 1: a row below that has no panel to show.
  if (!model || grade < 1 || static_cast<int>(eff_get_hero.size()) < grade) return;
  // Grades count from 1 and the list from 0: grade 3 takes entry 2 and requests Star1 to Star3.
  engine::Object* panel = eff_get_hero[static_cast<std::size_t>(grade - 1)].get();
  if (!panel) return;
  cur_eff_get_hero = panel;
  for (int i = 1; i <= grade; ++i)
    if (engine::Object* star = panel->tryFind("TextBG/grid/Star" + std::to_string(i)))
      if (auto* img = star->getComponent<engine::RawImage>())
        ItemPicture::request("CardGradeBG", "icon_star_middle", ImageLoader::procImgMain,
                             LoadTarget(img), "png");
  engine::Object* name = panel->tryFind("TextBG/heroname");
  if (auto* label = name ? name->getComponent<engine::Text>() : nullptr)
    label->setText(model->GetName1());
  if (engine::Object* type = panel->tryFind("TextBG/heroname/Type"))
    if (auto* icon = type->getComponent<engine::RawImage>())
      ItemPicture::request("CardGradeBG", classIcon(*cur_card, *model), ImageLoader::procImgMain,
                           LoadTarget(icon), "png");
  if (engine::Object* hero = panel->tryFind("Hero"))
    if (auto* view = hero->getComponent<engine::SkeletonGraphic>())
      TextureLoader::requestObjectDialoge("ArmyBase", cur_card->getImage(), onModel,
                                          LoadTarget(view));
  panel->setActive(true);
  if (std::optional<RewardItem> duplicate = cur_card->getDuplicateCardReward()) {
    duplicate->setRewardImageNew(imgGradeUpArmyItem.get(), true, nullptr);
    engine::setText(txtGradeUpArmyItem,
                    duplicate->getName() + "x" + std::to_string(duplicate->amount));
    engine::setActive(gradeUpArmyItem, true);
  } else {
    // Hidden explicitly, since an earlier duplicate may have left the item showing.
    engine::setActive(gradeUpArmyItem, false);
  }
}

void CardGetInDefencePopup::onClose() {
  if (Popup* popup = basePopup.get()) popup->closePopup();
  QuestLogic2::onAfterQuestUpdate();
}
