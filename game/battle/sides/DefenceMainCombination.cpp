// The controller's card combinations: which of them each side's deck can
// complete, their counting as units come and go, their casts, and the
// lookups the units and the HUD read.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/sides/DCombinationBuff.h"
#include "battle/units/DUnit.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CombinationData.h"
#include "cards/CombinationModel.h"
#include "cards/SkillModel.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using Dict = engine::OrderedMap<int, DCombinationBuff>;
using Deck = std::vector<std::shared_ptr<Card>>;
using CombPtr = std::shared_ptr<const CombinationModel>;

// A combination counts only while the player owns some of its cards.
bool counts(const DCombinationBuff& b) {
  return b.getModel() && b.getModel()->getLevel(false) >= 1;
}

std::string skillType(const CombinationModel& comb) {
  const auto row = CardData::getSkillModel(comb.skill_id, 0);
  return row ? row->type : std::string();
}

void cast(bool isLeft, const std::shared_ptr<const CombinationModel>& comb, DUnit* target) {
  const auto& play = BattleHooks::get().castCombinationSkill;
  if (play) play(isLeft, comb, target);
}

void rebuildList(bool isLeft) {
  const auto& build = BattleUiHooks::get().buildCombinationBuffList;
  if (build) build(isLeft);
}

// Every combination a card of the deck belongs to whose members are all in
// the deck, once.
void fillFromDeck(const Deck& deck, Dict& dict) {
  std::set<int> deckIds;
  for (const auto& card : deck)
    if (card) deckIds.insert(card->card_id);
  for (const auto& card : deck) {
    if (!card) continue;
    for (const auto& comb : CombinationData::getHasCardModels(card->card_id)) {
      if (!comb || dict.contains(comb->id)) continue;
      const std::vector<int> ids = comb->getCardIds();
      std::set<int> present;
      for (int id : ids)
        if (deckIds.count(id)) present.insert(id);
      if (present.size() != ids.size()) continue;
      dict.insert(comb->id, DCombinationBuff(comb));
      DefenceMain::addCombinationSprDict(*comb);
    }
  }
}

// PvP: every deck card counts in at once; the combinations that become
// active are collected in order.
void countDeck(const Deck& deck, Dict& dict, std::vector<CombPtr>& newlyActive) {
  for (const auto& card : deck) {
    if (!card || card->card_id < 1) continue;
    for (auto& [id, buff] : dict) {
      if (!counts(buff)) continue;
      if (buff.hasCard(card->card_id)) buff.addCard(card->card_id);
      if (!buff.is_active && buff.getCurCount() >= buff.total_card_count) {
        buff.is_active = true;
        newlyActive.push_back(buff.getModel());
      }
    }
  }
}

bool isActive(const Dict& dict, const CombinationModel& comb) {
  const DCombinationBuff* b = dict.get(comb.id);
  return b && b->is_active;
}

}  // namespace

void DefenceMain::combinationBuffDictClear() {
  defence_combination_buff_dict.clear();
  pvp_defence_combination_buff_dict.clear();
}

void DefenceMain::initCombinationBuffs() {
  combinationBuffDictClear();
  fillFromDeck(InterDefence::playerCardList, defence_combination_buff_dict);
  if (InterDefence::type == InterDefence::DefenceType::PVP)
    fillFromDeck(InterDefence::oppoCardList, pvp_defence_combination_buff_dict);
}

void DefenceMain::initPvpCombinations() {
  std::vector<CombPtr> player;
  std::vector<CombPtr> oppo;
  countDeck(InterDefence::playerCardList, defence_combination_buff_dict, player);
  rebuildList(true);
  countDeck(InterDefence::oppoCardList, pvp_defence_combination_buff_dict, oppo);
  rebuildList(false);
  for (const CombPtr& c : player)
    if (c) cast(true, c, nullptr);
  for (const CombPtr& c : oppo)
    if (c) cast(false, c, nullptr);
}

void DefenceMain::addCombinationSprDict(const CombinationModel& comb) {
  const std::string name = comb.getImageName();
  if (combinationIconSpriteDict.contains(name)) return;
  ++TextureLoader::reqCount;
  TextureLoader::request(
      "Combination", name,
      [name](ImageLoader::TexturePtr texture, const LoadTarget&) {
        // The loader's sprite handler (which lowers the pending count)
        // fills a one-entry map; the icon goes under the requested name.
        auto one = std::make_shared<ImageLoader::SpriteDict>();
        ImageLoader::procSprDictTexture(std::move(texture), LoadTarget(one));
        for (const auto& [key, sprite] : *one) combinationIconSpriteDict.insert(name, sprite);
      },
      LoadTarget(), "png");
}

bool DefenceMain::hasCombinationBuff(const CombinationModel& comb) {
  return isActive(defence_combination_buff_dict, comb);
}

bool DefenceMain::hasPvpCombinationBuff(const CombinationModel& comb) {
  return isActive(pvp_defence_combination_buff_dict, comb);
}

void DefenceMain::countCombinationUnit(int cardId, DUnit& unit) {
  std::shared_ptr<DUnit> keep = unit.shared_from_this();
  for (auto& [id, buff] : defence_combination_buff_dict) {
    if (!counts(buff)) continue;
    // The cast may reach the units' lists; the entry itself stays in place.
    const CombPtr comb = buff.getModel();
    if (buff.hasCard(cardId)) buff.addCard(cardId);
    if (buff.is_active) {
      if (skillType(*comb) == "buff") cast(true, comb, &unit);
    } else if (buff.getCurCount() >= buff.total_card_count) {
      // The new unit is on the lane already: the side-wide cast covers it.
      cast(true, comb, nullptr);
      buff.is_active = true;
    }
    rebuildList(true);
  }
}

void DefenceMain::castCombinationDebuffs(DUnit& enemy) {
  std::shared_ptr<DUnit> keep = enemy.shared_from_this();
  for (auto& [id, buff] : defence_combination_buff_dict) {
    if (!buff.is_active || !counts(buff)) continue;
    const CombPtr comb = buff.getModel();
    if (skillType(*comb) == "debuff") cast(true, comb, &enemy);
  }
}

void DefenceMain::uncountCombinationUnit(const DUnit& unit) {
  if (!unit.model) return;
  const int c = unit.model->card_id;
  const bool pvp = InterDefence::type == InterDefence::DefenceType::PVP;
  if (!unit.isLeft && !pvp) return;
  Dict& dict = unit.isLeft ? defence_combination_buff_dict : pvp_defence_combination_buff_dict;
  for (auto& [id, buff] : dict) {
    if (!buff.hasCard(c)) continue;
    buff.removeCard(c);
    buff.is_active = buff.reqCheck();
    rebuildList(unit.isLeft);
  }
}
