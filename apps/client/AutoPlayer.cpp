#include "AutoPlayer.h"

#include "HomeButtons.h"

#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "battle_ui/result/DefenceRewardSlot.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "campaign/DailyQuestPopup.h"
#include "campaign/DailyQuestSlot.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Page_Stage.h"
#include "campaign/PuzzleFullPopup.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "cards/Card.h"
#include "lobby/CardChoiceTicketPopup.h"
#include "lobby/FuneventData.h"
#include "lobby/FuneventPopup.h"
#include "lobby/MailLogic.h"
#include "lobby/PostPopup.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "cards/Deploy.h"
#include "cards/Page_Collection.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "equipment/AttachmentPopup.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLines.h"
#include "equipment/EquipModel.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/AttendancePopup.h"
#include "lobby/EventAttendancePopup.h"
#include "lobby/MailLogic.h"
#include "lobby/PostPopup.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "protocol/RetryAlet.h"
#include "protocol/Value.h"
#include "purchase/ApPanels.h"
#include "rewards/RewardGetPopup.h"
#include "rewards/RewardPopup.h"
#include "shell/BasePopup.h"
#include "shell/DecisionPopup.h"
#include "shell/Game.h"
#include "shell/GameMain.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "story/Dialogue.h"
#include "story/TutoPopup.h"
#include "story/TutorialScript.h"
#include "testing/UiDriver.h"
#include "title/AgreementPopup.h"
#include "title/Page_Name.h"
#include "title/TitleMain.h"
#include "title/selectServerButton.h"

namespace {

// Frames between two actions, so that an opening popup finishes first.
constexpr std::int64_t kPause = 3;
// Frames a step of the errand waits for what it needs before it is given up.
constexpr std::int64_t kErrandWait = 600;
// Frames the tutorial popup stays idle (no script, no request) before the
// player takes the last script as played and closes it.
constexpr std::int64_t kTutoIdle = 60;
// Frames the collection page is given to announce a complete puzzle.
constexpr std::int64_t kPuzzleWait = 120;
// Frames the stage page's list is given to slide in.
constexpr std::int64_t kSlide = 30;
// Frames the stage page's AP countdown is given to show its first beat.
constexpr std::int64_t kApBeat = 120;
// Frames the result screen is given to show its buttons, and the main
// scene to show its page after the battle was left.
constexpr std::int64_t kResultWait = 1800;

struct TopPopup {
  std::string key;
  engine::Object* go { nullptr };
};

std::optional<TopPopup> topPopup() {
  std::optional<TopPopup> top;
  for (auto& [type, layer] : GameView::popupDataDict) {
    if (layer.stack.empty()) continue;
    const GameView::ViewPtr& view = layer.stack.back();
    if (engine::Object* go = view->go.get(); go && go->activeInHierarchy())
      top = TopPopup { view->key, go };
  }
  return top;
}

bool shown(const engine::ObjectHandle& object) {
  const engine::Object* o = object.get();
  return o && o->activeInHierarchy();
}

bool click(engine::Button* button) {
  return button && button->isActiveAndEnabled() && button->interactable() && button->click();
}

bool click(const engine::ObjectHandle& object) {
  engine::Object* o = object.get();
  return o && o->activeInHierarchy() && click(o->getComponent<engine::Button>());
}

TitleMain* title() {
  engine::Scene* scene = engine::Engine::get().findScene("scTitle");
  if (!scene || !scene->isLoaded()) return nullptr;
  engine::Object* o = scene->tryFind("TitleMain");
  return o ? o->getComponent<TitleMain>() : nullptr;
}

// The message of "Base" and "Decision"; empty for other popups.
std::string detailOf(const engine::Object* go) {
  const engine::Text* t = nullptr;
  if (const auto* base = go->getComponent<BasePopup>()) t = base->detail.get();
  if (const auto* decision = go->getComponent<DecisionPopup>()) t = decision->detail.get();
  return t ? t->text() : std::string();
}

// What the login left in the card and collection stores.
std::string loginStores() {
  std::size_t collections = 0;
  for (const auto& [type, records] : CollectionData::haveCollectionDict)
    collections += records.size();
  return "login stored " + std::to_string(CardData::getTotalCountCard()) + " cards (" +
         std::to_string(CardData::dict.size()) + " held), " +
         std::to_string(CardData::deployDict.size()) + " decks, " + std::to_string(collections) +
         " collections, " + std::to_string(CollectionData::havePuzzleDict.size()) + " puzzles";
}

// What the login gave the equipment store.
std::string equipmentStores() {
  int worn = 0;
  for (const auto& e : EquipData::getEquipList(std::string("all")))
    if (e->card_id > 0) ++worn;
  auto smith = EquipData::getPlayerSmith(Value::getValueInt("ValueBasicSmith"));
  const auto& slots = EquipData::playerProduceCount;
  return "equipment: " + std::to_string(EquipData::getEquipListAll()) + " pieces (" +
         std::to_string(worn) + " worn), " +
         std::to_string(EquipData::playerEquipMaterialDict.size()) + " materials, smith level " +
         std::to_string(smith ? smith->level : 0) + ", open slots " +
         (slots ? std::to_string(slots->max_weapon) + "/" + std::to_string(slots->max_armor) + "/" +
                      std::to_string(slots->max_accessory)
                : std::string("none"));
}

// The first card of the player's deck; 0 without one.
int firstDeckCard() {
  auto player = PlayerData::get();
  auto deck = player ? CardData::getDeploy(player->deck) : nullptr;
  if (!deck) return 0;
  for (const Deploy::Slot& slot : Deploy::readSlots(deck->card_list))
    if (slot.cardId > 0) return slot.cardId;
  return 0;
}

Page_Collection* collectionPage() {
  auto view = GameView::pageMap.find("collection");
  if (view == GameView::pageMap.end()) return nullptr;
  engine::Object* o = view->second->go.get();
  return o && o->activeInHierarchy() ? o->getComponent<Page_Collection>() : nullptr;
}

std::string rewardLine(const RewardItem* item) {
  if (!item) return "(none)";
  const std::string name = item->getName();
  // Currencies carry no id: the type word alone names them.
  const std::string plain =
      item->type.value_or("?") + (item->id != 0 ? " " + std::to_string(item->id) : std::string());
  return (name.empty() ? plain : name) + " x" + std::to_string(item->amount);
}

}  // namespace

AutoPlayer::AutoPlayer(std::ostream& trace, std::string playerName)
    : m_trace(trace),
      m_playerName(std::move(playerName)),
      m_battle([this](const std::string& line) { note(line); }) {}

void AutoPlayer::note(const std::string& line) {
  m_trace << "[play " << m_frame << "] " << line << '\n';
  m_trace.flush();
}

void AutoPlayer::install() {
  BattleRandom::setNextBattleSeed(kOwnBattleSeed);
}

void AutoPlayer::setStageBattleSeed(std::uint64_t seed) {
  m_stageSeed = seed;
}

