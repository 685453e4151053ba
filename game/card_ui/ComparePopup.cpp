/*
 * Shows two cards side by side and lets the player put the first in the place of the second. When
 * the popup is enabled it reads both cards and the target place from the popup arguments, has each
 * CompareSlot draw its card, then colours the stats of both sides. A slot keeps the raw numbers
 * behind its texts, and the comparison reads those rather than the displayed strings. The order
 * matters: the marks are wrapped around texts that the slots have already written.
 */
#include "card_ui/ComparePopup.h"

#include <any>
#include <cmath>

#include "card_ui/Page_Troop.h"
#include "card_ui/TroopPlacement.h"
#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/SkillModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "equipment/equipSlotNew.h"
#include "rewards/ItemPicture.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Cars are drawn at three quarters of the size of other armies, 0.24 against 0.32.
constexpr engine::Vec3 kNormalScale { 0.32f, 0.32f, 0 };
constexpr engine::Vec3 kCarScale { 0.24f, 0.24f, 0 };

// Finds the object or creates it, then finds the component or adds it, so templates that lack a
// part still get one. The root must not be null.
template <class C>
C* componentAt(engine::Object* root, const std::string& path) {
  engine::Object* o = root->tryFind(path);
  if (!o) o = engine::Object::create(path, root);
  if (C* c = o->getComponent<C>()) return c;
  return o->addComponent<C>();
}

// Any index other than 0, 1 or 2 falls to trait4; the caller keeps to 0 through 3.
int traitOf(const Card& c, int i) {
  switch (i) {
  case 0: return c.trait1;
  case 1: return c.trait2;
  case 2: return c.trait3;
  default: return c.trait4;
  }
}

int equipOf(const Card& c, int j) {
  return j == 0 ? c.equip1 : j == 1 ? c.equip2 : c.equip3;
}

// 1 when L is better, -1 when R is, 0 when equal.
int better(float l, float r, bool smallerWins) {
  if (l == r) return 0;
  // The flag flips the result: for attack speeds 1.2 and 1.5 with smallerWins set, l > r is false,
  // which differs from true, so the left side wins and 1 is returned.
  return (l > r) != smallerWins ? 1 : -1;
}

}  // namespace

void CompareSlot::registerType() {
  engine::ComponentRegistry::add<CompareSlot>("CompareSlot")
      .child("armyData", &CompareSlot::armyData, "armyData")
      .child("skillData", &CompareSlot::skillData, "skillData")
      .child("spineChar", &CompareSlot::spineChar, "armyData/spineChar")
      .child("name", &CompareSlot::name, "name")
      .child("attack", &CompareSlot::attack, "armyData/attack")
      .child("defence", &CompareSlot::defence, "armyData/defence")
      .child("hitpoint", &CompareSlot::hitpoint, "armyData/hitpoint")
      .child("attackspeed", &CompareSlot::attackspeed, "armyData/attackspeed")
      .child("movespeed", &CompareSlot::movespeed, "armyData/movespeed")
      .child("attackrange", &CompareSlot::attackrange, "armyData/attackrange")
      .child("skillImage", &CompareSlot::skillImage, "skillData/skillImage")
      .child("skillDesc", &CompareSlot::skillDesc, "skillData/skillDesc")
      .child("skillDetail", &CompareSlot::skillDetail, "skillData/skillDetail")
      .child("detailImage", &CompareSlot::detailImage, "skillData/detailImage")
      .child("gradeStarMaker", &CompareSlot::gradeStarMaker, "gradeStarMaker");
}

