/*
 * Drives the tower page: it picks the panels for the run's status, shows the chosen floor with its
 * enemies and rewards, and lays out the column of floor rows. TowerLogic holds the run's state and
 * calls back into Build(), which hides the panels, settles curSeq, lets one Build method per
 * status turn on what it needs, and then rebuilds the rows. The difficulty comes from the counter
 * in stageCountAdder, which InitEnhanceData() must set up before Build() reads it. curSeq and
 * seqUpdate carry a tapped floor into the next build, and locked blocks a second start or a way
 * back while a fight is being prepared.
 */
#include "modes/tower/Page_Tower.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle_ui/result/RouletteManager.h"
#include "campaign/MapData.h"
#include "campaign/QuestLogic2.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/ScriptManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "modes/tower/TowerFirstRewardPopup.h"
#include "modes/tower/TowerLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerTutorialType.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "social/RankLogic.h"
#include "story/PlayerTutorialData.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr int kTowerId = TowerModel::defaultTowerModelId;
constexpr int kLineCard = 1080;
constexpr const char* kMaxColour = "#FFE95BFF";

// A key without a text gives an empty string, so callers can join the result without checking it.
std::string text(const char* key, const std::vector<std::string>& args = {}) {
  return L::get(key, args).value_or(std::string());
}

// The material goes on every Graphic found under the button, so that its label and icons turn grey
// along with its face. Passing false sets a null material, which takes the grey off again.
void setGrey(engine::Button* button, bool grey) {
  if (!button) return;
  button->setInteractable(!grey);
  const auto material = grey ? ImageLoader::grayMaterial : nullptr;
  button->object()->visit(true, [&](engine::Object& o) {
    if (auto* g = o.getComponent<engine::Graphic>()) g->setMaterial(material);
  });
}

void setPressable(engine::Button* button, bool on) {
  if (button) button->setInteractable(on);
}

// Gives an empty handle when the parent, the path or the component is missing, so callers may
// store the result at a fixed index and test it later.
template <class T>
engine::Handle<T> childOf(engine::Object* at, const char* path) {
  engine::Object* o = at ? at->tryFind(path) : nullptr;
  return o ? engine::Handle<T>(o->getComponent<T>()) : engine::Handle<T>();
}

}  // namespace

