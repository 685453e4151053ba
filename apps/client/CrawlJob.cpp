#include "CrawlJob.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CrawlAllowList.h"
#include "Crawler.h"
#include "HomeButtons.h"
#include "campaign/ChapListItem.h"
#include "campaign/EventStageSlot.h"
#include "campaign/Page_EventStage.h"
#include "campaign/SectionModel.h"
#include "campaign/StageListItem.h"
#include "campaign/StageModel.h"
#include "card_ui/TroopDeploySlot.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFaults.h"
#include "engine/io/Http.h"
#include "engine/ui/Button.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "equipment/SynEquipSlot.h"
#include "protocol/Comm.h"
#include "protocol/RetryAlet.h"
#include "purchase/PackViews.h"
#include "shell/BasePopup.h"
#include "shell/DecisionPopup.h"
#include "shell/GameExitPopup.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/NavigationAudit.h"
#include "shell/SceneControl.h"
#include "shell/Volatile.h"
#include "testing/SampleWorld.h"
#include "testing/UiDriver.h"

namespace {

std::string plain(const std::string& key) {
  for (const char* prefix : { "page:", "popup:" })
    if (key.rfind(prefix, 0) == 0) return key.substr(std::string_view(prefix).size());
  return key;
}

// The shown popup a player sees on top, or null: of each layer's newest
// shown popup, the one drawn over the others (a question of the shared
// layer lies over a scene's popup of a higher layer number).
const GameView::ViewData* topPopup() {
  std::vector<std::pair<int, const GameView::ViewData*>> shown;
  for (const auto& [type, layer] : GameView::popupDataDict) {
    if (layer.stack.empty()) continue;
    const GameView::ViewPtr& view = layer.stack.back();
    if (!view || !view->go || !view->go->activeInHierarchy()) continue;
    shown.emplace_back(type, view.get());
  }
  if (shown.empty()) return nullptr;
  // Where the picture tells nothing, the higher layer is on top.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::Object*> screens;
  for (const auto& [type, view] : shown) screens.push_back(view->go.get());
  const engine::Object* top = Crawler::drawnOnTop(screens);
  for (const auto& [type, view] : shown)
    if (view->go.get() == top) return view;
  return shown.back().second;
}

bool retryShown() {
  const RetryAlet* retry = GameView::retryPopup.get();
  return retry && retry->object()->activeInHierarchy();
}

std::string screenShown() {
  if (retryShown()) return "retry";
  if (const GameView::ViewData* popup = topPopup()) return popup->key;
  const std::optional<std::string> scene = SceneControl::getCurSceneName();
  if (scene == std::optional<std::string>("scMain"))
    return GameView::curPageKey.value_or("scMain");
  return scene.value_or("(loading)");
}

engine::Object* scopeShown() {
  if (retryShown()) return GameView::retryPopup->object();
  if (const GameView::ViewData* popup = topPopup()) return popup->go.get();
  if (SceneControl::getCurSceneName() != std::optional<std::string>("scMain")) return nullptr;
  // The home page shares its scene with the overlays over every page (the
  // currency read-outs, the menu): they are the home page's controls.
  if (GameView::curPageKey == std::optional<std::string>("main"))
    if (engine::Scene* scene = engine::Engine::get().findScene("scMain"))
      if (engine::Object* canvas = scene->tryFind("캔버스")) return canvas;
  if (const auto page = GameView::pageMap.find(GameView::curPageKey.value_or(""));
      page != GameView::pageMap.end() && page->second)
    return page->second->go.get();
  return nullptr;
}

bool busyShown() {
  if (!ErrandScreen::idle() || ErrandScreen::pageCoverShown() || SceneControl::unloadChk)
    return true;
  if (const Volatile* toast = GameView::loadingVola.get(); toast && toast->isPlay) return true;
  return !SceneControl::getCurSceneName();
}

bool coverShown() {
  return ErrandScreen::pageCoverShown() ||
         (GameView::loadingObj && GameView::loadingObj->count > 0);
}

// The control's path from the scene roots, from an audit road's words
// ("button 캔버스/page/main/menu/btnGift, then ...", "button ..., shown by
// its screen while ..."); none for a list row's template.
std::optional<std::string> roadButton(const std::string& by) {
  static const std::string lead = "button ";
  if (by.rfind(lead, 0) != 0 || by.find(" of each row") != std::string::npos) return std::nullopt;
  std::string path = by.substr(lead.size());
  for (const char* tail : { ", then ", ", shown by its screen while " })
    if (const auto at = path.find(tail); at != std::string::npos) path.resize(at);
  return path;
}

// How far a road is from a plain one: 0 a plain road, 1 one whose button
// its screen shows only in some state (an event on, a piece chosen), 2 one a
// finger cannot take. A road is taken only where no plainer one leads.
int resort(const NavigationAudit::Road& r) {
  if (!r.refused.empty()) return 2;
  return r.by.find(", shown by its screen while ") != std::string::npos ? 1 : 0;
}

// The shown OK of the message popup on top; null when none shows.
engine::Object* messageOk() {
  const GameView::ViewData* top = topPopup();
  engine::Object* scope = top ? top->go.get() : nullptr;
  const BasePopup* message = scope ? scope->getComponent<BasePopup>() : nullptr;
  engine::Object* ok = message && message->btnOk ? message->btnOk->object() : nullptr;
  return ok && testkit::UiDriver::refusal(*ok).empty() ? ok : nullptr;
}

// The shown button by which the message or question on top closes: a
// message's OK, a question's no (it leaves things as they are); null when
// none shows.
engine::Object* messageClose() {
  if (engine::Object* ok = messageOk()) return ok;
  const GameView::ViewData* top = topPopup();
  const DecisionPopup* question = top && top->go ? top->go->getComponent<DecisionPopup>() : nullptr;
  engine::Object* no = question && question->btnNo ? question->btnNo->object() : nullptr;
  return no && testkit::UiDriver::refusal(*no).empty() ? no : nullptr;
}

// The first shown component C under `under` (a scene path) that `pick`
// takes; null when none shows.
template <class C, class Pick>
C* firstShown(const char* under, Pick pick) {
  engine::Object* root = engine::Engine::get().tryFind(under);
  if (!root || !root->activeInHierarchy()) return nullptr;
  for (C* c : root->getComponentsInChildren<C>(false))
    if (c->object()->activeInHierarchy() && pick(*c)) return c;
  return nullptr;
}

engine::Object* buttonOf(const engine::Handle<engine::Button>& button) {
  engine::Button* b = button.get();
  return b ? b->object() : nullptr;
}

// The shown yes of the question popup on top; null when none shows.
engine::Object* questionYes() {
  const GameView::ViewData* top = topPopup();
  const DecisionPopup* question = top && top->go ? top->go->getComponent<DecisionPopup>() : nullptr;
  engine::Object* yes = question ? buttonOf(question->btnOk) : nullptr;
  return yes && testkit::UiDriver::refusal(*yes).empty() ? yes : nullptr;
}

// A tap that keeps its screen and puts it in a state.
Crawler::Hop stay(const std::string& screen, std::string what,
                  std::function<engine::Object*()> find) {
  return Crawler::Hop { std::move(what), screen, std::move(find) };
}

Crawler::Hop chapterOne() {
  return stay("stage", "the stage page's row of chapter 1", [] {
    ChapListItem* row = firstShown<ChapListItem>("/캔버스/page/stage", [](const ChapListItem& c) {
      return c.model && c.model->type == 1 && c.model->idx == 1;
    });
    return row ? buttonOf(row->btnChap) : nullptr;
  });
}

Crawler::Hop stageOne() {
  return stay("stage", "chapter 1's row of stage 1 (cleared on the road)", [] {
    StageListItem* row = firstShown<StageListItem>(
        "/캔버스/page/stage", [](const StageListItem& s) {
          return s.model && s.model->section_id == 1 && s.model->type == 1 && s.model->idx == 1;
        });
    return row ? buttonOf(row->btnStage) : nullptr;
  });
}

// A piece's cell in the forge's list: one at its top level that has an
// upgrade, or one below its top (`nextIsTop`: a level below it, with an
// upgrade); null when none shows.
engine::Object* pieceCell(bool top, bool nextIsTop = false) {
  SynEquipSlot* cell = firstShown<SynEquipSlot>(
      "/캔버스/page/equip/synTab", [top, nextIsTop](const SynEquipSlot& c) {
        const std::shared_ptr<Equip>& held = c.getEquip();
        const auto model = held ? held->model() : nullptr;
        if (!model) return false;
        if (top) return held->isMaxEnhance() && model->upgrade_id >= 1;
        if (held->isMaxEnhance()) return false;
        if (!nextIsTop) return true;
        const auto next =
            EquipData::getEnhanceModel(model->grade, model->rarity, held->enhance + 1);
        return model->upgrade_id >= 1 && next && next->next_exp < 0;
      });
  return cell ? cell->object() : nullptr;
}

// What a player taps before a road's button that its screen shows, or
// lets a finger take, only in some state: the taps that put the screen in
// that state (a cleared stage's detail open, a placed card chosen, a
// piece chosen, a tab open). Each is found in what the screen shows; a
// state tap whose control does not show is left out (the state is there
// already, or the button's own tap tells why not).
std::vector<Crawler::Hop> detour(const std::string& from, const Crawler::Hop& hop) {
  const auto ends = [&](const char* tail) {
    const std::string_view c(hop.control), t(tail);
    return c.size() >= t.size() && c.substr(c.size() - t.size()) == t;
  };
  if (from == "stage" && ends("/stageWindow/objStageAutoRepeat"))
    return { chapterOne(), stageOne(), hop };
  if (from == "stage" && (ends("/instant/btnInstant1") || ends("/instant/btnInstant5"))) {
    // The instant clear asks first; its answer opens the result.
    Crawler::Hop ask = hop;
    ask.to = "Decision";
    return { chapterOne(), stageOne(), ask,
             Crawler::Hop { "the question's yes", hop.to, [] { return questionYes(); } } };
  }
  if (from == "card_troop" && (ends("/btnReleaseOne") || ends("/btnReleaseAll"))) {
    // The deck view shows the placed cards and the release buttons.
    Crawler::Hop deckView =
        stay("card_troop", "the troop page's deck view button (while the list shows)", [] {
          engine::Object* deck =
              engine::Engine::get().tryFind("/캔버스/page/card_troop/deckContents");
          if (deck && deck->activeInHierarchy()) return static_cast<engine::Object*>(nullptr);
          return engine::Engine::get().tryFind("/캔버스/page/card_troop/btnGotoDeck");
        });
    // The PvP deck shows no release buttons: deck 1 is chosen first.
    Crawler::Hop deckOne =
        stay("card_troop", "the troop page's deck 1 tab (while another shows)", [] {
          engine::Object* normal =
              engine::Engine::get().tryFind("/캔버스/page/card_troop/deckContents/normalUI");
          if (normal && normal->activeSelf()) return static_cast<engine::Object*>(nullptr);
          return engine::Engine::get().tryFind("/캔버스/page/card_troop/deckTabs/deck1");
        });
    if (ends("/btnReleaseAll")) return { deckOne, deckView, hop };
    // One card is released from deck 2, whose soldiers the release of all
    // from deck 1 leaves in place.
    Crawler::Hop deckTwo = stay("card_troop", "the troop page's deck 2 tab", [] {
      return engine::Engine::get().tryFind("/캔버스/page/card_troop/deckTabs/deck2");
    });
    Crawler::Hop release = hop;
    release.to = "card_troop";
    Crawler::Hop placed { "a placed card of the deck", hop.to, [] {
                           TroopDeploySlot* slot = firstShown<TroopDeploySlot>(
                               "/캔버스/page/card_troop/deckContents",
                               [](const TroopDeploySlot& s) { return s.GetCard() != nullptr; });
                           return slot ? slot->object() : nullptr;
                         } };
    return { deckTwo, deckView, release, placed };
  }
  if (from == "equip" && ends("/synTab/synButton"))
    return { stay("equip", "a piece below its top level in the forge's list",
                  [] { return pieceCell(false); }),
             hop };
  if (from == "equip" && ends("/synTab/upgradeButton")) {
    // The upgrade shows for a piece at its top level: one a level below
    // gets there by its level-up, whose result leads on to the upgrade.
    return { stay("equip", "a piece a level below its top with an upgrade",
                  [] { return pieceCell(false, true); }),
             Crawler::Hop { "/캔버스/page/equip/synTab/synButton", "equipLevelup", {} },
             Crawler::Hop { "/캔버스/popup/equipLevelup/btnOK", "syn_equip_result", {} },
             Crawler::Hop { "/캔버스/popup/syn_equip_result/btnClose", hop.to, {} } };
  }
  if (from == "guild" && ends("/listRight/btnMake")) {
    // The founding button shows to a player without a guild: a member
    // leaves its guild first, by the guild's information popup and its yes.
    return { Crawler::Hop { "/캔버스/page/guild/right/prev/btnInfo", "guild_info", {} },
             Crawler::Hop { "/캔버스/popup/guild_info/btnAction", "Decision", {} },
             Crawler::Hop { "the question's yes", "guild", [] { return questionYes(); } }, hop };
  }
  if (from == "event_stage" && hop.control.find("/go_start_view/") != std::string::npos) {
    // The start view shows once a row is chosen.
    Crawler::Hop row = stay("event_stage", "an event stage row's start button", [] {
      EventStageSlot* slot = firstShown<EventStageSlot>(
          "/캔버스/page/event_stage/go_scroll_view",
          [](const EventStageSlot& r) { return r.btn_start.get() != nullptr; });
      return slot ? buttonOf(slot->btn_start) : nullptr;
    });
    if (hop.to != "item_info") return { row, hop };
    // A reward picture opens the item's information for a reward that is
    // no card: the first reward's, or else the shown one's.
    Crawler::Hop picture { "the start view's reward picture of an item", hop.to, [] {
                            engine::Object* root =
                                engine::Engine::get().tryFind("/캔버스/page/event_stage");
                            const Page_EventStage* page =
                                root ? root->getComponent<Page_EventStage>() : nullptr;
                            if (!page) return static_cast<engine::Object*>(nullptr);
                            const auto item = [](const std::optional<RewardItem>& r) {
                              return r && r->type != "Card";
                            };
                            const char* tap = item(page->cur_slot_first_reward) ? "first/tap"
                                              : item(page->cur_slot_reward)     ? "shown/tap"
                                                                                : nullptr;
                            return tap ? engine::Engine::get().tryFind(
                                             std::string("/캔버스/page/event_stage/go_start_view/") +
                                             tap)
                                       : nullptr;
                          } };
    return { row, picture };
  }
  if (from == "pay_package" && hop.control.find("/event_card_pack_view/") != std::string::npos)
    // The event card pack view is the package popup's tab 2, which shows
    // while the event card sale runs.
    return { stay("pay_package", "the package popup's event card pack tab",
                  [] {
                    engine::Object* shop = ErrandScreen::shownPopup("pay_package");
                    engine::Object* tab = shop ? shop->tryFind("tabs/tab2") : nullptr;
                    return tab && tab->activeInHierarchy() ? tab : nullptr;
                  }),
             hop };
  if (from == "equip" && ends("/decompoTab/btnSelectCondition"))
    return { stay("equip", "the forge's decomposition tab",
                  [] { return engine::Engine::get().tryFind("/캔버스/page/equip/tabs/tab1"); }),
             hop };
  return { hop };
}

// Every screen a button leads to from the home page, with its shortest
// road of taps, home first.
std::vector<Crawler::Target> roads(const std::string& home) {
  // The plain roads first; then, from every screen found, the roads of the
  // next resort too, the plainer first.
  std::vector<std::pair<std::string, Crawler::Hop>> byResort[3];
  for (const NavigationAudit::Road& r : NavigationAudit::sceneRoads()) {
    if (r.way != NavigationAudit::Way::SceneButton) continue;
    const auto button = roadButton(r.by);
    if (!button) continue;
    std::string from = plain(r.from);
    if (from == "scMain") from = home;
    byResort[resort(r)].emplace_back(from, Crawler::Hop { *button, plain(r.to) });
  }
  std::multimap<std::string, Crawler::Hop> out[3];
  for (int round = 0; round < 3; ++round)
    for (int k = 0; k <= round; ++k) out[round].insert(byResort[k].begin(), byResort[k].end());
  static const std::regex rowPath(R"((/content/|/Content/|/templates/|Template/|ListItem/|/리스트/))");
  std::map<std::string, std::vector<Crawler::Hop>> found { { home, {} } };
  for (const auto& hops : out) {
    // Every screen found so far leads on by the roads of this round.
    std::deque<std::string> queue;
    for (const auto& [screen, road] : found) queue.push_back(screen);
    while (!queue.empty()) {
      const std::string at = queue.front();
      queue.pop_front();
      const auto [first, last] = hops.equal_range(at);
      for (auto it = first; it != last; ++it) {
        // A battle is left by its result, not by the back key: it is not
        // crawled. A road through a list's row or a row's pattern is left to
        // the crawl of the list's screen, which taps its rows.
        if (found.count(it->second.to) || it->second.to == "scDefence" ||
            std::regex_search(it->second.control, rowPath))
          continue;
        std::vector<Crawler::Hop> road = found[at];
        road.push_back(it->second);
        found.emplace(it->second.to, std::move(road));
        queue.push_back(it->second.to);
      }
    }
  }
  std::vector<Crawler::Target> plan;
  plan.push_back({ home, {} });
  for (auto& [screen, road] : found) {
    if (screen == home) continue;
    std::vector<Crawler::Hop> taps;
    std::string at = home;
    for (const Crawler::Hop& hop : road) {
      for (Crawler::Hop& tap : detour(at, hop)) taps.push_back(std::move(tap));
      at = hop.to;
    }
    plan.push_back({ screen, std::move(taps) });
  }
  return plan;
}

// A purchase with real money: a control of a pack view (the cash shop's
// dia, pass and pack rows, whose buttons the views bind in code), or a
// button bound to buying or paying on a pack, pass, banner or cash shop
// popup.
bool realMoney(const engine::Object& o) {
  if (o.getComponentInParent<PackView>(true)) return true;
  static const std::regex buys("buy|pay|purchase", std::regex::icase);
  static const std::regex sellers("Pay|Iap|Pack|Premium|Banner|Blackfriday");
  const auto* button = o.getComponent<engine::Button>();
  if (!button) return false;
  for (const engine::PersistentCall& call : button->onClick.persistentCalls())
    if (std::regex_search(call.method, buys) && std::regex_search(call.component, sellers))
      return true;
  return false;
}

std::string actionOf(const engine::HttpRequest& request) {
  std::string url = request.requestSpec().url;
  if (const auto scheme = url.find("://"); scheme != std::string::npos) {
    const auto path = url.find('/', scheme + 3);
    url = path == std::string::npos ? "/" : url.substr(path);
  }
  if (const auto query = url.find('?'); query != std::string::npos) url.resize(query);
  return url;
}

std::string refusalOf(const engine::HttpRequest& request) {
  if (request.statusCode() == 404) return "404: the server has no rule for it";
  if (request.statusCode() >= 400) return "status " + std::to_string(request.statusCode());
  if (!request.ok()) return "no answer (" + request.error() + ")";
  return {};
}

}  // namespace

