/*
 * Lets errands read where the client stands and walk it from the home page to other screens. The
 * helpers read shared state (GameView's page and popup tables, SceneControl, Comm) and mostly
 * answer null, false or nullopt for "not yet", so that a caller asks again on a later look. The
 * two roads, to a mode through the mode hub and to a card's popup through the troop page, are
 * stage machines built on those helpers: each call moves on at most one stage, and input goes
 * through Hands or HomeButtons. Neither road counts time, so a limit on waiting is the caller's to
 * keep.
 */
#include "HomeButtons.h"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "Crawler.h"
#include "Hands.h"
#include "battle/DefenceMain.h"
#include "card_ui/CardInfoPopup.h"
#include "card_ui/Page_Troop.h"
#include "card_ui/TroopDeployItem.h"
#include "card_ui/TroopInfoSlot.h"
#include "card_ui/TroopPlacement.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/Page_BattleRoad.h"
#include "modes/infinite/InfiMain.h"
#include "modes/infinite/InfiPage.h"
#include "modes/infinite/InfiniteKeyPanel.h"
#include "protocol/Comm.h"
#include "shell/BasePopup.h"
#include "shell/DecisionPopup.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "testing/UiDriver.h"

namespace {

// A button matches by its method name or by the word its clickMenu call passes: "onViewBattle" can
// match the first way, "card_troop" the second.
bool runs(const engine::Button& button, const std::string& keyOrAction) {
  for (const engine::PersistentCall& call : button.onClick.persistentCalls()) {
    if (call.method == keyOrAction) return true;
    const auto* arg = std::get_if<std::string>(&call.argument);
    if (call.method == "clickMenu" && arg && *arg == keyOrAction) return true;
  }
  return false;
}

// Hidden children are searched too, unlike in Hands::bound(). A hidden button is thus found and
// then refused with a reason by tap(), instead of being reported as no road.
engine::Object* search(engine::Object& o, const std::string& keyOrAction) {
  if (const auto* b = o.getComponent<engine::Button>(); b && runs(*b, keyOrAction)) return &o;
  for (engine::Object* child : o.children())
    if (engine::Object* found = child ? search(*child, keyOrAction) : nullptr) return found;
  return nullptr;
}

}  // namespace

namespace HomeButtons {

// Null unless the home page exists and is active; a page kept in pageMap but hidden does not
// count.
engine::Object* find(const std::string& keyOrAction) {
  auto view = GameView::pageMap.find("main");
  if (view == GameView::pageMap.end() || !view->second) return nullptr;
  engine::Object* page = view->second->go.get();
  if (!page || !page->activeInHierarchy()) return nullptr;
  return search(*page, keyOrAction);
}

// An empty string means the press was made; otherwise it is the reason. The lock is looked at
// first, so a button held by the tutorial is reported as such even when it is not interactable as
// well.
std::string tap(engine::Object& button) {
  if (const engine::Object* lock = button.tryFind("lock"); lock && lock->activeInHierarchy())
    return "locked by the tutorial";
  const auto* b = button.getComponent<engine::Button>();
  if (!b || !b->isActiveAndEnabled() || !b->interactable()) return "not interactable";
  std::string why;
  const auto at = testkit::UiDriver::tapPoint(button, &why);
  if (!at) return why;
  testkit::UiDriver::pressAt(*at);
  return {};
}

std::string Opening::line(const std::string& what) const {
  if (button.empty()) return "no road: no button of the home page opens " + what;
  return "tap " + button + " for " + what;
}

std::string Opening::why() const {
  return "the " + button + " button refused (" + refused + ")";
}

// Three outcomes: `button` empty when nothing opens the key, `refused` filled when the tap was
// turned down, and a name with an empty `refused` when the tap was made.
Opening open(const std::string& key) {
  Opening opening;
  engine::Object* button = find(key);
  if (!button) return opening;
  opening.button = button->name();
  opening.refused = tap(*button);
  return opening;
}

}  // namespace HomeButtons