void Page_Tower::registerType() {
  engine::ComponentRegistry::add<Page_Tower>("Page_Tower")
      .child("scroll", &Page_Tower::scroll, "scroll")
      .child("rectScrollContent", &Page_Tower::rectScrollContent, "scroll/Viewport/Content")
      .child("sizeRectScrollContent", &Page_Tower::sizeRectScrollContent, "scroll/Viewport/Content")
      .child("keyPanel", &Page_Tower::keyPanel, "header/keyPanel")
      .child("towerMedalPanel", &Page_Tower::towerMedalPanel, "header/towerMedalPanel")
      .field("textRanks", &Page_Tower::textRanks)
      .child("textMyRank", &Page_Tower::textMyRank, "header/textMyRank")
      .child("textTitle", &Page_Tower::textTitle, "charSD/textTitle")
      .child("btnIn", &Page_Tower::btnIn, "none/btnIn")
      .child("textInCount", &Page_Tower::textInCount, "none/btnIn/textInCount")
      .child("animat", &Page_Tower::animat, "none/btnIn")
      .child("imgInitTitle", &Page_Tower::imgInitTitle, "none/imgInitTitle")
      .child("imgInitClear", &Page_Tower::imgInitClear, "none/imgInitClear")
      .child("txtInitClear", &Page_Tower::txtInitClear, "none/imgInitClear/txtInitClear")
      .field("imgInitEnhances", &Page_Tower::imgInitEnhances)
      .child("stageSelect", &Page_Tower::stageSelect, "none/stageSelect")
      .child("stageCountAdder", &Page_Tower::stageCountAdder, "none/stageSelect/adder")
      .child("btnStageMinus", &Page_Tower::btnStageMinus, "none/stageSelect/minus")
      .child("btnStagePlus", &Page_Tower::btnStagePlus, "none/stageSelect/plus")
      .child("btnStageMax", &Page_Tower::btnStageMax, "none/stageSelect/btnMax")
      .child("textCurStageIndex", &Page_Tower::textCurStageIndex,
             "none/stageSelect/textCurStageIndex")
      .child("textEnhanceInfo", &Page_Tower::textEnhanceInfo, "none/stageSelect/textEnhanceInfo")
      .child("textCurSeqInfo", &Page_Tower::textCurSeqInfo, "none/stageSelect/textCurSeqInfo")
      .child("objClearBuff", &Page_Tower::objClearBuff, "objClearBuff")
      .child("texBufEnemy", &Page_Tower::texBufEnemy, "objClearBuff/texBufEnemy")
      .child("textBufSilver", &Page_Tower::textBufSilver, "objClearBuff/textBufSilver")
      .child("textBufTowerMedal", &Page_Tower::textBufTowerMedal, "objClearBuff/textBufTowerMedal")
      .child("textlastName", &Page_Tower::textlastName, "none/stageSelect/textlastName")
      .child("imgTryTitle", &Page_Tower::imgTryTitle, "floor/imgTryTitle")
      .child("txtTryTitle", &Page_Tower::txtTryTitle, "floor/imgTryTitle/txtTryTitle")
      .child("imgTryNormalBg", &Page_Tower::imgTryNormalBg, "floor/imgTryNormalBg")
      .child("imgTryBossBg", &Page_Tower::imgTryBossBg, "floor/imgTryBossBg")
      .field("imgTryRewards", &Page_Tower::imgTryRewards)
      .child("txtEnhance", &Page_Tower::txtEnhance, "floor/imgTryTitle/txtEnhance")
      .child("txtEnhanceBoss", &Page_Tower::txtEnhanceBoss, "floor/goBossSet/txtEnhanceBoss")
      .child("btnTry", &Page_Tower::btnTry, "floor/btnTry")
      .child("objCardDeploy", &Page_Tower::objCardDeploy, "objCardDeploy")
      .child("btnNpc", &Page_Tower::btnNpc, "objCardDeploy/btnNpc")
      .child("objMoneyIn", &Page_Tower::objMoneyIn, "floor/objMoneyIn")
      .child("textMoneyIn", &Page_Tower::textMoneyIn, "floor/objMoneyIn/textMoneyIn")
      .child("textRewardMoney", &Page_Tower::textRewardMoney,
             "floor/rewards/imgTryReward1/textRewardMoney")
      .child("textRewardMedal", &Page_Tower::textRewardMedal,
             "floor/rewards/imgTryReward2/textRewardMedal")
      .child("textRewardSilver", &Page_Tower::textRewardSilver,
             "floor/rewards/imgTryReward3/textRewardSilver")
      .child("textBuf", &Page_Tower::textBuf, "floor/textBuf")
      .field("goEnemys", &Page_Tower::goEnemys)
      .child("goBossSet", &Page_Tower::goBossSet, "floor/goBossSet")
      .child("enemyBSpine", &Page_Tower::enemyBSpine, "floor/goBossSet/enemyBSpine")
      .child("enemyBName", &Page_Tower::enemyBName, "floor/goBossSet/enemyBName")
      .child("bossPuzzleBg", &Page_Tower::bossPuzzleBg, "floor/goBossSet/bossPuzzleBg")
      .field("bossPuzzles", &Page_Tower::bossPuzzles)
      .child("txtBossEnhance", &Page_Tower::txtBossEnhance, "floor/goBossSet/txtBossEnhance")
      .child("btnReward", &Page_Tower::btnReward, "btnReward")
      .child("firstRewardSlot", &Page_Tower::firstRewardSlot, "firstRewardSlot")
      .child("firstRewardSlotObj", &Page_Tower::firstRewardSlotObj,
             "firstRewardSlot/firstRewardSlotObj")
      .child("firstRewardSlotContainer", &Page_Tower::firstRewardSlotContainer,
             "firstRewardSlot/firstRewardSlotContainer")
      .child("btnBack", &Page_Tower::btnBack, "btnBack")
      .child("btnDis", &Page_Tower::btnDis, "menu/btnDis")
      .child("goImgNew", &Page_Tower::goImgNew, "menu/btnTowerBoss/goImgNew")
      .field("img_checks", &Page_Tower::img_checks)
      .child("objSelectNpc", &Page_Tower::objSelectNpc, "objSelectNpc")
      .child("npcSlot1", &Page_Tower::npcSlot1, "objSelectNpc/npcSlot1")
      .child("npcSlot2", &Page_Tower::npcSlot2, "objSelectNpc/npcSlot2")
      .child("npcSlot3", &Page_Tower::npcSlot3, "objSelectNpc/npcSlot3")
      .child("Roulette", &Page_Tower::Roulette, "Roulette")
      .child("lastSlot", &Page_Tower::lastSlot, "lastSlot")
      .child("objLastReward", &Page_Tower::objLastReward, "objLastReward")
      .child("tuto_arrow", &Page_Tower::tuto_arrow, "tuto_arrow")
      .child("go_tutorial_layer", &Page_Tower::go_tutorial_layer, "go_tutorial_layer")
      .child("button_show_tutorial_layer", &Page_Tower::button_show_tutorial_layer,
             "button_show_tutorial_layer");
  using P = Page_Tower;
  // These names are the strings by which the scene's buttons reach the methods, so a name changed
  // here must change in the scene too. The table takes methods without arguments.
  for (const auto& [name, method] : std::vector<std::pair<const char*, void (P::*)()>> {
           { "onClickJoin", &P::onClickJoin },
           { "ConfirmJoinOtherEnhance", &P::ConfirmJoinOtherEnhance },
           { "onClickTry", &P::onClickTry },
           { "onClickInit", &P::onClickInit },
           { "onClickDis", &P::onClickDis },
           { "onClickReward", &P::onClickReward },
           { "onClickCard", &P::onClickCard },
           { "onClickRank", &P::onClickRank },
           { "onClickTowerBoss", &P::onClickTowerBoss },
           { "onClickCharSD", &P::onClickCharSD },
           { "ClickButtonMaxStageIndex", &P::ClickButtonMaxStageIndex },
           { "openBuffSelect", &P::openBuffSelect },
           { "closeBuffSelect", &P::closeBuffSelect },
           { "showTutorialLayer", &P::showTutorialLayer },
           { "closeTutorialLayer", &P::closeTutorialLayer },
           { "onClickBack", &P::onClickBack },
           { "stagePlus", &P::stagePlus },
           { "stageMinus", &P::stageMinus },
           { "stageRelease", &P::stageRelease } })
    engine::UiActions::add<P>(name, method);
  // Registered apart from the table because it takes the deck number as an argument.
  engine::UiActions::add<P>("onClickDeckNum", &P::onClickDeckNum);
}

// --- Showing and hiding ---

void Page_Tower::subscribe(bool on) {
  // Bound the same way for adding and for removing: remove() gets a fresh delegate and has to
  // recognise it by its target and method.
  const auto build = engine::Delegate<void()>::bind(this, &Page_Tower::Build);
  // Repeated calls with the same state do nothing, so Build() is not added to onCallBack twice.
  if (on == m_subscribed) return;
  m_subscribed = on;
  if (on) {
    TowerLogic::onCallBack.add(build);
    engine::Handle<Page_Tower> self(this);
    // This and onSlotCallBack are plain assignments, so one page at a time receives them. They
    // hold a handle instead of a bare pointer and do nothing once the page is gone.
    TowerLogic::updateCallBack = [self](bool update) {
      if (Page_Tower* p = self.get()) p->setSeqUpdate(update);
    };
    TowerLogic::onSlotCallBack = [self](int floor) {
      if (Page_Tower* p = self.get()) p->onClickSlot(floor);
    };
    if (!rankTimer) rankTimer = std::make_shared<RemainTimer>();
    rankTimer->setCompleteCallback(engine::Delegate<void()>::bind(this, &Page_Tower::setTimerRank));
    rankTimer->setTickCallback({});
  } else {
    TowerLogic::onCallBack.remove(build);
    TowerLogic::updateCallBack = nullptr;
    TowerLogic::onSlotCallBack = nullptr;
    if (rankTimer) {
      rankTimer->setCompleteCallback({});
      rankTimer->setTickCallback({});
      rankTimer->tickOff();
    }
  }
}