// Once the battle has taken its seed, a battle the player did not start
// from the stage page (the login's tutorial) takes its own seed again.
void AutoPlayer::seedNextBattle() {
  note("battle seed " + std::to_string(BattleRandom::battleSeed()));
  BattleRandom::setNextBattleSeed(kOwnBattleSeed);
}

std::optional<std::string> AutoPlayer::pageReached() const {
  return m_scene == std::optional<std::string>("scMain") ? m_page : std::nullopt;
}

bool AutoPlayer::reachedHome() const {
  return pageReached() == std::optional<std::string>("main") && !pageCoverShown();
}

bool AutoPlayer::pageCoverShown() {
  const LoadingPage* cover = GameView::loadingPageObj.get();
  return cover && cover->object()->activeInHierarchy();
}

void AutoPlayer::afterFrame(std::int64_t frame) {
  m_frame = frame;
  traceChanges();
  // The battle's keys go by the battle's own seconds.
  if (m_scene == std::optional<std::string>("scDefence")) {
    m_battle.afterFrame();
    noteBattleResult();
  }
  if (m_frame - m_lastAction < kPause || GameView::isOpenPopup) return;
  if (holdFailureAnswer()) return;
  if (answerRetry() || answerPopup() || answerAttendance() || playTitle() || playMain() ||
      playErrand())
    m_lastAction = m_frame;
}

void AutoPlayer::reportErrand(const std::string& errand, bool done, const std::string& why) {
  m_errandReports.push_back(errand + ": " + (done ? "done" : "not done") +
                            (why.empty() ? std::string() : " (" + why + ")"));
  m_errandGot.clear();
}

void AutoPlayer::noteBattleResult() {
  if (m_battles.empty() || !m_battles.back().result.empty() ||
      !DefenceMain::checkDefenceState(DefenceMain::DefenceState::Result))
    return;
  using Result = DefenceMain::DefenceResult;
  m_battles.back().result = DefenceMain::result == Result::Win    ? "won"
                            : DefenceMain::result == Result::Lose ? "lost"
                                                                  : "no result";
}

// A battle left without its end state (the tutorial's closing fade) is
// told by the side whose castle fell.
void AutoPlayer::noteBattleLeft() {
  if (m_battles.empty() || !m_battles.back().result.empty()) return;
  const DMBase* enemy = DefenceMain::base2.get();
  const DMBase* own = DefenceMain::base1.get();
  if (enemy && enemy->castle && enemy->castle->hp <= 0)
    m_battles.back().result = "won (the enemy castle fell)";
  else if (own && own->castle && own->castle->hp <= 0)
    m_battles.back().result = "lost (the castle fell)";
  else
    m_battles.back().result = "left before its end";
}

void AutoPlayer::errandStep(int next, const std::string& line) {
  note(line);
  m_errand = next;
  m_errandSince = m_frame;
}

void AutoPlayer::leaveErrand(const std::string& why) {
  if (m_errand >= Errand::EquipHome) {
    note("equipment errand: " + why + "; on to the battle errand");
    reportErrand("equipment", false, why);
    if (const std::optional<TopPopup> top = topPopup())
      if (auto* attach = top->go->getComponent<AttachmentPopup>()) attach->onClose();
    m_errand = Errand::BattleHome;
    m_errandSince = m_frame;
    return;
  }
  if (m_errand == Errand::AtHome || m_errand == Errand::TutoScripts) {
    note("tutorial errand: " + why + "; on to the errands");
    reportErrand("tutorial", false, why);
    if (const std::optional<TopPopup> top = topPopup())
      if (auto* tuto = top->go->getComponent<TutoPopup>()) tuto->onClose();
    m_errand = m_battleFirst ? Errand::BattleHome : Errand::CollectionHome;
    m_errandSince = m_frame;
    return;
  }
  if (m_errand >= Errand::FunOpen) {
    note("funevent: " + why + "; on to the equipment errand");
    if (const std::optional<TopPopup> top = topPopup())
      if (auto* duel = top->go->getComponent<FuneventPopup>()) duel->onClose();
    m_errand = Errand::EquipHome;
    m_errandSince = m_frame;
    return;
  }
  if (m_errand >= Errand::PostHome) {
    note("post errand: " + why + "; on to the equipment errand");
    reportErrand("post", false, why);
    if (const std::optional<TopPopup> top = topPopup())
      if (auto* post = top->go->getComponent<PostPopup>()) post->onClose();
    m_errand = Errand::EquipHome;
    m_errandSince = m_frame;
    return;
  }
  if (m_errand >= Errand::QuestHome) {
    note("quest errand: " + why + "; on to the battle errand");
    reportErrand("quest", false, why);
    if (const std::optional<TopPopup> top = topPopup()) {
      if (auto* daily = top->go->getComponent<DailyQuestPopup>()) daily->onClose();
    }
    m_errand = Errand::BattleHome;
    m_errandSince = m_frame;
    return;
  }
  note("collection errand: " + why + "; back to the home page");
  reportErrand("collection", false, why);
  if (Page_Collection* page = collectionPage()) page->onClickBack();
  m_errand = Errand::QuestHome;
  m_errandSince = m_frame;
}

std::string AutoPlayer::questBadges() const {
  return "daily " + std::to_string(Quest2Data::remainDaily) + ", repeat " +
         std::to_string(Quest2Data::remainRepeat) + ", normal " +
         std::to_string(Quest2Data::remainNormal) + ", weekly " +
         std::to_string(Quest2Data::remainWeekly);
}

