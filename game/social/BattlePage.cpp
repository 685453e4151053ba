/*
 * Runs the battle room page: the player's deck and ranks, the list of opponents, the chosen
 * opponent's details and the start of a battle. Enabling the page subscribes it to the shared war
 * and player data and requests the war information; updates then arrive through callbacks that
 * redraw it. The field selectOppo decides the view, with -1 for the list and a row index for one
 * opponent. Opponents come from WarData::playerWarOppoList or, while that is empty, from the
 * shorter target summaries, and both sources must be indexed alike.
 */
#include "social/BattlePage.h"

#include <string>
#include <string_view>
#include <utility>

#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/anim/Animator.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/PlayerTutorialType.h"
#include "purchase/CashPanel.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/MedalPanel.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "social/DeckFigureView.h"
#include "social/DeckFigures.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/RankLogic.h"
#include "social/RankPlayer.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "story/PlayerTutorialData.h"
#include "title/ImageLoader.h"

namespace {

// Child name looked up in each copied row; a row without it gets no click handler.
constexpr const char* kRowButton = "선택버튼";
constexpr int kPvpDeck = 3;

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

// Pads for clock figures: 7 gives "07", 12 stays "12".
std::string twoDigits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

void setGrey(engine::Graphic* g, bool grey) {
  // A null material takes the grey off again.
  if (g) g->setMaterial(grey ? ImageLoader::grayMaterial : nullptr);
}

// Binds page and method instead of wrapping a lambda, because subscribe(false) builds its
// delegates anew and they must match the ones added earlier.
template <class F>
engine::Delegate<F> bound(BattlePage* page, auto method) {
  return engine::Delegate<F>::bind(page, method);
}

}  // namespace

void BattlePage::registerType() {
  engine::ComponentRegistry::add<BattlePage>("BattlePage")
      .field("playerside", &BattlePage::playerside)
      .field("opposide", &BattlePage::opposide)
      .field("medalPanel", &BattlePage::medalPanel)
      .field("cashPanel", &BattlePage::cashPanel)
      .field("textBpCount", &BattlePage::textBpCount)
      .field("imgBgRemain", &BattlePage::imgBgRemain)
      .field("textBpRemain", &BattlePage::textBpRemain)
      .field("textPlayerRank", &BattlePage::textPlayerRank)
      .field("textPlayerWeekRank", &BattlePage::textPlayerWeekRank)
      .field("rewardNotice", &BattlePage::rewardNotice)
      .field("spineChars", &BattlePage::spineChars)
      .field("oppoSpineChars", &BattlePage::oppoSpineChars)
      .field("MyInfo", &BattlePage::MyInfo)
      .field("OppoInfo", &BattlePage::OppoInfo)
      .field("scrollContent", &BattlePage::scrollContent)
      .field("scrollRect", &BattlePage::scrollRect)
      .field("scrollItem", &BattlePage::scrollItem)
      .field("selectOppoList", &BattlePage::selectOppoList)
      .field("selectOppoInfo", &BattlePage::selectOppoInfo)
      .field("BattleStartBtn", &BattlePage::BattleStartBtn)
      .field("BattleCostText", &BattlePage::BattleCostText)
      .field("BattleStartText", &BattlePage::BattleStartText)
      .field("textRefleshCash", &BattlePage::textRefleshCash)
      .field("battleProtectionTimer", &BattlePage::battleProtectionTimer)
      .field("effProtective", &BattlePage::effProtective)
      .field("battleStartBtnSprites", &BattlePage::battleStartBtnSprites)
      .field("go_tutorial_layer", &BattlePage::go_tutorial_layer);
  engine::UiActions::add<BattlePage>("onClickBack", &BattlePage::onClickBack);
  engine::UiActions::add<BattlePage>("onClickOppoBtn", &BattlePage::onClickOppoBtn);
  engine::UiActions::add<BattlePage>("onClickBattleStart", &BattlePage::onClickBattleStart);
  engine::UiActions::add<BattlePage>("onClickSearch", &BattlePage::onClickSearch);
  engine::UiActions::add<BattlePage>("onClickBattleLog", &BattlePage::onClickBattleLog);
  engine::UiActions::add<BattlePage>("onClickBattleRanking", &BattlePage::onClickBattleRanking);
  engine::UiActions::add<BattlePage>("onClickBattleReward", &BattlePage::onClickBattleReward);
  engine::UiActions::add<BattlePage>("onClickShopMedal", &BattlePage::onClickShopMedal);
  engine::UiActions::add<BattlePage>("onClickDeploy", &BattlePage::onClickDeploy);
  engine::UiActions::add<BattlePage>("onClickBP", &BattlePage::onClickBP);
  engine::UiActions::add<BattlePage>("onClickTop5", &BattlePage::onClickTop5);
  engine::UiActions::add<BattlePage>("closeTutorialLayer", &BattlePage::closeTutorialLayer);
}