// The order matters. InitEnhanceData() gives the chooser the value that Build() reads for rates
// and rewards, and BuildTutorial() sets the flag by which BuildIn() opens the tutorial layer.
// Setting seqUpdate makes a newly shown page go to the run's next floor instead of one tapped
// earlier, and clearing locked frees a page that was left by starting a fight.
void Page_Tower::onEnable() {
  locked = false;
  seqUpdate = true;
  subscribe(true);
  setTimerRank();
  InitEnhanceData();
  BuildTutorial();
  Build();
}

void Page_Tower::onDisable() {
  subscribe(false);
}

// --- Rank line ---

void Page_Tower::setTimerRank() {
  if (const auto player = PlayerData::get()) {
    const int r = player->tower_rank;
    std::string line;
    if (r > 999)
      line = text("ID_PAGE_COMMON_MSG_CARD_GET_TYPE_TOWER") + " " +
             text("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { "999+" });
    else if (r < 1)
      line = text("ID_POPUP_RANK_MSG_NO_RANK_TOWER_ALERT_MSG");
    else
      line = text("ID_PAGE_COMMON_MSG_CARD_GET_TYPE_TOWER") + " " +
             text("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { std::to_string(r) });
    engine::setText(textMyRank, line);
  }
  // Set even when no player data exists, so that the line appears at a later round.
  if (rankTimer) rankTimer->setCount(kRankSeconds);
}

// --- Difficulty chooser ---

int Page_Tower::chooserValue() const {
  const CountAdder* c = stageCountAdder.get();
  return c ? c->GetCurCount() : 0;
}

// Names the next floor only while the given difficulty is that of the last run and that run has
// floors left. With last_enhance 4, a chooser at 5 gives an empty line, and so does a run whose
// cur_seq has reached the tower's last floor.
std::string Page_Tower::curSeqInfo(int n) const {
  const auto& p = TowerLogic::playerTower;
  const auto t = TowerLogic::getTowerModel(kTowerId);
  if (!p || !t || n != p->last_enhance || p->cur_seq >= t->last) return {};
  return text("ID_PAGE_TOWER_MSG_CUR_SEQ_TEXT", { std::to_string(p->nextSeq()) });
}

void Page_Tower::InitEnhanceData() {
  const auto& p = TowerLogic::playerTower;
  // Forgets the shown value, so that the counter's next call writes the texts again even if the
  // number is the same.
  m_chooserShown.reset();
  if (!p) return;
  const auto tableMax = TowerLogic::GetMaxTowerEnhance();
  const auto tableMin = TowerLogic::GetMinTowerEnhance();
  // The player may choose one level above the highest cleared, within the table. With clear at 4
  // and a table up to 10 the bound is 5; with clear at 10 it stays 10. Without a table the bound
  // falls to 0.
  const int max = std::min(p->clear + 1, tableMax.value_or(0));
  int start = p->last_enhance;
  // A last difficulty below the table's lowest, such as 0 where the table begins at 1, is raised
  // to that lowest.
  if (tableMin && start <= *tableMin) start = *tableMin;
  if (CountAdder* c = stageCountAdder.get()) {
    // The counter keeps these callbacks, so they go through a handle and not through the page's
    // bare pointer.
    c->Build(start, 1, max, [h = engine::Handle<Page_Tower>(this)] {
      if (Page_Tower* page = h.get()) page->SetCurStageIndexText();
    });
    c->SetButtonPressedCallback([h = engine::Handle<Page_Tower>(this)] {
      if (Page_Tower* page = h.get()) page->ShowNextUpdateInfoPopup();
    });
  }
  int shown = start;
  // After a win below the table's highest level the line names one level less than the chooser
  // starts at: with a start of 5 and a table up to 10 it shows 4. At the highest level the number
  // stays as it is.
  if (p->status == TowerLogic::STATUS_WIN && tableMax && start < *tableMax) shown = start - 1;
  engine::setText(textEnhanceInfo, text("ID_SCENE_TOWER_MSG_MAX_STAGE_TEXT",
                                        { std::to_string(max), std::to_string(shown) }));
  engine::setText(textCurSeqInfo, curSeqInfo(start));
}

void Page_Tower::SetCurStageIndexText() {
  const int n = chooserValue();
  // The counter calls this every frame while the chooser shows: the texts
  // and the top floor's reward follow the value, so they are made again
  // only when it moves (or the page was built anew).
  if (m_chooserShown == n) return;
  m_chooserShown = n;
  std::string index = text("ID_SCENE_TOWER_MSG_STAGE_ADDER_INDEX", { std::to_string(n) });
  const CountAdder* c = stageCountAdder.get();
  // The highest value the player may choose stands out in its own colour.
  if (c && n == c->GetMaxCount())
    index = std::string("<color=") + kMaxColour + ">" + index + "</color>";
  engine::setText(textCurStageIndex, index);
  if (c) setChooserPressable(*c);
  showDifficultySummary(n, false);
  engine::setText(textCurSeqInfo, curSeqInfo(n));
  // The top row belongs to the last BuildTower(). Since Build() resets m_chooserShown, a freshly
  // built row gets its reward here at the counter's next call.
  if (TowerSlot* top = lastTowerSlot.get()) top->SetFirstReward(n);
}

void Page_Tower::setChooserPressable(const CountAdder& c) {
  // At a bound a button would keep the value: minus at the lowest level,
  // the max button at the highest the player may choose, plus there too
  // unless that is the table's highest level, where it tells of the next.
  const int n = c.GetCurCount();
  const auto tableMax = TowerLogic::GetMaxTowerEnhance();
  // With a range of 1 to 5 and a table up to 10, a value of 5 leaves only minus pressable. If the
  // table also ends at 5, plus stays pressable as well, and its press can reach
  // ShowNextUpdateInfoPopup().
  setPressable(btnStageMinus.get(), n > c.GetMinCount());
  setPressable(btnStageMax.get(), n < c.GetMaxCount());
  setPressable(btnStagePlus.get(), n < c.GetMaxCount() || (tableMax && n >= *tableMax));
}

void Page_Tower::ShowNextUpdateInfoPopup() {
  const auto tableMax = TowerLogic::GetMaxTowerEnhance();
  // Below the table's highest level the press has nothing to announce, so no popup opens.
  if (!tableMax || chooserValue() < *tableMax) return;
  GameView::loadPopupSimple("Base",
                            GameView::Args { text("ID_PAGE_TOWER_MSG_JOIN_OTHER_ENHANCE_TITLE"),
                                             text("ID_PAGE_TOWER_MSG_INFO_NEXT_ENHANCE_UPDATE") });
}

void Page_Tower::ClickButtonMaxStageIndex() {
  if (CountAdder* c = stageCountAdder.get()) c->SetMaxCount();
}

void Page_Tower::stagePlus() {
  if (CountAdder* c = stageCountAdder.get()) c->onPressPlus();
}

void Page_Tower::stageMinus() {
  if (CountAdder* c = stageCountAdder.get()) c->onPressMinus();
}

void Page_Tower::stageRelease() {
  if (CountAdder* c = stageCountAdder.get()) c->onRelease();
}

// Writes the enemy power bonus and the whole tower's silver and medal totals for difficulty n.
// With withPanel false the panel keeps its state: the chooser can renew the numbers in view, and
// BuildIn() can write them while the panel stays hidden.
void Page_Tower::showDifficultySummary(int n, bool withPanel) {
  if (withPanel) engine::setActive(objClearBuff, true);
  engine::setText(
      texBufEnemy,
      "+" + engine::numbers::formatNumber(TowerLogic::GetPowerRateToPercent(n), 1) + "%");
  engine::setText(textBufSilver,
                  Number::commaInt(TowerLogic::GetAllAmountReward0InTower(kTowerId, n)));
  engine::setText(textBufTowerMedal,
                  Number::commaInt(TowerLogic::GetAllAmountReward1InTower(kTowerId, n)));
}

// --- Build ---

void Page_Tower::resetPanels() {
  for (const auto& t : textRanks) engine::setText(t, {});
  engine::setText(textTitle, {});
  for (const auto* o : { &goBossSet, &objMoneyIn, &objLastReward, &objCardDeploy, &imgInitTitle,
                         &imgInitClear, &stageSelect, &imgTryTitle, &imgTryNormalBg, &imgTryBossBg,
                         &objSelectNpc, &objClearBuff, &firstRewardSlot })
    engine::setActive(*o, false);
  for (const auto& o : goEnemys) engine::setActive(o, false);
  for (const auto& o : imgInitEnhances) engine::setActive(o, false);
  for (const auto& o : imgTryRewards) engine::setActive(o, false);
  engine::setActive(btnIn, false);
  engine::setActive(btnTry, false);
  engine::setActive(btnReward, false);
  engine::setActive(btnDis, false);
  engine::setActive(Roulette, false);
  engine::setText(txtInitClear, {});
  engine::setText(textBuf, {});
  // The ticks count from 0 and the decks from 1: deck 2 lights img_checks[1].
  if (const auto player = PlayerData::get())
    for (std::size_t i = 0; i < img_checks.size(); ++i)
      engine::setActive(img_checks[i], static_cast<int>(i) + 1 == player->deck);
}

void Page_Tower::Build() {
  const auto& p = TowerLogic::playerTower;
  const auto t = TowerLogic::getTowerModel(kTowerId);
  // The rows are about to be rebuilt, so the chooser's texts and the top floor's reward must be
  // written again at the counter's next call.
  m_chooserShown.reset();
  resetPanels();
  // Without a run record the page stays blank, and the methods called from here on may use p
  // without a check.
  if (!p) return;
  if (KeyPanel* k = keyPanel.get()) k->Build(p->key_point, 1);
  if (TowerMedalPanel* m = towerMedalPanel.get()) {
    const auto player = PlayerData::get();
    m->Build(player ? player->tower_medal : 0, true);
  }
  for (std::size_t i = 0; i < textRanks.size(); ++i)
    engine::setText(textRanks[i], p->getRankName(static_cast<int>(i) + 1));
  // The NPC choice opens only while the run offers one.
  setPressable(btnNpc.get(), !p->select_npc.empty());

  // Before a run the page stands at floor 1. During one it follows nextSeq(), unless a tap on a
  // row cleared seqUpdate, in which case the tapped floor is kept. A curSeq of 0 means that no
  // floor has been set yet.
  if (p->status == TowerLogic::STATUS_NONE)
    curSeq = 1;
  else if (seqUpdate || curSeq == 0)
    curSeq = p->nextSeq();
  // Past the top there is no floor to show: if the last floor is 30 and nextSeq() gives 31, the
  // page stays at 30. This has to come before the floor's row is looked up.
  if (t) curSeq = std::min(curSeq, t->last);

  engine::setActive(button_show_tutorial_layer, false);
  // May be null for a floor without a row; BuildIn() and BuildDefeat() test for that.
  const auto m = TowerLogic::getTowerInfoModel(kTowerId, curSeq);
  switch (p->status) {
    case TowerLogic::STATUS_NONE:
      BuildNone();
      break;
    case TowerLogic::STATUS_IN:
      engine::setActive(button_show_tutorial_layer, true);
      BuildIn(m);
      break;
    case TowerLogic::STATUS_DEFEAT:
      BuildDefeat(m);
      break;
    case TowerLogic::STATUS_WIN:
      BuildWin();
      break;
    default:
      break;
  }
  // Runs for every status, since the column of floors stays in view whether or not a run is under
  // way.
  BuildTower();
  // Comes after the panels and rows, so that the requests they made for this build are already
  // counted.
  TextureLoader::loadComplete();
}

// Picks a line through the script of card kLineCard. An unknown key is shown as it stands, while a
// missing card or script gives an empty line.
std::string Page_Tower::towerLine() const {
  const auto card = CardData::getModel(kLineCard);
  if (!card || !card->scriptMan) return {};
  const std::string key = card->scriptMan->getTowerDialogMsg();
  return key.empty() ? std::string() : L::get(key).value_or(key);
}

void Page_Tower::BuildNone() {
  const auto& p = TowerLogic::playerTower;
  const auto t = TowerLogic::getTowerModel(kTowerId);
  engine::setActive(btnIn, true);
  engine::setText(textInCount, std::to_string(t ? t->req_key : 0));
  engine::setText(textTitle, towerLine());
  engine::setActive(imgInitTitle, true);
  engine::setActive(stageSelect, true);
  for (const auto& o : imgInitEnhances) engine::setActive(o, true);
  showDifficultySummary(chooserValue(), true);
  // The table names the reward by a text key.
  engine::setText(textlastName,
                  t ? L::get(t->reward_name).value_or(t->reward_name) : std::string());
  if (engine::Animator* a = animat.get()) {
    // The join button is animated only when the player has enough keys: with a price of 5, 4 keys
    // leave it still and 5 set it going. Without the tower's table row it stays still too.
    const bool ready = t && p->key_point >= t->req_key;
    a->setEnabled(ready);
    if (ready) a->restart();
  }
}

// Money is shown as the floor's row gives it, while medals and silver are scaled by the rates of
// difficulty n. The product is cut, not rounded: 3 medals at a rate of 1.5 make 4.5 and read "4".
void Page_Tower::showFloorRewards(const TowerInfoModel& m, int n) {
  const auto& p = TowerLogic::playerTower;
  engine::setText(textRewardMoney, std::to_string(m.money));
  engine::setActive(objMoneyIn, true);
  engine::setText(textMoneyIn, std::to_string(p ? p->money : 0));
  engine::setText(textRewardMedal,
                  std::to_string(static_cast<int>(TowerLogic::GetTowerEnhanceReward1Rate(n) *
                                                  static_cast<float>(m.medal))));
  engine::setText(textRewardSilver,
                  std::to_string(static_cast<int>(TowerLogic::GetTowerEnhanceReward0Rate(n) *
                                                  static_cast<float>(m.silver))));
}

void Page_Tower::BuildIn(const std::shared_ptr<TowerInfoModel>& m) {
  const auto& p = TowerLogic::playerTower;
  const auto t = TowerLogic::getTowerModel(kTowerId);
  engine::setActive(tuto_arrow, false);
  // show_tutorial_layer keeps its value until the next BuildTutorial(), so a rebuild during the
  // run opens the layer again.
  if (show_tutorial_layer) engine::setActive(go_tutorial_layer, true);
  // A run under way, even on a floor without its row, can be given up.
  engine::setActive(btnDis, true);
  // A floor beyond the last, or one without a row, leaves just the button for giving up, since the
  // lines below read both t and m.
  if (!t || curSeq > t->last || !m) return;
  engine::setActive(imgTryTitle, true);
  const std::string clear =
      "<color=#ef5d64>" +
      text("ID_PAGE_TOWER_MSG_TRY_TITLE_CLEAR", { Number::commaInt(p->last_enhance) }) + "</color>";
  engine::setText(txtTryTitle,
                  text("ID_PAGE_TOWER_MSG_TRY_TITLE", { std::to_string(p->nextSeq()), clear }));
  // The rates and rewards follow the chooser, which is hidden during a run and was started at
  // last_enhance by InitEnhanceData().
  const int n = chooserValue();
  const std::string rate =
      "+ " + engine::numbers::formatFloat(TowerLogic::GetPowerRateToPercent(n)) + "%";
  engine::setText(txtEnhance, rate);
  engine::setText(txtEnhanceBoss, rate);
  for (const auto& o : imgTryRewards) engine::setActive(o, true);
  // Makes bufList afresh from the record before it is read. The lines are joined with a break
  // between them and none at the end, and a record without a list gives an empty text.
  p->makeBufStr();
  std::string lines;
  if (p->bufList)
    for (const std::string& line : *p->bufList) lines += (lines.empty() ? "" : "\n") + line;
  engine::setText(textBuf, lines);
  engine::setText(textTitle, text("ID_PAGE_TOWER_TITLE_NOTICE_IN", { std::to_string(m->seq) }));
  showFloorRewards(*m, n);
  engine::setActive(objCardDeploy, true);
  engine::setActive(btnTry, true);
  // Other floors can be looked at but not fought: with floor 7 next, a tap on row 9 shows its
  // enemies and leaves this button grey. onClickTry() starts curSeq, so it relies on this.
  setGrey(btnTry.get(), curSeq != p->nextSeq());
  showDifficultySummary(n, false);
  // showPreview() makes the same lookup with the same curSeq, so the background and the enemies
  // shown agree.
  const bool boss = TowerLogic::getPlayerTowerBossbyFloor(curSeq) != nullptr;
  engine::setActive(boss ? imgTryBossBg : imgTryNormalBg, true);
  showPreview(*m);
}

void Page_Tower::BuildDefeat(const std::shared_ptr<TowerInfoModel>& m) {
  const auto& p = TowerLogic::playerTower;
  const auto t = TowerLogic::getTowerModel(kTowerId);
  // A lost run has no fight left; giving it up is the way back to the join.
  engine::setActive(btnDis, true);
  if (!t || curSeq > t->last || !m) return;
  // From here on the page shows the floor as BuildIn() does, with its buffs, rewards and enemies,
  // but btnTry stays hidden as resetPanels() left it.
  p->makeBufStr();
  std::string lines;
  if (p->bufList)
    for (const std::string& line : *p->bufList) lines += (lines.empty() ? "" : "\n") + line;
  engine::setText(textBuf, lines);
  engine::setText(textTitle, text("ID_PAGE_TOWER_TITLE_NOTICE_IN", { std::to_string(m->seq) }));
  showFloorRewards(*m, chooserValue());
  showPreview(*m);
}

void Page_Tower::BuildWin() {
  const auto& p = TowerLogic::playerTower;
  const auto t = TowerLogic::getTowerModel(kTowerId);
  engine::setActive(imgInitTitle, true);
  engine::setActive(imgInitClear, true);
  engine::setText(txtInitClear, text("ID_PAGE_TOWER_MSG_INIT_CLEAR_WIN"));
  engine::setText(textTitle,
                  text("ID_PAGE_TOWER_TITLE_NOTICE_IN", { std::to_string(t ? t->last : 0) }));
  engine::setActive(btnReward, true);
  setGrey(btnReward.get(), false);
  // Shows the first-clear rewards of the level in p->clear, not of the chooser's value.
  SetFirstReward(p->clear);
  engine::setActive(firstRewardSlot, true);
}

// Shows the first-clear rewards of difficulty d in rows that are kept and used again. They are all
// hidden first, so going from three rewards to two leaves the third row hidden, and a level
// without rewards shows none.
void Page_Tower::SetFirstReward(int d) {
  for (const auto& row : firstRewardSlotObjs) engine::setActive(row, false);
  const auto level = TowerLogic::GetTowerEnhanceNum(d);
  const auto rewards = level ? level->GetFirstRewards() : std::nullopt;
  if (!rewards) return;
  engine::Object* source = firstRewardSlotObj.get();
  engine::Object* container = firstRewardSlotContainer.get();
  if (!source || !container) return;
  // The source object is just the pattern for the rows, so it stays hidden and its copies are
  // switched on one by one below.
  source->setActive(false);
  for (std::size_t k = 0; k < rewards->size(); ++k) {
    // A copy is made only when this reward has no row yet, so repeated builds do not pile up rows.
    if (k >= firstRewardSlotObjs.size())
      firstRewardSlotObjs.emplace_back(engine::Object::instantiate(*source, container));
    engine::Object* row = firstRewardSlotObjs[k].get();
    if (!row) continue;
    row->setActive(true);
    if (auto* slot = row->getComponent<TowerFirstRewardSlot>()) slot->Build((*rewards)[k]);
  }
  engine::LayoutPass::forceRebuild(*container);
}

void Page_Tower::showPreview(const TowerInfoModel& m) {
  // Done once, because a second pass would append the same displays again. A display without its
  // child still adds an empty handle, which keeps both lists in step with goEnemys: index k means
  // the same display in all three.
  if (!m_enemiesCollected) {
    m_enemiesCollected = true;
    for (const auto& display : goEnemys) {
      enemySpines.push_back(childOf<engine::SkeletonGraphic>(display.get(), "spine"));
      enemyNames.push_back(childOf<engine::Text>(display.get(), "txtName"));
      engine::setActive(display, false);
    }
  }
  const auto requestSkeleton = [](engine::SkeletonGraphic* view, const std::string& image) {
    if (!view) return;
    // The former skeleton is cleared before the request, so that another floor's enemy does not
    // stand there until the new one has loaded. The animation is set up front for the skeleton to
    // come.
    view->clearSkeletonData();
    view->setStartingAnimation("idle");
    view->setStartingLoop(true);
    TextureLoader::reqCount += 1;
    TextureLoader::requestDSpineObject("ArmyBase", image, ImageLoader::procArmySpineUI,
                                       LoadTarget(view));
  };
  // A floor where the player has a boss record shows that boss in place of the ordinary enemies.
  // The record gives the puzzle pieces and the table row its card and pictures; if the row is
  // missing, the enhancement text is still written.
  if (const auto met = TowerLogic::getPlayerTowerBossbyFloor(curSeq)) {
    engine::setActive(goBossSet, true);
    for (const auto& display : goEnemys) engine::setActive(display, false);
    const auto boss = TowerLogic::getTowerBoss(met->tower_boss_id);
    const auto card = boss ? CardData::getModel(boss->card_id) : nullptr;
    if (card) {
      requestSkeleton(enemyBSpine.get(), card->image);
      engine::setText(enemyBName, card->GetName1());
    }
    if (boss) {
      const auto request = [](const std::string& name, engine::RawImage* target) {
        if (!target) return;
        TextureLoader::reqCount += 1;
        TextureLoader::request("TowerBossPuzzle", name, ImageLoader::procImgMain,
                               LoadTarget(target), "png");
      };
      request(boss->image + "_s", bossPuzzleBg.get());
      for (std::size_t i = 0; i < bossPuzzles.size(); ++i) {
        // Pieces count from 0 and their pictures from 1, so held piece 0 loads the picture ending
        // in "_1". A missing piece is hidden and requests nothing.
        const bool held = met->getPuzzle(static_cast<int>(i)) > 0;
        engine::setActive(bossPuzzles[i], held);
        if (held) request(boss->image + "_" + std::to_string(i + 1), bossPuzzles[i].get());
      }
    }
    // Each counted piece adds ten per cent: 3 pieces read "+30%".
    engine::setText(txtBossEnhance,
                    text("ID_PAGE_TOWER_MSG_BOSS_ENHANCE",
                         { "<color=#e43c2b>+" + std::to_string(10 * met->getPuzzleCount(true)) +
                           "%</color>" }));
    return;
  }
  engine::setActive(goBossSet, false);
  // A list longer than the scene's displays shows what fits.
  for (std::size_t k = 0; k < goEnemys.size(); ++k) {
    if (k >= m.monsterList.size()) {
      engine::setActive(goEnemys[k], false);
      continue;
    }
    const MonsterInfo& entry = m.monsterList[k];
    const CardModel* card = entry.model.get();
    if (card) requestSkeleton(enemySpines[k].get(), card->image);
    // The count follows the name directly, as in "Orcx3". An entry without a card shows "x3".
    engine::setText(enemyNames[k],
                    (card ? card->GetName1() : std::string()) + "x" + std::to_string(entry.count));
    engine::setActive(goEnemys[k], true);
  }
}

// Row k (1 the top floor) stands k - 1 rows below the column's top
// margin; most of the margin is sky above the roof. The rows are the column's children from the
// lowest floor up, so that the column starts where a climb starts.
void Page_Tower::place(engine::Object& row, engine::Object& column, int k) {
  row.setParent(&column, false);
  row.setAsFirstSibling();
  row.setAnchors({ 0.5f, 1 }, { 0.5f, 1 });
  row.setPivot({ 0.5f, 1 });
  // The anchor and pivot are at the top centre, so the offset is negative and grows downwards: row
  // 1 has the top margin alone, and row 3 stands two row heights lower. BuildTower() sizes the
  // column to match, which leaves kColumnFoot below the last row.
  row.setAnchoredPosition(
      { 0, -static_cast<float>(kColumnPadding - kColumnFoot + (k - 1) * kRowHeight) });
}

// Turns a floor into a scroll position between the start of the climb at 0 and the top at 1. In a
// tower of 30 floors, floor 3 gives 0, floor 6 gives 6/39 or about 0.15, floor 14 gives 0.5, and
// floors 29 and 30 give 1. The tests run in order, so in a very short tower the low floors' rules
// win.
float Page_Tower::columnPosition(int seq, int count) {
  if (seq <= 3) return 0;
  if (seq <= 9) return static_cast<float>(seq) / static_cast<float>(count + 9);
  if (seq >= count - 1) return 1;
  return static_cast<float>(seq) / 28.0f;
}

// Lays out one row per floor from a pool keyed by position, starting at 1. Existing rows are first
// moved out of the column and hidden, then put back as the list needs them, so a shorter list
// leaves the surplus parked under the page and a longer one loads more prefabs.
void Page_Tower::BuildTower() {
  for (auto& [k, row] : base_slots)
    if (TowerSlot* s = row.get()) {
      s->Clear();
      s->object()->setParent(object(), false);
      s->object()->setActive(false);
    }
  // Dropped before the early returns, so that the chooser does not write a reward into a parked
  // row.
  lastTowerSlot = nullptr;
  const auto floors = TowerLogic::getTowerInfoList(kTowerId);
  if (floors.empty()) return;
  engine::Object* column = rectScrollContent.get();
  if (!column) return;
  const auto t = TowerLogic::getTowerModel(kTowerId);
  int count = 0;
  for (const auto& floor : floors) {
    ++count;
    // The lookup adds an empty handle for a new position, and a row that has since been destroyed
    // reads as null too; both cases load the prefab again.
    TowerSlot* row = base_slots[count].get();
    if (!row) {
      engine::Object* made = PrefabLoader::getPrefabUi("tower_slot", column, -1);
      row = made ? made->getComponent<TowerSlot>() : nullptr;
      if (!row) {
        Log::w("[Page_Tower] the floor row \"tower_slot\" could not be made");
        return;
      }
      base_slots[count] = row;
    }
    place(*row->object(), *column, count);
    row->object()->setActive(true);
    row->Clear();
    row->Build(floor, curSeq);
    row->openDoor();
    if (t && floor->seq == t->last) lastTowerSlot = row;
  }
  // After a tap on a row the scroll position must stay where the player left it, so the sizing and
  // scrolling below are skipped. The flag is raised again here, so the choice holds for one build
  // and the next one follows the run.
  if (!seqUpdate) {
    seqUpdate = true;
    return;
  }
  if (engine::Object* content = sizeRectScrollContent.get()) {
    // The column gets its height and layout before the scroll position is set, because that
    // position is a share of the height.
    content->setSizeDelta(
        { content->sizeDelta().x, static_cast<float>(count * kRowHeight + kColumnPadding) });
    engine::LayoutPass::forceRebuild(*content);
  }
  if (engine::ScrollRect* s = scroll.get())
    s->setVerticalNormalizedPosition(columnPosition(curSeq, count));
  engine::setActive(goImgNew, checkRewardCard());
}

// True when some boss has enough puzzle pieces and its reward is still unclaimed: with 9 pieces
// required, 8 give false and 9 give true until rewarded is no longer 0. It lights the new mark and
// also holds back onClickTry().
bool Page_Tower::checkRewardCard() {
  for (const auto& [id, met] : TowerLogic::playerTowerBossDic) {
    if (!met) continue;
    const auto boss = TowerLogic::getTowerBoss(met->tower_boss_id);
    if (boss && met->getPuzzleCount(true) >= boss->piece && met->rewarded == 0) return true;
  }
  return false;
}

// --- Rows ---

void Page_Tower::onClickSlot(int seqNum) {
  // Cleared before Build(), which would otherwise set curSeq back to the run's next floor and
  // scroll the column there.
  seqUpdate = false;
  curSeq = seqNum;
  Build();
}

// --- Buttons ---

void Page_Tower::onClickJoin() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const auto& p = TowerLogic::playerTower;
  if (!p) return;
  const auto t = TowerLogic::getTowerModel(kTowerId);
  const int n = chooserValue();
  // Joining at the last run's difficulty, or after that run reached the top floor, needs no
  // question. Any other choice asks first, and ConfirmJoinOtherEnhance() then sends the join with
  // its flag set to true.
  if (n == p->last_enhance || (t && p->cur_seq >= t->last)) {
    TowerLogic::doTowerJoinNew(n, false);
    return;
  }
  engine::Handle<Page_Tower> self(this);
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ID_PAGE_TOWER_MSG_JOIN_OTHER_ENHANCE_TITLE"),
                       text("ID_PAGE_TOWER_MSG_JOIN_OTHER_ENHANCE_INFO"), GameView::Action([self] {
                         if (Page_Tower* page = self.get()) page->ConfirmJoinOtherEnhance();
                       }) });
}

