/*
 * Fills a popup with one skill card and runs its level-up, paging, sale and close actions. Each
 * show reads the popup's arguments, subscribes to the card, player and sale notices, and then
 * draws; hiding drops the subscriptions. Build settles which card is on view, has buildTexts write
 * the texts and gauge, and then overrides parts of that result for the mode and for ownership, so
 * the order of the two matters. A level-up goes out through CardLogic and comes back to onEffect,
 * which lowers enableClick until the overlay routine raises it again.
 */
#include "card_ui/CardSkillInfo.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "card_ui/TroopUi.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "purchase/CashPanel.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardItem.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "shell/TopPanel.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// Static, so one list serves every instance of the view; onClose invokes it just before it closes
// the popup.
engine::CallbackList<> CardSkillInfo::onCloseCallBack;

namespace {

using engine::numbers::formatFloat;

// True for a base strictly between 0 and 1: 0.25 counts, while 0 and 1 do not. Such skills keep
// decimals in their amount; the others are cut to whole numbers.
bool fractional(const SkillModel& s) {
  return s.base_num > 0 && s.base_num < 1;
}

// Turns a share into a percentage with two decimals, cut rather than rounded: 0.12345 becomes
// 12.345, then 1234.5, is truncated to 1234 and comes out as 12.34.
float percent(const SkillModel& s, int level) {
  return std::trunc(s.getPerNum(level) * 1000.0f / 10.0f * 100.0f) / 100.0f;
}

// Requests nothing when the image handle has resolved to null, so callers can pass get()
// unchecked.
void picture(engine::RawImage* img, const std::string& folder, const std::string& name,
             const std::string& ext) {
  if (img) ItemPicture::request(folder, name, ImageLoader::procImgMain, LoadTarget(img), ext);
}

}  // namespace

// Ties each field to a child by its path below this object, with a slash for nested children.
// objLevelUp and levelUpAni share one path: the first is the object that is shown and hidden, the
// second the Animator on it. A renamed child has to be changed here as well.
void CardSkillInfo::registerType() {
  auto t = engine::ComponentRegistry::add<CardSkillInfo>("CardSkillInfo");
  t.child("panelSilver", &CardSkillInfo::panelSilver, "panelSilver")
      .child("panelCash", &CardSkillInfo::panelCash, "panelCash")
      .child("panelTowerMedal", &CardSkillInfo::panelTowerMedal, "panelTowerMedal")
      .child("textName", &CardSkillInfo::textName, "textName")
      .child("imgCard", &CardSkillInfo::imgCard, "imgCard")
      .child("imgCardBase", &CardSkillInfo::imgCardBase, "imgCardBase")
      .child("imgType", &CardSkillInfo::imgType, "imgType")
      .child("textCost", &CardSkillInfo::textCost, "textCost")
      .child("textGrade", &CardSkillInfo::textGrade, "textGrade")
      .child("textTalent1", &CardSkillInfo::textTalent1, "textTalent1")
      .child("textTalent2", &CardSkillInfo::textTalent2, "textTalent2")
      .child("textDetail", &CardSkillInfo::textDetail, "textDetail")
      .child("imgGauge", &CardSkillInfo::imgGauge, "imgGauge")
      .child("btnLevelup", &CardSkillInfo::btnLevelup, "btnLevelup")
      .child("textBtnName", &CardSkillInfo::textBtnName, "btnLevelup/textBtnName")
      .child("textPrice", &CardSkillInfo::textPrice, "btnLevelup/textPrice")
      .child("img_levelup_cost", &CardSkillInfo::img_levelup_cost, "btnLevelup/img_levelup_cost")
      .child("textExp", &CardSkillInfo::textExp, "textExp")
      .child("textCurLecel", &CardSkillInfo::textCurLecel, "textCurLecel")
      .child("aniGauge", &CardSkillInfo::aniGauge, "aniGauge")
      .child("nextArrow", &CardSkillInfo::nextArrow, "nextArrow")
      .child("btnArrowPrev", &CardSkillInfo::btnArrowPrev, "btnArrowPrev")
      .child("btnArrowNext", &CardSkillInfo::btnArrowNext, "btnArrowNext")
      .child("textPrevName", &CardSkillInfo::textPrevName, "textPrevName")
      .child("textAfterName", &CardSkillInfo::textAfterName, "textAfterName")
      .child("sellSkillButton", &CardSkillInfo::sellSkillButton, "sellSkillButton")
      .child("maxStatInfo", &CardSkillInfo::maxStatInfo, "maxStatInfo")
      .child("textMaxStatInfo", &CardSkillInfo::textMaxStatInfo, "maxStatInfo/textMaxStatInfo")
      .child("objLevelUp", &CardSkillInfo::objLevelUp, "objLevelUp")
      .child("levelUpAni", &CardSkillInfo::levelUpAni, "objLevelUp")
      .child("aniLevelup", &CardSkillInfo::aniLevelup, "objLevelUp/aniLevelup")
      .child("objLevelupStat", &CardSkillInfo::objLevelupStat, "objLevelUp/objLevelupStat")
      .child("textLevelUpLevel", &CardSkillInfo::textLevelUpLevel, "objLevelUp/textLevelUpLevel")
      .child("textNamef", &CardSkillInfo::textNamef, "objLevelUp/textNamef")
      .child("textCurValue", &CardSkillInfo::textCurValue, "objLevelUp/textCurValue")
      .child("textNextValue", &CardSkillInfo::textNextValue, "objLevelUp/textNextValue");
  using A = engine::UiActions;
  // These strings are the names the scene's buttons use, so they have to stay in step with the
  // scene even if a method is renamed.
  A::add<CardSkillInfo>("onClose", &CardSkillInfo::onClose);
  A::add<CardSkillInfo>("onClickLevelup", &CardSkillInfo::onClickLevelup);
  A::add<CardSkillInfo>("onClickArrowPrev", &CardSkillInfo::onClickArrowPrev);
  A::add<CardSkillInfo>("onClickArrowNext", &CardSkillInfo::onClickArrowNext);
  A::add<CardSkillInfo>("onClickSellSkill", &CardSkillInfo::onClickSellSkill);
}