bool AutoPlayer::playQuestErrand() {
  const std::optional<TopPopup> top = topPopup();
  DailyQuestPopup* daily = top ? top->go->getComponent<DailyQuestPopup>() : nullptr;
  switch (m_errand) {
    case Errand::QuestHome:
      if (!homeQuiet()) return false;
      errandStep(Errand::QuestList, "home: load the quest list");
      m_questListLoaded = false;
      QuestLogic2::doGetQuest2List([this] { m_questListLoaded = true; },
                                   [this] { leaveErrand("the quest list was refused"); });
      return true;
    case Errand::QuestList:
      if (!m_questListLoaded || !homeQuiet()) return false;
      errandStep(Errand::OpenDaily,
                 "quest list loaded; badges " + questBadges() + "; open daily_quest");
      if (!openFromHome("clickDailyQuest",
                        [] { GameView::loadPopupSimple("daily_quest", std::nullopt); }))
        leaveErrand("the home page's daily quest button took no tap");
      return true;
    case Errand::OpenDaily: {
      if (!daily || GameView::isOpenPopup) return false;
      for (const auto& row : daily->list_go_daily_quest_slot) {
        DailyQuestSlot* r = row.get();
        if (!r || !r->cur_quest || !r->object()->activeInHierarchy() || r->cur_quest->state != 2)
          continue;
        errandStep(Errand::QuestRewards, "claim daily quest " +
                                             std::to_string(r->cur_quest->qcode) + " \"" +
                                             r->cur_quest->GetDetail() + "\"");
        m_rewardTaps = 0;
        m_errandGot = "claimed daily quest " + std::to_string(r->cur_quest->qcode);
        r->onClickReward();
        return true;
      }
      errandStep(Errand::CloseDaily, "no claimable daily quest");
      m_errandGot = "no claimable daily quest";
      return false;
    }
    case Errand::QuestRewards:
      if (tapRewardPopup()) {
        m_errandSince = m_frame;
        m_rewardTaps++;
        return true;
      }
      if (!daily || m_rewardTaps == 0 || !Comm::httpExcuters.empty() || GameView::isOpenPopup)
        return false;
      errandStep(Errand::CloseDaily, "quest rewards closed; badges " + questBadges());
      return false;
    case Errand::CloseDaily:
      if (!daily) return false;
      note("close daily_quest");
      reportErrand("quest", true, m_errandGot);
      daily->onClose();
      m_errand = Errand::GachaRun;
      m_errandSince = m_frame;
      return true;
    case Errand::GachaRun: {
      // The gacha errand keeps its own time.
      m_errandSince = m_frame;
      const bool acted = m_gacha.play(m_frame);
      if (!m_gacha.done()) return acted;
      reportErrand("gacha", m_gacha.drawn(), m_gacha.outcome());
      m_errand = Errand::TroopRun;
      return acted;
    }
    case Errand::TroopRun: {
      // The troop errand keeps its own time and traces its own end; it
      // starts once the home page stands quiet.
      if (!m_troop.started() && !homeQuiet()) return false;
      m_errandSince = m_frame;
      const bool acted = m_troop.play(m_frame);
      if (m_troop.done()) m_errand = Errand::CardInfoRun;
      return acted;
    }
    case Errand::CardInfoRun: {
      // The card detail errand keeps its own time and traces its own end.
      if (!m_cardInfo.started() && !homeQuiet()) return false;
      m_errandSince = m_frame;
      const bool acted = m_cardInfo.play(m_frame);
      if (m_cardInfo.done()) m_errand = Errand::CardPagesRun;
      return acted;
    }
    case Errand::CardPagesRun: {
      // The card pages errand keeps its own time and traces its own end.
      if (!m_cardPages.started() && !homeQuiet()) return false;
      m_errandSince = m_frame;
      const bool acted = m_cardPages.play(m_frame);
      if (m_cardPages.done()) m_errand = Errand::PostHome;
      return acted;
    }
    default:
      return playPostErrand();
  }
}

bool AutoPlayer::playPostErrand() {
  const std::optional<TopPopup> top = topPopup();
  PostPopup* post = top ? top->go->getComponent<PostPopup>() : nullptr;
  switch (m_errand) {
    case Errand::PostHome:
      if (!homeQuiet()) return false;
      errandStep(Errand::PostOpen, "home: open the post box");
      if (!openFromHome("clickPost", [] { MailLogic::reqMailPopup(); }))
        leaveErrand("the home page's post button took no tap");
      return true;
    case Errand::PostOpen:
      // Shown, and its reward list answered.
      if (!post || GameView::isOpenPopup || !Comm::httpExcuters.empty()) return false;
      if (post->postCount == 0) {
        m_errandGot = "no reward mail";
        errandStep(Errand::PostClose, "post_main shown with no reward mail");
        return false;
      }
      errandStep(Errand::PostChoice,
                 "post_main shown: " + std::to_string(post->postCount) + " reward mail");
      return false;
    case Errand::PostChoice:
    case Errand::PostChoicePick:
    case Errand::PostChoiceReveal:
      return playCardChoiceClaim();
    case Errand::PostClaimAll:
      if (!post) return false;
      errandStep(Errand::PostRewards, "claim all");
      m_rewardTaps = 0;
      post->onCLickBtnG();
      return true;
    case Errand::PostRewards:
      if (tapRewardPopup()) {
        m_errandSince = m_frame;
        m_rewardTaps++;
        return true;
      }
      // A claim-all that paid nothing answers with the shared message
      // that there is no mail to claim.
      if (engine::Object* notice = m_rewardTaps == 0 ? popupObject("Base") : nullptr) {
        const std::string detail = detailOf(notice);
        note("claim all paid nothing" + (detail.empty() ? std::string() : ": " + detail) +
             "; confirm the message");
        if (auto* base = notice->getComponent<BasePopup>()) base->onYes();
        m_errandGot = "nothing to claim: claim all paid none of " +
                      std::to_string(post ? post->postCount : 0) + " reward mail";
        errandStep(Errand::PostClose, "post box: " + m_errandGot);
        return true;
      }
      if (!post || m_rewardTaps == 0 || !Comm::httpExcuters.empty() || GameView::isOpenPopup)
        return false;
      m_errandGot = "claimed all, " + std::to_string(post->postCount) + " reward mail left";
      errandStep(Errand::PostClose,
                 "post rewards closed; " + std::to_string(post->postCount) + " reward mail left");
      return false;
    case Errand::PostClose:
      if (!post) return false;
      note("close post_main");
      reportErrand("post", true, m_errandGot);
      post->onClose();
      m_errand = Errand::FunOpen;
      m_errandSince = m_frame;
      return true;
    case Errand::FunOpen:
    case Errand::FunPlay:
    case Errand::FunRewards:
    case Errand::FunClose:
      return playFuneventErrand();
    case Errand::EquipHome:
    case Errand::EquipTap:
    case Errand::EquipWorn:
      return playEquipErrand();
    default:
      return false;
  }
}

bool AutoPlayer::playCardChoiceClaim() {
  const std::optional<TopPopup> top = topPopup();
  PostPopup* post = top ? top->go->getComponent<PostPopup>() : nullptr;
  auto* picker = top ? top->go->getComponent<CardChoiceTicketPopup>() : nullptr;
  switch (m_errand) {
    case Errand::PostChoice:
      if (!post) return false;
      for (int i = 1; i <= post->postCount; ++i) {
        PostListItem* row = post->curPostListItem[i].get();
        if (!row || !row->curMail) continue;
        const RewardItem reward(row->curMail->reward);
        if (reward.type != std::optional<std::string>("CardChoiceTicket")) continue;
        errandStep(Errand::PostChoicePick,
                   "claim the card choice mail " + std::to_string(row->curMail->id));
        row->onClickReward();
        return true;
      }
      errandStep(Errand::PostClaimAll, "no card choice mail");
      return false;
    case Errand::PostChoicePick:
      if (!picker || GameView::isOpenPopup) return false;
      if (picker->slotList.empty()) {
        note("card_choice_ticket lists no candidates; close it");
        picker->onClose();
        errandStep(Errand::PostClaimAll, "card choice left unclaimed");
        return true;
      }
      for (const auto& cell : picker->slotList) {
        if (static_cast<int>(picker->choiceList.size()) >= picker->choiceCount) break;
        if (CardChoiceTicketSlot* c = cell.get(); c && !c->isChoice()) {
          note("pick card " + std::to_string(c->model->id));
          c->onClick();
          return true;
        }
      }
      errandStep(Errand::PostChoiceReveal, "claim the picks " + picker->choiceText());
      m_rewardTaps = 0;
      picker->onClickReward();
      return true;
    case Errand::PostChoiceReveal:
      if (post && post->obj_eff_getHero && post->obj_eff_getHero->activeSelf()) {
        note("card reveal: " +
             std::string(post->cardEffect ? std::to_string(post->cardEffect->card_id) : "?") +
             "; tap through");
        post->onCloseSummonEffect();
        m_rewardTaps++;
        return true;
      }
      if (tapRewardPopup()) {
        m_rewardTaps++;
        return true;
      }
      if (!post || m_rewardTaps == 0 || !Comm::httpExcuters.empty() || GameView::isOpenPopup)
        return false;
      errandStep(Errand::PostClaimAll, "card choice claimed");
      return false;
    default:
      return false;
  }
}