void Page_Tower::ConfirmJoinOtherEnhance() {
  // Reads the chooser again at the moment of consent rather than keeping the value from when the
  // popup opened.
  TowerLogic::doTowerJoinNew(chooserValue(), true);
}

void Page_Tower::onClickTry() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // These checks come before the lock, so a refusal with a notice leaves the page usable.
  if (!CardData::isAbleStory(12)) {
    GameView::loadNotice(text("ID_PAGE_TOWER_MSG_OVER_LIMIT_DECK_SLOT"));
    return;
  }
  if (checkRewardCard()) {
    GameView::loadNotice(text("ID_POPUP_TOWER_BOSS_MSG_CHECK_REWARD_CARD"));
    return;
  }
  if (locked) return;
  // Held while the quest list loads, so that a second tap starts nothing and onClickBack() does
  // nothing. After a successful load it stays set, and onEnable() clears it when a page is next
  // shown.
  locked = true;
  Log::i("clicktry");
  engine::Handle<Page_Tower> self(this);
  // A failed reload frees the page, so that back and the fight work again.
  QuestLogic2::doGetQuest2List(
      [self] {
        // locked can be reached here without the page, because it is shared and not held by one
        // instance. If the page is gone by now, it is released so that the next page is not
        // blocked.
        if (Page_Tower* page = self.get())
          page->loadedClickTry();
        else
          locked = false;
      },
      [] { locked = false; });
}