// Collects the numbered stars, talents and equipment parts, which registration does not bind.
// Lists that already hold entries are left alone, so running it again adds no duplicates. Build
// skips these parts while the lists are empty.
void CompareSlot::awake() {
  engine::Object* army = armyData.get() ? armyData.get() : object();
  if (star.empty())
    for (int g = 0; g < kStars; ++g) {
      engine::Object* o = army->tryFind("star" + std::to_string(g));
      if (!o) o = engine::Object::create("star" + std::to_string(g), army);
      star.emplace_back(o);
    }
  // The icon and name lists are filled together, so one index addresses both; buildTalents relies
  // on this.
  if (talentImage.empty())
    for (int i = 0; i < 4; ++i) {
      const std::string path = "talent" + std::to_string(i);
      talentImage.emplace_back(componentAt<ImgTalent>(army, path));
      talentName.emplace_back(componentAt<engine::Text>(army, path + "/name"));
    }
  if (equipName.empty())
    for (int j = 0; j < 3; ++j) {
      const std::string path = "equip" + std::to_string(j);
      equipName.emplace_back(componentAt<engine::Text>(army, path + "/name"));
      engine::Object* holder = army->tryFind(path);
      engine::Object* icon = holder ? holder->tryFind("icon") : nullptr;
      equipSlotNew* slot = icon ? icon->getComponent<equipSlotNew>() : nullptr;
      // An existing slot under "icon" is preferred and a new one is made only when there is none.
      // The handle is stored even when null, which keeps this list in step with equipName.
      if (!slot && holder) slot = equipSlotNew::create(holder);
      equipImageMini.emplace_back(slot);
    }
}

// Stores the card first, since markStats checks curCard to see whether a side is filled; a null
// card ends the call before anything is drawn. The card then takes the army or the skill layout,
// and only the army one sets the totals.
void CompareSlot::Build(std::shared_ptr<Card> card, const CardStats::PuzzleShares& puzzles) {
  curCard = std::move(card);
  if (!curCard) return;
  Card& c = *curCard;
  const auto model = c.model();
  engine::setText(name, "LV " + std::to_string(c.level) + " " +
                            (model ? model->GetName1() : std::string()));
  m_army = TroopPlacement::isArmy(c);
  if (m_army)
    buildArmy(c, puzzles);
  else
    buildSkill(c);
  if (GradeStarMaker* stars = gradeStarMaker.get())
    stars->Build(static_cast<CardType>(model ? model->getType() : 0), c.grade, true);
}

void CompareSlot::buildSkill(const Card& c) {
  troopui::shown(armyData, false);
  troopui::shown(skillData, true);
  if (GradeFrameImage* frame = skillImage.get()) frame->Build(c);
  const auto m = CardData::getSkillModel(c.card_id, c.awake);
  if (!m) {
    // Without a skill model both texts are blanked, so those of an earlier card do not stay on
    // screen.
    engine::setText(skillDetail, "");
    engine::setText(skillDesc, "");
    return;
  }
  engine::setText(skillDetail,
                  CardStats::skillDetail(*m, c.level, CardStats::SkillRounding::Compare));
  engine::setText(skillDesc, m->GetDesc());
  if (engine::RawImage* img = detailImage.get())
    ItemPicture::request("SkillBig", m->big_image, &ImageLoader::procImgMain, LoadTarget(img),
                         "png");
}