// --- Showing and hiding ---

void BattlePage::onEnable() {
  // startWar leaves the page locked; showing it again is what unlocks it.
  locked = false;
  // Both sides stay hidden until Build runs, so no figures from an earlier visit show meanwhile.
  engine::setActive(playerside, false);
  engine::setActive(opposide, false);
  closeTutorialLayer();
  // Comes before the request, so that an update it brings finds Build already listening.
  subscribe(true);
  WarData::warInfoTimer.setTickCallback(bound<void()>(this, &BattlePage::refreshCounter));
  WarLogic::reqWarInfo();
  WarData::battleProtectionTimer.setTickCallback(
      bound<void()>(this, &BattlePage::updateBattleProtectionTimer));
}

void BattlePage::start() {
  spineCharsDict = DeckFigureView::bySlot(spineChars);
  oppoSpineCharsDict = DeckFigureView::bySlot(oppoSpineChars);
  DeckFigureView::hide(spineCharsDict);
  DeckFigureView::hide(oppoSpineCharsDict);
  engine::Object* source = scrollItem.get();
  engine::Object* parent = scrollContent.get();
  if (!source || !parent) return;
  // The rows are made once and kept; updateOppo only fills, shows or hides them.
  for (int i = 0; i < kRows; ++i) {
    engine::Object* row = engine::Object::instantiate(*source, parent);
    if (!row) break;
    row->setActive(false);
    row->setLocalScale({ 1, 1, 1 });
    const engine::Vec3 at = row->localPosition();
    // Keeps the place the layout gave the copy but puts it flat at depth 0.
    row->setLocalPosition({ at.x, at.y, 0 });
    if (engine::Object* choose = row->findChild(kRowButton))
      if (auto* button = choose->getComponent<engine::Button>())
        button->onClick.addListener([this, i] { onClickOppoBtn(i); });
    curScrollItem[i] = row;
  }
  // The source row serves only as a pattern and must not appear beside its copies.
  engine::setActive(scrollItem, false);
}

void BattlePage::onDisable() {
  subscribe(false);
  // The timers are shared and outlive this page's visit, so their callbacks into it are dropped.
  // The one on bpTimer was set by updateTop, not by onEnable.
  WarData::bpTimer.setTickCallback({});
  WarData::warInfoTimer.setTickCallback({});
  WarData::battleProtectionTimer.setTickCallback({});
}

void BattlePage::subscribe(bool on) {
  // Keeps the subscriptions balanced: a second call with the same value would otherwise add every
  // callback twice.
  if (on == m_subscribed) return;
  m_subscribed = on;
  const auto top = bound<void()>(this, &BattlePage::updateTop);
  const auto build = bound<void()>(this, &BattlePage::Build);
  const auto reward = bound<void()>(this, &BattlePage::updateRewardNotice);
  const auto shield = bound<void(bool)>(this, &BattlePage::setBattleProtection);
  if (on) {
    PlayerData::onCallBack.add(top);
    WarData::warMainUpdater.add(build);
    WarLogic::callbackReward.add(reward);
    WarData::battleProtectionInit.add(shield);
  } else {
    PlayerData::onCallBack.remove(top);
    WarData::warMainUpdater.remove(build);
    WarLogic::callbackReward.remove(reward);
    WarData::battleProtectionInit.remove(shield);
  }
}