void Page_Tower::loadedClickTry() {
  // curSeq is read when the list has arrived, not when the button was tapped.
  TowerLogic::doTowerStart(curSeq);
}

void Page_Tower::onClickInit() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  TowerLogic::doTowerInit();
}

void Page_Tower::onClickDis() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  engine::Handle<Page_Tower> self(this);
  GameView::loadPopupSimple("Decision", GameView::Args { text("ID_PAGE_TOWER_DIS_TITLE_NAME"),
                                                         text("ID_PAGE_TOWER_DIS_DETAIL_NOTICE"),
                                                         GameView::Action([self] {
                                                           // The run is given up only after the player agrees
                                                           // and if the page still exists. onClickInit() sends
                                                           // the same request without asking.
                                                           if (Page_Tower* page = self.get())
                                                             page->onInit();
                                                         }) });
}

void Page_Tower::onInit() {
  TowerLogic::doTowerInit();
}

void Page_Tower::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  TowerLogic::doTowerReward();
}

void Page_Tower::onClickCard() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Set before unLoadTower(). onClickBack() makes the same call with the flag cleared, so the flag
  // is what tells the two ways out apart.
  SceneControl::TowerGoDeploy = true;
  SceneControl::unLoadTower();
}

void Page_Tower::onClickRank() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The tab is chosen before the request, so that it is in place when the ranking opens.
  RankLogic::rankOpenTab = 3;
  RankLogic::requestWarRankOpen();
}

