/*
 * Plays the client on its own: after a frame it looks at the scene, page, popups and requests and
 * taps what a player would tap, writing a trace as it goes. afterFrame is the entry; it first
 * records refusals and changes, then tries the handlers in order of urgency (retry, messages,
 * attendance, title, story and name, errands) until one has acted, and an action starts a short
 * pause. The errands are one state machine in m_errand, whose values are compared as ranges, so
 * their numeric order matters. m_errandSince holds the frame of the last progress and drives the
 * time limits. Results go through reportErrand, and closeReports adds the errands that were not
 * reached.
 */
#include "AutoPlayer.h"

#include <algorithm>

#include "Hands.h"
#include "HomeButtons.h"

#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "battle_ui/result/DefenceRewardSlot.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "campaign/ChapListItem.h"
#include "campaign/DailyQuestPopup.h"
#include "campaign/DailyQuestSlot.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Page_Stage.h"
#include "campaign/PuzzleFullPopup.h"
#include "campaign/Quest2Data.h"
#include "campaign/StageListItem.h"
#include "card_ui/CardInfoEquipSlot.h"
#include "card_ui/CardInfoPopup.h"
#include "cards/Card.h"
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
#include "lobby/CardChoiceTicketPopup.h"
#include "lobby/EventAttendancePopup.h"
#include "lobby/FuneventData.h"
#include "lobby/FuneventPopup.h"
#include "lobby/MailLogic.h"
#include "lobby/Page_Main.h"
#include "lobby/PostPopup.h"
#include "modes/infinite/InfiniteLogic.h"
#include "modes/tower/TowerLogic.h"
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
#include "shell/L.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "shell/Volatile.h"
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
// Frames a refusal's message may take to show after its answer.
constexpr std::int64_t kRefusalShowWait = 60;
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

// The object is borrowed from its view, so the handlers ask topPopup() anew on a call instead of
// keeping one from an earlier frame.
struct TopPopup {
  std::string key;
  engine::Object* go { nullptr };
};

// Gives the popup that a player could touch. It walks the layers in the dictionary's order and
// lets a later layer replace an earlier one, so the last layer with a shown popup wins; nothing is
// returned when none is shown.
std::optional<TopPopup> topPopup() {
  std::optional<TopPopup> top;
  for (auto& [type, layer] : GameView::popupDataDict) {
    if (layer.stack.empty()) continue;
    // Within a layer just the newest popup counts. If that one is hidden the whole layer is passed
    // over, even with others below it in the stack.
    const GameView::ViewPtr& view = layer.stack.back();
    engine::Object* go = view->go.get();
    if (!go || !go->activeInHierarchy()) continue;
    // The shared messages (a question, a notice, the agreement) sit on a
    // layer drawn over every other.
    const bool shared = go->getComponent<BasePopup>() || go->getComponent<DecisionPopup>() ||
                        go->getComponent<AgreementPopup>();
    // Returned at once, since a later layer in the loop would otherwise take its place although it
    // is drawn beneath.
    if (shared) return TopPopup { view->key, go };
    top = TopPopup { view->key, go };
  }
  return top;
}

// False for an object that is gone as well as for one that is hidden itself or by a parent, so
// callers need no null check of their own.
bool shown(const engine::ObjectHandle& object) {
  const engine::Object* o = object.get();
  return o && o->activeInHierarchy();
}

// Null while the title scene is absent or still loading, which lets playTitle and traceChanges use
// the call itself as the test for being at the title.
TitleMain* title() {
  engine::Scene* scene = engine::Engine::get().findScene("scTitle");
  if (!scene || !scene->isLoaded()) return nullptr;
  engine::Object* o = scene->tryFind("TitleMain");
  return o ? o->getComponent<TitleMain>() : nullptr;
}

// The message of "Base" and "Decision"; empty for other popups.
std::string detailOf(const engine::Object* go) {
  // Stays null for a popup of neither kind, and also when the popup has no text object; both end
  // as an empty string, which traceChanges leaves out of its line.
  const engine::Text* t = nullptr;
  if (const auto* base = go->getComponent<BasePopup>()) t = base->detail.get();
  if (const auto* decision = go->getComponent<DecisionPopup>()) t = decision->detail.get();
  return t ? t->text() : std::string();
}

// What the login left in the card and collection stores.
std::string loginStores() {
  // The store is keyed by type, so the records of the types are added up; the size of the
  // dictionary would give the number of types instead.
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
  // A piece with a card id above 0 is on a card. playEquipErrand uses the same test to pass over
  // pieces that are taken.
  int worn = 0;
  for (const auto& e : EquipData::getEquipList(std::string("all")))
    if (e->card_id > 0) ++worn;
  // Smith and slot records may both be missing: the line then reads "smith level 0" and "open
  // slots none" instead of following a null pointer.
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
  // Gives the first filled slot in the deck's own order. Slots with card id 0 are passed over, and
  // a missing player or deck ends in the same 0 as a deck without cards.
  auto player = PlayerData::get();
  auto deck = player ? CardData::getDeploy(player->deck) : nullptr;
  if (!deck) return 0;
  for (const Deploy::Slot& slot : Deploy::readSlots(deck->card_list))
    if (slot.cardId > 0) return slot.cardId;
  return 0;
}

// The page map can hold a page that is not on the screen, so the object has to be active too. Null
// therefore means that the page is not there to be tapped.
Page_Collection* collectionPage() {
  auto view = GameView::pageMap.find("collection");
  if (view == GameView::pageMap.end()) return nullptr;
  engine::Object* o = view->second->go.get();
  return o && o->activeInHierarchy() ? o->getComponent<Page_Collection>() : nullptr;
}

// Prefers the item's name and falls back on type and id: without a name, type "Card" with id 12
// and amount 3 reads "Card 12 x3", and with id 0 it reads "Card x3".
std::string rewardLine(const RewardItem* item) {
  if (!item) return "(none)";
  const std::string name = item->getName();
  // Currencies carry no id: the type word alone names them.
  const std::string plain =
      item->type.value_or("?") + (item->id != 0 ? " " + std::to_string(item->id) : std::string());
  return (name.empty() ? plain : name) + " x" + std::to_string(item->amount);
}

}  // namespace

// The battle helper keeps a callback that captures this, and the trace is held by reference. The
// player must therefore stay at its address, and the stream must outlive it.
AutoPlayer::AutoPlayer(std::ostream& trace, std::string playerName)
    : m_trace(trace),
      m_playerName(std::move(playerName)),
      m_battle([this](const std::string& line) { note(line); }) {}

// Flushed line by line, so that the last lines before a crash are in the trace and not lost in a
// buffer. The frame number is the one afterFrame stored last.
void AutoPlayer::note(const std::string& line) {
  m_trace << "[play " << m_frame << "] " << line << '\n';
  m_trace.flush();
}

// To be called before the first battle is set up: a battle that the stage errand does not start,
// such as the login's tutorial, takes this seed. seedNextBattle puts it back after each battle
// that was entered.
void AutoPlayer::install() {
  BattleRandom::setNextBattleSeed(kOwnBattleSeed);
}

// Just keeps the number. It reaches BattleRandom at the Attack step, right before the attack
// button is tapped, so that battles played earlier in the run cannot use it up.
void AutoPlayer::setStageBattleSeed(std::uint64_t seed) {
  m_stageSeed = seed;
}

// Once the battle has taken its seed, a battle the player did not start
// from the stage page (the login's tutorial) takes its own seed again.
void AutoPlayer::seedNextBattle() {
  // The seed of the battle that has just been set up is written down before the one for the next
  // battle is stored.
  note("battle seed " + std::to_string(BattleRandom::battleSeed()));
  BattleRandom::setNextBattleSeed(kOwnBattleSeed);
}

// m_page may still name the last page while another scene is up, so a page counts as reached only
// in scMain. Both fields are as fresh as the last traceChanges.
std::optional<std::string> AutoPlayer::pageReached() const {
  return m_scene == std::optional<std::string>("scMain") ? m_page : std::nullopt;
}

// Needs the loading cover down as well: under it the page key already says "main" while the page
// cannot be used yet.
bool AutoPlayer::reachedHome() const {
  return pageReached() == std::optional<std::string>("main") && !pageCoverShown();
}

// A cover that does not exist counts as not shown.
bool AutoPlayer::pageCoverShown() {
  const LoadingPage* cover = GameView::loadingPageObj.get();
  return cover && cover->object()->activeInHierarchy();
}

// To be called once a frame with a rising frame number. The watching part runs each time; the
// acting part below it is left early while a drag, an opening popup, a request overlay, a toast or
// a held failure is in the way.
void AutoPlayer::afterFrame(std::int64_t frame) {
  // Set before anything else, as the trace lines, the waits and the time stamps of this call are
  // all measured by it.
  m_frame = frame;
  watchRequests();
  // Has to run ahead of the handlers: it renews m_scene and m_page, by which they decide where the
  // player stands.
  traceChanges();
  // The battle's keys go by the battle's own seconds.
  if (m_scene == std::optional<std::string>("scDefence")) {
    // Outside the pause below, so the battle's own moves are not slowed down by kPause or stopped
    // by a popup that is opening.
    m_battle.afterFrame();
    noteBattleResult();
  }
  // A drag under way moves on a step a frame; the player waits for its end.
  if (Hands::playFrame()) {
    m_lastAction = m_frame;
    return;
  }
  // With kPause at 3, an action in frame 100 lets the next one come in frame 103 at the earliest.
  if (m_frame - m_lastAction < kPause || GameView::isOpenPopup) return;
  // The request overlay or a toast covers the screen: a finger waits for
  // it to go.
  if (GameView::loadingObj && GameView::loadingObj->count > 0) return;
  if (const Volatile* toast = GameView::loadingVola.get(); toast && toast->isPlay) return;
  // Comes before the handlers since answerRetry and answerPopup would otherwise answer the failure
  // at once.
  if (holdFailureAnswer()) return;
  // The first handler that returns true ends the chain and starts the pause. The order matters: a
  // retry popup or a message lies over the page, so it has to go before an errand can reach its
  // own buttons.
  if (answerRetry() || answerPopup() || answerAttendance() || playTitle() || playMain() ||
      playErrand())
    m_lastAction = m_frame;
}

// Follows the queue of requests to learn which ones the server refused and whether the player was
// shown it. Each response is kept with the frame in which it was first seen, which stands for the
// time it was sent.
void AutoPlayer::watchRequests() {
  // The shared pointer is copied, so a response that leaves the queue between two frames can still
  // be read for its result below.
  for (const std::shared_ptr<Response>& r : Comm::httpExcuters)
    if (r && std::none_of(m_requests.begin(), m_requests.end(),
                          [&r](const auto& kept) { return kept.first == r; }))
      m_requests.emplace_back(r, m_frame);
  std::erase_if(m_requests, [this](const auto& kept) {
    const Response& r = *kept.first;
    // The test has to run inside the predicate, before the entry is dropped: a refusal is often
    // read in the same look that finds its request gone from the queue.
    if (r.status == Response::kServerError && r.error_code == 3)
      m_refusals.push_back({ kept.second, m_frame, L::restoreLineBreaks(r.GetLocaleMessage()) });
    const bool queued = std::find(Comm::httpExcuters.begin(), Comm::httpExcuters.end(),
                                  kept.first) != Comm::httpExcuters.end();
    return !queued || r.status == Response::kServerError;
  });
  // Its message shows; a quiet request's refusal shows none, and one not
  // shown within a second is no refusal a player saw.
  const std::optional<std::string> shown = ErrandScreen::messageShown();
  std::erase_if(m_refusals, [&](const AnsweredRefusal& r) {
    // Refusal and popup are joined by their text alone, which is why the line breaks were restored
    // when the refusal was stored. One answered in frame 100 whose text has not shown is forgotten
    // from frame 161 on.
    if (shown && r.text == *shown) {
      note("the server refused a request of frame " + std::to_string(r.sentAt) + ": \"" + r.text +
           "\"");
      ErrandScreen::refusalShown(r.sentAt, r.text);
      // holdFailureAnswer compares the shown message with this text to tell a refusal from a
      // failure.
      m_refusalShown = r.text;
      return true;
    }
    return m_frame - r.answeredAt > kRefusalShowWait;
  });
}