bool AutoPlayer::playFuneventErrand() {
  const std::optional<TopPopup> top = topPopup();
  FuneventPopup* duel = top ? top->go->getComponent<FuneventPopup>() : nullptr;
  const std::shared_ptr<Funevent> record = FuneventData::getFunevent();
  switch (m_errand) {
    case Errand::FunOpen:
      if (!homeQuiet()) return false;
      if (!record) {
        note("no duel record; on to the equipment errand");
        m_errand = Errand::EquipHome;
        return true;
      }
      errandStep(Errand::FunPlay, "home: open funevent");
      if (!openFromHome("onClickFunevent",
                        [] { GameView::loadPopupSimple("funevent", GameView::Args {}); }))
        leaveErrand("the home page's duel button took no tap");
      return true;
    case Errand::FunPlay:
      if (!duel || GameView::isOpenPopup || duel->lock_btn || !Comm::httpExcuters.empty())
        return false;
      switch (record ? record->state : -1) {
        case 0:
          if (m_funeventPlayed || record->ticket < 1) {
            errandStep(Errand::FunClose,
                       record->ticket < 1 && !m_funeventPlayed
                           ? "no duel ticket"
                           : "duel over, " + std::to_string(record->win) + " wins");
            return false;
          }
          note("funevent: start a duel with " + std::to_string(record->ticket) + " tickets");
          duel->onClickStart();
          return true;
        case 1: {
          // The pick that beats the hint's choice.
          const int pick = FuneventPopup::prevChoice(duel->event_result);
          note("funevent: pick " + std::to_string(pick));
          duel->onClickResult(pick);
          return true;
        }
        case 2:
          note("funevent: won; take the win");
          m_funeventPlayed = true;
          errandStep(Errand::FunRewards, "duel won");
          duel->onClickWin();
          return true;
        case 3:
          note("funevent: draw; close it");
          m_funeventPlayed = true;
          duel->onClickDraw();
          return true;
        case 4:
          note("funevent: lost");
          m_funeventPlayed = true;
          if (record->remain_retry > 0)
            duel->onClickLose();
          else
            duel->onClickLoseEnd();
          return true;
        default:
          errandStep(Errand::FunClose, "no duel to play");
          return false;
      }
    case Errand::FunRewards:
      if (tapRewardPopup()) return true;
      if (!duel || duel->lock_btn || GameView::isOpenPopup || !Comm::httpExcuters.empty())
        return false;
      m_errand = Errand::FunPlay;
      return false;
    case Errand::FunClose:
      if (!duel) return false;
      note("close funevent");
      duel->onClose();
      m_errand = Errand::EquipHome;
      m_errandSince = m_frame;
      return true;
    default:
      return false;
  }
}

bool AutoPlayer::playEquipErrand() {
  const std::optional<TopPopup> top = topPopup();
  AttachmentPopup* attach = top ? top->go->getComponent<AttachmentPopup>() : nullptr;
  switch (m_errand) {
    case Errand::EquipHome: {
      if (!homeQuiet()) return false;
      m_equipCard = firstDeckCard();
      auto card = CardData::get(m_equipCard, true);
      if (!card) {
        note("no deck card to equip");
        reportErrand("equipment", false, "no deck card");
        m_errand = Errand::BattleHome;
        return false;
      }
      errandStep(Errand::EquipTap, "home: open attachment for the weapon of card " +
                                       std::to_string(m_equipCard) + " (worn " +
                                       std::to_string(card->equip1) + ")");
      // The card information popup's road; the home page has no button of its own.
      openFromHome("attachment", [card, this] {
        GameView::loadPopupSimple(
            "attachment",
            GameView::Args { std::string("weapon"), card->getArmyType(), 1, m_equipCard });
      });
      return true;
    }
    case Errand::EquipTap:
      if (!attach || GameView::isOpenPopup) return false;
      for (const auto& cell : attach->listObjEquip) {
        AttachmentEquipSlot* c = cell.get();
        if (!c || !c->curEquip || c->curEquip->card_id > 0) continue;
        auto model = c->curEquip->model();
        errandStep(Errand::EquipWorn, "wear piece " + std::to_string(c->curEquip->id) + " \"" +
                                          (model ? model->GetName() : std::string()) + "\"");
        c->onClick();
        return true;
      }
      note("no free piece to wear; close attachment");
      reportErrand("equipment", false, "no free piece");
      attach->onClose();
      m_errand = Errand::BattleHome;
      return true;
    case Errand::EquipWorn: {
      if (attach || !Comm::httpExcuters.empty() || GameView::isOpenPopup) return false;
      auto card = CardData::get(m_equipCard, true);
      if (card) card->procEquipStat(false);
      note("card " + std::to_string(m_equipCard) + " now wears weapon " +
           std::to_string(card ? card->equip1 : 0) + " (attack +" +
           EquipLines::formatN1(card ? card->addAtk : 0) + ")");
      reportErrand("equipment", true,
                   "card " + std::to_string(m_equipCard) + " wears weapon " +
                       std::to_string(card ? card->equip1 : 0));
      m_errand = Errand::BattleHome;
      m_errandSince = m_frame;
      return false;
    }
    default:
      return false;
  }
}

bool AutoPlayer::homeQuiet() const {
  const auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  return reachedHome() && !topPopup() && !GameView::isOpenPopup && Comm::httpExcuters.empty() &&
         Quest2Data::firstQuestChk && !Quest2Data::doTutoIng && !(overlay && overlay->playing);
}

bool AutoPlayer::openFromHome(const std::string& key, const std::function<void()>& byKey) {
  const HomeButtons::Opening opening = HomeButtons::open(key);
  if (!opening.ok()) {
    note("home: the " + opening.button + " button for " + key + " takes no tap (" + opening.refused +
         ")");
    return false;
  }
  note("home: " + opening.line(key));
  if (opening.byKey()) {
    if (byKey)
      byKey();
    else
      GameView::loadPage(key, true);
  }
  return true;
}