int runCrawl(MainJob::Options job, const CrawlOptions& options, std::ostream& out) {
  const CrawlAllowList allow = options.allowList.empty()
                                   ? CrawlAllowList {}
                                   : CrawlAllowList::read(options.allowList);
  for (const std::string& problem : allow.problems())
    std::cerr << "client: --crawl-allow " << options.allowList.string() << ": " << problem << '\n';
  if (!allow.problems().empty()) return MainJob::kUsage;
  std::ofstream report(options.report, std::ios::trunc);
  if (!report) {
    std::cerr << "client: --crawl: cannot write " << options.report.string() << '\n';
    return MainJob::kCannotWrite;
  }
  const bool realServer = !job.server.empty();
  std::unique_ptr<Crawler> crawler;
  std::ostream* trace = job.quiet ? nullptr : &out;
  auto note = [trace](const std::string& line) {
    if (trace) *trace << "[crawl] " << line << '\n';
  };
  job.answered = [&crawler](const engine::HttpRequest& request) {
    if (crawler) crawler->sent({ actionOf(request), refusalOf(request) });
  };
  job.afterErrands = [&](std::int64_t frame, bool playerHome) {
    if (!crawler) {
      Crawler::Options o;
      std::vector<Crawler::Target> plan = roads(o.home);
      for (const Crawler::Target& t : plan) o.owned.insert(t.screen);
      o.owned.insert("scDefence");
      // The main world's shards share its screens by their place in the
      // plan, the variant's shards the variant's screens by theirs.
      std::size_t variantAt = 0;
      for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto named = [&plan, i](const std::vector<std::string>& screens) {
          return std::find(screens.begin(), screens.end(), plan[i].screen) != screens.end();
        };
        const bool variant = named(kVariantScreens);
        const std::size_t at = variant ? variantAt++ : i;
        const bool mine =
            options.only.empty()
                ? variant == options.variant &&
                      static_cast<int>(at % static_cast<std::size_t>(options.shards)) ==
                          options.shard - 1
                : named(options.only);
        if (mine) o.plan.push_back(plan[i]);
      }
      const bool spare = realServer && !options.purchases;
      o.untapped = [spare](const engine::Object& control) -> std::string {
        // The exit question's yes ends the game, and the crawl with it.
        if (control.getComponentInParent<GameExitPopup>(true) &&
            Hands::bound(&control, "onClickExit") == &control)
          return "quits the game";
        return spare && realMoney(control) ? "a purchase with real money" : "";
      };
      Crawler::Senses senses;
      senses.screen = screenShown;
      senses.scope = scopeShown;
      senses.busy = busyShown;
      senses.coverUp = coverShown;
      senses.failureShown = [] { return retryShown() || Comm::isReturnProc; };
      senses.faults = [] { return engine::SceneFaults::total(); };
      senses.shows = [](const std::string& key) {
        if (screenShown() == key) return true;
        // A page under a popup it opened over itself (the event stage's
        // story at its first show).
        if (SceneControl::getCurSceneName() == std::optional<std::string>("scMain") &&
            GameView::curPageKey == std::optional<std::string>(key))
          return true;
        for (const auto& [type, layer] : GameView::popupDataDict)
          for (const GameView::ViewPtr& view : layer.stack)
            if (view && view->key == key && view->go && view->go->activeInHierarchy()) return true;
        return false;
      };
      senses.dismiss = messageClose;
      // Lost, the player closes the game and opens it again: the client
      // goes back to its title and start, as it does itself once its
      // restart popup is answered, and the scripted player logs in again
      // on the same world.
      senses.freshStart = [] { Comm::returnTitle(); };
      senses.playsItself = [] {
        return ErrandScreen::inScene("scDefence") && !ErrandScreen::battleResultShown([] {});
      };
      crawler = std::make_unique<Crawler>(std::move(senses), std::move(o), note);
      crawler->allow(&allow);
    }
    switch (crawler->play(frame, playerHome)) {
      case Crawler::Turn::Mine:
        return MainJob::HandTurn::Mine;
      case Crawler::Turn::Player:
        return MainJob::HandTurn::Player;
      case Crawler::Turn::Done:
        return MainJob::HandTurn::Done;
    }
    return MainJob::HandTurn::Done;
  };
  if (options.variant) job.shapeWorld = [](testkit::SampleWorld& world) { world.takeVariantState(); };
  const int code = MainJob(std::move(job)).run(out);
  if (!crawler) {
    report << "The crawl did not start: the errands were not behind within the frames.\n";
    std::cerr << "client: the crawl did not start (the errands were not behind)\n";
    return code != MainJob::kDone ? code : kCrawlFindings;
  }
  crawler->report(report);
  if (!crawler->done()) report << "The crawl did not end within the frames (--frames gives more).\n";
  report.flush();
  out << crawler->summary() << (crawler->done() ? "" : " (not ended within the frames)") << '\n';
  for (const Crawler::Finding& f : crawler->findings())
    if (f.allowed.empty())
      out << "crawl finding not allowed: " << f.kind << " | " << f.screen << " | " << f.control
          << " | " << f.seen << '\n';
  if (code != MainJob::kDone && code != MainJob::kErrandNotDone) return code;
  return crawler->notAllowed() > 0 || !crawler->done() ? kCrawlFindings : MainJob::kDone;
}