namespace ErrandScreen {

engine::Object* onMain(const std::string& path) {
  engine::Scene* scene = engine::Engine::get().findScene("scMain");
  return scene ? scene->tryFind(path) : nullptr;
}

bool pageCoverShown() {
  const LoadingPage* cover = GameView::loadingPageObj.get();
  return cover && cover->object()->activeInHierarchy();
}

// No request under way, no popup flagged in isOpenPopup and no loading count. It does not look at
// getPopupCount(); callers that need a bare screen test that as well.
bool idle() {
  return Comm::httpExcuters.empty() && !GameView::isOpenPopup &&
         (!GameView::loadingObj || GameView::loadingObj->count == 0);
}

bool onPage(const std::string& key) {
  return GameView::curPageKey == std::optional<std::string>(key) && !pageCoverShown();
}

// Unlike onPage(), this ignores the loading cover but wants the page's object active, so a caller
// that needs the cover gone must ask for that too.
engine::Object* page(const std::string& key) {
  if (GameView::curPageKey != std::optional<std::string>(key)) return nullptr;
  auto view = GameView::pageMap.find(key);
  engine::Object* go =
      view == GameView::pageMap.end() || !view->second ? nullptr : view->second->go.get();
  return go && go->activeInHierarchy() ? go : nullptr;
}

engine::Object* yesButton(engine::Object* popup) {
  if (!popup) return nullptr;
  engine::Button* ok = nullptr;
  if (auto* decision = popup->getComponent<DecisionPopup>()) ok = decision->btnOk.get();
  if (auto* base = popup->getComponent<BasePopup>()) ok = base->btnOk.get();
  if (ok) return ok->object();
  // Reached when neither component supplies an OK button: the popup is then searched for a button
  // bound to onYes.
  return Hands::bound(popup, "onYes");
}

engine::Object* backButton(engine::Object* page) {
  // The order is a preference: the whole page is searched for one name before the next is tried,
  // so a "close" button is taken only when none of the other four is shown.
  for (const char* back : { "onClickBack", "onBack", "onClickHome", "gotoMain", "close" })
    if (engine::Object* button = Hands::bound(page, back)) return button;
  return nullptr;
}

engine::Object* shownPopup(const std::string& key) {
  for (auto& [type, layer] : GameView::popupDataDict)
    if (auto* entry = layer.popupMap.get(key))
      if (engine::Object* go = (*entry)->go.get(); go && go->activeInHierarchy()) return go;
  return nullptr;
}

// nullopt means keep waiting. `playing` runs on every look that finds the battle in Play, so it
// must bear being called repeatedly. The result is given only once requests have settled and no
// popup is left over it.
std::optional<std::string> battleResultShown(const std::function<void()>& playing) {
  if (SceneControl::getCurSceneName() != std::optional<std::string>("scDefence"))
    return std::nullopt;
  if (DefenceMain::state == DefenceMain::DefenceState::Play) playing();
  if (DefenceMain::state != DefenceMain::DefenceState::Result || !idle() ||
      GameView::getPopupCount() > 0)
    return std::nullopt;
  return DefenceMain::result == DefenceMain::DefenceResult::Win    ? "won"
         : DefenceMain::result == DefenceMain::DefenceResult::Lose ? "lost"
                                                                   : "no result";
}

bool inScene(const char* name) {
  return SceneControl::getCurSceneName() == std::optional<std::string>(name);
}

// The lobby counts as reached only when the scene is current, nothing is loading or unloading, no
// popup is up and the root shows its main page; until then null.
InfiPage* infiniteLobby() {
  if (!inScene("scInfinite") || !idle() || pageCoverShown() || SceneControl::unloadChk ||
      GameView::getPopupCount() > 0)
    return nullptr;
  InfiMain* root = InfiMain::instance.get();
  return root && root->mainPageShown() ? root->mainPage.get() : nullptr;
}

std::string infiniteLobbyKeys(const InfiPage& lobby) {
  const InfiniteKeyPanel* keys = lobby.infiniteKeyPanel.get();
  const engine::Text* count = keys ? keys->textInfKey.get() : nullptr;
  return "\"" + (count ? count->text() : std::string()) + "\"";
}

Page_BattleRoad* modeHub() {
  if (!onPage("battleroad") || !idle()) return nullptr;
  engine::Object* go = page("battleroad");
  return go ? go->getComponent<Page_BattleRoad>() : nullptr;
}

std::string modeHubLine(const Page_BattleRoad& hub) {
  // A missing label reads as "" in quotes, so the line keeps its shape and an empty value stays
  // visible.
  const auto read = [](const engine::Handle<engine::Text>& label) {
    const engine::Text* t = label.get();
    return "\"" + (t ? t->text() : std::string()) + "\"";
  };
  return "mode hub: pvp " + read(hub.battleRecord) + ", tower " + read(hub.towerRecord) + " keys " +
         read(hub.currTowerKey) + ", expedition " + read(hub.searchRecord) + " " +
         read(hub.currSearchKey) + ", infinite " + read(hub.infiRecord);
}

// nullopt means no message popup is shown; an empty string means one is shown but has no readable
// "detail" text. Callers should test for presence, not for emptiness.
std::optional<std::string> messageShown() {
  engine::Object* message = shownPopup("Base");
  if (!message) return std::nullopt;
  const engine::Object* detail = message->findChild("detail");
  const auto* t = detail ? detail->getComponent<engine::Text>() : nullptr;
  return t ? t->text() : std::string();
}

namespace {

// The last text noted, with its frame.
class LastNoted {
public:
  void note(std::int64_t frame, const std::string& text) { m_last = std::pair { frame, text }; }
  // The text when it was noted at or after `frame`.
  std::optional<std::string> since(std::int64_t frame) const {
    // The bound is inclusive: a text noted at frame 120 is returned for since(120) but not for
    // since(121). Reading does not use it up, and a newer note replaces it.
    if (!m_last || m_last->first < frame) return std::nullopt;
    return m_last->second;
  }

private:
  std::optional<std::pair<std::int64_t, std::string>> m_last;
};

// These live as long as the program and are not cleared here; the frame a caller passes is what
// keeps an earlier errand's text out.
LastNoted g_messages;
LastNoted g_refusals;

}  // namespace

void messageAnswered(std::int64_t frame, const std::string& text) {
  g_messages.note(frame, text);
}

std::optional<std::string> messageAnsweredSince(std::int64_t frame) {
  return g_messages.since(frame);
}

// The text is filed under `sentAt`, not under the moment of this call. With `sentAt` 100,
// refusalSince(110) finds nothing even if the call comes at frame 130.
void refusalShown(std::int64_t sentAt, const std::string& text) {
  g_refusals.note(sentAt, text);
}

std::optional<std::string> refusalSince(std::int64_t frame) {
  return g_refusals.since(frame);
}

bool quietHome() {
  return inScene("scMain") && idle() && !SceneControl::unloadChk &&
         GameView::getPopupCount() == 0 && onPage("main");
}

// True means a popup was found and an act tried, not that it has closed: a refused tap also
// returns true, with the reason left in hands.why(). Call again on a later look to see whether it
// went.
bool closeUnexpectedPopup(Hands& hands, const std::string& over,
                          const std::function<void(const std::string&)>& note) {
  if (GameView::isOpenPopup) return false;
  // The popup a player sees on top: of each layer's top shown popup, the
  // one no other is drawn over (a layer's number does not say it: the
  // infinite scene's floor popup, on a higher layer, lies under a question
  // of a canvas sorted over it).
  std::vector<const GameView::ViewPtr*> tops;
  // `tops` and `shown` run in parallel: the same index is the same popup. `tops` points into the
  // layers' stacks, so the key and object are taken out below before any input is sent.
  std::vector<engine::Object*> shown;
  for (auto& [type, layer] : GameView::popupDataDict)
    if (!layer.stack.empty())
      if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy()) {
        tops.push_back(&layer.stack.back());
        shown.push_back(go);
      }
  const engine::Object* drawn = Crawler::drawnOnTop(shown);
  const GameView::ViewPtr* top = nullptr;
  // With no shown popup, or none matching the one drawn on top, `top` stays null and nothing is
  // touched.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i] == drawn) top = tops[i];
  if (!top) return false;
  engine::Object* go = (*top)->go.get();
  const std::string key = (*top)->key;
  const std::optional<std::string> message = key == "Base" ? messageShown() : std::nullopt;
  note("popup " + key + " over " + over + (message ? ": \"" + *message + "\"" : std::string()) +
       "; close it");
  // The OK button comes before any close button, so a question met here is answered yes. Close
  // bindings are next, and Escape is the last resort.
  if (engine::Object* yes = yesButton(go)) return hands.tap(yes, key + "'s OK button"), true;
  // Looking with bound() first keeps the names that are absent from being traced as refusals.
  for (const char* close : { "onClose", "onClickClose", "onCloseByBackBtn", "onOK", "closePopup" })
    if (Hands::bound(go, close)) return hands.tapBound(go, close, key + "'s " + close + " button"), true;
  hands.back(key + " shows no close button");
  return true;
}