void CompareSlot::buildArmy(Card& c, const CardStats::PuzzleShares& puzzles) {
  troopui::shown(armyData, true);
  troopui::shown(skillData, false);
  const auto army = CardData::getArmyModel(c.card_id);
  if (engine::SkeletonGraphic* sg = spineChar.get()) {
    // The old figure is hidden and its skeleton cleared before the new one is requested, so the
    // previous card is not seen during the load.
    sg->object()->setActive(false);
    sg->clearSkeletonData();
    sg->setMaterial(nullptr);
    sg->setStartingAnimation("idle");
    // Counted before the request goes out, so a load that finishes at once is already included.
    ++TextureLoader::reqCount;
    TextureLoader::requestDSpineObject("ArmyBase", c.getImage(), &ImageLoader::procArmySpineUI,
                                       LoadTarget(sg));
    sg->object()->setLocalScale(army && army->type == "car" ? kCarScale : kNormalScale);
  }
  // One star object stands for each grade, so grade 3 shows star2 alone and hides the others.
  for (std::size_t g = 0; g < star.size(); ++g)
    troopui::shown(star[g], static_cast<int>(g) == c.grade - 1);
  const CardStats::Totals t = CardStats::armyTotals(c, puzzles, true);
  totalAtk = t.atk;
  totalDef = t.def;
  totalHP = t.hp;
  // Speeds and range come from the army model, not from the card's totals, and fall to zero when
  // there is no model.
  aSpeed = army ? army->attack_speed : 0.0f;
  mSpeed = army ? army->speed : 0.0f;
  aRange = army ? army->range : 0.0f;
  engine::setText(attack, CardStats::statText(totalAtk));
  engine::setText(defence, CardStats::statText(totalDef));
  engine::setText(hitpoint, CardStats::statText(totalHP));
  engine::setText(attackrange, engine::numbers::formatNumber(aRange, 1));
  // Both speeds are shown as class names while the raw values are kept for comparing, so two cards
  // with the same word can still be marked higher and lower.
  engine::setText(attackspeed, troopui::text(CardStats::attackSpeedClass(aSpeed)));
  engine::setText(movespeed, troopui::text(CardStats::moveSpeedClass(mSpeed)));
  buildTalents(c);
  buildEquipment(c);
}

// The model's trait_count decides how many icons show, and the slots opened by type and grade
// decide which are locked. With a count of 3 and 2 open slots, icons 0 and 1 are open, 2 is locked
// and 3 is hidden.
void CompareSlot::buildTalents(const Card& c) {
  const auto model = c.model();
  const int n = model ? model->trait_count : 0;
  const int k = CardData::GetTraitSlot(model ? model->getType() : 0, c.grade);
  const std::string empty = troopui::text("ID_POPUP_CARD_INFO_MSG_TALENT_EMPTY");
  for (int i = 0; i < 4 && i < static_cast<int>(talentImage.size()); ++i) {
    ImgTalent* icon = talentImage[static_cast<std::size_t>(i)].get();
    const auto& label = talentName[static_cast<std::size_t>(i)];
    if (!icon) continue;
    if (i < n) {
      icon->object()->setActive(true);
      const auto talent = CardData::getTraitModel(traitOf(c, i));
      icon->Build(talent, i >= k);
      engine::setText(label, talent ? talent->GetName() : empty);
    } else if (i == 0) {
      icon->object()->setActive(true);
      icon->Build(nullptr, k <= 0);
      engine::setText(label, empty);
    } else {
      icon->object()->setActive(false);
    }
  }
}

void CompareSlot::buildEquipment(const Card& c) {
  for (int j = 0; j < 3 && j < static_cast<int>(equipName.size()); ++j) {
    const auto equip = EquipData::getEquip(equipOf(c, j));
    // The icon is built even when no equipment is found, so a piece left from an earlier card is
    // replaced; the name then reads as no data.
    if (equipSlotNew* icon = equipImageMini[static_cast<std::size_t>(j)].get())
      icon->Build(equip, j);
    const auto model = equip ? equip->model() : nullptr;
    engine::setText(equipName[static_cast<std::size_t>(j)],
                    model ? model->GetName()
                          : troopui::text("ID_POPUP_SWITCH_MSG_EQUIP_NODATA"));
  }
}

void ComparePopup::registerType() {
  engine::ComponentRegistry::add<ComparePopup>("ComparePopup")
      .child("selected", &ComparePopup::selected, "selected")
      .child("existing", &ComparePopup::existing, "existing");
  engine::UiActions::add<ComparePopup>("onOk", &ComparePopup::onOk);
  engine::UiActions::add<ComparePopup>("onClose", &ComparePopup::onClose);
}