bool AutoPlayer::playTutorialErrand() {
  const std::optional<TopPopup> top = topPopup();
  TutoPopup* tuto = top ? top->go->getComponent<TutoPopup>() : nullptr;
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  const int next = m_battleFirst ? Errand::BattleHome : Errand::CollectionHome;
  switch (m_errand) {
    case Errand::AtHome: {
      if (!reachedHome()) return false;
      if (!m_tutoSince) m_tutoSince = m_frame;
      // A new player's home slides its character out and opens the step
      // popup by itself.
      if (tuto && !GameView::isOpenPopup) {
        m_tutoLines = 0;
        errandStep(Errand::TutoScripts, "home: the home page opened new_tuto for quest " +
                                            std::to_string(Quest2Data::mainQuestQcode));
        return false;
      }
      if (!homeQuiet() && m_frame - *m_tutoSince < kErrandWait) return false;
      reportErrand("tutorial", true, "nothing to claim: the home page led into no tutorial step");
      errandStep(next, "home: no tutorial step; on to the errands");
      return false;
    }
    case Errand::TutoScripts: {
      // A claim's rewards are shown over the popup.
      if (tapRewardPopup()) {
        m_errandSince = m_frame;
        return true;
      }
      if (pressTutorialLine()) {
        ++m_tutoLines;
        m_errandSince = m_frame;
        return true;
      }
      // After the last script: nothing plays, is asked or opens for a while.
      const bool idle = overlay && !overlay->playing && Comm::httpExcuters.empty() &&
                        !GameView::isOpenPopup && m_frame - m_errandSince >= kTutoIdle;
      if (!tuto || !idle) return false;
      note("tutorial: " + std::to_string(m_tutoLines) + " lines, step " +
           std::to_string(tuto->curQuest ? tuto->curQuest->qcode : 0) + " in state " +
           std::to_string(tuto->curQuest ? tuto->curQuest->state : 0) + "; close new_tuto");
      reportErrand("tutorial", true, "pressed through " + std::to_string(m_tutoLines) + " lines");
      tuto->onClose();
      errandStep(next, "tutorial errand done");
      return true;
    }
    default:
      return false;
  }
}

bool AutoPlayer::tapRewardPopup() {
  const std::optional<TopPopup> top = topPopup();
  if (!top) return false;
  if (auto* list = top->go->getComponent<RewardPopup>()) {
    note("reward: " + std::to_string(list->rewardCount) + " rewards listed; confirm");
    list->onClickEnter();
    return true;
  }
  if (auto* one = top->go->getComponent<RewardGetPopup>()) {
    note("rewardget: " + rewardLine(one->rewardItem.get()) + "; confirm");
    one->onClickEnter();
    return true;
  }
  return false;
}

bool AutoPlayer::pressTutorialLine() {
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  if (!overlay || !overlay->btnSkip || !overlay->btnSkip->object()->activeInHierarchy())
    return false;
  note("tutorial line: " + (overlay->textDetail ? overlay->textDetail->text() : "") + " - next");
  overlay->onClick();
  return true;
}

bool AutoPlayer::playMix() {
  // The mix follows the synthesis, from a quiet home page; a tutorial line
  // the synthesis left on the screen is pressed through first.
  if (!m_mix.started() && !homeQuiet()) return Comm::httpExcuters.empty() && pressTutorialLine();
  const bool mixed = m_mix.play(m_frame);
  if (m_mix.done() && !m_mixReported) {
    m_mixReported = true;
    reportErrand("mix", m_mix.succeeded(), m_mix.outcome());
  }
  return mixed;
}

bool AutoPlayer::playErrand() {
  if (m_errand == Errand::Done) {
    const bool acted = !purchaseBehind() && m_purchase.play(m_frame);
    if (m_buyAfterBattle && m_purchase.done() && !m_purchaseReported) {
      m_purchaseReported = true;
      reportErrand("purchase", m_purchase.bought() || m_purchase.boughtBefore(),
                   m_purchase.outcome());
    }
    if (acted || !purchaseBehind()) return acted;
    if (!shopBehind()) {
      const bool shopped = m_shop.play(m_frame);
      if (m_shop.done() && !m_shopReported) {
        m_shopReported = true;
        reportErrand("shop", m_shop.bought(), m_shop.outcome());
      }
      return shopped;
    }
    if (!forgeBehind()) {
      // The forge starts once the home page stands quiet.
      if (!m_forge.started() && !homeQuiet()) return false;
      const bool forged = m_forge.play(m_frame);
      if (m_forge.done() && !m_forgeReported) {
        m_forgeReported = true;
        reportErrand("forge", m_forge.succeeded(), m_forge.outcome());
      }
      return forged;
    }
    // The synthesis errand follows the forge errand, the mix errand the
    // synthesis errand.
    if (!synthesisBehind()) {
      const bool synthesised = m_synthesis.play(m_frame);
      if (m_synthesis.done() && !m_synthesisReported) {
        m_synthesisReported = true;
        reportErrand("synthesis", m_synthesis.succeeded(), m_synthesis.outcome());
      }
      return synthesised;
    }
    return !mixBehind() && playMix();
  }
  if (m_errand == Errand::AtHome || m_errand == Errand::TutoScripts) {
    if (m_errand == Errand::TutoScripts && m_frame - m_errandSince > kErrandWait) {
      leaveErrand("waited " + std::to_string(kErrandWait) + " frames in vain");
      return true;
    }
    return playTutorialErrand();
  }
  if (m_errand == Errand::BattleHome) {
    // The skill card errand goes first; it keeps its own time.
    if (!m_skill.done()) {
      if (!m_skill.started() && !homeQuiet()) return false;
      m_errandSince = m_frame;
      return m_skill.play(m_frame);
    }
    // In the sample world the cash shop errand comes next.
    if (m_buyAfterBattle && !m_cashShop.done()) {
      if (!m_cashShop.started() && !homeQuiet()) return false;
      const bool acted = m_cashShop.play(m_frame);
      if (m_cashShop.done()) reportErrand("cash shop", m_cashShop.bought(), m_cashShop.outcome());
      return acted;
    }
    if (!homeQuiet()) return false;
    if (!m_battleStage) m_battleStage = std::pair { 1, 1 };
    errandStep(Errand::StagePage, "home: open the stage page for stage " +
                                      std::to_string(m_battleStage->first) + "-" +
                                      std::to_string(m_battleStage->second));
    if (!openFromHome("stage")) {
      m_stageRefused = "the home page's story button took no tap";
      errandStep(Errand::Done, "battle errand: " + m_stageRefused);
      reportErrand("battle", false, m_stageRefused);
    }
    return true;
  }
  if (m_errand >= Errand::StagePage) return playBattleErrand();
  if (m_errand == Errand::CollectionHome) {
    if (!homeQuiet()) return false;
    errandStep(Errand::OpenPage, "home: open the collection page");
    if (!openFromHome("collection")) leaveErrand("the home page's collection button took no tap");
    return true;
  }
  if (m_frame - m_errandSince > kErrandWait) {
    leaveErrand("waited " + std::to_string(kErrandWait) + " frames in vain");
    return true;
  }
  if (m_errand >= Errand::QuestHome) return playQuestErrand();
  Page_Collection* page = collectionPage();
  const bool onPage =
      page && pageReached() == std::optional<std::string>("collection") && !pageCoverShown();
  const std::optional<TopPopup> top = topPopup();
  switch (m_errand) {
    case Errand::OpenPage:
      if (!onPage) return false;
      errandStep(Errand::ClosePuzzle,
                 "collection page shown on tab " + std::to_string(page->curTab));
      return false;
    case Errand::ClosePuzzle:
      if (top) {
        auto* puzzle = top->go->getComponent<PuzzleFullPopup>();
        if (!puzzle) return false;
        errandStep(Errand::ClaimCollection,
                   "close puzzle_full (chapter " +
                       std::to_string(puzzle->model ? puzzle->model->chapter : 0) + ")");
        puzzle->onClose();
        return true;
      }
      if (m_frame - m_errandSince < kPuzzleWait) return false;
      errandStep(Errand::ClaimCollection, "no complete puzzle announced");
      return false;
    case Errand::ClaimCollection: {
      if (top || !onPage) return false;
      if (page->curTab != 1) {
        note("card collections tab");
        page->onClickTab(1);
        return true;
      }
      // The collection the server marked complete comes first; else the
      // first whose button is open.
      CardCollectionListItem* pick = nullptr;
      for (auto& [n, row] : page->curCardCollectionItemList) {
        CardCollectionListItem* r = row.get();
        if (!r || !r->model || !r->object()->activeInHierarchy()) continue;
        engine::Button* claim = r->btnReward.get();
        if (!claim || !claim->isActiveAndEnabled() || !claim->interactable()) continue;
        const auto record = CollectionData::getCollection(r->model->type, r->model->idx);
        if (record && record->chk_reward == 1) {
          pick = r;
          break;
        }
        if (!pick) pick = r;
      }
      if (CardCollectionListItem* r = pick) {
        errandStep(Errand::TapRewards, "claim collection " + std::to_string(r->model->idx) + " \"" +
                                           (r->textSlotTitle ? r->textSlotTitle->text() : "") +
                                           "\"");
        m_errandGot = "claimed collection " + std::to_string(r->model->idx);
        r->onClickReward();
        return true;
      }
      errandStep(Errand::Back, "no claimable collection");
      m_errandGot = "nothing to claim: no claimable collection";
      return false;
    }
    case Errand::TapRewards:
      if (tapRewardPopup()) {
        m_errandSince = m_frame;
        m_rewardTaps++;
        return true;
      }
      if (top || m_rewardTaps == 0 || !Comm::httpExcuters.empty()) return false;
      errandStep(Errand::Back, "rewards closed");
      return false;
    case Errand::Back:
      if (!m_memberLook.done()) return onPage && m_memberLook.play(m_frame, *page);
      if (top || !onPage) return false;
      errandStep(Errand::QuestHome, "back to the home page");
      reportErrand("collection", true, m_errandGot);
      page->onClickBack();
      return true;
    default:
      return false;
  }
}