// --- Redraws ---

void BattlePage::Build() {
  engine::setActive(playerside, true);
  engine::setActive(opposide, true);
  updateTop();
  updatePlayer();
  updateOppo();
  updateRewardNotice();
  BuildTutorial();
}

void BattlePage::updateTop() {
  const auto player = PlayerData::get();
  if (player) {
    if (MedalPanel* panel = medalPanel.get()) panel->Build(player->medal, true);
    if (CashPanel* panel = cashPanel.get()) panel->Build(player->cash, true);
  }
  const PlayerWar* war = WarData::player_war.get();
  engine::setText(textBpCount, war ? std::to_string(war->bp) + "/" + std::to_string(war->max_bp)
                                   : std::string("0/0"));
  // The countdown is blanked here and comes back with the next tick of bpTimer, if there is still
  // something to wait for.
  engine::setActive(imgBgRemain, false);
  engine::setText(textBpRemain, "");
  if (war) WarData::bpTimer.setTickCallback(bound<void()>(this, &BattlePage::onBpRemainTimer));
}

void BattlePage::onBpRemainTimer() {
  showBpRemain(textBpRemain, imgBgRemain);
}

void BattlePage::showBpRemain(const engine::Handle<engine::Text>& text,
                              const engine::ObjectHandle& background) {
  const PlayerWar* war = WarData::player_war.get();
  const int c = WarData::bpTimer.count;
  // Time is shown only while points are missing and the timer still runs. A count of 754 gives 754
  // / 60 = 12 and 754 % 60 = 34, so "12:34".
  if (war && war->bp < war->max_bp && c > 0) {
    engine::setText(text, twoDigits((c % 3600) / 60) + ":" + twoDigits(c % 60));
    engine::setActive(background, true);
    return;
  }
  engine::setActive(background, false);
  engine::setText(text, "");
}

void BattlePage::updatePlayer() {
  const auto player = PlayerData::get();
  const char* rankKey = "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE";
  auto rank = [&](std::int32_t value) {
    return L::get(rankKey, { "<color=#561E0A>" + std::to_string(value) + "</color>" })
        .value_or(std::string());
  };
  // Without player data the rank is written as 0.
  engine::setText(textPlayerRank, rank(player ? player->war_rank : 0));
  engine::setText(textPlayerWeekRank, rank(player ? player->war_week_rank : 0));
  if (BattleUserInfo* info = MyInfo.get()) info->BuildMyInfo();
  // All figures are hidden first, so a slot emptied since the last draw does not keep its old
  // card.
  DeckFigureView::hide(spineCharsDict);
  const auto deck = CardData::getDeploy(kPvpDeck);
  if (!deck) return;
  for (const DeckFigures::Placed& p : DeckFigures::place(deck->card_list)) {
    auto figure = spineCharsDict.find(p.slot);
    // A slot for which the scene has no figure is passed over.
    if (figure == spineCharsDict.end()) continue;
    // A card no longer owned has no grade or picture to draw.
    const auto owned = CardData::get(p.cardId, true);
    if (!owned) continue;
    DeckFigureView::show(figure->second.get(), p.cardId, owned->grade, owned->getImage(),
                         standardSize);
  }
}

// Makes a row from a target summary, so the list and the detail view can treat it like a full
// opponent. Only id, names and grade are filled in. An index out of range or a null summary gives
// null.
std::shared_ptr<RankPlayer> BattlePage::rowOfSummary(int index) {
  const auto summaries = WarData::getTargetList();
  if (index < 0 || index >= static_cast<int>(summaries.size())) return nullptr;
  const auto& s = summaries[static_cast<std::size_t>(index)];
  if (!s) return nullptr;
  auto row = std::make_shared<RankPlayer>();
  row->id = s->id;
  row->name = s->name;
  row->guild_name = s->guild_name;
  // Grades are taken to start at 1, so a best grade of 0 is drawn as 1.
  row->grade = s->best_grade < 1 ? 1 : s->best_grade;
  return row;
}