// Ends an errand as soon as a refusal of one of its requests has been shown, instead of waiting
// out kErrandWait. Returns true if it did, and playErrand then does nothing more in this frame.
bool AutoPlayer::ownErrandRefused() {
  // Which of the player's own errands is under way; the errands with steps
  // of their own (gacha, troop, card info, card pages) read theirs.
  int own = -1;
  // The first states of the errands are listed from the highest value down, so the first one that
  // m_errand has reached names the errand under way. A new errand state has to keep this order.
  for (const int first : { Errand::EquipHome, Errand::FunOpen, Errand::PostHome, Errand::GachaRun,
                           Errand::QuestHome, Errand::OpenPage })
    if (m_errand >= first && own < 0) own = first;
  // The battle errand and those from the gacha to the card pages are left out; for them -1 means
  // that nothing is checked here.
  if (m_errand >= Errand::BattleHome || own == Errand::GachaRun) own = -1;
  // The start frame changes only with the errand, not with its steps, so a refusal shown during
  // the errand before is not counted against the new one.
  if (own != m_ownErrand) {
    m_ownErrand = own;
    m_ownErrandSince = m_frame;
  }
  if (own < 0) return false;
  const std::optional<std::string> refusal = ErrandScreen::refusalSince(m_ownErrandSince);
  if (!refusal) return false;
  leaveErrand("refused: " + *refusal);
  return true;
}

// Adds one line such as "quest: done (claimed daily quest 12)" and counts the ones that were not
// done. closeReports searches these lines by their beginning, so the name has to match
// errandNames().
void AutoPlayer::reportErrand(const std::string& errand, Outcome outcome, const std::string& why) {
  if (outcome == Outcome::NotDone) ++m_notDone;
  const char* word = outcome == Outcome::Done          ? "done"
                     : outcome == Outcome::NothingToDo ? "nothing to do"
                     : outcome == Outcome::Skipped     ? "skipped"
                                                       : "not done";
  m_errandReports.push_back(errand + ": " + word +
                            (why.empty() ? std::string() : " (" + why + ")"));
  // Cleared so that the next errand cannot report this one's gain. The attendance reports, which
  // may come in the middle of another errand, save and restore the text around this call.
  m_errandGot.clear();
}

// Lists the names by which closeReports looks for a line. A name that differs from the one given
// to reportErrand would show up there as "not reached" although its errand had run.
std::vector<std::string> AutoPlayer::errandNames() {
  std::vector<std::string> names { "tutorial",  "attendance", "attendance relay", "collection",
                                   "quest",     "gacha",      "troop",            "card info",
                                   "card deploy", "card pages", "post",           "duel",
                                   "equipment", "skill cards", "cash shop",       "stage battle" };
  for (const char* later : { "purchase", "shop", "forge", "synthesis", "mix", "lord", "research",
                             "buffs", "relation", "mode hub", "pvp", "pvp season", "rankings",
                             "tower", "guild", "expedition", "infinite" })
    names.push_back(later);
  // A screen whose name is in the list already is passed over, so an errand of its own and a visit
  // to the screen share one entry.
  for (const std::string& screen : ScreensErrand::screens())
    if (std::find(names.begin(), names.end(), screen) == names.end()) names.push_back(screen);
  return names;
}

// Completes the report at the end of a run, so that an errand the run did not get to has a line
// too. Without the errands switched on it adds nothing.
void AutoPlayer::closeReports() {
  if (!m_errandsRun) return;
  // "stage battle 1-1: ..." is the stage battle's line.
  const auto reported = [this](const std::string& name) {
    // The colon belongs to the comparison: without it "attendance relay: ..." would count as the
    // line of "attendance", and "pvp season: ..." as that of "pvp".
    for (const std::string& line : m_errandReports)
      if (line.rfind(name + ":", 0) == 0 ||
          (name == "stage battle" && line.rfind(name + " ", 0) == 0))
        return true;
    return false;
  };
  // The attendance popup opens by itself once home: a run that reached home
  // without it had nothing to claim.
  for (const char* attendance : { "attendance", "attendance relay" })
    if (m_firstHome && !reported(attendance))
      reportErrand(attendance, Outcome::NothingToDo, "the attendance popup did not show");
  // Runs after the attendance lines were filled in above, or those would be added as not done.
  for (const std::string& name : errandNames())
    if (!reported(name)) reportErrand(name, Outcome::NotDone, "not reached");
}

// Reads the outcome from the wording of the reason. With done set, "nothing to" at the start is
// enough; without it only "nothing to do" counts, so the texts that errands pass in decide what is
// reported.
void AutoPlayer::reportErrand(const std::string& errand, bool done, const std::string& why) {
  const bool nothing = why.rfind(done ? "nothing to" : "nothing to do", 0) == 0;
  std::string reason = why;
  if (nothing) {
    // "nothing to do: why" and "nothing to claim: why" read "nothing to do (why)".
    const auto colon = why.find(": ");
    // The 2 is the length of ": ". With "nothing to claim: no reward mail" the reason becomes "no
    // reward mail", and the post errand reads "post: nothing to do (no reward mail)". Without a
    // colon the whole text stays.
    if (colon != std::string::npos) reason = why.substr(colon + 2);
  }
  reportErrand(errand,
               nothing ? Outcome::NothingToDo
               : done  ? Outcome::Done
                       : Outcome::NotDone,
               reason);
}

// Called in each frame of the battle scene, but writes once: an entry whose result is filled is
// left alone, and so is one whose battle has not reached its Result state.
void AutoPlayer::noteBattleResult() {
  if (m_battles.empty() || !m_battles.back().result.empty() ||
      !DefenceMain::checkDefenceState(DefenceMain::DefenceState::Result))
    return;
  using Result = DefenceMain::DefenceResult;
  // Whatever is neither Win nor Lose is kept as "no result", so the entry is not empty and
  // noteBattleLeft will not judge it again.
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
  // The enemy's castle is looked at first, so with both at 0 the battle counts as won. Either base
  // may be gone by now, hence the null checks.
  if (enemy && enemy->castle && enemy->castle->hp <= 0)
    m_battles.back().result = "won (the enemy castle fell)";
  else if (own && own->castle && own->castle->hp <= 0)
    m_battles.back().result = "lost (the castle fell)";
  else
    m_battles.back().result = "left before its end";
}

// Restarts the time limit along with the state. Many steps call it before their tap: if the tap is
// refused, leaveErrand is called afterwards and its next state has to be the one that stays.
void AutoPlayer::errandStep(int next, const std::string& line) {
  note(line);
  m_errand = next;
  m_errandSince = m_frame;
}

// Gives up the errand under way and moves on to the next. It tells the errand by the range
// m_errand lies in, testing from the highest first state down, so the order of these branches must
// follow the order of the states.
void AutoPlayer::leaveErrand(const std::string& why) {
  if (m_errand >= Errand::EquipHome) {
    note("equipment errand: " + why + "; on to the battle errand");
    reportErrand("equipment", false, why);
    m_errand = Errand::BattleHome;
    m_errandSince = m_frame;
    return;
  }
  // Tested by equality, not by range: these two states would otherwise fall through to the last
  // branch and be reported as the collection errand.
  if (m_errand == Errand::AtHome || m_errand == Errand::TutoScripts) {
    note("tutorial errand: " + why + "; on to the errands");
    reportErrand("tutorial", false, why);
    m_errand = m_battleFirst ? Errand::BattleHome : Errand::CollectionHome;
    m_errandSince = m_frame;
    return;
  }
  if (m_errand >= Errand::FunOpen) {
    note("funevent: " + why + "; on to the equipment errand");
    reportErrand("duel", false, why);
    m_errand = Errand::EquipHome;
    m_errandSince = m_frame;
    return;
  }
  if (m_errand >= Errand::PostHome) {
    note("post errand: " + why + "; on to the duel");
    reportErrand("post", false, why);
    m_errand = Errand::FunOpen;
    m_errandSince = m_frame;
    return;
  }
  if (m_errand >= Errand::QuestHome) {
    note("quest errand: " + why + "; on to the battle errand");
    reportErrand("quest", false, why);
    m_errand = Errand::GachaRun;
    m_errandSince = m_frame;
    return;
  }
  // What is left here are the states of the collection errand.
  note("collection errand: " + why + "; back to the home page");
  reportErrand("collection", false, why);
  m_errand = Errand::QuestHome;
  m_errandSince = m_frame;
}

std::string AutoPlayer::questBadges() const {
  return "daily " + std::to_string(Quest2Data::remainDaily) + ", repeat " +
         std::to_string(Quest2Data::remainRepeat) + ", normal " +
         std::to_string(Quest2Data::remainNormal) + ", weekly " +
         std::to_string(Quest2Data::remainWeekly);
}

