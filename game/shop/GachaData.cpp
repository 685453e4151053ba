/*
 * Keeps the master rows and the player's gacha record in static fields, which the setters fill and
 * the lookups read by id. Maps and lists share the same row objects through shared pointers. A new
 * player record restarts the countdowns, and a countdown that completes makes GachaLogic request
 * the next record, which closes the loop. reset empties all of it and lets the first record of the
 * next run hook up the timers again.
 */
#include "shop/GachaData.h"

#include <string>

#include "engine/core/Console.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shop/GachaLogic.h"

GachaData::Map<int, GachaData::Ptr<GachaModel>> GachaData::dict;
GachaData::Map<int, GachaData::Ptr<GachaMileageModel>> GachaData::dictMileage;
GachaData::Map<int, GachaData::Ptr<HeroMileageModel>> GachaData::dictHeroMileage;
GachaData::List<HeroMileageModel> GachaData::listHeroMileage;
GachaData::Map<int, GachaData::Ptr<HeroMileagePointModel>> GachaData::dictHeroMileagePoint;
GachaData::Map<int, GachaData::List<poolCardModel>> GachaData::dictCardChoiceTicket;
GachaData::Map<int, GachaData::List<PackageModel>> GachaData::dictPackage;
GachaData::Ptr<PlayerGacha> GachaData::playerGacha;
RemainTimer GachaData::gacha1FreeTimer;
RemainTimer GachaData::gacha2FreeTimer;
GachaData::Ptr<GachaModel> GachaData::cashModel;
GachaData::List<GachaModel> GachaData::normalList;
GachaData::CardCallback GachaData::gachaCallback;
GachaData::Callback GachaData::gachaEffectCallback;
GachaData::Callback GachaData::gachaEffectInitCallback;
engine::CallbackList<> GachaData::gachaMileageCallback;
GachaData::Ptr<GachaModel> GachaData::curGachaModel;
bool GachaData::s_timersArmed = false;

namespace {

// Both texts have to name a member; one unknown name is enough to drop the row, and the warning
// gives its id and both texts.
bool readable(const GachaModel& row) {
  if (poolTypeNamed(row.pool_type) && costTypeNamed(row.costType)) return true;
  engine::Console::warning("gacha row " + std::to_string(row.id) + ": pool \"" + row.pool_type +
                           "\" or cost \"" + row.costType + "\" names no member; left out");
  return false;
}

// Groups rows that share an id, keeping their order: ids 7, 9, 7 give two rows under 7 and one
// under 9. The map is emptied first, so loading a table again does not double its rows.
template <class Row>
void fileById(GachaData::Map<int, GachaData::List<Row>>& into, const GachaData::List<Row>& rows) {
  into.clear();
  for (const auto& row : rows)
    if (row) into[row->id].push_back(row);
}

}  // namespace

void GachaData::setModel(const List<GachaModel>& list) {
  dict.clear();
  normalList = {};
  for (const auto& row : list) {
    // This test stays ahead of GetGachaPoolType, which is then asked only of rows whose pool text
    // names a member.
    if (!row || !readable(*row)) continue;
    // cashModel holds the tutorial row. If the table has several, the last one stays there, while
    // dict files each by its id.
    if (row->GetGachaPoolType() == POOL_TYPE::tutorial)
      cashModel = row;
    else
      normalList.push_back(row);
    dict.set(row->id, row);
  }
}

void GachaData::setMileageModel(const List<GachaMileageModel>& list) {
  for (const auto& row : list)
    if (row) dictMileage.set(row->id, row);
}

// The map serves lookups by id and the list keeps the table order; both are rebuilt together so
// that they hold the same rows.
void GachaData::setHeroMileageModel(const List<HeroMileageModel>& list) {
  dictHeroMileage.clear();
  listHeroMileage = {};
  for (const auto& row : list) {
    if (!row) continue;
    dictHeroMileage.set(row->id, row);
    listHeroMileage.push_back(row);
  }
}

void GachaData::setHeroMileagePointModel(const List<HeroMileagePointModel>& list) {
  dictHeroMileagePoint.clear();
  for (const auto& row : list)
    if (row) dictHeroMileagePoint.set(row->id, row);
}

void GachaData::setCardChoiceTicketModel(const List<poolCardModel>& list) {
  // The id of these rows serves as the grade that getCardChoiceTicketModelList looks up.
  fileById(dictCardChoiceTicket, list);
}

void GachaData::setPackageModel(const List<PackageModel>& list) {
  fileById(dictPackage, list);
}

GachaData::List<GachaModel> GachaData::list() {
  // With no player loaded, the tutorial branch applies as well.
  const auto player = PlayerData::get();
  if (player && player->tutorial > 0) return normalList;
  if (!cashModel) return {};
  return { cashModel };
}

// Returns its own shared pointer, so a row in use outlives a later setModel or reset.
GachaData::Ptr<GachaModel> GachaData::get(int id) {
  const auto* row = dict.get(id);
  return row ? *row : nullptr;
}

