#pragma once
// The mode hub "battleroad": a record line for each mode played outside the
// campaign (PvP war, tower, expeditions, infinite dungeons), the key and
// expedition counters, the countdown of the expedition that ends next, the
// season reward and event marks and the feature-tutorial arrows; each mode
// button checks the pending tutorial and the campaign progress before it
// changes to the mode's scene. Drawn once the expedition check it sends on
// showing has answered.
//
// Children (Text unless said): "battleRecord", "towerRecord",
// "searchRecord", "infiRecord", "currBP", "currTowerKey", "currSearchKey",
// "currInfiniteKey"; plain objects "imgNewRank", "imgNewSearch",
// "inf_event_tag", "tuto_arrow_tower", "tuto_arrow_search",
// "tuto_arrow_infinite", "tuto_arrow_battle". Actions "onClickTower",
// "onClickSearch", "onClickInfinite", "onClickBattleNew", "onClickBack",
// "onClickClose".

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "protocol/PlayerTutorialType.h"

class Page_BattleRoad : public engine::Component {
public:
  struct Gate {
    PLAYER_TUTORIAL_TYPE tutorial;
    const char* section;
    const char* stage;
    const char* lockedNotice;
    void (*open)();
  };

  static const Gate kTower, kSearch, kInfinite, kBattle;

  static void registerType();
  // The notice a mode's button shows in place of opening it: a feature
  // tutorial pending for another mode, or the campaign short of the mode's
  // gate. None when the mode opens.
  static std::optional<std::string> refusal(const Gate& gate);

  void onEnable() override;
  void onDisable() override;

  void build();
  void renewalSearchCallback() { build(); }
  void updateBattleRank();
  void updateRemainTime();

  void onClickTower();
  void onClickSearch();
  void onClickInfinite();
  void onClickBattleNew();
  void onClickBack();
  void onClickClose() { onClickBack(); }

  // The slot the search line follows: the highest status, among searching
  // slots the one ending first, the earlier slot on a tie. {0, 0} for none.
  struct Followed {
    int status { 0 };
    int index { 0 };
  };
  static Followed followedSlot(const std::function<int(int)>& status,
                               const std::function<int(int)>& remain);
  // Whether the mode opens for this progress (the gate's notice otherwise).
  static bool opens(int lastSection, int lastStage, int section, int stage);

  int finalStatus { 0 };
  int finalIndex { 0 };

  engine::Handle<engine::Text> battleRecord, towerRecord, searchRecord, infiRecord;
  engine::Handle<engine::Text> currBP, currTowerKey, currSearchKey, currInfiniteKey;
  engine::ObjectHandle imgNewRank, imgNewSearch, inf_event_tag;
  engine::ObjectHandle tuto_arrow_tower, tuto_arrow_search, tuto_arrow_infinite, tuto_arrow_battle;

private:
  void enter(const Gate& gate);
  void stopTicks();
  bool m_shown { false };
};