// Plays the daily quest and then the gacha, troop, card info, card deploy and card pages errands,
// which have a state each in the same row. Any other state is handed on to the post errand. True
// means an action was made and the pause applies.
bool AutoPlayer::playQuestErrand() {
  const std::optional<TopPopup> top = topPopup();
  DailyQuestPopup* daily = top ? top->go->getComponent<DailyQuestPopup>() : nullptr;
  switch (m_errand) {
    case Errand::QuestHome:
      if (!homeQuiet()) return towardHome();
      // The step is set before the button is opened, so a refusal is followed by leaveErrand from
      // a state that still belongs to the quest errand.
      errandStep(Errand::OpenDaily, "home: badges " + questBadges() + "; open daily_quest");
      if (!openFromHome("clickDailyQuest")) leaveErrand(m_openRefused);
      return true;
    case Errand::OpenDaily: {
      if (!daily || GameView::isOpenPopup) return false;
      for (const auto& row : daily->list_go_daily_quest_slot) {
        // State 2 is the one taken as claimable. Rows that are empty or hidden are passed over,
        // and only the first match is claimed, so a run claims one daily quest at most.
        DailyQuestSlot* r = row.get();
        if (!r || !r->cur_quest || !r->object()->activeInHierarchy() || r->cur_quest->state != 2)
          continue;
        errandStep(Errand::QuestRewards, "claim daily quest " +
                                             std::to_string(r->cur_quest->qcode) + " \"" +
                                             r->cur_quest->GetDetail() + "\"");
        // Starts the count of confirmed reward popups for this claim; the next step will not move
        // on while it is 0.
        m_rewardTaps = 0;
        m_errandGot = "claimed daily quest " + std::to_string(r->cur_quest->qcode);
        if (!m_hands.tapBound(r->object(), "onClickReward", "the quest's claim button"))
          leaveErrand(m_hands.why());
        return true;
      }
      // Not an action, so false is returned and the close button may be tried in the next frame
      // without the pause.
      errandStep(Errand::CloseDaily, "no claimable daily quest");
      m_errandGot = "nothing to claim: no claimable daily quest";
      return false;
    }
    case Errand::QuestRewards:
      // Several reward popups can follow one another; each one confirmed restarts the time limit.
      if (tapRewardPopup()) {
        m_errandSince = m_frame;
        m_rewardTaps++;
        return true;
      }
      // Waiting for at least one confirmed popup keeps the step from closing the list before the
      // claim was answered. If none comes, the limit in playErrand ends the errand.
      if (!daily || m_rewardTaps == 0 || !Comm::httpExcuters.empty() || GameView::isOpenPopup)
        return false;
      errandStep(Errand::CloseDaily, "quest rewards closed; badges " + questBadges());
      return false;
    case Errand::CloseDaily:
      if (!daily) return false;
      if (!m_hands.tapBound(daily->object(), "onClose", "daily_quest's close button")) {
        leaveErrand(m_hands.why());
        return true;
      }
      // Passed as done in both cases; a text that starts with "nothing to claim" is turned into
      // the outcome NothingToDo by the report.
      reportErrand("quest", true, m_errandGot);
      m_errand = Errand::GachaRun;
      m_errandSince = m_frame;
      return true;
    case Errand::GachaRun: {
      // The gacha errand keeps its own time; it starts from a quiet home page.
      m_errandSince = m_frame;
      // The home page is asked for only before the start. Once under way the errand opens pages of
      // its own, and towardHome would close them again.
      if (!m_gacha.started() && !homeQuiet()) return towardHome();
      const bool acted = m_gacha.play(m_frame);
      if (!m_gacha.done()) return acted;
      // The report depends on a draw having been made, not merely on the errand having come to its
      // end.
      reportErrand("gacha", m_gacha.drawn(), m_gacha.outcome());
      m_errand = Errand::TroopRun;
      return acted;
    }
    case Errand::TroopRun: {
      // The troop errand keeps its own time and traces its own end; it
      // starts once the home page stands quiet.
      m_errandSince = m_frame;
      if (!m_troop.started() && !homeQuiet()) return towardHome();
      const bool acted = m_troop.play(m_frame);
      if (m_troop.done()) {
        reportErrand("troop", m_troop.succeeded(), m_troop.outcome());
        m_errand = Errand::CardInfoRun;
      }
      return acted;
    }
    case Errand::CardInfoRun: {
      // The card detail errand keeps its own time and traces its own end.
      m_errandSince = m_frame;
      if (!m_cardInfo.started() && !homeQuiet()) return towardHome();
      const bool acted = m_cardInfo.play(m_frame);
      if (m_cardInfo.done()) {
        reportErrand("card info", m_cardInfo.succeeded(), m_cardInfo.outcome());
        m_errand = Errand::CardPagesRun;
      }
      return acted;
    }
    case Errand::CardPagesRun: {
      // The deck pages, then the card pages; each keeps its own time and
      // traces its own end.
      m_errandSince = m_frame;
      // Two errands share this state. The flag marks the first as finished, so that later calls go
      // on to the card pages without a state of their own.
      if (!m_cardDeployReported) {
        if (!m_cardDeploy.started() && !homeQuiet()) return towardHome();
        const bool acted = m_cardDeploy.play(m_frame);
        if (m_cardDeploy.done()) {
          m_cardDeployReported = true;
          reportErrand("card deploy", m_cardDeploy.succeeded(), m_cardDeploy.outcome());
        }
        return acted;
      }
      if (!m_cardPages.started() && !homeQuiet()) return towardHome();
      const bool acted = m_cardPages.play(m_frame);
      if (m_cardPages.done()) {
        reportErrand("card pages", m_cardPages.succeeded(), m_cardPages.outcome());
        m_errand = Errand::PostHome;
      }
      return acted;
    }
    default:
      return playPostErrand();
  }
}