ModeHubRoad::State ModeHubRoad::refuse(std::string why) {
  m_why = std::move(why);
  return State::Refused;
}

ModeHubRoad::State ModeHubRoad::walk(Hands& hands, const std::string& who, std::string_view method,
                                     const std::string& what,
                                     const std::function<void(const std::string&)>& note) {
  // Cleared on every call, so m_acted speaks only for the latest look.
  m_acted = false;
  const std::optional<std::string> scene = SceneControl::getCurSceneName();
  switch (m_stage) {
    case 0: {
      // Stage 0 waits for a settled main scene without popups, since a tap made earlier could meet
      // a popup or a load.
      if (scene != std::optional<std::string>("scMain") || GameView::getPopupCount() > 0 || !idle())
        return State::Walking;
      const HomeButtons::Opening opening = HomeButtons::open("onViewBattle");
      if (opening.noRoad() || !opening.ok())
        return refuse(opening.noRoad() ? opening.line("the mode hub") : opening.why());
      m_stage = 1;
      m_acted = true;
      note(who + ": " + opening.line("the mode hub"));
      return State::Walking;
    }
    case 1: {
      Page_BattleRoad* hub = modeHub();
      if (!hub) return State::Walking;
      note(modeHubLine(*hub));
      // The stage moves on before the tap, so the mode's button is tapped once and later looks
      // only watch what comes of it.
      m_stage = 2;
      m_acted = true;
      if (!hands.tapBound(hub->object(), method, what)) return refuse(hands.why());
      return State::Walking;
    }
    default:
      // The scene is tested before the message: once scMain is left, a popup of the new scene
      // cannot be taken for the hub's refusal.
      if (scene != std::optional<std::string>("scMain")) return State::Left;
      // The hub's word in place of the mode: a pending tutorial or the
      // campaign short of the mode's gate.
      if (const auto notice = messageShown(); notice && idle())
        return refuse("the hub refused: \"" + *notice + "\"");
      return State::Walking;
  }
}