void Page_Tower::onClickTowerBoss() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("towerboss", GameView::Args {});
}

void Page_Tower::onClickCharSD() {
  engine::setText(textTitle, towerLine());
}

// The tick moves at once, without waiting for an answer. The request goes out only for a deck
// other than the current one, and the next Build() sets the ticks again from the player's own
// deck.
void Page_Tower::onClickDeckNum(int deck) {
  for (std::size_t i = 0; i < img_checks.size(); ++i)
    engine::setActive(img_checks[i], static_cast<int>(i) + 1 == deck);
  const auto player = PlayerData::get();
  if (player && deck != player->deck) CardLogic::doChangeDeck(deck);
}

void Page_Tower::openBuffSelect() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const auto& p = TowerLogic::playerTower;
  // Repeats the test that Build() uses for btnNpc, since the offer may have gone since the button
  // was last set.
  if (!p || p->select_npc.empty()) return;
  engine::setActive(objSelectNpc, true);
  // Fills towerSelectDic, which the loop below reads under the keys 1 to 3, so it has to run
  // first.
  p->makeSelectNpc();
  const engine::Handle<NpcSlot>* cards[] = { &npcSlot1, &npcSlot2, &npcSlot3 };
  // Every card is built: one without an offer is blank and sends nothing.
  for (int k = 1; k <= 3; ++k) {
    const auto it = p->towerSelectDic.find(k);
    if (NpcSlot* card = cards[k - 1]->get())
      card->Build(it == p->towerSelectDic.end() ? nullptr : it->second);
  }
}

