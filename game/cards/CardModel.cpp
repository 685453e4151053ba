/*
 * Turns one card row of text and number fields into the values the rest of the program asks for.
 * The fields are bound by name once, then two parsing steps expand the awakening and talent
 * strings into lists kept on the object, which later lookups read. Other getters work from the raw
 * fields at each call. Army cards take their image and army type from a separate army model found
 * by the card's own id, so those getters need a fallback for when none is found. Defence costs
 * also depend on buffs supplied through optional hooks.
 */
#include "cards/CardModel.h"

#include <cmath>

#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "engine/core/Console.h"
#include "engine/io/Numbers.h"

namespace {

// Splits at every `sep`, empty pieces included.
template <class F>
void forEachPiece(std::string_view text, char sep, F&& f) {
  // An empty text still gives one empty piece, and a trailing separator gives a last empty one:
  // "5," calls f with "5" and then with "".
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    f(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
}

// Bad pieces are dropped one by one, so "3,x,7" gives 3 and 7 with a warning for x. Order and
// duplicates are kept.
std::vector<int> idList(const std::string& text) {
  std::vector<int> out;
  if (text.empty()) return out;
  forEachPiece(text, ',', [&](std::string_view piece) {
    if (auto v = engine::numbers::parseInt(piece))
      out.push_back(*v);
    else if (!piece.empty())
      engine::Console::warning("card row: the id list piece \"" + std::string(piece) +
                               "\" is no number; skipped");
  });
  return out;
}

}  // namespace

void CardModel::init() {
  using C = CardModel;
  // Only row fields are registered. The values worked out from them, such as reqLevel or
  // ableTraitList, are filled by procReqAwake and procAbleTait.
  Bean::setBeanFieldData<C>("cardModel", { Bean::field("id", &C::id),
                                           Bean::field("type", &C::type),
                                           Bean::field("name1", &C::name1),
                                           Bean::field("name2", &C::name2),
                                           Bean::field("image", &C::image),
                                           Bean::field("cost", &C::cost),
                                           Bean::field("grade", &C::grade),
                                           Bean::field("cooltime", &C::cooltime),
                                           Bean::field("req_awake", &C::req_awake),
                                           Bean::field("cg1", &C::cg1),
                                           Bean::field("cg2", &C::cg2),
                                           Bean::field("desc", &C::desc),
                                           Bean::field("desc2", &C::desc2),
                                           Bean::field("is_relation", &C::is_relation),
                                           Bean::field("is_main", &C::is_main),
                                           Bean::field("buf_type", &C::buf_type),
                                           Bean::field("buf_value", &C::buf_value),
                                           Bean::field("base_trait", &C::base_trait),
                                           Bean::field("able_trait", &C::able_trait),
                                           Bean::field("trait_count", &C::trait_count),
                                           Bean::field("dialogue_scale", &C::dialogue_scale),
                                           Bean::field("dialogue_pos", &C::dialogue_pos),
                                           Bean::field("good_gift", &C::good_gift),
                                           Bean::field("bad_gift", &C::bad_gift),
                                           Bean::field("info_pos_x", &C::info_pos_x),
                                           Bean::field("info_pos_y", &C::info_pos_y),
                                           Bean::field("can_view", &C::can_view) });
}

int CardModel::getType() const {
  return static_cast<int>(card_words::cardType(type));
}

int CardModel::getIntByArmyType(std::string_view armyType) {
  // "none" and "All" are enumeration members but not army types of a row.
  auto t = card_words::armyType(armyType);
  // An unknown word and "All" both end as 0, so a caller cannot tell them apart.
  if (!t || *t == ArmyType::All) return 0;
  return static_cast<int>(*t);
}

// 0 stands for a card that is not an army as well as for an army card without a model.
int CardModel::getArmyType() const {
  if (type != "army") return 0;
  auto army = CardData::getArmyModel(id);
  return army ? getIntByArmyType(army->type) : 0;
}

std::string CardModel::getArmyTypeStr() const {
  auto army = CardData::getArmyModel(id);
  return army ? army->type : std::string();
}

// An army card never falls back to its own image field: without an army model the result is empty.
// The awake flag has no effect.
std::string CardModel::getImage(bool /*awake*/) const {
  if (type != "army") return image;
  auto army = CardData::getArmyModel(id);
  return army ? army->image : std::string();
}

std::string CardModel::GetName1() const {
  return card_words::localised(name1);
}
std::string CardModel::GetName2() const {
  return card_words::localised(name2);
}
std::string CardModel::GetDesc() const {
  return card_words::localised(desc);
}

// Outside defence the row's cost is returned untouched, buffs and the floor at zero included.
int CardModel::getCost(bool isDefence) const {
  if (!isDefence) return cost;
  const CardHooks& hooks = CardHooks::get();
  const std::vector<InfiniteBuf>* bufs =
      hooks.infiniteBufModelList ? hooks.infiniteBufModelList() : nullptr;
  // The battle takes this from the player's money: never below zero.
  if (!bufs || bufs->empty()) return cost < 0 ? 0 : cost;
  const bool isArmy = type == "army";
  const ArmyModel* army = nullptr;
  // Holds shared ownership so that the raw pointer army stays valid through the loop.
  std::shared_ptr<ArmyModel> armyHold;
  if (isArmy) {
    armyHold = CardData::getArmyModel(id);
    army = armyHold.get();
  }
  // The floor is applied only to the final sum, so buff order does not matter: cost 3 with down 5
  // and up 4 gives 2, where a floor at each step would give 4.
  int total = cost;
  for (const InfiniteBuf& buf : *bufs) {
    if (buf.buf_idx2 != "cost") continue;
    bool counts = false;
    // A card that is not an army takes only "skill" buffs; "all" reaches army cards alone.
    if (!isArmy) {
      counts = buf.buf_idx1 == "skill";
    } else if (buf.buf_idx1 == "all") {
      counts = true;
    } else if (buf.buf_idx1 == "card") {
      const std::vector<int>* chars =
          hooks.infBufCharList ? hooks.infBufCharList(buf.pool_id) : nullptr;
      if (army && chars) {
        for (int cardId : *chars) {
          // The pool is matched against the army model's card_id, not against this row's id.
          if (cardId == army->card_id) {
            counts = true;
            break;
          }
        }
      }
    } else if (army &&
               (buf.buf_idx1 == "sword" || buf.buf_idx1 == "bow" || buf.buf_idx1 == "magic" ||
                buf.buf_idx1 == "spear" || buf.buf_idx1 == "shield" || buf.buf_idx1 == "horse" ||
                buf.buf_idx1 == "car")) {
      counts = army->type == buf.buf_idx1;
    }
    if (!counts) continue;
    // The fraction is dropped toward zero before adding: 2.9 counts as 2, and -2.9 as -2.
    const int step = static_cast<int>(std::trunc(buf.value));
    if (buf.buf_idx3 == "up")
      total += step;
    else if (buf.buf_idx3 == "down")
      total -= step;
  }
  return total < 0 ? 0 : total;
}

// Reads "level|id*level id*level": "30|101*20 102*25" sets reqLevel to 30 and asks for card 101 at
// 20 and card 102 at 25. isAbleAwake only says that the row has a requirement, not that it is met.
void CardModel::procReqAwake() {
  if (req_awake.empty()) {
    isAbleAwake = false;
    return;
  }
  isAbleAwake = true;
  reqCardList.clear();
  reqCardLevelDict.clear();
  const std::string_view text = req_awake;
  const std::size_t bar = text.find('|');
  // Without a bar, find gives npos and substr takes the whole text, so a plain "30" is a level
  // with no card requirements.
  const std::string_view own = text.substr(0, bar);
  if (auto level = engine::numbers::parseInt(own))
    reqLevel = *level;
  else
    engine::Console::warning("card " + std::to_string(id) + ": bad awakening level in \"" +
                             req_awake + "\"");
  if (bar == std::string_view::npos) return;
  std::string_view rest = text.substr(bar + 1);
  const std::size_t nextBar = rest.find('|');
  // Anything after a second bar is ignored.
  if (nextBar != std::string_view::npos) rest = rest.substr(0, nextBar);
  forEachPiece(rest, ' ', [&](std::string_view piece) {
    const std::size_t star = piece.find('*');
    std::optional<int> cardId, level;
    if (star != std::string_view::npos) {
      cardId = engine::numbers::parseInt(piece.substr(0, star));
      level = engine::numbers::parseInt(piece.substr(star + 1));
    }
    if (!cardId || !level) {
      // A malformed piece is skipped: it names no card to show.
      if (!piece.empty())
        engine::Console::warning("card " + std::to_string(id) + ": bad awakening piece \"" +
                                 std::string(piece) + "\"");
      return;
    }
    // A repeated id keeps one entry in reqCardList and the last level wins: "101*20 101*30" lists
    // the card once, at 30.
    if (reqCardLevelDict.contains(*cardId)) {
      reqCardLevelDict.set(*cardId, *level);
      return;
    }
    reqCardList.push_back(CardData::getModel(*cardId));
    reqCardLevelDict.set(*cardId, *level);
  });
}

void CardModel::procAbleTait() {
  // Clearing first lets the step run again without doubling entries. A category for which no
  // talent is found adds nothing, so the list can be shorter than the text.
  ableTraitList.clear();
  if (able_trait.empty()) return;
  forEachPiece(able_trait, ',', [&](std::string_view piece) {
    auto category = engine::numbers::parseInt(piece);
    if (!category) return;  // not a number: skipped, the rest still counts
    if (auto main = CardData::getTraitMainByCategory(*category)) ableTraitList.push_back(main);
  });
}

// Reads what procReqAwake stored, so that must have run before. A card that is not required gives
// 0.
int CardModel::getReqLevelByCard(int cardId) const {
  const int* level = reqCardLevelDict.get(cardId);
  return level ? *level : 0;
}

// The text is parsed anew at each call and the caller owns the result; hold on to it rather than
// calling inside a loop.
std::vector<int> CardModel::getGoodGiftList() const {
  return idList(good_gift);
}
std::vector<int> CardModel::getBadGiftList() const {
  return idList(bad_gift);
}