// An awake skill shows just its level as "$0". Otherwise the base amount is truncated before the
// bonus is applied, so the result can still carry decimals. With a ratio of 0.1, a fractional
// skill at 12.57 gives 125, then 137.5, then 13.75; a whole-number skill at 57.9 gives 57 and then
// 62.7. The "Invincible" image keeps two decimals of the base instead of one.
std::string CardSkillInfo::effectText(const SkillModel& s, int level, float ratio) {
  if (s.awake == 1) return L::replaceArgs(s.GetDetail(), { std::to_string(level) });
  const bool f = fractional(s);
  const float m = s.image == "Invincible" ? 100.0f : 10.0f;
  const float e = s.getEffectNumType(level, f);
  const float t = f ? std::trunc(e * m) : std::trunc(e);
  const float v = f ? (1.0f + ratio) * t / m : (1.0f + ratio) * t;
  return L::replaceArgs(s.GetDetail(), { formatFloat(v), formatFloat(percent(s, level)) });
}

// Outside the "KO" locale, grades 1 to 5 index the table and any other grade, such as the 0 used
// for a card without a model, gives an empty string.
std::string CardSkillInfo::gradeName(int grade) {
  if (Setting::locale == "KO")
    return L::get("ID_COMMON_GRADE_MSG_GRADE_DESC_NOTICE", { std::to_string(grade) })
        .value_or(std::string());
  static const char* const names[] = { "N", "HN", "R", "SR", "SSR" };
  return grade >= 1 && grade <= 5 ? names[grade - 1] : std::string();
}

// Runs on every show, not once: the guards keep the lookups from being repeated, while the four
// overlay and gauge objects are hidden again each time.
void CardSkillInfo::onStart() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  if (imgStars.empty())
    for (int i = 0; i < 5; ++i) imgStars.emplace_back(object()->tryFind("star" + std::to_string(i)));
  // The height is taken before buildTexts first resizes the gauge; -1 means not measured yet.
  if (gaugeHeight < 0)
    if (engine::Object* g = imgGauge.get()) gaugeHeight = g->height();
  engine::setActive(aniGauge, false);
  engine::setActive(aniLevelup, false);
  engine::setActive(objLevelupStat, false);
  engine::setActive(objLevelUp, false);
}