void Page_Tower::closeBuffSelect() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  engine::setActive(objSelectNpc, false);
}

void Page_Tower::showTutorialLayer() {
  engine::setActive(go_tutorial_layer, true);
}

void Page_Tower::closeTutorialLayer() {
  engine::setActive(go_tutorial_layer, false);
}

void Page_Tower::BuildTutorial() {
  // Both are hidden first, so that a tutorial which is not ready leaves nothing of an earlier one
  // on the page.
  engine::setActive(tuto_arrow, false);
  engine::setActive(go_tutorial_layer, false);
  if (!PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::tower)) {
    show_tutorial_layer = false;
    return;
  }
  // Set before Build() runs in onEnable(), so a run already under way opens the layer in
  // BuildIn(). The arrow is left to the callback, which checks that the page still exists.
  show_tutorial_layer = true;
  engine::Handle<Page_Tower> self(this);
  GameView::runTuto(
      [self] {
        if (Page_Tower* page = self.get()) engine::setActive(page->tuto_arrow, true);
      },
      "tower", 0);
}

// --- Roulette ---

void Page_Tower::setButtonsPressable(bool on) {
  setPressable(btnIn.get(), on);
  setPressable(btnTry.get(), on);
  setPressable(btnReward.get(), on);
  setPressable(btnBack.get(), on);
  // The last slot's buttons are found by walking its objects, so buttons added beneath it are
  // covered without being listed here.
  if (engine::Object* last = lastSlot.get())
    last->visit(true, [on](engine::Object& o) {
      if (auto* b = o.getComponent<engine::Button>()) b->setInteractable(on);
    });
}