// Must pick its source by the same test as updateOppo and battleStart, since selectOppo is checked
// against this count.
int BattlePage::oppoCount() {
  const auto& list = WarData::playerWarOppoList;
  return list.empty() ? static_cast<int>(WarData::getTargetList().size())
                      : static_cast<int>(list.size());
}

void BattlePage::fillRow(int index, const std::shared_ptr<RankPlayer>& row) {
  // Before start has made the rows there is no object here, and the call does nothing.
  engine::Object* o = curScrollItem[index].get();
  if (!o) return;
  auto* panel = o->getComponent<BattleUserInfo>();
  if (!panel) return;
  // A row left blank by an earlier list of six or more shows its parts again.
  panel->BuildVoidData(true);
  panel->BuildRankPlayer(row, false);
}

// Switches the button and its look together: the image, the cost and the caption turn grey
// whenever it cannot be pressed.
void BattlePage::setStartButton(bool on) {
  if (engine::Button* button = BattleStartBtn.get()) {
    button->setInteractable(on);
    setGrey(button->object()->getComponent<engine::Image>(), !on);
  }
  setGrey(BattleCostText.get(), !on);
  setGrey(BattleStartText.get(), !on);
}

void BattlePage::updateOppo() {
  // A rebuild whose list no longer holds the chosen row goes back to the list.
  if (selectOppo >= oppoCount()) selectOppo = -1;
  const auto& list = WarData::playerWarOppoList;
  if (selectOppo < 0) {
    setStartButton(false);
    // The refresh count is brought up to date before the cost is worked out and shown.
    if (PlayerWar* war = WarData::player_war.get()) war->updateRefreshCount();
    engine::setText(textRefleshCash, std::to_string(WarLogic::calcRefreshCost()));
    engine::setActive(selectOppoList, true);
    engine::setActive(selectOppoInfo, false);
    const int n = static_cast<int>(list.size());
    float scrollTo = 1;
    // No full list yet: the summaries fill the rows, and rows without a summary are hidden.
    if (n == 0) {
      for (int i = 0; i < kRows; ++i) {
        const auto row = rowOfSummary(i);
        engine::setActive(curScrollItem[i], row != nullptr);
        if (row) fillRow(i, row);
      }
    } else if (n <= 5) {
      for (int i = 0; i < kRows; ++i) {
        engine::setActive(curScrollItem[i], i < n);
        if (i < n) fillRow(i, list[static_cast<std::size_t>(i)]);
      }
    } else {
      // From six opponents on, every row stays active, and those past the end of the list are
      // blanked instead of hidden, so they still take up their space.
      for (int i = 0; i < kRows; ++i) {
        engine::Object* o = curScrollItem[i].get();
        if (!o) continue;
        o->setActive(true);
        if (i < n) {
          fillRow(i, list[static_cast<std::size_t>(i)]);
        } else if (auto* panel = o->getComponent<BattleUserInfo>()) {
          panel->BuildVoidData(false);
        }
      }
      // The layout is brought up to date before scrolling, because a normalized position is a
      // share of the content's size.
      if (engine::Object* content = scrollContent.get()) engine::LayoutPass::forceRebuild(*content);
      scrollTo = 0;
    }
    if (engine::ScrollRect* scroll = scrollRect.get())
      scroll->setVerticalNormalizedPosition(scrollTo);
    return;
  }

  setStartButton(true);
  engine::setActive(selectOppoList, false);
  engine::setActive(selectOppoInfo, true);
  // Summaries carry no deck, so there are no figures to draw and those of the last opponent are
  // hidden.
  if (list.empty()) {
    if (BattleUserInfo* info = OppoInfo.get())
      info->BuildRankPlayer(rowOfSummary(selectOppo), false);
    DeckFigureView::hide(oppoSpineCharsDict);
    return;
  }
  // The index is in range: selectOppo is at least 0 here and, with the list not empty, was checked
  // against its size above.
  const auto& oppo = list[static_cast<std::size_t>(selectOppo)];
  if (BattleUserInfo* info = OppoInfo.get()) info->BuildRankPlayer(oppo, false);
  if (oppo)
    DeckFigureView::showRankDeck(*oppo, oppoSpineCharsDict, standardSize);
  else
    DeckFigureView::hide(oppoSpineCharsDict);
}