Page_Stage* AutoPlayer::stagePage() {
  auto view = GameView::pageMap.find("stage");
  if (view == GameView::pageMap.end()) return nullptr;
  engine::Object* o = view->second->go.get();
  return o && o->activeInHierarchy() ? o->getComponent<Page_Stage>() : nullptr;
}

bool AutoPlayer::playBattleErrand() {
  Page_Stage* page = stagePage();
  const bool onPage =
      page && pageReached() == std::optional<std::string>("stage") && !pageCoverShown();
  const auto [section, stage] = *m_battleStage;
  // The page, its stage list or the stage's detail that never comes ends
  // the errand (a stage the player has not opened is not in the list).
  if (m_errand <= Errand::Attack && m_frame - m_errandSince > kErrandWait) {
    note("stage battle: waited " + std::to_string(kErrandWait) + " frames for the stage page" +
         (page ? " to offer stage " + std::to_string(section) + "-" + std::to_string(stage)
               : std::string()) +
         "; the errand ends");
    reportErrand("stage battle " + std::to_string(section) + "-" + std::to_string(stage), false,
                 "the stage page did not offer it");
    m_errand = Errand::Done;
    m_battleOver = true;
    return false;
  }
  switch (m_errand) {
    case Errand::StagePage: {
      if (!onPage) return false;
      // The top bar's AP read-out, once its countdown has had a beat to show.
      engine::Object* apObject = page->apPanel.get();
      const ApPanel* ap = apObject ? apObject->getComponent<ApPanel>() : nullptr;
      const bool counting = ap && ap->textApRemain && ap->textApRemain->object()->activeSelf();
      if (ap && !counting && m_frame - m_errandSince < kApBeat) return false;
      if (ap && ap->textAp)
        note("stage page: AP " + ap->textAp->text() +
             (counting ? ", next point in " + ap->textApRemain->text() : ", no countdown"));
      // A stage no table row names is refused before the chapter opens.
      if (!MapData::getStageModel(1, section, stage)) return refuseStage(section, stage);
      errandStep(Errand::StageDetail, "stage page shown; chapter " + std::to_string(section));
      page->onClickChap(section);
      return true;
    }
    case Errand::StageDetail:
      // The chapter's stage list slides in before a stage can be picked.
      if (!onPage || page->mode != 2 || m_frame - m_errandSince < kSlide) return false;
      // The chapter's list has slid in without the stage: it is locked.
      if (page->stageSlotCount < stage) return refuseStage(section, stage);
      errandStep(Errand::Attack, "stage " + std::to_string(stage));
      page->onClickStage(stage);
      return true;
    case Errand::Attack:
      if (!onPage || !Page_Stage::curStageModel) return false;
      errandStep(Errand::InBattle, "attack \"" + Page_Stage::curStageModel->GetName() + "\"" +
                                       (m_battleFirst ? "" : "; the battle plays by auto play"));
      if (!m_battleFirst) m_battle.playByAuto();
      // The stage battle's stream starts from its own seed, whatever was
      // played before it in the run.
      BattleRandom::setNextBattleSeed(m_stageSeed);
      page->onClickAttack();
      return true;
    case Errand::InBattle:
      // Ends once the end answer is in: the battle over and nothing in
      // flight (a refused start leaves the page unlocked instead).
      if (m_scene != std::optional<std::string>("scDefence")) {
        if (onPage && !Page_Stage::locked && Comm::httpExcuters.empty() &&
            m_frame - m_errandSince > kErrandWait) {
          note("stage battle: not started; the errand ends");
          reportErrand("stage battle " + std::to_string(section) + "-" + std::to_string(stage),
                       false, "not started");
          m_errand = Errand::Done;
          m_battleOver = true;
        }
        return false;
      }
      m_errandSince = m_frame;
      if (!DefenceMain::checkDefenceState(DefenceMain::DefenceState::Result) ||
          !Comm::httpExcuters.empty())
        return false;
      m_battleAnswered = true;
      errandStep(Errand::ResultButtons, "stage battle: end answered");
      return false;
    default:
      return leaveResult();
  }
}

