/*
 * Draws one card tile and remembers which card it shows. Each builder first goes through take(),
 * which binds the scene parts on first use and records the card's id, model and the player's own
 * copy; the builder then fills texts, atlas sprites and requested pictures from them. Later calls
 * such as setViewBottomName and onClickSkillCond read that recorded state, so they follow
 * whichever builder ran last. Clear() returns the tile to its empty state.
 */
#include "card_ui/DeploySlot.h"

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/RollOver.h"
#include "shell/SoundManager.h"
#include "title/AtlasMgr.h"
#include "title/ImageLoader.h"

namespace {

// Gives an empty handle when the root, the child or its component is missing, so a layout may
// leave out optional parts and the code that draws them passes over them.
template <class C>
engine::Handle<C> part(engine::Object* root, const std::string& path) {
  engine::Object* o = root ? root->tryFind(path) : nullptr;
  return engine::Handle<C>(o ? o->getComponent<C>() : nullptr);
}

void picture(const engine::Handle<engine::RawImage>& img, const std::string& folder,
             const std::string& name, const std::string& ext) {
  // Nothing is requested when the layout has no such image.
  if (engine::RawImage* i = img.get())
    ItemPicture::request(folder, name, ImageLoader::procImgMain, LoadTarget(i), ext);
}

void grey(const engine::Handle<engine::RawImage>& img, bool on) {
  // The material is also set back to null when on is false, because a tile reused for an owned
  // card would otherwise keep the grey of the card before it.
  if (engine::RawImage* i = img.get()) i->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

}  // namespace

void DeploySlot::registerType() {
  engine::ComponentRegistry::add<DeploySlot>("DeploySlot")
      .field("deployIdx", &DeploySlot::deployIdx);
  engine::UiActions::add<DeploySlot>("onClickSkillCond", &DeploySlot::onClickSkillCond);
  engine::UiActions::add<DeploySlot>("onClick", &DeploySlot::onClick);
}

std::pair<std::string, std::string> DeploySlot::costDigits(int c) {
  // 12 gives "r1" and "r2", while 7 gives "r7" and an empty second name; buildCost takes the empty
  // name as the sign of a one-digit cost.
  if (c > 9) return { "r" + std::to_string(c / 10), "r" + std::to_string(c % 10) };
  return { "r" + std::to_string(c), std::string() };
}

void DeploySlot::Init() {
  engine::Object* root = object();
  // Two layouts are supported: when a child "gameobject" exists most parts are looked up below it,
  // otherwise directly under the tile.
  const std::string at = root->tryFind("gameobject") ? "gameobject/" : "";
  imgGradeBg = part<engine::Image>(root, at + "img_bg");
  imgframe = part<engine::Image>(root, at + "img_frame");
  imgChar = part<engine::RawImage>(root, at + "img_char");
  imgArmy = part<engine::Image>(root, at + "img_army");
  objCost1 = root->tryFind(at + "cost_one");
  objCost2 = root->tryFind(at + "cost_two");
  imgCost1Num = part<engine::Image>(root, at + "cost_one/img_cost");
  imgCost2NumF = part<engine::Image>(root, at + "cost_two/img_cost1");
  imgCost2NumL = part<engine::Image>(root, at + "cost_two/img_cost2");
  textName = part<engine::Text>(root, at + "text_name");
  textDetail = part<engine::Text>(root, at + "text_detail");
  imgRein1 = part<engine::Image>(root, at + "img_reinforce1");
  imgRein2 = part<engine::Image>(root, at + "img_reinforce2");
  imgNameBg = part<engine::Image>(root, at + "img_se_bg");
  imgOutLine = part<engine::Image>(root, at + "img_outline");
  objCover = root->tryFind(at + "img_cover");
  btnChange = part<engine::Button>(root, at + "btn_select");
  if (!at.empty()) overUp = part<RollOverObjUp>(root, "btn_card");
  btnSkillCond = part<engine::Button>(root, "btn_skill_cond");
  txt_skill_cond = part<engine::Text>(root, "btn_skill_cond/txt_skill_cond");
  cardGradeBG = part<engine::RawImage>(root, "card_grade_bg");
  cardGradeFrame = part<engine::RawImage>(root, "card_grade_frame");
  cardGradeJob = part<engine::RawImage>(root, "card_grade_job");
  cardCost = part<engine::Text>(root, "card_cost");
  engine::setText(txt_skill_cond, std::string());
  // The condition button starts hidden and appears only through showBtnSkillCond(true).
  if (engine::Button* b = btnSkillCond.get()) b->object()->setActive(false);
  // Clear and take test this flag, so a page may call a builder without calling Init first.
  m_bound = true;
}

void DeploySlot::Clear() {
  if (!m_bound) Init();
  engine::setEnabled(imgGradeBg, false);
  engine::setEnabled(imgframe, false);
  engine::setEnabled(imgChar, false);
  engine::setEnabled(imgArmy, false);
  engine::setActive(objCost1, false);
  engine::setActive(objCost2, false);
  engine::setText(textName, std::string());
  engine::setText(textDetail, std::string());
  curCardId = 0;
  curModel = nullptr;
  curCard = nullptr;
  // 1 is also the field's initial value, so a cleared tile holds the same condition as a new one.
  curSkillCondId = 1;
  statusDeploy = false;
  if (engine::Button* b = btnChange.get()) b->object()->setActive(false);
  engine::setActive(objCover, false);
  engine::setEnabled(imgNameBg, false);
  engine::setEnabled(imgOutLine, false);
  engine::setEnabled(imgRein1, false);
  engine::setEnabled(imgRein2, false);
  engine::setEnabled(overUp, false);
  if (engine::Button* b = btnSkillCond.get()) b->object()->setActive(false);
}

// Returns the model when the card has a row, even if the player has no copy: curCard is then null,
// and each builder has to deal with that itself.
std::shared_ptr<CardModel> DeploySlot::take(int cardId, bool checkDeleted) {
  if (!m_bound) Init();
  if (cardId < 1) return nullptr;
  auto model = CardData::getModel(cardId);
  // Checked before any field is written, so an unknown id leaves id, model and card still
  // describing the previous card together.
  if (!model) return nullptr;
  curModel = model;
  curCardId = cardId;
  curCard = CardData::get(cardId, checkDeleted);
  return model;
}

void DeploySlot::buildCost(const CardModel& model) {
  const auto [first, last] = costDigits(model.getCost(false));
  // Exactly one of the two cost blocks is active afterwards, which also undoes the choice made for
  // an earlier card.
  const bool two = !last.empty();
  engine::setActive(objCost1, !two);
  engine::setActive(objCost2, two);
  auto sprite = [this](const engine::Handle<engine::Image>& img, const std::string& name) {
    if (engine::Image* i = img.get()) i->setSprite(AtlasMgr::getAtlasSprite(mainAtlasKey, name));
  };
  if (two) {
    sprite(imgCost2NumF, first);
    sprite(imgCost2NumL, last);
  } else {
    sprite(imgCost1Num, first);
  }
}

// Shared by Build and BuildGuildMember; the grade is passed in because the first uses the grade of
// the player's card and the second that of the model.
void DeploySlot::buildDeckLook(const CardModel& model, int grade) {
  buildCost(model);
  if (engine::Image* i = imgArmy.get()) {
    i->setEnabled(true);
    i->setSprite(AtlasMgr::getSpriteArmyIcon(mainAtlasKey, model.getArmyType()));
  }
  if (engine::Image* i = imgframe.get()) {
    // The sprite calls take an index from 0, so grade 1 asks for 0 and grade 5 for 4.
    i->setSprite(AtlasMgr::getSpriteFrameDeploy(mainAtlasKey, grade - 1));
    i->setEnabled(true);
  }
  if (engine::Image* i = imgGradeBg.get()) {
    i->setSprite(AtlasMgr::getSpriteGradeBg(mainAtlasKey, grade - 1));
    i->setEnabled(true);
  }
  engine::setEnabled(imgRein1, false);
  engine::setEnabled(imgRein2, false);
}

void DeploySlot::Build(int cardId, int skillCondId) {
  const auto model = take(cardId, true);
  if (!model) return;
  // take() has already stored the id and model here; Clear() drops them again, so the tile does
  // not report a card the player lacks.
  if (!curCard) {
    Clear();
    return;
  }
  curSkillCondId = skillCondId;
  if (txt_skill_cond) {
    const auto cond = CardData::getSkillCondModel(skillCondId);
    // An unknown condition id gives an empty text, so the detail of the previous condition does
    // not stay on the button.
    engine::setText(txt_skill_cond, cond ? cond->GetDetail() : std::string());
  }
  engine::setEnabled(imgNameBg, true);
  engine::setText(textName, ConstMsg::getDeployCardLevelColorByGrade(
                                "LV " + std::to_string(curCard->level), curCard->getGrade()));
  buildDeckLook(*model, curCard->getGrade());
  engine::setEnabled(imgChar, true);
  picture(imgChar, "CardBase", curCard->getImage(), "png");
}

void DeploySlot::BuildCollection(int cardId) {
  const auto model = take(cardId, false);
  if (!model) return;
  engine::setText(textName, std::string());
  // A missing copy is no error here: it only turns the tile grey. Name, cost, grade and pictures
  // therefore come from the model, which exists either way.
  const bool owned = curCard != nullptr;
  if (engine::Image* i = imgNameBg.get()) i->setMaterial(owned ? nullptr : ImageLoader::grayMaterial);
  grey(cardGradeJob, !owned);
  grey(cardGradeFrame, !owned);
  grey(imgChar, !owned);
  grey(cardGradeBG, !owned);
  engine::setText(textDetail, model->GetName1());
  engine::setText(cardCost, std::to_string(model->getCost(false)));
  engine::setEnabled(imgChar, true);
  const int grade = model->grade;
  picture(imgChar, "CardBase", model->getImage(), "png");
  picture(cardGradeBG, "CardGradeBG", std::to_string(grade), "jpg");
  // Type 1 with grade 3 asks for "frame_cha_3"; every other type uses the "frame_skill_" names.
  picture(cardGradeFrame, "CardGradeBG",
          (model->getType() == 1 ? "frame_cha_" : "frame_skill_") + std::to_string(grade), "png");
  picture(cardGradeJob, "CardGradeBG", "icon_job_" + std::to_string(model->getArmyType()), "png");
  engine::setEnabled(imgRein1, false);
  engine::setEnabled(imgRein2, false);
}

void DeploySlot::BuildGuildMember(int cardId) {
  const auto model = take(cardId, true);
  if (!model) return;
  // Level 1 stands in when the player has no copy of the card.
  const std::string level = "LV " + std::to_string(curCard ? curCard->level : 1);
  engine::setText(textName, ConstMsg::getDeployCardLevelColorByGrade(level, model->grade));
  engine::setText(textDetail, std::string());
  buildDeckLook(*model, model->grade);
  engine::setEnabled(imgChar, true);
  picture(imgChar, "CardBase", model->getImage(), "png");
}

void DeploySlot::setViewCover() {
  engine::setActive(objCover, true);
}

void DeploySlot::setViewBtn() {
  engine::setActive(objCover, true);
  if (engine::Button* b = btnChange.get()) b->object()->setActive(true);
}

// Undoes both setViewCover and setViewBtn, whichever was called before.
void DeploySlot::seHideBtn() {
  engine::setActive(objCover, false);
  if (engine::Button* b = btnChange.get()) b->object()->setActive(false);
}

void DeploySlot::setOutline() {
  engine::setEnabled(imgOutLine, true);
}

void DeploySlot::HideOutline() {
  engine::setEnabled(imgOutLine, false);
}

void DeploySlot::OverOn() {
  engine::setEnabled(overUp, true);
}

void DeploySlot::setViewBottomName() {
  // Works on the model of the last successful builder; after Clear() there is none and the line
  // becomes empty.
  engine::setText(textDetail, curModel ? ConstMsg::getCardNameByGrade(curModel->GetName1(),
                                                                      curModel->grade)
                                       : std::string());
}

void DeploySlot::showBtnSkillCond(bool flag) {
  if (engine::Button* b = btnSkillCond.get()) b->object()->setActive(flag);
}

void DeploySlot::onClickSkillCond() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The arguments are positional: the card, its condition id, then the deck position that tells
  // the popup which tile was clicked. deployIdx has to be set by then.
  GameView::loadPopup("pvp_skill_cond", GameView::Args { curCard, curSkillCondId, deployIdx });
}

void DeploySlot::onClick() {
  // The tile changes none of its own state on a click.
  SoundManager::playSound(SoundManager::kEffect, "click");
}