void BattlePage::updateRewardNotice() {
  const PlayerWar* prev = WarData::player_war_prev.get();
  // Looks at the previous war record, not the current one: it must name a reward whose reward
  // field is still 0.
  engine::setActive(rewardNotice, prev && prev->reward_id >= 1 && prev->reward == 0);
}

// --- Tutorial ---

void BattlePage::BuildTutorial() {
  // Once the tutorial is no longer due, the flag is cleared for a later time.
  if (!PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::pvp)) {
    play_tutorial_anim = false;
    return;
  }
  // Build runs on each update; the flag keeps an update from starting the tutorial again while it
  // is due.
  if (play_tutorial_anim) return;
  play_tutorial_anim = true;
  GameView::runTuto([this] { endTuto(); }, "pvp", 0);
}

void BattlePage::endTuto() {
  // Completion is reported when the tutorial ends, before the extra layer opens, so it does not
  // depend on the player closing that layer.
  PlayerLogic::doCompletePlayerTutorial(PLAYER_TUTORIAL_TYPE::pvp);
  showTutorialLayer();
}

void BattlePage::showTutorialLayer() {
  engine::setActive(go_tutorial_layer, true);
}

void BattlePage::closeTutorialLayer() {
  engine::setActive(go_tutorial_layer, false);
}

// --- The shield ---

void BattlePage::setBattleProtection(bool isOn) {
  engine::setActive(battleProtectionTimer, isOn);
  engine::setActive(effProtective, isOn);
  if (engine::Object* effect = effProtective.get())
    if (auto* animator = effect->getComponent<engine::Animator>())
      animator->setSpeed(isOn ? 0.5f : 1.0f);
  // Index 1 holds the button picture under the shield, index 0 the usual one. If the scene lacks
  // that entry, the button keeps its present picture.
  const std::size_t sprite = isOn ? 1 : 0;
  if (engine::Button* button = BattleStartBtn.get())
    if (auto* image = button->object()->getComponent<engine::Image>();
        image && sprite < battleStartBtnSprites.size() && battleStartBtnSprites[sprite].asset)
      image->setSprite(battleStartBtnSprites[sprite].asset);
}

// Minutes and seconds go into the text without padding: a count of 125 passes "2" and "5". The
// label is written before the check, so the last tick still updates it and then hides the shield.
void BattlePage::updateBattleProtectionTimer() {
  const int c = WarData::battleProtectionTimer.count;
  if (engine::Object* timer = battleProtectionTimer.get())
    if (engine::Object* label = timer->findChild("txt_timer"))
      if (auto* t = label->getComponent<engine::Text>())
        t->setText(L::get("ID_PAGE_NEWBATTLE_PROTECTION_MSG_TEXT_TIMER",
                          { std::to_string(c / 60), std::to_string(c % 60) })
                       .value_or(""));
  if (c < 1) setBattleProtection(false);
}

// --- Battle start ---

bool BattlePage::pvpDeckReady() {
  if (CardData::curChkAblePVP()) return true;
  GameView::loadNotice(text("ID_PAGE_BATTLE_MSG_NO_PVP_DECK_NONE"));
  return false;
}

// Hands the battle over through shared state: target, retry flag and onDefence have to be set
// before defenceStart is called.
void BattlePage::startWar(int targetId) {
  InterDefence::targetId = targetId;
  DefenceLogic::isRetry = false;
  // The page stops following the war information timer once a battle is starting.
  WarData::warInfoTimer.setTickCallback({});
  InterDefence::onDefence = true;
  DefenceLogic::defenceStart(static_cast<int>(InterDefence::DefenceType::PVP), 0, 1);
}