// Opens the post box, claims one card choice mail if there is one, then claims the rest and
// closes. The states of the duel and of the equipment errand are passed on to their own methods.
bool AutoPlayer::playPostErrand() {
  const std::optional<TopPopup> top = topPopup();
  PostPopup* post = top ? top->go->getComponent<PostPopup>() : nullptr;
  switch (m_errand) {
    case Errand::PostHome:
      if (!homeQuiet()) return towardHome();
      errandStep(Errand::PostOpen, "home: open the post box");
      if (!openFromHome("clickPost")) leaveErrand(m_openRefused);
      return true;
    case Errand::PostOpen:
      // Shown, and its reward list answered.
      if (!post || GameView::isOpenPopup || !Comm::httpExcuters.empty()) return false;
      // The count can be believed only because the line above waited for the list's request;
      // before that an empty list would look like an empty box.
      if (post->postCount == 0) {
        m_errandGot = "nothing to claim: no reward mail";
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
      // Remembers how many messages were answered so far. If the number has risen later while no
      // reward popup came, the claim-all was answered by a message.
      m_basePopupsAtClaim = m_basePopups;
      if (!m_hands.tapBound(post->object(), "onCLickBtnG", "the post box's claim-all button"))
        leaveErrand(m_hands.why());
      return true;
    case Errand::PostRewards:
      if (tapRewardPopup()) {
        m_errandSince = m_frame;
        m_rewardTaps++;
        return true;
      }
      // A claim-all that paid nothing answers with the shared message that
      // there is no mail to claim (answered as every message is).
      if (m_rewardTaps == 0 && m_basePopups > m_basePopupsAtClaim && post &&
          Comm::httpExcuters.empty() && !GameView::isOpenPopup) {
        m_errandGot = "nothing to claim: claim all paid none of " +
                      std::to_string(post->postCount) + " reward mail";
        errandStep(Errand::PostClose, "post box: " + m_errandGot);
        return false;
      }
      if (!post || m_rewardTaps == 0 || !Comm::httpExcuters.empty() || GameView::isOpenPopup)
        return false;
      // Read again after the claim, so this is the number of mails still in the box and not the
      // number claimed.
      m_errandGot = "claimed all, " + std::to_string(post->postCount) + " reward mail left";
      errandStep(Errand::PostClose,
                 "post rewards closed; " + std::to_string(post->postCount) + " reward mail left");
      return false;
    case Errand::PostClose:
      if (!post) return false;
      if (!m_hands.tapBound(post->object(), "onClose", "post_main's close button")) {
        leaveErrand(m_hands.why());
        return true;
      }
      reportErrand("post", true, m_errandGot);
      m_errand = Errand::FunOpen;
      m_errandSince = m_frame;
      return true;
    case Errand::FunOpen:
    case Errand::FunPlay:
    case Errand::FunRewards:
    case Errand::FunClose:
      return playFuneventErrand();
    case Errand::EquipHome:
    case Errand::EquipRoad:
    case Errand::EquipSection:
    case Errand::EquipAttach:
    case Errand::EquipTap:
    case Errand::EquipWorn:
    case Errand::EquipClose:
      return playEquipErrand();
    default:
      return false;
  }
}

// Handles mail whose reward is a choice of cards, which needs picks before it can be claimed.
// After one such mail, or none, it goes on to PostClaimAll, so a second one is not picked for in
// the same run.
bool AutoPlayer::playCardChoiceClaim() {
  const std::optional<TopPopup> top = topPopup();
  PostPopup* post = top ? top->go->getComponent<PostPopup>() : nullptr;
  auto* picker = top ? top->go->getComponent<CardChoiceTicketPopup>() : nullptr;
  switch (m_errand) {
    case Errand::PostChoice:
      if (!post) return false;
      // The rows are filled from index 1, so the loop runs to postCount inclusive; a row without a
      // mail is passed over.
      for (int i = 1; i <= post->postCount; ++i) {
        PostListItem* row = post->curPostListItem[i].get();
        if (!row || !row->curMail) continue;
        const RewardItem reward(row->curMail->reward);
        if (reward.type != std::optional<std::string>("CardChoiceTicket")) continue;
        errandStep(Errand::PostChoicePick,
                   "claim the card choice mail " + std::to_string(row->curMail->id));
        if (!m_hands.tapBound(row->object(), "onClickReward", "the mail's claim button"))
          leaveErrand(m_hands.why());
        return true;
      }
      errandStep(Errand::PostClaimAll, "no card choice mail");
      return false;
    case Errand::PostChoicePick:
      if (!picker || GameView::isOpenPopup) return false;
      // With nothing to pick from, the picker is closed and the errand goes on, since otherwise it
      // would stand open over the post box until the time limit.
      if (picker->slotList.empty()) {
        note("card_choice_ticket lists no candidates; close it");
        if (!m_hands.tapBound(picker->object(), "onClose", "card_choice_ticket's close button")) {
          leaveErrand(m_hands.why());
          return true;
        }
        errandStep(Errand::PostClaimAll, "card choice left unclaimed");
        return true;
      }
      // Picks one card per call and returns. With a choice of 2 among 5 cells, two calls tap the
      // first two cells, and the third finds choiceList full, breaks off and claims.
      for (const auto& cell : picker->slotList) {
        if (static_cast<int>(picker->choiceList.size()) >= picker->choiceCount) break;
        if (CardChoiceTicketSlot* c = cell.get(); c && !c->isChoice()) {
          if (!m_hands.tapBound(c->object(), "onClick", "card " + std::to_string(c->model->id)))
            leaveErrand(m_hands.why());
          return true;
        }
      }
      errandStep(Errand::PostChoiceReveal, "claim the picks " + picker->choiceText());
      // Reset here, since the reveal and the reward popups of this claim are counted from now on.
      m_rewardTaps = 0;
      if (!m_hands.tapBound(picker->object(), "onClickReward", "the picker's claim button"))
        leaveErrand(m_hands.why());
      return true;
    case Errand::PostChoiceReveal:
      if (post && post->obj_eff_getHero && post->obj_eff_getHero->activeSelf()) {
        note("card reveal: " +
             std::string(post->cardEffect ? std::to_string(post->cardEffect->card_id) : "?"));
        if (!m_hands.tapBound(post->obj_eff_getHero.get(), "onCloseSummonEffect", "the reveal"))
          leaveErrand(m_hands.why());
        // Closing the reveal counts as a reward tap, so the step can end even if no reward popup
        // follows it.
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

// Plays at most one duel and follows the record's state, not a memory of its own taps. FunPlay
// comes back until the duel is played or cannot be started, then FunClose closes the popup and
// reports.
bool AutoPlayer::playFuneventErrand() {
  const std::optional<TopPopup> top = topPopup();
  FuneventPopup* duel = top ? top->go->getComponent<FuneventPopup>() : nullptr;
  const std::shared_ptr<Funevent> record = FuneventData::getFunevent();
  const auto press = [&](std::string_view method, const std::string& what,
                         const Hands::Argument& argument = {}) {
    // True is returned even when the tap was refused, since leaveErrand has moved the state on and
    // the frame is used up. Needs the popup to be there, which FunPlay checks before its first
    // press.
    if (!m_hands.tapBound(duel->object(), method, what, argument)) leaveErrand(m_hands.why());
    return true;
  };
  switch (m_errand) {
    case Errand::FunOpen:
      if (!homeQuiet()) return towardHome();
      // Without a record the popup is not opened at all, and the errand counts as having had
      // nothing to do.
      if (!record) {
        reportErrand("duel", Outcome::NothingToDo, "no duel record");
        m_errand = Errand::EquipHome;
        return true;
      }
      errandStep(Errand::FunPlay, "home: open funevent");
      if (!openFromHome("onClickFunevent")) leaveErrand(m_openRefused);
      return true;
    case Errand::FunPlay:
      if (!duel || GameView::isOpenPopup || duel->lock_btn || !Comm::httpExcuters.empty())
        return false;
      // As handled below, 0 offers a start, 1 asks for a choice, and 2, 3 and 4 are won, drawn and
      // lost. A missing record becomes -1 and ends in the default branch.
      switch (record ? record->state : -1) {
        case 0:
          // A duel already played, or no ticket, leads to the close. The result text of a played
          // duel is kept; otherwise it says that there was no ticket.
          if (m_funeventPlayed || record->ticket < 1) {
            m_funeventGot = m_funeventPlayed ? m_funeventGot : std::string("no duel ticket");
            errandStep(Errand::FunClose, m_funeventGot);
            return false;
          }
          note("funevent: start a duel with " + std::to_string(record->ticket) + " tickets");
          return press("onClickStart", "the duel's start button");
        case 1: {
          // A player sees the choice buttons, not the other side's hand: the
          // first shown one.
          for (int pick = 0; pick <= 3; ++pick)
            if (Hands::bound(duel->object(), "onClickResult", pick))
              return press("onClickResult", "choice " + std::to_string(pick), pick);
          leaveErrand("the duel shows no choice button");
          return true;
        }
        // A win is the one result that leads to FunRewards, as its button is followed by reward
        // popups. After a draw or a loss the errand stays in FunPlay and reads the next state.
        case 2:
          m_funeventPlayed = true;
          m_funeventGot = "duel won";
          errandStep(Errand::FunRewards, "duel won");
          return press("onClickWin", "the win's button");
        case 3:
          m_funeventPlayed = true;
          m_funeventGot = "duel drawn";
          note("funevent: draw");
          return press("onClickDraw", "the draw's button");
        case 4:
          m_funeventPlayed = true;
          m_funeventGot = "duel lost";
          note("funevent: lost");
          // The two buttons belong to different cases: with retries left the loss can be taken
          // back to another try, without them it can only be ended.
          if (record->remain_retry > 0) return press("onClickLose", "the loss's button");
          return press("onClickLoseEnd", "the loss's end button");
        default:
          m_funeventGot = "no duel to play";
          errandStep(Errand::FunClose, m_funeventGot);
          return false;
      }
    case Errand::FunRewards:
      if (tapRewardPopup()) return true;
      if (!duel || duel->lock_btn || GameView::isOpenPopup || !Comm::httpExcuters.empty())
        return false;
      // Back to reading the record. m_funeventPlayed is set by now, so a state of 0 leads to the
      // close and not to another duel.
      m_errand = Errand::FunPlay;
      return false;
    case Errand::FunClose:
      if (!duel) return false;
      if (!m_hands.tapBound(duel->object(), "onClose", "funevent's close button")) {
        leaveErrand(m_hands.why());
        return true;
      }
      reportErrand("duel", m_funeventPlayed ? Outcome::Done : Outcome::NothingToDo, m_funeventGot);
      m_errand = Errand::EquipHome;
      m_errandSince = m_frame;
      return true;
    default:
      return false;
  }
}

// Puts a free weapon on the first card of the deck, by the way a player takes: card information,
// equipment tab, weapon place, piece, and the close. A step waits until what the last one opened
// is shown, and playErrand limits the wait.
bool AutoPlayer::playEquipErrand() {
  const std::optional<TopPopup> top = topPopup();
  AttachmentPopup* attach = top ? top->go->getComponent<AttachmentPopup>() : nullptr;
  CardInfoPopup* info = ErrandScreen::cardInfo();
  // Returns true so that it can stand behind an "or": a refused tap then gives up the errand and
  // the frame still counts as used.
  const auto giveUp = [this](const std::string& why) {
    leaveErrand(why);
    return true;
  };
  switch (m_errand) {
    case Errand::EquipHome: {
      if (!homeQuiet()) return towardHome();
      m_equipCard = firstDeckCard();
      // The deck may name a card that the store does not give; the errand then has nothing to
      // dress and says so.
      if (!CardData::get(m_equipCard, true)) {
        reportErrand("equipment", Outcome::NothingToDo, "no deck card");
        m_errand = Errand::BattleHome;
        return false;
      }
      // The road starts afresh, so that nothing of an earlier walk is taken for progress of this
      // one.
      m_cardRoad = {};
      errandStep(Errand::EquipRoad, "home: open the card information of card " +
                                        std::to_string(m_equipCard) + " by the troop page");
      return false;
    }
    case Errand::EquipRoad:
      if (!m_cardRoad.arrived(m_hands, m_equipCard, false,
                              [this](const std::string& why) { leaveErrand(why); }))
        return false;
      if (GameView::isOpenPopup || !info || !info->enableClick) return false;
      // Taken over from the road, as the card that was opened is the one whose weapon is checked
      // at the end.
      m_equipCard = m_cardRoad.card();
      m_equipWorn = info->selectCard ? info->selectCard->equip1 : 0;
      errandStep(Errand::EquipSection, "CardInfo shown for card " + std::to_string(m_equipCard) +
                                           " (weapon " + std::to_string(m_equipWorn) +
                                           "); open its equipment");
      // The argument 3 picks the button of the equipment tab among those bound to the same method;
      // the next step waits for viewMode to be 3.
      if (!m_hands.tapBound(info->object(), "onClickDescMode", "the equipment tab", 3))
        return giveUp(m_hands.why());
      return true;
    case Errand::EquipSection: {
      if (!info || GameView::isOpenPopup || info->viewMode != 3) return false;
      const CardInfoEquipSlot* weapon = info->weaponSlot.get();
      errandStep(Errand::EquipAttach, "equipment shown; choose the weapon's place");
      if (!m_hands.tap(weapon ? weapon->btnSelect.get() : nullptr, "the weapon's place"))
        return giveUp(m_hands.why());
      return true;
    }
    case Errand::EquipAttach:
      if (!info || GameView::isOpenPopup || info->equiptype != "weapon") return false;
      errandStep(Errand::EquipTap, "open attachment for the weapon");
      // Takes the first of the two buttons that is bound and usable, so the step works for a place
      // without a weapon as well as for one that offers a change.
      for (const char* open : { "onClickAttach", "onClickEquipChange" })
        if (Hands::bound(info->object(), open))
          return m_hands.tapBound(info->object(), open,
                                  "the weapon's " + std::string(open) + " button") ||
                 giveUp(m_hands.why());
      return giveUp("CardInfo shows no button to put on a weapon");
    case Errand::EquipTap:
      if (!attach || GameView::isOpenPopup) return false;
      // Looks for the first piece that no card wears and that a finger can reach now. refusal()
      // returns the reason against a tap, so an empty string means that the cell can be tapped.
      for (const auto& cell : attach->listObjEquip) {
        AttachmentEquipSlot* c = cell.get();
        if (!c || !c->curEquip || c->curEquip->card_id > 0 ||
            !testkit::UiDriver::refusal(*c->object()).empty())
          continue;
        auto model = c->curEquip->model();
        m_equipPiece = c->curEquip->id;
        errandStep(Errand::EquipWorn, "wear piece " + std::to_string(c->curEquip->id) + " \"" +
                                          (model ? model->GetName() : std::string()) + "\"");
        if (!m_hands.tap(c->object(), "piece " + std::to_string(m_equipPiece)))
          return giveUp(m_hands.why());
        return true;
      }
      // The wording matters: a reason that starts with "nothing to do" is reported as NothingToDo,
      // although leaveErrand passes it on as not done.
      return giveUp("nothing to do: attachment shows no free piece to wear");
    case Errand::EquipWorn: {
      // A change of piece is confirmed beside the worn one.
      if (engine::Object* compare = popupObject("compareequip"))
        return m_hands.tapBound(compare, "onClickOK", "compareequip's OK button") ||
               giveUp(m_hands.why());
      // Done once the answer closed attachment and the card wears the piece.
      if (attach || !Comm::httpExcuters.empty() || GameView::isOpenPopup) return false;
      auto card = CardData::get(m_equipCard, true);
      // The popup's closing alone is no proof. The step waits until the card in the store carries
      // the chosen piece, and if it does not come to that the time limit ends the errand.
      if (!card || card->equip1 != m_equipPiece) return false;
      // The figure as CardInfo shows it once redrawn.
      const engine::Text* attack = info ? info->txtAtk.get() : nullptr;
      note("card " + std::to_string(m_equipCard) + " now wears weapon " +
           std::to_string(card->equip1) + " (CardInfo's attack reads \"" +
           (attack && attack->object()->activeInHierarchy() ? attack->text() : std::string()) +
           "\")");
      m_errandGot =
          "card " + std::to_string(m_equipCard) + " wears weapon " + std::to_string(card->equip1);
      errandStep(Errand::EquipClose, "close CardInfo");
      return false;
    }
    case Errand::EquipClose:
      // The same state taps the close button and then finds CardInfo gone. The report is made only
      // at that point, so a close that did not work is tried again.
      if (!info) {
        reportErrand("equipment", Outcome::Done, m_errandGot);
        m_errand = Errand::BattleHome;
        m_errandSince = m_frame;
        return false;
      }
      if (GameView::isOpenPopup || !info->enableClick) return false;
      if (!m_hands.tapBound(info->object(), "onClose", "CardInfo's close button"))
        return giveUp(m_hands.why());
      return true;
    default:
      return false;
  }
}

// The starting condition of the errands: the home page is shown without a popup, a request or a
// running tutorial line, and the quest check has been made. An errand started earlier could have
// its button covered by something that opens by itself.
bool AutoPlayer::homeQuiet() const {
  const auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  return reachedHome() && !topPopup() && !GameView::isOpenPopup && Comm::httpExcuters.empty() &&
         Quest2Data::firstQuestChk && !Quest2Data::doTutoIng && !(overlay && overlay->playing);
}

// On a refusal the reason is left in m_openRefused, which the callers pass to leaveErrand or to
// the report. It is not cleared on success, so it may be read only after a false.
bool AutoPlayer::openFromHome(const std::string& key) {
  const HomeButtons::Opening opening = HomeButtons::open(key);
  if (opening.noRoad() || !opening.ok()) {
    m_openRefused = opening.noRoad() ? opening.line(key) : opening.why();
    return false;
  }
  note("home: " + opening.line(key));
  return true;
}

namespace {

// The scenes a mode's button leads into from the main scene; each leads back
// by its own back or home button, or by the back key.
bool inModeScene(const std::optional<std::string>& scene) {
  // An empty scene matches none of them, so a player with no scene yet is not in a mode scene.
  for (const char* mode : { "scRelation", "scTower", "scSearch", "scInfinite", "scBattleRoom" })
    if (scene == std::optional<std::string>(mode)) return true;
  return false;
}

// The shown back (or home) button of the mode scene, or null.
engine::Object* modeSceneBackButton() {
  engine::Scene* scene = SceneControl::getCurSceneName()
                             ? engine::Engine::get().findScene(*SceneControl::getCurSceneName())
                             : nullptr;
  // Null also covers a scene that is still loading; towardHome then uses the back key instead.
  if (!scene || !scene->isLoaded()) return nullptr;
  // Hidden roots are left out, as a back button below them could not be tapped.
  for (engine::Object* root : scene->roots())
    if (root->activeInHierarchy())
      if (engine::Object* back = ErrandScreen::backButton(root)) return back;
  return nullptr;
}

}  // namespace

// Takes one step back toward a quiet home page and is called again until homeQuiet() holds. It
// deals with what lies on top first: rewards and tutorial lines, then popups, then the scene or
// the page. False means that it waited and used no action.
bool AutoPlayer::towardHome() {
  const bool modeScene = inModeScene(m_scene);
  // In a battle, at the title or in the story there is no road home from here, so nothing is
  // touched.
  if (!reachedHome() && m_scene != std::optional<std::string>("scMain") && !modeScene)
    return false;
  const auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  if (!Comm::httpExcuters.empty() || GameView::isOpenPopup || pageCoverShown() ||
      SceneControl::unloadChk || (overlay && overlay->playing)) {
    // Marks the last frame in which something was going on; the closing of a tutorial popup below
    // is measured from it.
    m_busyAt = m_frame;
    // A playing tutorial overlay with no request under way is the one busy case that goes on,
    // since its line has to be pressed or it would block the way for good.
    if (!overlay || !overlay->playing || !Comm::httpExcuters.empty()) return false;
  }
  // What opened by itself is answered as a player answers it.
  if (tapRewardPopup() || pressTutorialLine()) {
    m_busyAt = m_frame;
    return true;
  }
  // The overlay plays but shows no line to press yet. Closing a popup beneath it now would cut
  // into the script.
  if (overlay && overlay->playing) return false;
  if (const std::optional<TopPopup> top = topPopup()) {
    // A question is answered with yes before a close button is looked for. The comma makes the
    // call count as an action even if the tap was refused, so the next try waits for its pause.
    if (engine::Object* yes = ErrandScreen::yesButton(top->go))
      return m_hands.tap(yes, top->key + "'s OK button"), true;
    // A tutorial step that opened by itself plays its lines and claims; it
    // is closed once nothing has played or been asked for a while.
    if (top->go->getComponent<TutoPopup>() && m_frame - m_busyAt < kTutoIdle) return false;
    // The popups name their close method differently. The first name that has a button bound is
    // tapped, so the order decides where a popup has more than one; with none the back key is
    // used.
    for (const char* close :
         { "onClose", "onClickClose", "onCloseByBackBtn", "onOK", "closePopup" })
      if (Hands::bound(top->go, close))
        return m_hands.tapBound(top->go, close, top->key + "'s " + close + " button");
    m_hands.back(top->key + " shows no close button");
    return true;
  }
  // On the home page with nothing on top there is nothing to press, and the rest of homeQuiet()
  // has to come by waiting.
  if (reachedHome()) return false;
  if (modeScene) {
    if (SceneControl::unloadChk) return false;
    if (engine::Object* back = modeSceneBackButton())
      return m_hands.tap(back, *m_scene + "'s " + back->name() + " button"), true;
    m_hands.back("back from " + *m_scene + " to the home page");
    return true;
  }
  // Prefers the page's own button, as a player would, and falls back on the back key where the
  // page or its button is missing.
  if (engine::Object* back =
          ErrandScreen::backButton(m_page ? ErrandScreen::page(*m_page) : nullptr))
    return m_hands.tap(back, "page " + *m_page + "'s back button"), true;
  m_hands.back("back to the home page");
  return true;
}

// Presses through the tutorial step that the home page opens by itself, or finds that there is
// none. AtHome waits for the step, TutoScripts plays it; both lead to the same next state, the
// battle errand when that one comes first.
bool AutoPlayer::playTutorialErrand() {
  const std::optional<TopPopup> top = topPopup();
  TutoPopup* tuto = top ? top->go->getComponent<TutoPopup>() : nullptr;
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  const int next = m_battleFirst ? Errand::BattleHome : Errand::CollectionHome;
  switch (m_errand) {
    case Errand::AtHome: {
      if (!reachedHome()) return false;
      // Set once on reaching home, so the wait is counted from that frame and not from each call.
      // Tapping the tutorial button further down sets it anew.
      if (!m_tutoSince) m_tutoSince = m_frame;
      // A new player's home slides its character out and opens the step
      // popup by itself.
      if (tuto && !GameView::isOpenPopup) {
        m_tutoLines = 0;
        errandStep(Errand::TutoScripts, "home: the home page opened new_tuto for quest " +
                                            std::to_string(Quest2Data::mainQuestQcode));
        return false;
      }
      // After the tutorial button the character slides out before its step.
      if ((m_tutoResumed || !homeQuiet()) && m_frame - *m_tutoSince < kErrandWait) return false;
      // A run that stopped inside the tutorial leaves its lock on the home
      // menu and no step open: the character's tutorial button takes the
      // step up again, once.
      if (!m_tutoResumed) {
        engine::Object* home = ErrandScreen::page("main");
        const Page_Main* main = home ? home->getComponent<Page_Main>() : nullptr;
        const engine::Object* card = main ? main->btnCard.get() : nullptr;
        const engine::Object* lock = card ? card->tryFind("lock") : nullptr;
        // The lock alone is not enough: the tutorial button has to be there for a tap as well,
        // otherwise the errand ends as having no tutorial step.
        if (lock && lock->activeInHierarchy() && Hands::bound(home, "onClickTutorialBtn")) {
          m_tutoResumed = true;
          m_tutoSince = m_frame;
          m_hands.tapBound(home, "onClickTutorialBtn",
                           "the home page's tutorial button (the tutorial locks the menu)");
          return true;
        }
      }
      reportErrand("tutorial", Outcome::NothingToDo, "the home page led into no tutorial step");
      errandStep(next, "home: no tutorial step; on to the errands");
      return false;
    }
    case Errand::TutoScripts: {
      // A claim's rewards are shown over the popup.
      if (tapRewardPopup()) {
        // Rewards and lines both restart the clock, so the idle time and the limit of kErrandWait
        // count from the last thing that happened.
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
      // With the popup gone before it was idle this keeps waiting, and the limit in playErrand
      // ends the errand.
      if (!tuto || !idle) return false;
      note("tutorial: " + std::to_string(m_tutoLines) + " lines, step " +
           std::to_string(tuto->curQuest ? tuto->curQuest->qcode : 0) + " in state " +
           std::to_string(tuto->curQuest ? tuto->curQuest->state : 0) + "; close new_tuto");
      if (!m_hands.tapBound(tuto->object(), "onClose", "new_tuto's close button")) {
        leaveErrand(m_hands.why());
        return true;
      }
      reportErrand("tutorial", Outcome::Done,
                   "pressed through " + std::to_string(m_tutoLines) + " lines");
      errandStep(next, "tutorial errand done");
      return true;
    }
    default:
      return false;
  }
}

// Confirms a reward popup, but only if it is the topmost one. It returns true when the tap was
// made, so callers can count the popups and restart their time limits by it.
bool AutoPlayer::tapRewardPopup() {
  const std::optional<TopPopup> top = topPopup();
  if (!top) return false;
  if (auto* list = top->go->getComponent<RewardPopup>()) {
    note("reward: " + std::to_string(list->rewardCount) + " rewards listed; confirm");
    return m_hands.tapBound(top->go, "onClickEnter", "the reward's OK button");
  }
  // The popup for a single reward carries an item and not a count, hence the separate branch and
  // trace line.
  if (auto* one = top->go->getComponent<RewardGetPopup>()) {
    note("rewardget: " + rewardLine(one->rewardItem.get()) + "; confirm");
    return m_hands.tapBound(top->go, "onClickEnter", "the reward's OK button");
  }
  return false;
}

// The shown skip button is the sign that a line is waiting. Whether a script is playing is not
// asked, so callers that care check the overlay themselves.
bool AutoPlayer::pressTutorialLine() {
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  if (!overlay || !overlay->btnSkip || !overlay->btnSkip->object()->activeInHierarchy())
    return false;
  note("tutorial line: " + (overlay->textDetail ? overlay->textDetail->text() : ""));
  return m_hands.tap(overlay->btnSkip.get(), "the line");
}

bool AutoPlayer::playMix() {
  // The mix follows the synthesis, from a quiet home page; a tutorial line
  // the synthesis left on the screen is pressed through first.
  if (!m_mix.started() && !homeQuiet()) return towardHome();
  const bool mixed = m_mix.play(m_frame);
  // The flag keeps the report to a single line, however many calls see the errand done.
  if (m_mix.done() && !m_mixReported) {
    m_mixReported = true;
    reportErrand("mix", m_mix.succeeded(), m_mix.outcome());
  }
  return mixed;
}

bool AutoPlayer::playGrowth() {
  // Asks for the home page before the start and again whenever the errand says it wants it, where
  // the other errands do so only once.
  if ((!m_growth.started() || m_growth.wantsHome()) && !homeQuiet()) return towardHome();
  return m_growth.play(m_frame);
}

bool AutoPlayer::playScreens() {
  // Each visit starts from a quiet home page.
  if (m_screens.wantsHome() && !homeQuiet()) return towardHome();
  const bool acted = m_screens.play(m_frame);
  // One call may bring several reports or none, as the visits end at their own time. Taking them
  // empties nothing here; each line is simply passed on under the name of its screen.
  for (const ScreensErrand::Report& line : m_screens.takeReports())
    reportErrand(line.screen,
                 line.result == ScreensErrand::Result::Done          ? Outcome::Done
                 : line.result == ScreensErrand::Result::NothingToDo ? Outcome::NothingToDo
                                                                     : Outcome::NotDone,
                 line.why);
  return acted;
}

// The common run of an errand with its own clock: go home first, play, and report once. E needs
// started(), play(), done(), succeeded() and outcome(); reported is a reference to the errand's
// own flag, so each errand has to bring a separate one.
template <class E>
bool AutoPlayer::playReported(E& errand, bool& reported, const char* name) {
  if (!errand.started() && !homeQuiet()) return towardHome();
  const bool acted = errand.play(m_frame);
  if (errand.done() && !reported) {
    reported = true;
    reportErrand(name, errand.succeeded(), errand.outcome());
  }
  return acted;
}

// Plays like playReported but adds no report line at this point.
bool AutoPlayer::playSeason() {
  if (!m_season.started() && !homeQuiet()) return towardHome();
  return m_season.play(m_frame);
}

// Picks what to do from m_errand. The early errands and the stage battle run through the states;
// the many later ones share the state Done and follow one another by their flags. The refusal
// check and the time limits come ahead of the steps they guard.
bool AutoPlayer::playErrand() {
  if (m_errand == Errand::Done) {
    // Without leave to purchase the errand is reported as skipped, with the reason, and not
    // played.
    if (!purchaseBehind() && !m_purchases) {
      m_purchaseReported = true;
      reportErrand("purchase", Outcome::Skipped, kPurchaseSkipped);
    }
    const bool acted = !purchaseBehind() && m_purchase.play(m_frame);
    if (m_purchase.done() && !m_purchaseReported) {
      m_purchaseReported = true;
      // A purchase made in an earlier run counts as done too, so a repeated run does not report a
      // failure for it.
      reportErrand("purchase", m_purchase.bought() || m_purchase.boughtBefore(),
                   m_purchase.outcome());
    }
    // Leaves as long as the purchase has acted or is not finished, so the errands below do not
    // open pages over it.
    if (acted || !purchaseBehind()) return acted;
    // From here on one errand runs at a time: a branch returns whether or not it acted, and the
    // next is looked at only when the one before is behind. The order of the branches is the order
    // of play.
    if (!shopBehind()) {
      if (!m_shop.started() && !homeQuiet()) return towardHome();
      const bool shopped = m_shop.play(m_frame);
      if (m_shop.done() && !m_shopReported) {
        m_shopReported = true;
        reportErrand("shop", m_shop.bought(), m_shop.outcome());
      }
      return shopped;
    }
    if (!forgeBehind()) {
      // The forge starts once the home page stands quiet.
      if (!m_forge.started() && !homeQuiet()) return towardHome();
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
      if (!m_synthesis.started() && !homeQuiet()) return towardHome();
      const bool synthesised = m_synthesis.play(m_frame);
      if (m_synthesis.done() && !m_synthesisReported) {
        m_synthesisReported = true;
        reportErrand("synthesis", m_synthesis.succeeded(), m_synthesis.outcome());
      }
      return synthesised;
    }
    if (!mixBehind()) return playMix();
    if (!growthBehind()) return playGrowth();
    if (!relationBehind()) return playReported(m_relation, m_relationReported, "relation");
    if (!modeHubBehind()) return playReported(m_modeHub, m_modeHubReported, "mode hub");
    if (!pvpBehind()) return playReported(m_pvp, m_pvpReported, "pvp");
    if (!seasonBehind()) return playSeason();
    if (!towerBehind()) return playReported(m_tower, m_towerReported, "tower");
    if (!guildBehind()) return playReported(m_guild, m_guildReported, "guild");
    if (!expeditionBehind()) return playReported(m_expedition, m_expeditionReported, "expedition");
    if (!infiniteBehind()) return playReported(m_infinite, m_infiniteReported, "infinite");
    // The visits to the remaining screens come last and only in a run of all errands; a run for
    // the battle alone does not walk through them.
    if (m_errandsRun && !m_screens.done()) return playScreens();
    // Every errand behind: the player ends on the home page.
    return m_errandsRun && !homeQuiet() && towardHome();
  }
  // Stands above the time limits, so that a refused errand is reported with the server's message
  // and not as a wait in vain.
  if (ownErrandRefused()) return true;
  if (m_errand == Errand::AtHome || m_errand == Errand::TutoScripts) {
    // Only TutoScripts is limited here; AtHome measures its wait by m_tutoSince itself.
    if (m_errand == Errand::TutoScripts && m_frame - m_errandSince > kErrandWait) {
      leaveErrand("waited " + std::to_string(kErrandWait) + " frames in vain");
      return true;
    }
    return playTutorialErrand();
  }
  // A gathering point before the stage battle: skill cards, then the cash shop, then the stage
  // page. The state stays the same until the first two are reported, and leaveErrand may lead here
  // from several errands.
  if (m_errand == Errand::BattleHome) {
    // The skill card errand goes first; it keeps its own time.
    if (!m_skill.done()) {
      if (!m_skill.started() && !homeQuiet()) return towardHome();
      // Keeps the general time limit from counting while the errand runs by its own clock.
      m_errandSince = m_frame;
      const bool acted = m_skill.play(m_frame);
      if (m_skill.done()) reportErrand("skill cards", m_skill.succeeded(), m_skill.outcome());
      return acted;
    }
    // The cash shop errand comes next, where real money may be spent.
    if (!m_cashShopReported && !m_purchases) {
      m_cashShopReported = true;
      reportErrand("cash shop", Outcome::Skipped, kPurchaseSkipped);
    }
    if (!m_cashShopReported) {
      if (!m_cashShop.started() && !homeQuiet()) return towardHome();
      const bool acted = m_cashShop.play(m_frame);
      if (m_cashShop.done()) {
        m_cashShopReported = true;
        reportErrand("cash shop", m_cashShop.bought(), m_cashShop.outcome());
      }
      return acted;
    }
    if (!homeQuiet()) return towardHome();
    // Stage 1-1 is played unless another was chosen beforehand. playBattleErrand reads this value
    // without a check, so it has to be set before the state moves on.
    if (!m_battleStage) m_battleStage = std::pair { 1, 1 };
    errandStep(Errand::StagePage, "home: open the stage page for stage " +
                                      std::to_string(m_battleStage->first) + "-" +
                                      std::to_string(m_battleStage->second));
    if (!openFromHome("stage")) {
      // The reason is kept apart from m_openRefused, which a later opening may overwrite. The
      // battle counts as over, though none was played.
      m_stageRefused = m_openRefused;
      errandStep(Errand::Done, "battle errand: " + m_stageRefused);
      reportErrand("stage battle", false, m_stageRefused);
      m_battleOver = true;
    }
    return true;
  }
  // Has to stand before the general limit below, since a battle and its result screen have longer
  // limits of their own.
  if (m_errand >= Errand::StagePage) return playBattleErrand();
  if (m_errand == Errand::CollectionHome) {
    if (!homeQuiet()) return towardHome();
    errandStep(Errand::OpenPage, "home: open the collection page");
    if (!openFromHome("collection")) leaveErrand(m_openRefused);
    return true;
  }
  // The shared limit of the errands from the collection to the equipment. A step begun in frame
  // 1000 is given up in frame 1601 unless something restarted m_errandSince.
  if (m_frame - m_errandSince > kErrandWait) {
    // A message that the player confirmed since the step began is a better reason than the time,
    // so it is used if there is one.
    const std::optional<std::string> refusal = ErrandScreen::messageAnsweredSince(m_errandSince);
    leaveErrand(refusal ? "refused: " + *refusal
                        : "waited " + std::to_string(kErrandWait) + " frames in vain");
    return true;
  }
  if (m_errand >= Errand::QuestHome) return playQuestErrand();
  Page_Collection* page = collectionPage();
  // The page object, the reached page and the lowered cover are all needed: while pages change,
  // one of them can already hold and the others not.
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
      // A popup other than the puzzle's is left alone here, as answerPopup or the time limit deals
      // with it.
      if (top) {
        auto* puzzle = top->go->getComponent<PuzzleFullPopup>();
        if (!puzzle) return false;
        errandStep(Errand::ClaimCollection,
                   "close puzzle_full (chapter " +
                       std::to_string(puzzle->model ? puzzle->model->chapter : 0) + ")");
        if (!m_hands.tapBound(top->go, "onClose", "puzzle_full's close button"))
          leaveErrand(m_hands.why());
        return true;
      }
      // The announcement may come some time after the page is shown. Going on at once would let it
      // open over the list while a row is being claimed.
      if (m_frame - m_errandSince < kPuzzleWait) return false;
      errandStep(Errand::ClaimCollection, "no complete puzzle announced");
      return false;
    case Errand::ClaimCollection: {
      if (top || !onPage) return false;
      // The tab's list is laid out before a row is read.
      if (m_frame - m_errandSince < kSlide) return false;
      // Tab 1 holds the card collections. After the tap the clock starts again, so the list of the
      // new tab gets its own kSlide frames before a row is read.
      if (page->curTab != 1) {
        if (!m_hands.tapBound(page->object(), "onClickTab", "the card collections tab", 1))
          leaveErrand(m_hands.why());
        m_errandSince = m_frame;
        return true;
      }
      // The collection the server marked complete comes first; else the
      // first whose button is open.
      CardCollectionListItem* pick = nullptr;
      for (auto& [n, row] : page->curCardCollectionItemList) {
        CardCollectionListItem* r = row.get();
        // Hidden rows keep their old model, and a row's button may be closed; both are passed
        // over, since a tap on them could not claim anything.
        if (!r || !r->model || !r->object()->activeInHierarchy()) continue;
        engine::Button* claim = r->btnReward.get();
        if (!claim || !claim->isActiveAndEnabled() || !claim->interactable()) continue;
        const auto record = CollectionData::getCollection(r->model->type, r->model->idx);
        if (record && record->chk_reward == 1) {
          pick = r;
          break;
        }
        // Keeps the first row with an open button as a fallback while the loop goes on looking for
        // one whose record says chk_reward 1.
        if (!pick) pick = r;
      }
      if (CardCollectionListItem* r = pick) {
        // The state moves on before the tap. If the button still cannot be reached after
        // tapInView, as while its row is being dragged, the state goes back to ClaimCollection,
        // and the search runs again kSlide frames later.
        errandStep(Errand::TapRewards, "claim collection " + std::to_string(r->model->idx) + " \"" +
                                           (r->textSlotTitle ? r->textSlotTitle->text() : "") +
                                           "\"");
        m_errandGot = "claimed collection " + std::to_string(r->model->idx);
        // A row below the list's edge is dragged into view first.
        if (!m_hands.tapInView(r->btnReward.get(), "the collection's claim button"))
          leaveErrand(m_hands.why());
        else if (!testkit::UiDriver::refusal(*r->btnReward->object()).empty())
          m_errand = Errand::ClaimCollection;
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
      // At least one reward must have been confirmed and no request be open, or the errand would
      // leave the page before the claim was answered.
      if (top || m_rewardTaps == 0 || !Comm::httpExcuters.empty()) return false;
      errandStep(Errand::Back, "rewards closed");
      return false;
    case Errand::Back:
      // The look at a collection's members runs here, after the claim and while the page is still
      // open. The back button waits until it is done.
      if (!m_memberLook.done()) return onPage && m_memberLook.play(m_frame, *page);
      if (top || !onPage) return false;
      if (!m_hands.tapBound(page->object(), "onClickBack", "the collection page's back button")) {
        leaveErrand(m_hands.why());
        return true;
      }
      errandStep(Errand::QuestHome, "back to the home page");
      reportErrand("collection", true, m_errandGot);
      return true;
    default:
      return false;
  }
}

// As with the collection page, the map may hold the page while it is hidden, so null stands for
// not shown.
Page_Stage* AutoPlayer::stagePage() {
  auto view = GameView::pageMap.find("stage");
  if (view == GameView::pageMap.end()) return nullptr;
  engine::Object* o = view->second->go.get();
  return o && o->activeInHierarchy() ? o->getComponent<Page_Stage>() : nullptr;
}

// Goes from the stage page through chapter, stage and attack into the battle and hands its end to
// leaveResult. The limit of kErrandWait applies up to the Attack step; in the battle the clock is
// kept fresh, and the result has its own limit.
bool AutoPlayer::playBattleErrand() {
  Page_Stage* page = stagePage();
  const bool onPage =
      page && pageReached() == std::optional<std::string>("stage") && !pageCoverShown();
  // Set at BattleHome before any of these states is entered, so the dereference holds.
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
      // Without a countdown the player may have full AP, or the first beat has not come yet.
      // Waiting up to kApBeat frames tells the two apart for the trace line.
      if (ap && !counting && m_frame - m_errandSince < kApBeat) return false;
      if (ap && ap->textAp)
        note("stage page: AP " + ap->textAp->text() +
             (counting ? ", next point in " + ap->textApRemain->text() : ", no countdown"));
      // A stage no table row names is refused before the chapter opens.
      if (!MapData::getStageModel(1, section, stage)) return refuseStage(section, stage);
      errandStep(Errand::StageDetail, "stage page shown; chapter " + std::to_string(section));
      const ChapListItem* chapter = page->curChapListItem[section].get();
      if (!m_hands.tap(chapter ? chapter->btnChap.get() : nullptr,
                       "chapter " + std::to_string(section)))
        return refuseStage(section, stage, m_hands.why());
      return true;
    }
    case Errand::StageDetail: {
      // The chapter's stage list slides in before a stage can be picked.
      if (!onPage || page->mode != 2 || m_frame - m_errandSince < kSlide) return false;
      // The chapter's list has slid in without the stage: it is locked.
      if (page->stageSlotCount < stage) return refuseStage(section, stage);
      // By now the list has slid in and holds at least this many rows, so the row can be read by
      // the stage's number.
      errandStep(Errand::Attack, "stage " + std::to_string(stage));
      const StageListItem* row = page->curStageListItem[stage].get();
      if (!m_hands.tap(row ? row->btnStage.get() : nullptr, "stage " + std::to_string(stage)))
        return refuseStage(section, stage, m_hands.why());
      return true;
    }
    case Errand::Attack:
      // The model is filled once a stage has been picked, so the attack button is not tapped for a
      // stage that is not chosen yet.
      if (!onPage || !Page_Stage::curStageModel) return false;
      errandStep(Errand::InBattle, "attack \"" + Page_Stage::curStageModel->GetName() + "\"" +
                                       (m_battleFirst ? "" : "; the battle plays by auto play"));
      // Has to be said before the attack starts the battle. With the battle first, the battle
      // helper plays by its own hand instead of the game's auto play.
      if (!m_battleFirst) m_battle.playByAuto();
      // The stage battle's stream starts from its own seed, whatever was
      // played before it in the run.
      BattleRandom::setNextBattleSeed(m_stageSeed);
      if (!m_hands.tapBound(page->object(), "onClickAttack", "the attack button"))
        return refuseStage(section, stage, m_hands.why());
      return true;
    case Errand::InBattle:
      // Ends once the end answer is in: the battle over and nothing in
      // flight (a refused start leaves the page unlocked instead).
      if (m_scene != std::optional<std::string>("scDefence")) {
        // Back on an unlocked page with nothing in flight, the start did not take. The wait rules
        // out the moment between the tap and the change of scene, which looks the same.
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
      // Restarted in each frame of the battle, so a long battle does not use up the wait. If the
      // scene is left without a result, the check above counts from that moment.
      m_errandSince = m_frame;
      // The Result state alone comes too early: the request that reports the end may still be
      // under way.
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

// Ends the battle errand before a battle was started. A reason given by the caller, such as a
// refused tap, goes first; otherwise the stage table tells a locked stage from one that does not
// exist. It returns false, as nothing was tapped.
bool AutoPlayer::refuseStage(int section, int stage, const std::string& why) {
  const bool exists = MapData::getStageModel(1, section, stage) != nullptr;
  const std::string name = std::to_string(section) + "-" + std::to_string(stage);
  m_stageRefused =
      !why.empty() ? why : "stage " + name + (exists ? " is locked" : " does not exist");
  note("stage battle: " + m_stageRefused + "; the errand ends");
  reportErrand("stage battle " + name, Outcome::NotDone,
               !why.empty() ? why
               : exists     ? "locked"
                            : "no such stage");
  m_errand = Errand::Done;
  m_battleOver = true;
  return false;
}

// Reads the slots on the screen and not the battle's data, so a reward that is listed but hidden
// is left out. The result is "none" when no slot shows an item.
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

// Two steps: ResultButtons waits for the buttons and presses Escape, Leaving waits for a page of
// the main scene. Either one gives up after kResultWait frames, and both ways end in Done with
// m_battleOver set.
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
    // Asked only when no winning buttons are shown, so won and lost cannot both hold.
    const bool lost = !won && (shown(PopupDefenceOver::LoseButtons) ||
                               shown(PopupDefenceOver::tutorialLoseButtons));
    // Escape goes to whatever is on top, so an open popup or a scene being unloaded would take it
    // in place of the result screen. Such frames count as waiting.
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
    // Pressed and released in the same frame, so that the key is one short press and is not held
    // down into the next scene.
    input.press(engine::Key::Escape);
    input.release(engine::Key::Escape);
    return true;
  }
  if (m_errand != Errand::Leaving) return false;
  // Leaving the battle scene is not enough: the page has to be known and its cover down, or the
  // errands that follow would start on a screen that is still loading.
  if (inBattle || !pageReached() || pageCoverShown()) {
    if (m_frame - m_errandSince <= kResultWait) return false;
    note("result: the main scene did not show a page within " + std::to_string(kResultWait) +
         " frames; the errand ends");
    reportErrand("stage battle", false, "the main scene showed no page after the result");
  } else {
    note("battle left: back on page " + *pageReached());
    m_battleLeft = true;
    // The result was filled in by noteBattleResult or noteBattleLeft when the scene changed,
    // before this line is reached; "played" stands in if no battle was recorded.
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

// Lets the caller of the player decide when a failure may be answered. While it returns true,
// afterFrame goes no further and the popup stays as it is. With no callback set, nothing is held.
bool AutoPlayer::holdFailureAnswer() {
  if (!mayAnswerFailure) return false;
  const RetryAlet* retry = GameView::retryPopup.get();
  const std::optional<TopPopup> top = topPopup();
  // A server's refusal of a request is its answer, no failure to retry.
  const bool refusal = top && top->go->getComponent<BasePopup>() && !m_refusalShown.empty() &&
                       ErrandScreen::messageShown() == std::optional(m_refusalShown);
  // Two things count as a failure: the retry popup, and a message popup whose text is not that of
  // the last refusal seen. Questions and the agreement are not held.
  const bool failureShown = (retry && retry->object()->activeInHierarchy()) ||
                            (top && top->go->getComponent<BasePopup>() && !refusal);
  // The callback is asked only while a failure is shown, so it may keep count of its calls.
  return failureShown && !mayAnswerFailure();
}

// Goes first among the handlers, as the popup stops the game until it is answered. m_retryToTitle
// chooses between trying the request again and going back to the title.
bool AutoPlayer::answerRetry() {
  RetryAlet* retry = GameView::retryPopup.get();
  if (!retry || !retry->object()->activeInHierarchy()) return false;
  ++m_retries;
  note("retry popup for " + (retry->res ? retry->res->uri : std::string("(no request)")) + ": " +
       (m_retryToTitle ? "to title" : "Retry"));
  if (m_retryToTitle) {
    // Back at the title the player signs in again and may reach main anew.
    m_page.reset();
    return m_hands.tapBound(retry->object(), "onTitle", "the retry popup's title button");
  }
  return m_hands.tapBound(retry->object(), "onRetry", "the retry popup's Retry button");
}

// Compares the game with what was seen last and writes a line for each difference. It also keeps
// m_scene, m_page and m_popup, so it is needed for the playing itself and not only for the trace.
void AutoPlayer::traceChanges() {
  // While no scene name is set, the last known scene stays, so a gap between two scenes is not
  // taken for a change.
  if (const auto scene = SceneControl::getCurSceneName(); scene && scene != m_scene) {
    // Has to run before m_scene is overwritten, which is the only sign that a battle has just been
    // left.
    if (m_scene == std::optional<std::string>("scDefence")) {
      m_battle.battleLeft();
      noteBattleLeft();
    }
    m_scene = scene;
    note("scene " + *scene);
    // The battle scene's root has set the battle up with its seed.
    if (*scene == "scDefence") {
      std::string name =
          std::to_string(InterDefence::sectionId) + "-" + std::to_string(InterDefence::stageIdx);
      // A tutorial battle that the stage errand started itself keeps its section and stage as its
      // name; only one that began before that errand is called "tutorial".
      if (InterDefence::isTutorial && m_errand < Errand::StagePage) name = "tutorial";
      // A war is named by its opponent; it keeps the last stage's fields.
      if (InterDefence::type == InterDefence::DefenceType::PVP)
        name = "war " + std::to_string(InterDefence::targetId);
      // A tower battle is named by its floor.
      if (InterDefence::type == InterDefence::DefenceType::TOWER)
        name = "tower floor " + std::to_string(TowerLogic::getSeqNum());
      if (InterDefence::type == InterDefence::DefenceType::INFINITE)
        name = "infinite floor " + std::to_string(InfiniteLogic::selectFloor);
      // Added with an empty result, which noteBattleResult fills at the end state or
      // noteBattleLeft on leaving. The seed is read here, ahead of the call that stores the next
      // one.
      m_battles.push_back({ name, BattleRandom::battleSeed(), {} });
      seedNextBattle();
      // Only the battle of the stage errand is logged, not a tutorial, tower or war battle.
      if (m_logBattle && m_errand == Errand::InBattle) BattleLog::start();
    }
  }
  if (GameView::curPageKey != m_page) {
    m_page = GameView::curPageKey;
    note("page " + m_page.value_or("(none)"));
    // Rearmed on each change of page, so the stores are written down again whenever the player
    // comes back to the home page.
    m_homeNoted = false;
  }
  // The home page counts once its loading cover is down.
  if (!m_homeNoted && reachedHome()) {
    m_homeNoted = true;
    // Keeps the first frame only; closeReports uses it to know that the run got home at all.
    if (!m_firstHome) m_firstHome = m_frame;
    note(loginStores());
    note(equipmentStores());
  }
  const std::optional<TopPopup> top = topPopup();
  const std::string popup = top ? top->key : std::string();
  // Compared by key, so a popup that follows directly on another with the same key gives no new
  // line.
  if (popup != m_popup) {
    m_popup = popup;
    if (!popup.empty()) {
      const std::string detail = detailOf(top->go);
      note("popup " + popup + (detail.empty() ? std::string() : ": " + detail));
    }
  }
  if (TitleMain* t = title()) {
    const engine::Text* line = t->textLoadingMsg.get();
    // The text has to have changed and the loading object has to be shown, so a message that stays
    // for many frames is written once.
    if (line && line->text() != m_loadingLine && shown(t->objLoading)) {
      m_loadingLine = line->text();
      if (!m_loadingLine.empty()) note("loading: " + m_loadingLine);
    }
  }
}

// Answers the shared popups that can come up anywhere with yes or OK. It stands before the errands
// in the chain, so they need not expect such a message in the middle of a step.
bool AutoPlayer::answerPopup() {
  const std::optional<TopPopup> top = topPopup();
  if (!top) return false;
  if (auto* agree = top->go->getComponent<AgreementPopup>()) {
    // One tap per call: the first frame ticks the terms, a later one the privacy policy, and the
    // confirm button follows once both flags are set.
    if (!agree->chkAgree) return m_hands.tap(agree->btnAgree.get(), "the terms' tick");
    if (!agree->chkInfo) return m_hands.tap(agree->btnAgreeInfo.get(), "the privacy policy's tick");
    return m_hands.tap(agree->btnAgreeFinal.get(), "the agreement's confirm button");
  }
  // A refused answer counts as a look: the next one waits its pause.
  if (auto* decision = top->go->getComponent<DecisionPopup>())
    return m_hands.tap(decision->btnOk.get(), "the question's yes button"), true;
  if (auto* base = top->go->getComponent<BasePopup>()) {
    if (m_hands.tap(base->btnOk.get(), "the message's OK button")) {
      // Counted only when the tap was made. playMain and the post errand compare this number with
      // an earlier one to learn that a message has come since.
      ++m_basePopups;
      ErrandScreen::messageAnswered(m_frame, detailOf(top->go));
    }
    return true;
  }
  return false;
}

// Closes the event attendance, and in the attendance popup claims the day, then a relay step, then
// closes. m_attendDay carries the state between frames: 0 for nothing tapped, a day number while a
// claim runs, -1 after a refused tap.
bool AutoPlayer::answerAttendance() {
  // The claim's rewards come over the popup.
  if ((m_attendDay > 0 || m_relayStep > 0) && tapRewardPopup()) return true;
  const std::optional<TopPopup> top = topPopup();
  if (!top) return false;
  if (auto* event = top->go->getComponent<EventAttendancePopup>()) {
    const auto record = AttendanceLogic::getPlayerAttendance();
    const int day =
        record ? EventAttendancePopup::currentDay(record->btype_idx, record->btype_able) : 0;
    note("event_attend: day " + std::to_string(day) + " of " +
         (event->txtTitle ? event->txtTitle->text() : std::string()) +
         (record && record->btype_able > 0 ? " (claimable, left for later)" : "") + "; close");
    // If the close button refuses, the back key is used; the comma makes the expression true, so
    // the frame counts as used either way.
    return m_hands.tapBound(top->go, "onClose", "event_attend's close button") ||
           (m_hands.back("event_attend"), true);
  }
  auto* attend = top->go->getComponent<AttendancePopup>();
  if (!attend) return false;
  // True although nothing was tapped: the popup is still being handled, and the errands behind it
  // in the chain must not act.
  if (!Comm::httpExcuters.empty()) return true;
  QuestRewardItem* today = nullptr;
  for (const auto& cell : attend->qri) {
    QuestRewardItem* c = cell.get();
    const engine::Button* b = c ? c->btn_reward.get() : nullptr;
    // The day to claim is the cell whose button can be tapped now. Should there be more than one,
    // the last of them is taken.
    if (b && testkit::UiDriver::refusal(*b->object()).empty()) today = c;
  }
  if (m_attendDay == 0 && today) {
    note("attendance: claim day " + std::to_string(today->cur_idx) + " of " +
         (attend->txt_title ? attend->txt_title->text() : std::string()));
    if (m_hands.tap(today->btn_reward.get(), "day " + std::to_string(today->cur_idx))) {
      m_attendDay = today->cur_idx;
      m_attendTapped = m_frame;
      return true;
    }
    // A refused tap is not tried again: the -1 leads past the waiting to the close, and the reason
    // goes into the report.
    m_attendDay = -1;
    m_attendanceGot = m_hands.why();
  }
  // Until the answer redraws the tapped day as claimed.
  const bool waiting = m_attendDay > 0 && today && today->cur_idx == m_attendDay;
  // The tapped day is still open, so its answer has not been shown. After kErrandWait frames the
  // popup is closed all the same and the day reported as not claimed.
  if (waiting && m_frame - m_attendTapped < kErrandWait) return true;
  if (claimRelay(*attend)) return true;
  const std::string day = std::to_string(m_attendDay);
  // The first showing is the attendance errand's; a later one is only closed.
  const bool first = !m_attendanceReported;
  m_attendanceReported = true;
  // The popup may open amid another errand: that one's claim stays.
  const auto report = [this](Outcome outcome, const std::string& why) {
    // reportErrand clears this text, so it is put back afterwards for the errand that the popup
    // interrupted.
    const std::string got = m_errandGot;
    reportErrand("attendance", outcome, why);
    m_errandGot = got;
  };
  if (m_attendDay == 0) {
    note("attendance: nothing to claim today; close");
    if (first) report(Outcome::NothingToDo, "nothing to claim today");
  } else if (m_attendDay < 0) {
    note("attendance: close");
    if (first) report(Outcome::NotDone, m_attendanceGot);
  } else if (waiting) {
    note("attendance: day " + day + " still not claimed; close");
    if (first) report(Outcome::NotDone, "day " + day + " was not claimed");
  } else {
    note("attendance: day " + day + " claimed (" +
         (attend->textRewardRemain ? attend->textRewardRemain->text() : std::string()) +
         "); close");
    if (first) report(Outcome::Done, "claimed day " + day);
  }
  // Ready for a later showing of the popup, which starts again from nothing tapped.
  m_attendDay = 0;
  return m_hands.tapBound(top->go, "onClose", "attendance's close button") ||
         (m_hands.back("attendance"), true);
}

// Claims one glowing step of the relay and reports once in a run. True keeps the attendance popup
// open, as a claim has just been tapped or is waiting for its answer; false lets the caller close
// it.
bool AutoPlayer::claimRelay(AttendancePopup& attend) {
  const auto record = AttendanceLogic::getPlayerAttendance();
  const auto report = [this](Outcome outcome, const std::string& why) {
    const std::string got = m_errandGot;
    reportErrand("attendance relay", outcome, why);
    m_errandGot = got;
    m_relayReported = true;
    m_relayStep = 0;
  };
  if (m_relayStep > 0) {
    // Until the answer marks the step taken and its glow goes.
    const bool taken = record && record->chkRelayRewardGet(m_relayStep);
    // The record is the proof that the step was taken. After kErrandWait frames without it the
    // step is reported as not claimed, so the popup cannot stay open for good.
    if (!taken && m_frame - m_relayTapped < kErrandWait) return true;
    const std::string step = std::to_string(m_relayStep);
    note("attendance: relay step " + step + (taken ? " claimed" : " still not claimed"));
    report(taken ? Outcome::Done : Outcome::NotDone,
           (taken ? "claimed relay step " : "relay step was not claimed: ") + step + " (" +
               std::to_string(record ? record->atype_cnt : 0) + " days in a row)");
    return false;
  }
  // A later showing of the popup passes by here, as the relay has its report already.
  if (m_relayReported) return false;
  // The relay's glowing step, as a player sees it lit.
  for (std::size_t i = 0; i < attend.eff_reward.size(); ++i) {
    // The steps count from 1 and the glows from 0, so the third glow belongs to step 3, which is
    // also the argument its button is bound with.
    const engine::Object* glow = attend.eff_reward[i].get();
    const int step = static_cast<int>(i) + 1;
    if (!glow || !glow->activeInHierarchy() ||
        !Hands::bound(attend.object(), "onClickRelayReward", step))
      continue;
    note("attendance: relay step " + std::to_string(step) + " glows; claim it");
    if (!m_hands.tapBound(attend.object(), "onClickRelayReward",
                          "relay step " + std::to_string(step), step)) {
      report(Outcome::NotDone, m_hands.why());
      return false;
    }
    // From now on m_relayStep is above 0, which sends the next calls to the waiting branch at the
    // top.
    m_relayStep = step;
    m_relayTapped = m_frame;
    return true;
  }
  report(
      Outcome::NothingToDo,
      "no relay step glows (" + std::to_string(record ? record->atype_cnt : 0) + " days in a row)");
  return false;
}

// Follows the order of the title's screens: guest sign-in, the server list, the start button. The
// list is asked before the start button, so an open list is dealt with first even if both are
// shown.
bool AutoPlayer::playTitle() {
  TitleMain* t = title();
  if (!t) return false;
  if (shown(t->LoginButtons) && shown(t->buttonGuest))
    return m_hands.tap(t->buttonGuest.get(), "the guest sign-in button");
  if (selectServerButton* list = t->selectServerButton.get();
      list && list->object()->activeInHierarchy()) {
    return chooseServer(*list);
  }
  if (shown(t->buttonStart)) return m_hands.tap(t->buttonStart.get(), "the start button");
  return false;
}

// Reads the story one line at a time and advances it with the Return key. False while a line is
// still being written, so no line is cut short and the pause does not start.
bool AutoPlayer::playStory() {
  engine::Scene* scene = engine::Engine::get().findScene("scDialogue");
  engine::Object* root = scene && scene->isLoaded() ? scene->tryFind("캔버스") : nullptr;
  Dialogue* story = root ? root->getComponent<Dialogue>() : nullptr;
  if (!story || story->ended) return false;
  // The flag keeps the heading to one line per story; playMain clears it once the story scene is
  // left.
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

// Plays the story scene or, on the "create" page, enters the player's name. Elsewhere it returns
// false, and the errands get their turn.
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
  // No message has been answered since the last name was sent, so the server has not refused it
  // and a second one would be too early.
  if (m_nameTries > 0 && m_basePopups == m_basePopupsAtName) return false;
  ++m_nameTries;
  m_basePopupsAtName = m_basePopups;
  // A refused name's field was emptied by the page.
  if (!name->InputName->text().empty() && name->InputName->text() != m_playerName) return false;
  // An empty field is typed into first, and the confirm button follows in the same call. A field
  // that holds this name already goes straight to the button.
  if (name->InputName->text().empty() &&
      !m_hands.type(name->InputName->object(), m_playerName, "the name field"))
    return false;
  return m_hands.tap(page->tryFind("btnOk"), "the name page's confirm button"), true;
}

bool AutoPlayer::chooseServer(selectServerButton& list) {
  // The server the list marks when it is open, else the next open one by
  // number; a closed server is never confirmed.
  const auto open = [&list](std::int32_t number) {
    // A number that the list does not know counts as closed, and so does any state other than 1.
    auto server = list.serverDict.find(number);
    return server != list.serverDict.end() && server->second.state == 1;
  };
  std::int32_t pick = list.curServerNum;
  if (!open(pick)) {
    // The first open one after the marked number, else the first open one.
    std::optional<std::int32_t> next, first;
    // Relies on the servers coming in rising order. With 2 marked and closed and 1, 3 and 5 open,
    // next becomes 3; with 5 marked and closed and 1 and 3 open, next stays empty and the first
    // one, 1, is taken.
    for (const auto& [number, server] : list.serverDict) {
      if (server.state != 1) continue;
      if (!first) first = number;
      if (!next && number > list.curServerNum) next = number;
    }
    if (!next) next = first;
    if (!next) {
      // Told once, since this place is reached again in later frames for as long as no server
      // opens.
      if (!m_noOpenServerTold) note("server list: no open server; waiting");
      m_noOpenServerTold = true;
      return false;
    }
    pick = *next;
    note("server " + std::to_string(list.curServerNum) + " is closed; mark server " +
         std::to_string(pick));
    // Server numbers start at 1 and the buttons at 0. The tap only marks the server; the confirm
    // button is tapped by a later call, when the list's marked number is an open one.
    const auto row = static_cast<std::size_t>(pick - 1);
    return m_hands.tap(row < list.btnServer.size() ? list.btnServer[row].get() : nullptr,
                       "server " + std::to_string(pick));
  }
  return m_hands.tap(list.btnSelect.get(), "the confirm button of server " + std::to_string(pick));
}