// The order counts: onStart finds basePopup, which readArguments needs, and the arguments must be
// in place before the arrows and Build use them.
void CardSkillInfo::onEnable() {
  // A new show starts clickable even if an overlay had left the flag down.
  enableClick = true;
  onStart();
  using Cb = engine::CallbackList<>::Callback;
  m_storeListener = CardData::updater.add(Cb::bind(this, &CardSkillInfo::Build));
  m_playerListener = PlayerData::onCallBack.add(Cb::bind(this, &CardSkillInfo::BuildTop));
  // A completed sale closes the popup directly, without passing through onClose and its
  // enableClick test.
  m_saleListener = CardLogic::callbackSellSkill.add(Cb { this, [this] {
    if (Popup* p = basePopup.get()) p->closePopup();
  } });
  readArguments();
  // Opened with one card (no list to walk), the view has no arrows.
  engine::setActive(btnArrowPrev, hasList && cardList.size() > 1);
  engine::setActive(btnArrowNext, hasList && cardList.size() > 1);
  BuildTop();
  Build();
}

// The three lists outlive this view and their callbacks are bound to it, so each one added in
// onEnable is removed here; otherwise a notice would still reach a hidden view, and the next show
// would add a second set.
void CardSkillInfo::onDisable() {
  CardData::updater.remove(m_storeListener);
  PlayerData::onCallBack.remove(m_playerListener);
  CardLogic::callbackSellSkill.remove(m_saleListener);
  m_storeListener = m_playerListener = m_saleListener = {};
}

// Resets everything first, so nothing of an earlier show survives a popup opened with fewer
// arguments. Each argument is read by its exact type: one of another type is ignored and leaves
// its default, which for the mode is 0, the player's view.
void CardSkillInfo::readArguments() {
  ownCard = nullptr;
  cardList.clear();
  hasList = false;
  listIndex = 0;
  info = 0;
  const Popup* p = basePopup.get();
  if (!p || !p->getData() || !p->getData()->data) return;
  const GameView::Args& args = *p->getData()->data;
  if (!args.empty())
    if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[0])) ownCard = *c;
  if (args.size() > 1)
    if (const auto* m = std::any_cast<int>(&args[1])) info = *m;
  // The position and the list are looked at only when four arguments are present, and hasList
  // depends on the list alone, so a missing or mistyped position starts at 0.
  if (args.size() >= 4) {
    if (const auto* i = std::any_cast<int>(&args[2])) listIndex = *i;
    if (const auto* l = std::any_cast<std::vector<std::shared_ptr<Card>>>(&args[3])) {
      cardList = *l;
      hasList = true;
    }
  }
}

// Also the player listener, so the read-outs follow later changes; without a player both
// currencies show 0.
void CardSkillInfo::BuildTop() {
  const auto player = PlayerData::get();
  if (SilverPanel* s = panelSilver.get()) s->Build(player ? player->silver : 0, true);
  if (CashPanel* c = panelCash.get()) c->Build(player ? player->cash : 0, true);
  if (TopPanel* t = panelTowerMedal.get()) t->Build("TowerMedal", false);
}

// A null material gives the images their normal look, the gray one marks a button that cannot be
// pressed. The button is also switched on here in both cases, which is why Build hides it
// afterwards where it must not appear.
void CardSkillInfo::setButtonLook(bool levelling) {
  engine::Button* button = btnLevelup.get();
  if (!button) return;
  const auto material = levelling ? nullptr : ImageLoader::grayMaterial;
  for (engine::Image* img : button->object()->getComponentsInChildren<engine::Image>(true))
    img->setMaterial(material);
  button->object()->setActive(true);
  button->setInteractable(levelling);
}

