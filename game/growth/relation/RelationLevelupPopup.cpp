/*
 * Fills a popup with the stats of a card whose relation level has changed. Each time it is enabled
 * it takes the card out of the popup's data, computes attack or defence and hp from the card's
 * army row, and writes a text line for each. awake has to find the Popup on the same object first,
 * since both the card and the closing go through it.
 */
#include "growth/relation/RelationLevelupPopup.h"

#include <any>
#include <string>

#include "campaign/Puzzle.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/RelationData.h"
#include "growth/relation/RelationText.h"
#include "protocol/PlayerData.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

struct PuzzleRates {
  float p105 { 0 };
  float p106 { 0 };
  float p107 { 0 };
};

// Adds up, per buff type, the values of the puzzles the player owns; compute uses 105 for attack,
// 106 for defence and 107 for hp. The loop takes the ids to run from 1 to the number of rows, so a
// higher id is not reached.
PuzzleRates puzzleRates() {
  PuzzleRates out;
  const int rows = static_cast<int>(CollectionData::puzzleModelList().size());
  for (int id = 1; id <= rows; ++id) {
    const auto owned = CollectionData::getPlayerPuzzle(id);
    const auto row = owned ? CollectionData::getPuzzle(id) : nullptr;
    if (!row) continue;
    const float v = row->getBuffValue(owned->getTotal());
    if (row->buf_type == 105) out.p105 += v;
    if (row->buf_type == 106) out.p106 += v;
    if (row->buf_type == 107) out.p107 += v;
  }
  return out;
}

engine::Routine closeLater(engine::Handle<Popup> popup) {
  co_await engine::wait::nextFrame();
  if (Popup* p = popup.get()) p->closePopup();
}

int whole(float v) {
  return static_cast<int>(v);
}

}  // namespace

void RelationLevelupPopup::registerType() {
  engine::ComponentRegistry::add<RelationLevelupPopup>("RelationLevelupPopup")
      .child("txt_detail", &RelationLevelupPopup::txt_detail, "panel/txt_detail")
      .child("txt_stat1", &RelationLevelupPopup::txt_stat1, "panel/txt_stat1")
      .child("txt_stat2", &RelationLevelupPopup::txt_stat2, "panel/txt_stat2");
  engine::UiActions::add<RelationLevelupPopup>("onClose", &RelationLevelupPopup::onClose);
}

void RelationLevelupPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void RelationLevelupPopup::onEnable() {
  // Cleared first, so a popup enabled again without data does not show the earlier card. The
  // pointer form of any_cast gives null for another type instead of throwing.
  cur_card = nullptr;
  const Popup* p = basePopup.get();
  if (p && p->getData() && p->getData()->data && !p->getData()->data->empty())
    if (const auto* card = std::any_cast<std::shared_ptr<Card>>(&p->getData()->data->front()))
      cur_card = *card;
  build();
  TextureLoader::loadComplete();
}

// Each total is the base times 1 plus the sum of the rates, cut to a whole number; the second
// figure is the relation part alone. With a base of 1000, b at 0.25, r at 0.125, a research rate
// of 0.125 and no puzzle rate, attack is 1500, of which relation gives 125. b enters the attack
// total only. Without an army row the result keeps its defaults.
RelationLevelupPopup::Stats RelationLevelupPopup::compute(const Card& c) {
  Stats s;
  const auto model = c.model();
  const float r = model && model->is_relation >= 1
                      ? RelationData::getRelationLevelIncRateData(c.relation_level, c.grade)
                      : 0.0f;
  const float b = PlayerData::getBanqBufType(1);
  const PuzzleRates p = puzzleRates();
  const auto army = CardData::getArmyModel(c.card_id);
  if (!army) return s;
  const float A = army->getAttack(c.level, c.reinforce, false, false, true);
  const float D = army->getDefence(c.level, c.reinforce, false, false, true);
  const float H = army->getHp(c.level, c.reinforce, false, false, true);
  s.attack = relation::raisesAttack(c.getArmyType());
  if (s.attack) {
    const float base = A + army->getResearchAtkFixPlus();
    s.first = { whole(base * (1 + b + p.p105 + r + army->getResearchAtkRatioPlus())),
                whole(r * base) };
  } else {
    const float base = D + army->getResearchDefFixPlus();
    s.first = { whole(base * (1 + p.p106 + r + army->getResearchDefRatioPlus())), whole(r * base) };
  }
  const float hp = H + army->getResearchHpFixPlus();
  s.hp = { whole(hp * (1 + p.p107 + r + army->getResearchHpRatioPlus())), whole(r * hp) };
  return s;
}

void RelationLevelupPopup::build() {
  // Emptied before the early returns, so the texts of an earlier card do not stay up.
  engine::setText(txt_detail, std::string());
  engine::setText(txt_stat1, std::string());
  engine::setText(txt_stat2, std::string());
  if (!cur_card) {
    Log::e("relationLevelup: opened without a card");
    // Closed once its opening has run, not from inside it.
    startRoutine(closeLater(basePopup));
    return;
  }
  const auto model = cur_card->model();
  // Unlike the case without a card, the popup stays open here, with empty lines, until it is
  // closed by hand.
  if (!model || !CardData::getArmyModel(cur_card->card_id)) {
    Log::e("relationLevelup: card " + std::to_string(cur_card->card_id) +
           " has no card or army row");
    return;
  }
  engine::setText(txt_detail,
                  relation::text("ID_POPUP_RELATION_MSG_LEVELUP_DETAIL", { model->GetName1() }));
  const Stats s = compute(*cur_card);
  const auto line = [](const char* key, const StatLine& l) {
    return relation::text(key, { Number::commaInt(l.total), Number::commaInt(l.relation) });
  };
  engine::setText(txt_stat1, line(s.attack ? "ID_POPUP_RELATION_MSG_LEVELUP_ATK_UP"
                                           : "ID_POPUP_RELATION_MSG_LEVELUP_DEF_UP",
                                  s.first));
  engine::setText(txt_stat2, line("ID_POPUP_RELATION_MSG_LEVELUP_HP_UP", s.hp));
}

void RelationLevelupPopup::onClose() {
  SoundManager::playSound(2, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