// The first army card the strip shows, in its order.
TroopDeployItem* firstStripArmyCard(Page_Troop& page) {
  engine::Object* content = page.deployScrollContent.get();
  if (!content) return nullptr;
  for (engine::Object* o : content->children()) {
    // Only direct children that are themselves active count; cells without a card and cards that
    // are not army cards are passed over.
    auto* item = o->activeSelf() ? o->getComponent<TroopDeployItem>() : nullptr;
    if (item && item->curCard && TroopPlacement::isArmy(*item->curCard)) return item;
  }
  return nullptr;
}

CardInfoPopup* cardInfo() {
  engine::Object* go = shownPopup("CardInfo");
  return go ? go->getComponent<CardInfoPopup>() : nullptr;
}

// False covers both waiting and giving up; giveUp is called with the reason in the second case,
// and the caller should stop asking then.
bool CardInfoRoad::arrived(Hands& hands, int wantedCard, bool exact,
                           const std::function<void(const std::string&)>& giveUp) {
  switch (walk(hands, wantedCard, exact)) {
    case State::Walking:
      return false;
    case State::Refused:
      giveUp(m_why);
      return false;
    case State::Shown:
      return true;
  }
  return false;
}

CardInfoRoad::State CardInfoRoad::walk(Hands& hands, int wantedCard, bool exact) {
  const auto refuse = [this](std::string why) {
    m_why = std::move(why);
    return State::Refused;
  };
  if (!idle() || pageCoverShown()) return State::Walking;
  // The settle count sits after the idle test, so it runs down only on looks where nothing is
  // loading.
  if (m_settle > 0) {
    --m_settle;
    return State::Walking;
  }
  switch (m_stage) {
    case 0: {
      const HomeButtons::Opening opening = HomeButtons::open("card_troop");
      if (opening.noRoad()) return refuse(opening.line("card_troop"));
      if (!opening.ok()) return refuse(opening.why());
      m_stage = 1;
      return State::Walking;
    }
    case 1: {
      engine::Object* go = page("card_troop");
      auto* troop = go ? go->getComponent<Page_Troop>() : nullptr;
      if (!troop || troop->lockChangeView || troop->deckViewShown()) return State::Walking;
      const TroopInfoSlot* pick = nullptr;
      // The wanted card ends the search; without `exact`, the first army card met stands in. If
      // the list shows army cards 7 and 9, wanting 9 picks 9, while wanting 5 picks 7, or nothing
      // when exact.
      for (const auto& [place, handle] : troop->curScrollItem) {
        const TroopInfoSlot* cell = handle.get();
        if (!cell || !cell->curCard || !cell->object()->activeInHierarchy()) continue;
        if (cell->curCard->card_id == wantedCard) {
          pick = cell;
          break;
        }
        if (!pick && !exact && TroopPlacement::isArmy(*cell->curCard)) pick = cell;
      }
      // A skill card lists under the skill tab.
      if (!pick && exact && !m_skillTab && Hands::bound(go, "ClickShowSkillTab")) {
        // Set before the tap so that the skill tab is tried once; if the card is missing there
        // too, the next search ends in a refusal.
        m_skillTab = true;
        // The list redraws once the tap has landed.
        m_settle = kSettle;
        if (!hands.tapBound(go, "ClickShowSkillTab", "the troop page's skill tab"))
          return refuse(hands.why());
        return State::Walking;
      }
      if (!pick)
        return refuse(exact ? "the troop page's list shows no card " + std::to_string(wantedCard)
                            : std::string("the troop page's list shows no army card"));
      // The card picked may differ from wantedCard, so the number is kept from the cell. m_army
      // decides which popup the last stage waits for.
      m_card = pick->curCard->card_id;
      m_army = TroopPlacement::isArmy(*pick->curCard);
      // tapInView() also returns true when it only began a drag. The drag's moves are still queued
      // then, so a clipped cell still reads as refused below, the stage stays at 1 and the cell is
      // looked up afresh.
      if (!hands.tapInView(pick->object(), "card " + std::to_string(m_card) + " of the troop list"))
        return refuse(hands.why());
      // A drag moved the list: the tap comes on a later look.
      if (testkit::UiDriver::refusal(*pick->object()).empty()) m_stage = 2;
      return State::Walking;
    }
    default:
      return shownPopup(m_army ? "CardInfo" : "artifice_info") ? State::Shown : State::Walking;
  }
}

}  // namespace ErrandScreen
