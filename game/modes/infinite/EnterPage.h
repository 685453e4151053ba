#pragma once
// A second entry screen of the infinite scene beside "enterinfinite": the
// material dungeon's consecutive floors from 1 as a column of rows, the
// chosen floor's bosses and rewards, today's three buffs with the third's
// unlock, and a start after a question. Nothing opens it; it runs while
// the scene enables its object. Rows are made once per floor and reused.
//
// Fields: "stageItem1", "stageItem2" (row template), "scrollContent",
// "sizeRectScrollContent", "bossData1", "bossData2", "rewardData",
// "buf3UnlockBtn", "buf3UnlockObj"; children "top/silverPanel",
// "top/cashPanel", "top/infiniteKeyPanel", texts "textDeck", "textFloor",
// "textbuf1".."textbuf3", "textbufCost1", "textbufCost2",
// "textbufRemainTime". A row's children: "item_btn", "img_lock",
// "item_back_dont", "item_back", "name", "cleartime", "item_select".
// Actions "onClickStageBtn" (floor), "onClickBuf3Unlock",
// "onClickBuf3Change", "onClickInfiniteStart", "onClickDeckSetting",
// "onClickBack".

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "modes/infinite/InfiniteKeyPanel.h"
#include "modes/tower/BossMonster.h"
#include "purchase/CashPanel.h"
#include "rewards/ItemSlot.h"

class EnterPage : public engine::Component {
public:
  static void registerType();

  void start() override;
  void onEnable() override;
  void onDisable() override;

  void updateTop();
  void Build();
  void StageItemBuild();
  void SetTodaybuf();
  void SetStageMark(int stageNumber);
  void SetStageData(int stageNumber);
  void SetBufTime();
  void onClickStageBtn(int stageNumber);
  void onClickBuf3Unlock();
  void Buf3Unlock();
  void Buf3UnlockSuccess() { SetTodaybuf(); }
  void onClickBuf3Change();
  // The change is not carried out.
  void Buf3Change() {}
  void Buf3ChangeSuccess() {}
  void onClickInfiniteStart();
  void InfiniteStart();
  void onClickDeckSetting();
  void onClickBack();

  // h:mm:ss of two digits each.
  static std::string clearTime(int seconds);

  engine::Handle<SilverPanel> panelSilver;
  engine::Handle<CashPanel> panelCash;
  engine::Handle<InfiniteKeyPanel> panelKey;
  engine::ObjectHandle stageItem1;
  engine::ObjectHandle stageItem2;
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle sizeRectScrollContent;
  engine::Handle<engine::Text> textDeck;
  engine::Handle<engine::Text> textFloor;
  engine::Handle<BossMonster> bossData1;
  engine::Handle<BossMonster> bossData2;
  std::vector<engine::Handle<ItemSlot>> rewardData;
  engine::Handle<engine::Text> textbuf1;
  engine::Handle<engine::Text> textbuf2;
  engine::Handle<engine::Text> textbuf3;
  engine::Handle<engine::Text> textbufCost1;
  engine::Handle<engine::Text> textbufCost2;
  engine::Handle<engine::Text> textbufRemainTime;
  engine::ObjectHandle buf3UnlockBtn;
  engine::ObjectHandle buf3UnlockObj;
  std::map<int, engine::ObjectHandle> curStageItem;

private:
  int price() const;
  // "Decision" with the title and text; yes runs the method while the page
  // lives.
  void ask(const std::string& title, const std::string& detail, void (EnterPage::*yes)());
  bool m_subscribed { false };
};