bool AutoPlayer::refuseStage(int section, int stage) {
  const bool exists = MapData::getStageModel(1, section, stage) != nullptr;
  const std::string name = std::to_string(section) + "-" + std::to_string(stage);
  m_stageRefused = "stage " + name + (exists ? " is locked" : " does not exist");
  note("stage battle: " + m_stageRefused + "; the errand ends");
  reportErrand("stage battle " + name, false, exists ? "locked" : "no such stage");
  m_errand = Errand::Done;
  m_battleOver = true;
  return false;
}

std::string AutoPlayer::rewardsShown() const {
  std::string shownRewards;
  for (const engine::ObjectHandle& slotObject : PopupDefenceOver::rewardSlots) {
    if (!shown(slotObject)) continue;
    const auto* slot = slotObject.get()->getComponent<DefenceRewardSlot>();
    if (!slot || !slot->item) continue;
    // The slot's own line, as the player reads it.
    const engine::Text* line = slot->rewardTxt.get();
    const std::string text = line ? line->text() : std::string();
    shownRewards +=
        (shownRewards.empty() ? "" : ", ") + slot->item->type.value_or("?") + " \"" + text + "\"";
  }
  return shownRewards.empty() ? "none" : shownRewards;
}

bool AutoPlayer::leaveResult() {
  const bool inBattle = m_scene == std::optional<std::string>("scDefence");
  if (m_errand == Errand::ResultButtons) {
    // Escape before the buttons would leave the first chapter's battle for
    // the main screen: the player waits for them, as a player reads them.
    // A tutorial stage's panels carry their own buttons, and Escape there
    // goes to the main screen.
    const bool tutorialPanel =
        shown(PopupDefenceOver::tutorialWinButtons) || shown(PopupDefenceOver::tutorialLoseButtons);
    const bool won =
        shown(PopupDefenceOver::winButtons) || shown(PopupDefenceOver::tutorialWinButtons);
    const bool lost = !won && (shown(PopupDefenceOver::LoseButtons) ||
                               shown(PopupDefenceOver::tutorialLoseButtons));
    if (!inBattle || (!won && !lost) || GameView::getPopupCount() != 0 || SceneControl::unloadChk) {
      if (m_frame - m_errandSince <= kResultWait) return false;
      note("result: no buttons within " + std::to_string(kResultWait) + " frames; the errand ends");
      reportErrand("stage battle", false, "the result screen showed no buttons");
      m_errand = Errand::Done;
      m_battleOver = true;
      return false;
    }
    errandStep(Errand::Leaving, std::string("result: ") + (won ? "won" : "lost") +
                                    "; rewards shown: " + rewardsShown() + "; press Escape (" +
                                    (tutorialPanel ? "main screen"
                                     : won         ? "back"
                                                   : "leave") +
                                    ")");
    engine::Input& input = engine::Input::current();
    input.press(engine::Key::Escape);
    input.release(engine::Key::Escape);
    return true;
  }
  if (m_errand != Errand::Leaving) return false;
  if (inBattle || !pageReached() || pageCoverShown()) {
    if (m_frame - m_errandSince <= kResultWait) return false;
    note("result: the main scene did not show a page within " + std::to_string(kResultWait) +
         " frames; the errand ends");
    reportErrand("stage battle", false, "the main scene showed no page after the result");
  } else {
    note("battle left: back on page " + *pageReached());
    m_battleLeft = true;
    reportErrand("stage battle " + std::to_string(m_battleStage->first) + "-" +
                     std::to_string(m_battleStage->second),
                 true,
                 (m_battles.empty() ? std::string("played") : m_battles.back().result) +
                     ", back on page " + *pageReached());
  }
  m_errand = Errand::Done;
  m_battleOver = true;
  return false;
}

bool AutoPlayer::holdFailureAnswer() {
  if (!mayAnswerFailure) return false;
  const RetryAlet* retry = GameView::retryPopup.get();
  const std::optional<TopPopup> top = topPopup();
  const bool failureShown = (retry && retry->object()->activeInHierarchy()) ||
                            (top && top->go->getComponent<BasePopup>());
  return failureShown && !mayAnswerFailure();
}

bool AutoPlayer::answerRetry() {
  RetryAlet* retry = GameView::retryPopup.get();
  if (!retry || !retry->object()->activeInHierarchy()) return false;
  ++m_retries;
  note("retry popup for " + (retry->res ? retry->res->uri : std::string("(no request)")) + ": " +
       (m_retryToTitle ? "to title" : "Retry"));
  if (m_retryToTitle) {
    // Back at the title the player signs in again and may reach main anew.
    m_page.reset();
    retry->onTitle();
  } else {
    retry->onRetry();
  }
  return true;
}

void AutoPlayer::traceChanges() {
  if (const auto scene = SceneControl::getCurSceneName(); scene && scene != m_scene) {
    if (m_scene == std::optional<std::string>("scDefence")) {
      m_battle.battleLeft();
      noteBattleLeft();
    }
    m_scene = scene;
    note("scene " + *scene);
    // The battle scene's root has set the battle up with its seed.
    if (*scene == "scDefence") {
      m_battles.push_back({ InterDefence::isTutorial && m_errand < Errand::StagePage
                                ? std::string("tutorial")
                                : std::to_string(InterDefence::sectionId) + "-" +
                                      std::to_string(InterDefence::stageIdx),
                            BattleRandom::battleSeed(),
                            {} });
      seedNextBattle();
      if (m_logBattle && m_errand == Errand::InBattle) BattleLog::start();
    }
  }
  if (GameView::curPageKey != m_page) {
    m_page = GameView::curPageKey;
    note("page " + m_page.value_or("(none)"));
    m_homeNoted = false;
  }
  // The home page counts once its loading cover is down.
  if (!m_homeNoted && reachedHome()) {
    m_homeNoted = true;
    if (!m_firstHome) m_firstHome = m_frame;
    note(loginStores());
    note(equipmentStores());
  }
  const std::optional<TopPopup> top = topPopup();
  const std::string popup = top ? top->key : std::string();
  if (popup != m_popup) {
    m_popup = popup;
    if (!popup.empty()) {
      const std::string detail = detailOf(top->go);
      note("popup " + popup + (detail.empty() ? std::string() : ": " + detail));
    }
  }
  if (TitleMain* t = title()) {
    const engine::Text* line = t->textLoadingMsg.get();
    if (line && line->text() != m_loadingLine && shown(t->objLoading)) {
      m_loadingLine = line->text();
      if (!m_loadingLine.empty()) note("loading: " + m_loadingLine);
    }
  }
}