// Entry point for the first draw, for store changes and for paging. It does nothing until a card
// has been given.
void CardSkillInfo::Build() {
  if (!ownCard) return;
  // The player's view follows the store; a card not owned shows the top
  // level of its grade.
  if (info == 0) {
    const int id = ownCard->card_id;
    if (auto held = CardData::get(id, true)) {
      ownCard = held;
    } else {
      // A fresh object is filled rather than the given card, which the caller or cardList may
      // still share. Without a model, grade and type fall back to 0. With is_exist false,
      // buildTexts takes its branch without a next level, and the level set here is the one named
      // in textMaxStatInfo.
      auto stand = std::make_shared<Card>();
      stand->card_id = id;
      const auto model = CardData::getModel(id);
      stand->grade = model ? model->grade : 0;
      stand->level = CardData::getCardMaxLevel(model ? model->getType() : 0, stand->grade);
      stand->relation_level = RelationData::getMaxRelationLevel(stand->grade);
      stand->is_exist = false;
      ownCard = stand;
    }
  }
  // Bound after the swap above: a reference taken earlier would still point at the replaced card,
  // which may have been freed with its last owner.
  const Card& card = *ownCard;
  const auto model = CardData::getModel(card.card_id);
  const auto skill = CardData::getSkillModel(card.card_id, card.awake);
  // Must come before the mode branch below, since it switches the level-up button on and sets
  // nextArrow.
  buildTexts(card, skill.get());

  const int grade = model ? model->grade : 0;
  // One star object stands for each grade, so a single one is lit: grade 3 shows star2 alone, and
  // grade 0 shows none.
  for (std::size_t i = 0; i < imgStars.size(); ++i)
    engine::setActive(imgStars[i], grade == static_cast<int>(i) + 1);
  if (skill)
    picture(imgType.get(), "CardGradeBG",
            "icon_skill_" + std::to_string(CardData::GetSkillIntType(skill->type)), "png");
  const std::string levelWord = troopui::text("ID_POPUP_ARMY_DETAIL_MSG_LEVEL_NOTICE");
  engine::setText(textCurLecel,
                  info != 0 ? levelWord + " 1" : levelWord + " " + std::to_string(card.level));
  if (skill) picture(imgCard.get(), "SkillBig", skill->big_image, "png");
  if (GradeFrameImage* frame = imgCardBase.get()) frame->Build(card);
  TextureLoader::loadComplete();

  if (info == 0) {
    engine::setEnabled(textTalent2, true);
    if (card.is_exist) {
      engine::setActive(maxStatInfo, false);
    } else {
      // Undoes the activation in setButtonLook: a card that is not owned gets the notice about its
      // top level in place of the button.
      if (engine::Button* b = btnLevelup.get()) b->object()->setActive(false);
      engine::setText(textMaxStatInfo, L::get("ID_POPUP_CARD_SKILL_INFO_MSG_MAX_STAT_INFO",
                                              { std::to_string(card.level) })
                                           .value_or(std::string()));
      engine::setActive(maxStatInfo, true);
    }
  } else {
    // The information view offers no level-up, so the button, the arrow and the next-level text
    // that buildTexts may have set are hidden again.
    if (engine::Button* b = btnLevelup.get()) b->object()->setActive(false);
    engine::setActive(nextArrow, false);
    engine::setEnabled(textTalent2, false);
    engine::setActive(maxStatInfo, false);
  }
  engine::setActive(sellSkillButton, false);
  CardData::chkCardOneNewSave(card.card_id);
}