void Page_Tower::showRoulette() {
  RouletteManager* roulette = Roulette.get();
  if (!roulette) return;
  roulette->object()->setActive(true);
  // The buttons stay blocked until afterRoulette(), so the player cannot join, fight, claim or
  // leave while the wheel turns. The missing-roulette check comes earlier, since otherwise nothing
  // would unblock them.
  setButtonsPressable(false);
  roulette->startRoulette();
  m_roulette = startRoutine(rouletteWait());
}

engine::Routine Page_Tower::rouletteWait() {
  while (true) {
    // Fetched anew for each frame, because the roulette may be destroyed during the wait. In that
    // case the loop ends and afterRoulette() still gives the buttons back.
    const RouletteManager* roulette = Roulette.get();
    if (!roulette || roulette->isEnd()) break;
    co_await engine::wait::nextFrame();
  }
  co_await engine::wait::nextFrame();
  afterRoulette();
}

// Ends the roulette: hides it, shows the won reward, and makes the buttons pressable again. The
// buttons come back even when there is no reward to show. rewardNum counts from 0, so with 8
// rewards 7 is the last valid value, while 8 or a negative one shows nothing.
void Page_Tower::afterRoulette() {
  if (m_roulette.running()) m_roulette.stop();
  engine::setActive(Roulette, false);
  // Without a list there is no reward to show; the roulette just ends.
  if (RouletteRewards && rewardNum >= 0 &&
      static_cast<std::size_t>(rewardNum) < RouletteRewards->size())
    GameView::showItemEffect(
        std::make_shared<RewardItem>((*RouletteRewards)[static_cast<std::size_t>(rewardNum)]));
  // The effect was given a RewardItem of its own, so the list can go, and a later roulette cannot
  // show a reward from this one.
  RouletteRewards.reset();
  setButtonsPressable(true);
}

// --- Back ---

void Page_Tower::onClickBack() {
  // While a fight is being prepared the page must stay, so back does nothing until the lock is
  // released.
  if (locked) return;
  Log::i("clickback");
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  MapData::prev_page_key.reset();
  // Clears what onClickCard() may have set, so that this way out is not taken for one to the card
  // deployment.
  SceneControl::TowerGoDeploy = false;
  SceneControl::unLoadTower();
}