bool AutoPlayer::answerPopup() {
  const std::optional<TopPopup> top = topPopup();
  if (!top) return false;
  if (auto* agree = top->go->getComponent<AgreementPopup>()) {
    if (!agree->chkAgree) return note("agreement: tick the terms"), click(agree->btnAgree.get());
    if (!agree->chkInfo)
      return note("agreement: tick the privacy policy"), click(agree->btnAgreeInfo.get());
    note("agreement: confirm");
    return click(agree->btnAgreeFinal.get());
  }
  if (auto* decision = top->go->getComponent<DecisionPopup>()) {
    note("answer yes");
    decision->onYes();
    return true;
  }
  if (auto* base = top->go->getComponent<BasePopup>()) {
    ++m_basePopups;
    note("confirm the message");
    base->onYes();
    return true;
  }
  return false;
}

bool AutoPlayer::answerAttendance() {
  // The claim's rewards come over the popup.
  if (m_attendDay > 0 && tapRewardPopup()) return true;
  const std::optional<TopPopup> top = topPopup();
  if (!top) return false;
  if (auto* event = top->go->getComponent<EventAttendancePopup>()) {
    const auto record = AttendanceLogic::getPlayerAttendance();
    const int day =
        record ? EventAttendancePopup::currentDay(record->btype_idx, record->btype_able) : 0;
    note("event_attend: day " + std::to_string(day) + " of " +
         (event->txtTitle ? event->txtTitle->text() : std::string()) +
         (record && record->btype_able > 0 ? " (claimable, left for later)" : "") + "; close");
    event->onClose();
    return true;
  }
  auto* attend = top->go->getComponent<AttendancePopup>();
  if (!attend) return false;
  if (!Comm::httpExcuters.empty()) return true;
  QuestRewardItem* today = nullptr;
  for (const auto& cell : attend->qri) {
    QuestRewardItem* c = cell.get();
    const engine::Button* b = c ? c->btn_reward.get() : nullptr;
    if (b && b->isActiveAndEnabled() && b->interactable()) today = c;
  }
  if (m_attendDay == 0 && today) {
    std::string why;
    const auto at = testkit::UiDriver::tapPoint(*today->btn_reward->object(), &why);
    if (at) {
      m_attendDay = today->cur_idx;
      m_attendTapped = m_frame;
      note("attendance: claim day " + std::to_string(m_attendDay) + " of " +
           (attend->txt_title ? attend->txt_title->text() : std::string()));
      testkit::UiDriver::pressAt(*at);
      return true;
    }
    note("attendance: cannot tap day " + std::to_string(today->cur_idx) + " (" + why + ")");
    m_attendDay = -1;
  }
  // Until the answer redraws the tapped day as claimed.
  const bool waiting = m_attendDay > 0 && today && today->cur_idx == m_attendDay;
  if (waiting && m_frame - m_attendTapped < kErrandWait) return true;
  const std::string day = std::to_string(m_attendDay);
  if (m_attendDay == 0)
    note("attendance: nothing to claim today; close");
  else if (m_attendDay < 0)
    note("attendance: close");
  else if (waiting)
    note("attendance: day " + day + " still not claimed; close");
  else
    note("attendance: day " + day + " claimed (" +
         (attend->textRewardRemain ? attend->textRewardRemain->text() : std::string()) +
         "); close");
  m_attendDay = 0;
  attend->onClose();
  return true;
}

bool AutoPlayer::playTitle() {
  TitleMain* t = title();
  if (!t) return false;
  if (shown(t->LoginButtons) && click(t->buttonGuest)) {
    note("sign in as guest");
    return true;
  }
  if (selectServerButton* list = t->selectServerButton.get();
      list && list->object()->activeInHierarchy()) {
    return chooseServer(*list);
  }
  if (shown(t->buttonStart) && click(t->buttonStart)) {
    note("press start");
    return true;
  }
  return false;
}

bool AutoPlayer::playStory() {
  engine::Scene* scene = engine::Engine::get().findScene("scDialogue");
  engine::Object* root = scene && scene->isLoaded() ? scene->tryFind("캔버스") : nullptr;
  Dialogue* story = root ? root->getComponent<Dialogue>() : nullptr;
  if (!story || story->ended) return false;
  if (!m_storyTold) {
    m_storyTold = true;
    note("story \"" + InterDialogue::textName.value_or("(none)") + "\" for \"" +
         InterDialogue::playerName.value_or("(none)") + "\"");
  }
  // A line is whole once its arrow shows; Return advances it.
  if (!shown(story->nextArrow) || !story->textContents) return false;
  const std::string speaker = story->textName ? story->textName->text() : std::string();
  note("story line " + (speaker.empty() ? std::string("(narration)") : speaker) + ": " +
       story->textContents->text() + " - Return");
  engine::Input& input = engine::Input::current();
  input.press(engine::Key::Return);
  input.release(engine::Key::Return);
  return true;
}

bool AutoPlayer::playMain() {
  if (SceneControl::getCurSceneName() == std::optional<std::string>("scDialogue")) {
    if (playStory()) return true;
    return false;
  }
  m_storyTold = false;
  if (GameView::curPageKey != std::optional<std::string>("create")) return false;
  auto view = GameView::pageMap.find("create");
  if (view == GameView::pageMap.end()) return false;
  engine::Object* page = view->second->go.get();
  Page_Name* name = page ? page->getComponent<Page_Name>() : nullptr;
  if (!name || !page->activeInHierarchy() || !name->InputName) return false;
  // One name at a time: another only after the server refused the last one
  // (its message popup was shown).
  if (!Comm::httpExcuters.empty() || m_nameTries >= 3) return false;
  if (m_nameTries > 0 && m_basePopups == m_basePopupsAtName) return false;
  ++m_nameTries;
  m_basePopupsAtName = m_basePopups;
  note("type the name \"" + m_playerName + "\" and confirm");
  name->InputName->setText(m_playerName);
  name->onClick();
  return true;
}

bool AutoPlayer::chooseServer(selectServerButton& list) {
  // The server the list marks when it is open, else the next open one by
  // number; a closed server is never confirmed.
  const auto open = [&list](std::int32_t number) {
    auto server = list.serverDict.find(number);
    return server != list.serverDict.end() && server->second.state == 1;
  };
  std::int32_t pick = list.curServerNum;
  if (!open(pick)) {
    // The first open one after the marked number, else the first open one.
    std::optional<std::int32_t> next, first;
    for (const auto& [number, server] : list.serverDict) {
      if (server.state != 1) continue;
      if (!first) first = number;
      if (!next && number > list.curServerNum) next = number;
    }
    if (!next) next = first;
    if (!next) {
      if (!m_noOpenServerTold) note("server list: no open server; waiting");
      m_noOpenServerTold = true;
      return false;
    }
    pick = *next;
    note("server " + std::to_string(list.curServerNum) + " is closed; mark server " +
         std::to_string(pick));
    list.onClickServerButton(pick);
  }
  note("confirm server " + std::to_string(pick));
  click(list.btnSelect.get());
  return true;
}