GachaData::Ptr<GachaMileageModel> GachaData::getMileageModelOne(int mileageID) {
  const auto* row = dictMileage.get(mileageID);
  return row ? *row : nullptr;
}

GachaData::Ptr<HeroMileageModel> GachaData::getHeroMileageModel(int id) {
  const auto* row = dictHeroMileage.get(id);
  return row ? *row : nullptr;
}

GachaData::Ptr<HeroMileagePointModel> GachaData::getHeroMileagePointModel(int id) {
  const auto* row = dictHeroMileagePoint.get(id);
  return row ? *row : nullptr;
}

// This is the number of rows, which equals the highest id only while the ids run from 1 without
// gaps: ids 1, 2, 3 give 3.
int GachaData::getHeroMileageModelMaxId() { return static_cast<int>(dictHeroMileage.size()); }

bool GachaData::getHeroMileageGet() {
  if (!playerGacha) return false;
  const auto hero = getHeroMileageModel(playerGacha->next_hero);
  // Reaching the cost exactly is enough: 100 points meet a cost of 100. A next_hero without a row
  // gives false.
  return hero && playerGacha->hero_point >= hero->point;
}

// fileById never files an empty list, so a grade without rows comes back as nullopt. The list is a
// copy, but its rows are shared.
std::optional<GachaData::List<poolCardModel>> GachaData::getCardChoiceTicketModelList(int grade) {
  const auto* rows = dictCardChoiceTicket.get(grade);
  if (!rows) return std::nullopt;
  return *rows;
}

std::optional<GachaData::List<PackageModel>> GachaData::getPackageModel(int id) {
  const auto* rows = dictPackage.get(id);
  if (!rows) return std::nullopt;
  return *rows;
}

// Card, skill and reward pools each have their own counter; any other pool, the tutorial's
// included, reads 0.
int GachaData::getGachaPoint(POOL_TYPE poolType) {
  if (!playerGacha) return 0;
  switch (poolType) {
  case POOL_TYPE::card: return playerGacha->gacha_point;
  case POOL_TYPE::skill: return playerGacha->gacha_point_skill;
  case POOL_TYPE::reward: return playerGacha->gacha_point_reward;
  default: return 0;
  }
}

void GachaData::setPlayerGacha(Ptr<PlayerGacha> record) {
  // A null record leaves the previous one and its countdowns in place.
  if (!record) return;
  // The complete callbacks are set once, with the first record, and stay until reset removes them.
  if (!s_timersArmed) {
    s_timersArmed = true;
    gacha1FreeTimer.setCompleteCallback(TickGenerator::callback(&GachaLogic::reqPlayerGacha));
    gacha2FreeTimer.setCompleteCallback(TickGenerator::callback(&GachaLogic::reqPlayerGacha));
  }
  playerGacha = std::move(record);
  // Has to come before the two remaining times are read below.
  playerGacha->makeRemainTime();
  // Only a positive time starts a countdown; 0 or less leaves the timer as it is.
  if (playerGacha->refresh1_remain > 0) gacha1FreeTimer.setCount(playerGacha->refresh1_remain);
  if (playerGacha->refresh2_remain > 0) gacha2FreeTimer.setCount(playerGacha->refresh2_remain);
}

// All three are replaced together, so none from an earlier page is left behind. A cleared one is
// an empty std::function, which throws when called, so test it first.
void GachaData::setGachaCallback(CardCallback cardCallback, Callback effect, Callback effectInit) {
  gachaCallback = std::move(cardCallback);
  gachaEffectCallback = std::move(effect);
  gachaEffectInitCallback = std::move(effectInit);
}

// The complete callbacks stay, so a countdown that ends with no page listening still requests a
// new record.
void GachaData::initTickUpdater() {
  gacha1FreeTimer.setTickCallback({});
  gacha2FreeTimer.setTickCallback({});
}

void GachaData::reset() {
  dict.clear();
  dictMileage.clear();
  dictHeroMileage.clear();
  listHeroMileage = {};
  dictHeroMileagePoint.clear();
  dictCardChoiceTicket.clear();
  dictPackage.clear();
  playerGacha.reset();
  // Both timers are stopped and lose their callbacks, so an old countdown cannot request a record
  // after the reset.
  for (RemainTimer* timer : { &gacha1FreeTimer, &gacha2FreeTimer }) {
    timer->tickOff();
    timer->setTickCallback({});
    timer->setCompleteCallback({});
  }
  // Has to fall together with the complete callbacks; if it stayed true, the next setPlayerGacha
  // would not set them again and a finished countdown would request nothing.
  s_timersArmed = false;
  cashModel.reset();
  normalList = {};
  setGachaCallback(nullptr, nullptr, nullptr);
  gachaMileageCallback.clear();
  curGachaModel.reset();
}
