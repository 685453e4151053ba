#pragma once
// The gacha's store: the catalogue of the master table "gacha" with its side
// tables (gacha mileage, hero mileage and its point table, card choice
// tickets), the player's gacha record with the two free-draw countdowns, and
// the callbacks a gacha page chains to a draw answer. Static, main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "protocol/PackageModel.h"
#include "protocol/poolCardModel.h"
#include "shell/RemainTimer.h"
#include "shop/GachaRecords.h"

class Card;

class GachaData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;
  using CardCallback = std::function<void(const Ptr<Card>&)>;
  using Callback = std::function<void()>;

  static Map<int, Ptr<GachaModel>> dict;
  static Map<int, Ptr<GachaMileageModel>> dictMileage;
  static Map<int, Ptr<HeroMileageModel>> dictHeroMileage;
  static List<HeroMileageModel> listHeroMileage;
  static Map<int, Ptr<HeroMileagePointModel>> dictHeroMileagePoint;
  static Map<int, List<poolCardModel>> dictCardChoiceTicket;
  static Map<int, List<PackageModel>> dictPackage;
  static Ptr<PlayerGacha> playerGacha;
  static RemainTimer gacha1FreeTimer;
  static RemainTimer gacha2FreeTimer;
  static Ptr<GachaModel> cashModel;
  static List<GachaModel> normalList;
  static CardCallback gachaCallback;
  static Callback gachaEffectCallback;
  static Callback gachaEffectInitCallback;
  static engine::CallbackList<> gachaMileageCallback;
  static Ptr<GachaModel> curGachaModel;

  // The master table's lists. A catalogue row whose pool or cost text names
  // no member is logged and left out.
  static void setModel(const List<GachaModel>& list);
  static void setMileageModel(const List<GachaMileageModel>& list);
  static void setHeroMileageModel(const List<HeroMileageModel>& list);
  static void setHeroMileagePointModel(const List<HeroMileagePointModel>& list);
  static void setCardChoiceTicketModel(const List<poolCardModel>& list);
  // The rows of "packageModel_list", one list per package id in table order.
  static void setPackageModel(const List<PackageModel>& list);

  // The rows a gacha page offers: before the tutorial's first step only the
  // tutorial row (none without one), after it every other row.
  static List<GachaModel> list();
  // The row of a catalogue id; null for an id the catalogue lacks.
  static Ptr<GachaModel> get(int id);
  static Ptr<GachaMileageModel> getMileageModelOne(int mileageID);
  static Ptr<HeroMileageModel> getHeroMileageModel(int id);
  static Ptr<HeroMileagePointModel> getHeroMileagePointModel(int id);
  static int getHeroMileageModelMaxId();
  // The hero of next_hero is reached by the player's hero points.
  static bool getHeroMileageGet();
  static std::optional<List<poolCardModel>> getCardChoiceTicketModelList(int grade);
  // A package's rewards; none when the table holds no row of it.
  static std::optional<List<PackageModel>> getPackageModel(int id);
  static int getGachaPoint(POOL_TYPE poolType);

  static void setPlayerGacha(Ptr<PlayerGacha> record);
  static Ptr<PlayerGacha> getPlayerGacha() { return playerGacha; }

  // Sets (or, with nulls, clears) the three draw callbacks at once.
  static void setGachaCallback(CardCallback cardCallback, Callback effect, Callback effectInit);
  // Drops the tick callbacks of both countdowns; they keep counting.
  static void initTickUpdater();

  // Everything back to the start of a run.
  static void reset();

private:
  static bool s_timersArmed;
};