// Writes the level-up texts first and replaces the button label and price at the end when there is
// no next level. skill may be null; the fields that need it are then left empty.
void CardSkillInfo::buildTexts(const Card& card, const SkillModel* skill) {
  const auto model = CardData::getModel(card.card_id);
  engine::setText(textName, model ? model->GetName1() : std::string());
  const std::string curPrefix =
      info == 0 ? "LV " + std::to_string(card.level) + " " : std::string("LV 1 ");
  const std::string nextPrefix =
      info == 0 ? "LV " + std::to_string(card.level + 1) + " " : std::string();
  engine::setText(textBtnName, troopui::text("ID_POPUP_ARMY_DETAIL_MSG_LEVELUP_BTN"));
  const int grade = model ? model->grade : 0;
  engine::setText(textGrade, ConstMsg::getCardGradeNameColorSkill(gradeName(grade), grade));
  engine::setText(textPrevName, troopui::text("ID_POPUP_SKILL_MSG_CUR_LEVEL_NAME_NOTICE"));
  engine::setText(textAfterName, troopui::text("ID_POPUP_SKILL_MSG_NEXT_LEVEL_NAME_NOTICE"));
  engine::setText(textCost, std::to_string(model ? model->getCost(false) : 0));

  // The price comes from the level table's row for this type, grade and level, with its item
  // picture; without a row, the card's own up_cost is shown and the picture is left as it was.
  if (const auto row =
          CardData::getCardLevelModelOne(model ? model->getType() : 0, card.getGrade(), card.level)) {
    const RewardItem cost = row->getLevelupCostItem();
    cost.setRewardImageNew(img_levelup_cost.get(), true, nullptr);
    engine::setText(textPrice, Number::commaInt(cost.amount));
  } else {
    engine::setText(textPrice, Number::commaInt(card.up_cost));
  }

  // The three experience values are running totals, so the level's start is subtracted: exp 250
  // between 200 and 300 reads "50/100". A next_exp of -1 marks the top level; need is then
  // meaningless, and just the gained part is shown.
  const int cur = card.exp - card.prev_exp;
  const int need = card.next_exp - card.prev_exp;
  engine::setText(textExp, card.next_exp == -1 ? std::to_string(cur)
                                               : std::to_string(cur) + "/" + std::to_string(need));
  engine::setEnabled(textExp, true);
  // In floating point; a level that spans nothing is full once anything is gained.
  float fraction = 0;
  // Testing need first avoids a division by zero. 50 of 100 gives 0.5 and a width of 130 out of
  // 260; 1 of 3 gives 86.67, cut to 86. Experience beyond the level is capped at the full width,
  // and none gained gives 0.
  if (cur >= 1) fraction = need > 0 ? static_cast<float>(cur) / static_cast<float>(need) : 1.0f;
  const float width =
      card.next_exp == -1 ? kGaugeWidth : std::trunc(std::min(fraction, 1.0f) * kGaugeWidth);
  if (engine::Object* g = imgGauge.get()) g->setSize(width, gaugeHeight < 0 ? g->height() : gaugeHeight);

  engine::setText(textDetail, skill ? skill->GetDesc() : std::string());
  // Cleared up front because the paths below may leave one or both unwritten, and paging would
  // otherwise keep the previous card's text.
  engine::setText(textTalent1, std::string());
  engine::setText(textTalent2, std::string());

  // Decides the button, arrow, gauge effect and second effect text together: the card has to be
  // owned and must have a next level.
  const bool levelling = card.next_exp != -1 && card.is_exist;
  setButtonLook(levelling);
  engine::setActive(nextArrow, levelling);
  engine::setActive(aniGauge, levelling);
  if (!levelling) {
    engine::setText(textBtnName, troopui::text("ID_COMMON_CONST_MSG_RESEARCH_BTN_NAME_LABEL"));
    engine::setText(textPrice, "MAX");
  }
  if (!skill) return;  // no row: the effect texts stay empty
  if (levelling) {
    const float r = ResearchData::getRatioByResearch(*skill);
    engine::setText(textTalent1, curPrefix + effectText(*skill, card.level, r));
    engine::setText(textTalent2, nextPrefix + effectText(*skill, card.level + 1, r));
  } else {
    engine::setText(textTalent1, effectText(*skill, card.level, 0.0f));
  }
}

// Ignored while the overlay plays. The answer may arrive after the popup is gone, so the callback
// holds a handle and tests it instead of capturing this.
void CardSkillInfo::onClickLevelup() {
  if (!enableClick) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!ownCard) return;
  engine::Handle<CardSkillInfo> self(this);
  CardLogic::levelup(ownCard->card_id, [self](std::shared_ptr<Card> card) {
    if (CardSkillInfo* p = self.get()) p->onEffect(std::move(card));
  });
}