void BattlePage::onClickBattleStart() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Without a running shield the battle starts at once; otherwise the player is asked first, and
  // only a yes goes on.
  if (WarData::battleProtectionTimer.count < 1) {
    battleStart();
    return;
  }
  // No target is captured, so battleStart reads the choice as it stands when the player agrees.
  GameView::Action yes = [this] { battleStart(); };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { text("ID_POPUP_NEWBATTLE_PROTECTION_MSG_TEXT_TITLE"),
                       text("ID_POPUP_NEWBATTLE_PROTECTION_MSG_TEXT_NOTICE"), std::move(yes) });
}

// Finds the target's id in whichever source the list was drawn from and checks it again, since an
// update may have changed the data after the choice was made.
void BattlePage::battleStart() {
  if (!pvpDeckReady()) return;
  if (selectOppo < 0) return;
  const auto& list = WarData::playerWarOppoList;
  int targetId = 0;
  if (list.empty()) {
    const auto row = rowOfSummary(selectOppo);
    if (!row) return;
    targetId = row->id;
  } else {
    if (selectOppo >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(selectOppo)])
      return;
    targetId = list[static_cast<std::size_t>(selectOppo)]->id;
  }
  const auto player = PlayerData::get();
  // The player's own id can turn up as a target and is refused.
  if (player && targetId == player->id) return;
  if (locked) return;
  // Set only after every check has passed, so a refused start leaves the page usable. From here
  // on, a second press or the back key does nothing until the page is enabled again.
  locked = true;
  startWar(targetId);
}

// --- The other controls ---

void BattlePage::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (locked) return;
  // Back works in two steps: from an opponent's details to the list, and from the list out of the
  // room.
  if (selectOppo >= 0) {
    onClickOppoBtn(-1);
    return;
  }
  // Both flags off marks a plain exit, unlike the shop and deck buttons, which raise one before
  // leaving.
  SceneControl::BattleRoomGoShop = false;
  SceneControl::BattleRoomGoDeploy = false;
  SceneControl::unLoadBattleRoom();
}

// Takes a row index, or -1 to return to the list. An index past the end is put right by
// updateOppo.
void BattlePage::onClickOppoBtn(int oppoNum) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  selectOppo = oppoNum;
  updateOppo();
}

void BattlePage::onClickSearch() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The new opponents are requested only when the player agrees, after seeing the cost.
  GameView::Action yes = [] { WarLogic::reqWarTargetRefresh(); };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args {
          text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
          L::get("ID_POPUP_NEWBATTLE_MSG_OPPO_REFLESH",
                 { "<color=#BD0000>" + std::to_string(WarLogic::calcRefreshCost()) + "</color>" })
              .value_or(""),
          std::move(yes) });
}

void BattlePage::onClickBattleLog() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  WarLogic::reqWarLog();
}

void BattlePage::onClickBattleRanking() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  RankLogic::requestWarRankOpen();
}

void BattlePage::onClickBattleReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("rank_war", std::nullopt);
}

void BattlePage::onClickShopMedal() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Raised before the scene is unloaded, so that the way on is already set when the room closes.
  SceneControl::BattleRoomGoShop = true;
  SceneControl::unLoadBattleRoom();
}

void BattlePage::onClickDeploy() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  SceneControl::BattleRoomGoDeploy = true;
  SceneControl::unLoadBattleRoom();
}

void BattlePage::onClickBP() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const auto player = PlayerData::get();
  // Without player data, or with the tutorial value still below 1, a notice appears in place of
  // the purchase popup.
  if (!player || player->tutorial < 1) {
    GameView::loadNotice(text("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT"));
    return;
  }
  GameView::loadPopupSimple("pay_new", GameView::Args { 4 });
}

void BattlePage::onClickTop5() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("top5", std::nullopt);
}
