#pragma once
// The battle room's page (scene "scBattleRoom"): the player's side (panel,
// PvP deck figures, ranks, BP and its refill countdown, medals and cash),
// up to nine opponents in a list or, once one is chosen, that opponent's
// panel and deck figures, the defence shield countdown, and the buttons of
// the battle log, rankings, season reward, medal shop, deck, BP purchase,
// top five and the paid opponent refresh. It draws from the war store,
// redraws on its change notices and sends the war requests.
//
// Fields (see the scene): "playerside", "opposide", "medalPanel",
// "cashPanel", "textBpCount", "imgBgRemain", "textBpRemain",
// "textPlayerRank", "textPlayerWeekRank", "rewardNotice", "spineChars" and
// "oppoSpineChars" (ten figures each), "MyInfo", "OppoInfo", "scrollContent",
// "scrollRect", "scrollItem" (the row template with a BattleUserInfo and a
// child button "선택버튼"), "selectOppoList", "selectOppoInfo",
// "BattleStartBtn", "BattleCostText", "BattleStartText", "textRefleshCash",
// "battleProtectionTimer" (child text "txt_timer"), "effProtective",
// "battleStartBtnSprites" ([0] normal, [1] shielded), "go_tutorial_layer".

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "purchase/CashPanel.h"
#include "shell/MedalPanel.h"
#include "social/BattleUserInfo.h"

class RankPlayer;

class BattlePage : public engine::Component {
public:
  static constexpr int kRows = 9;

  // A battle start is in flight: back and a second start do nothing.
  static inline bool locked = false;

  static void registerType();

  void onEnable() override;
  void start() override;
  void onDisable() override;

  void onClickBack();
  void onClickOppoBtn(int oppoNum);
  void onClickBattleStart();
  void battleStart();
  void onClickSearch();
  void onClickBattleLog();
  void onClickBattleRanking();
  void onClickBattleReward();
  void onClickShopMedal();
  void onClickDeploy();
  void onClickBP();
  void onClickTop5();

  void Build();
  void updateTop();
  void updatePlayer();
  void updateOppo();
  void updateRewardNotice();
  void BuildTutorial();
  void setBattleProtection(bool isOn);
  void updateBattleProtectionTimer();
  void onBpRemainTimer();
  void refreshCounter() {}
  void endTuto();
  void showTutorialLayer();
  void closeTutorialLayer();

  // False, after the notice, when the PvP deck has no card.
  static bool pvpDeckReady();
  // The battle-point refill countdown (mm:ss) on its background, shown only
  // while BP is below its maximum and a point is due.
  static void showBpRemain(const engine::Handle<engine::Text>& text,
                           const engine::ObjectHandle& background);
  // Sends the PvP battle start against targetId.
  static void startWar(int targetId);

  int selectOppo { -1 };
  std::map<int, engine::ObjectHandle> curScrollItem;
  std::map<int, engine::Handle<engine::SkeletonGraphic>> spineCharsDict;
  std::map<int, engine::Handle<engine::SkeletonGraphic>> oppoSpineCharsDict;
  engine::Vec3 standardSize { -0.25f, 0.25f, 1.0f };
  bool play_tutorial_anim { false };

  engine::ObjectHandle playerside;
  engine::ObjectHandle opposide;
  engine::Handle<MedalPanel> medalPanel;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<engine::Text> textBpCount;
  engine::ObjectHandle imgBgRemain;
  engine::Handle<engine::Text> textBpRemain;
  engine::Handle<engine::Text> textPlayerRank;
  engine::Handle<engine::Text> textPlayerWeekRank;
  engine::ObjectHandle rewardNotice;
  std::vector<engine::Handle<engine::SkeletonGraphic>> spineChars;
  std::vector<engine::Handle<engine::SkeletonGraphic>> oppoSpineChars;
  engine::Handle<BattleUserInfo> MyInfo;
  engine::Handle<BattleUserInfo> OppoInfo;
  engine::ObjectHandle scrollContent;
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::ObjectHandle scrollItem;
  engine::ObjectHandle selectOppoList;
  engine::ObjectHandle selectOppoInfo;
  engine::Handle<engine::Button> BattleStartBtn;
  engine::Handle<engine::Text> BattleCostText;
  engine::Handle<engine::Text> BattleStartText;
  engine::Handle<engine::Text> textRefleshCash;
  engine::ObjectHandle battleProtectionTimer;
  engine::ObjectHandle effProtective;
  std::vector<engine::AssetRef<engine::Sprite>> battleStartBtnSprites;
  engine::ObjectHandle go_tutorial_layer;

private:
  // The opponent row made of a war summary (no rank list): its id, name,
  // guild and best grade (at least 1).
  static std::shared_ptr<RankPlayer> rowOfSummary(int index);
  // How many rows the opponent list offers now.
  static int oppoCount();
  void fillRow(int index, const std::shared_ptr<RankPlayer>& row);
  void setStartButton(bool on);
  void subscribe(bool on);

  bool m_subscribed { false };
};