// Starts from defaults on every opening, so cards from an earlier comparison are not carried over.
// The arguments are, in order, the selected card, the existing card, its place index and its skill
// condition index, which is 1 when not given.
void ComparePopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  selectCard = existingCard = nullptr;
  existingIdx = 0;
  existingSkillCondIdx = 1;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    auto cardAt = [&](std::size_t i) -> std::shared_ptr<Card> {
      if (i >= args.size()) return nullptr;
      // The pointer form of any_cast gives null on a type mismatch instead of throwing. The stored
      // type must match exactly: a shared_ptr to const Card would read as no card.
      const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[i]);
      return c ? *c : nullptr;
    };
    auto intAt = [&](std::size_t i, int fallback) {
      if (i >= args.size()) return fallback;
      // Only a plain int is accepted; a long or an enum would quietly give the fallback.
      const auto* v = std::any_cast<int>(&args[i]);
      return v ? *v : fallback;
    };
    selectCard = cardAt(0);
    existingCard = cardAt(1);
    existingIdx = intAt(2, 0);
    existingSkillCondIdx = intAt(3, 1);
  }
  // Worked out once and passed to both slots, so the two sides are measured with the same shares.
  const CardStats::PuzzleShares puzzles = CardStats::puzzleShares();
  if (CompareSlot* l = selected.get()) l->Build(selectCard, puzzles);
  if (CompareSlot* r = existing.get()) r->Build(existingCard, puzzles);
  // Has to follow both Build calls, since it needs the totals and the finished texts of both
  // sides.
  markStats();
  TextureLoader::loadComplete();
}

// Compares six stats and marks both sides of each one that differs. It adds to the text in place,
// so run it once after each Build; a second run would put another arrow in front of the first.
void ComparePopup::markStats() {
  CompareSlot* l = selected.get();
  CompareSlot* r = existing.get();
  // A skill card has no totals to compare.
  if (!l || !r || !l->curCard || !r->curCard || !l->isArmy() || !r->isArmy()) return;
  // The member pointer names the text to mark, so one loop can reach the same field in the left
  // and the right slot.
  struct Row {
    float a, b;
    bool smallerWins;
    engine::Handle<engine::Text> CompareSlot::*text;
  };
  // Attack speed is the one row where the smaller number wins.
  const Row rows[] = {
    { l->totalAtk, r->totalAtk, false, &CompareSlot::attack },
    { l->totalDef, r->totalDef, false, &CompareSlot::defence },
    { l->totalHP, r->totalHP, false, &CompareSlot::hitpoint },
    { l->aSpeed, r->aSpeed, true, &CompareSlot::attackspeed },
    { l->mSpeed, r->mSpeed, false, &CompareSlot::movespeed },
    { l->aRange, r->aRange, false, &CompareSlot::attackrange },
  };
  for (const Row& row : rows) {
    const int b = better(row.a, row.b, row.smallerWins);
    // Equal values keep their plain text on both sides.
    if (b == 0) continue;
    engine::Text* lt = (l->*row.text).get();
    engine::Text* rt = (r->*row.text).get();
    if (b > 0) {
      SetTextHigher(lt);
      SetTextLower(rt);
    } else {
      SetTextLower(lt);
      SetTextHigher(rt);
    }
  }
}

void ComparePopup::SetTextHigher(engine::Text* text) {
  if (text) text->setText("<color=#6fe059>▲ " + text->text() + "</color>");
}

void ComparePopup::SetTextLower(engine::Text* text) {
  if (text) text->setText("<color=#ff3613>▼ " + text->text() + "</color>");
}

// Puts the selected card into the existing card's place in the troop page's current deck, then
// closes. With no selected card it only closes.
void ComparePopup::onOk() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (selectCard)
    CardLogic::deploy(Page_Troop::GetCurDeck(), existingIdx, selectCard->card_id,
                      existingSkillCondIdx);
  if (Popup* p = basePopup.get()) p->closePopup();
}

// Closes without touching the deck.
void ComparePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