// Plays the overlay for the card as it stands after the rise; a null card means nothing to show.
// ownCard is left alone here, since Build replaces it when the card store sends its notice.
void CardSkillInfo::onEffect(std::shared_ptr<Card> levelupCard) {
  if (!levelupCard) return;
  // Lowered before the overlay appears and raised in levelupEffect, which holds off another
  // level-up or a close in between.
  enableClick = false;
  engine::setActive(objLevelUp, true);
  engine::setActive(aniLevelup, true);
  engine::setActive(objLevelupStat, true);
  const int level = levelupCard->level;
  engine::setText(textLevelUpLevel, "Level " + std::to_string(level));
  const auto skill = CardData::getSkillModel(levelupCard->card_id, levelupCard->awake);
  if (skill) {
    // The overlay shows the amounts in fields of their own, so the "$0" marks are taken out of the
    // detail text. Each pass shortens the string, so the loop ends.
    std::string name = skill->GetDetail();
    for (auto at = name.find("$0"); at != std::string::npos; at = name.find("$0"))
      name.erase(at, 2);
    engine::setText(textNamef, name);
    // For an awake skill the level itself is the amount, as in effectText: reaching level 5 shows
    // 4 and 5.
    if (skill->awake == 1) {
      engine::setText(textCurValue, std::to_string(level - 1));
      engine::setText(textNextValue, std::to_string(level));
    } else {
      const bool f = fractional(*skill);
      // The rise is taken to be one level, so the old value is computed from level - 1 rather than
      // remembered from before.
      const float a = skill->getEffectNumType(level - 1, f);
      const float b = skill->getEffectNumType(level, f);
      if (f) {
        // One decimal is kept by truncation: 12.57 becomes 125 and shows as "12.5%".
        engine::setText(textCurValue, formatFloat(std::trunc(a * 10.0f) / 10.0f) + "%");
        engine::setText(textNextValue, formatFloat(std::trunc(b * 10.0f) / 10.0f) + "%");
      } else {
        engine::setText(textCurValue, formatFloat(std::trunc(a)));
        engine::setText(textNextValue, formatFloat(std::trunc(b)));
      }
    }
  }
  SoundManager::playSound(SoundManager::kEffect, "card_levelup");
  startRoutine("levelup", levelupEffect());
}

// Suspends for kOverlaySeconds. The animator is fetched again after the wait because the handle
// may have become empty meanwhile. The bool is lowered before the object is hidden, and hiding
// objLevelUp also hides its children that onEffect switched on.
engine::Routine CardSkillInfo::levelupEffect() {
  if (engine::Animator* a = levelUpAni.get()) a->setBool("level", true);
  co_await engine::wait::seconds(kOverlaySeconds);
  enableClick = true;
  if (engine::Animator* a = levelUpAni.get()) a->setBool("level", false);
  engine::setActive(objLevelUp, false);
}

// Steps without wrapping. In a list of three, going on from position 2 gives 3 and is held at 2; a
// starting position beyond the end is pulled back in the same way. The early return matters,
// because an empty list would give an upper bound of -1.
void CardSkillInfo::onClickArrow(int index) {
  if (!hasList || cardList.empty()) return;
  listIndex = std::max(0, listIndex + index);
  listIndex = std::min(listIndex, static_cast<int>(cardList.size()) - 1);
  ownCard = cardList[static_cast<std::size_t>(listIndex)];
  // In the player's view this looks the chosen card up in the store again, so an outdated list
  // entry is not what gets drawn.
  Build();
}

// Selling needs a player whose tutorial value is above 0; otherwise a notice appears. The sale
// popup receives the card on view, and this view closes through the sale listener.
void CardSkillInfo::onClickSellSkill() {
  const auto player = PlayerData::get();
  if (player && player->tutorial > 0) {
    GameView::loadPopup("sellskill", GameView::Args { ownCard });
  } else {
    GameView::loadBasePopupSimple(troopui::text("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"),
                                  troopui::text("ID_COMMON_CONST_MSG_TUTORIAL_COMPLETE"), nullptr);
  }
}

// Does nothing during the overlay. The subscribers run first, while the popup is still open.
void CardSkillInfo::onClose() {
  if (!enableClick) return;
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  onCloseCallBack.invoke();
  if (Popup* p = basePopup.get()) p->closePopup();
}
