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
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFaults.h"
#include "engine/io/Http.h"
#include "engine/ui/Button.h"
#include "protocol/Comm.h"
#include "protocol/RetryAlet.h"
#include "purchase/PackViews.h"
#include "shell/BasePopup.h"
#include "shell/GameExitPopup.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/NavigationAudit.h"
#include "shell/SceneControl.h"
#include "shell/Volatile.h"
#include "testing/UiDriver.h"

namespace {

std::string plain(const std::string& key) {
  for (const char* prefix : { "page:", "popup:" })
    if (key.rfind(prefix, 0) == 0) return key.substr(std::string_view(prefix).size());
  return key;
}

// The shown popup on the top layer, or null.
const GameView::ViewData* topPopup() {
  const GameView::ViewData* top = nullptr;
  int topType = -1;
  for (const auto& [type, layer] : GameView::popupDataDict) {
    if (layer.stack.empty() || type < topType) continue;
    const GameView::ViewPtr& view = layer.stack.back();
    if (!view || !view->go || !view->go->activeInHierarchy()) continue;
    top = view.get();
    topType = type;
  }
  return top;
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
  for (auto& [screen, road] : found)
    if (screen != home) plan.push_back({ screen, std::move(road) });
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
      for (std::size_t i = 0; i < plan.size(); ++i) {
        const bool mine =
            options.only.empty()
                ? static_cast<int>(i % static_cast<std::size_t>(options.shards)) ==
                      options.shard - 1
                : std::find(options.only.begin(), options.only.end(), plan[i].screen) !=
                      options.only.end();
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
        for (const auto& [type, layer] : GameView::popupDataDict)
          for (const GameView::ViewPtr& view : layer.stack)
            if (view && view->key == key && view->go && view->go->activeInHierarchy()) return true;
        return false;
      };
      senses.dismiss = []() -> engine::Object* {
        engine::Object* top = scopeShown();
        const BasePopup* message = top ? top->getComponent<BasePopup>() : nullptr;
        engine::Object* ok = message && message->btnOk ? message->btnOk->object() : nullptr;
        return ok && testkit::UiDriver::refusal(*ok).empty() ? ok : nullptr;
      };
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
