// The runner's main job; see MainJob.h.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "MainJob.h"

#include "AutoPlayer.h"
#include "DataFolderLock.h"
#include "RetryPolicy.h"
#include "RunLog.h"
#include "ServerAddress.h"
#include "TraceTransport.h"
#include "TreeDump.h"
#include "Writable.h"
#include "apps/StopOnSignals.h"
#include "battle/BattleLog.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFaults.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/io/UrlHost.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Screen.h"
#include "growth/PlayerLordData.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/EventMain.h"
#include "lobby/FuneventData.h"
#include "lobby/MailData.h"
#include "lobby/PresentData.h"
#include "modes/expedition/NewSearchData.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SlotAudit.h"
#include "shell/Web.h"
#include "testing/SampleWorld.h"

namespace {

// What the login stored of the lords, research, gifts and buffs.
std::string growthStored() {
  // Text for the trace line run() writes when the home page is first reached. With no lord
  // selected it reads "none" rather than a lord id.
  const auto selected = PlayerLordData::getSelectPlayerLord();
  return "lords " + std::to_string(PlayerLordData::playerLordDict.size()) + " (" +
         std::to_string(PlayerLordData::getOpenPlayerLords().size()) + " open, selected " +
         (selected ? std::to_string(selected->lord_id) : std::string("none")) + "), lord badge " +
         (PlayerLordData::hasCanOpenLord() ? "on" : "off") + ", researches " +
         std::to_string(ResearchData::playerResearchDict.size()) + ", gifts " +
         std::to_string(RelationData::giftDict.size()) + ", buffs " +
         std::to_string(PlayerData::bufDict.size()) + " (attack +" +
         std::to_string(static_cast<int>(PlayerData::getBanqBufType(1) * 100 + 0.5f)) + "%)";
}

// What the login stored of the events, attendance, mail, presents and fun
// events.
std::string lobbyStored() {
  // Collects the active event keys separated by spaces, such as "fun quiz". The prefix is empty
  // for the first key, so the list has no leading space.
  std::string on;
  for (const char* key : { "fun", "fun2", "fun3", "quiz", "black", "eventCard" })
    if (EventMain::isActiveHere(key)) on += on.empty() ? key : std::string(" ") + key;
  // The days are summed over the tracks of all attendance events, so two tracks of 7 and 3 entries
  // read as 10.
  std::size_t days = 0;
  for (const auto& [aid, track] : AttendanceLogic::attendanceChkDic) days += track.size();
  std::string funEvents;
  // Each fun event counts as held when its getter returns something, and is listed by its number;
  // holding the first and third reads "1 3".
  for (const auto& [n, held] : { std::pair { "1", FuneventData::getFunevent() != nullptr },
                                 std::pair { "2", Funevent2Data::getFunevent2() != nullptr },
                                 std::pair { "3", FuneventData::getFunevent3() != nullptr } })
    if (held) funEvents += funEvents.empty() ? n : std::string(" ") + n;
  return "events " + std::to_string(EventMain::getEventList().size()) +
         " (on: " + (on.empty() ? std::string("none") : on) + "), attendance days " +
         std::to_string(days) + ", mail unread " + std::to_string(MailData::remainNormal) + " + " +
         std::to_string(MailData::remainReward) + " reward, presents " +
         std::to_string(PresentData::getAvailablePresentList().size()) + " on offer, fun events " +
         (funEvents.empty() ? std::string("none") : funEvents);
}

// What the login stored of the expeditions (the slots by state and the
// soonest end of a searching one) and whether the home page's expedition
// badge is lit.
std::string expeditionStored() {
  const auto& record = NewSearchData::playerSearch;
  if (!record) return "expeditions none";
  int searching = 0, complete = 0, idle = 0;
  std::optional<int> next;
  // Slots are numbered from 1 up to and including max_map_count.
  for (int slot = 1; slot <= NewSearchData::max_map_count; ++slot) {
    // Status 1 is counted as searching, 2 as complete and 0 as idle. Any other status is left out,
    // so the three counts may add up to less than the number of slots.
    const int status = record->getMapStatus(slot);
    if (status == 1) {
      ++searching;
      const int left = NewSearchData::remainTimer(slot)->count;
      // The first searching slot is compared with itself, so no starting value is needed: 300 s
      // and then 120 s left give 120. The value stays empty when nothing is searching.
      next = std::min(next.value_or(left), left);
    }
    complete += status == 2;
    idle += status == 0;
  }
  // The badge reads off when the main page is not registered, its object is gone or the badge
  // object is not found, as well as when it is simply not lit.
  bool badge = false;
  if (const auto main = GameView::pageMap.find("main"); main != GameView::pageMap.end())
    if (const engine::Object* page = main->second->go.get())
      if (const engine::Object* lit = page->tryFind("events/search/new"))
        badge = lit->activeInHierarchy();
  return "expeditions " + std::to_string(searching) + " searching, " + std::to_string(complete) +
         " complete, " + std::to_string(idle) + " idle, next end " +
         (next ? "in " + std::to_string(*next) + " s" : std::string("none")) +
         ", expedition badge " + (badge ? "on" : "off");
}

// The address both servers of the current mode use; empty when the
// settings name none.
bool settingsNameServers() {
  // True only when the login and the game address of the current mode are both filled in; a mode
  // other than "dev" reads the live pair. With no --server given, false sends run() to the sample
  // world.
  const bool dev = Setting::server_mode == "dev";
  return !(dev ? Setting::devLoginServer : Setting::liveLoginServer).empty() &&
         !(dev ? Setting::devGameServer : Setting::liveGameServer).empty();
}

// Writes one address over the login and game servers of both modes, so the result does not depend
// on the mode in use. It goes through the settings loader, whose problems tell whether the address
// was accepted.
bool pointServersAt(const std::string& address) {
  const nlohmann::json pair { { "login", address }, { "game", address } };
  const nlohmann::json doc { { "servers", { { "dev", pair }, { "live", pair } } } };
  // The replace handler matters for an address that is not valid UTF-8: by default the JSON
  // library throws on such text while dumping it, and here it is replaced instead.
  const Setting::LoadResult r = Setting::loadSettingsText(
      doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return r.problems.empty();
}

// A server of the mode in use reached by plain http on another machine;
// none when each is https or on this machine, or plain http is allowed.
std::optional<std::string> plainHttpProblem(bool allowedByOption) {
  // Either permission is enough, the command line's or the settings'. Without one, the first
  // address found at fault is reported, login before game.
  if (allowedByOption || Setting::allowPlainHttp) return std::nullopt;
  const bool dev = Setting::server_mode == "dev";
  for (const auto& [what, address] :
       { std::pair { "login", dev ? Setting::devLoginServer : Setting::liveLoginServer },
         std::pair { "game", dev ? Setting::devGameServer : Setting::liveGameServer } })
    if (engine::isPlainRemoteHttp(address))
      return std::string("the ") + what + " server " + address +
             " is plain http to another machine, which would carry the session, the guest id "
             "and receipts unencrypted; give https, or --allow-plain-http (\"allowPlainHttp\": "
             "true in the settings) to mean it";
  return std::nullopt;
}

// The settings come in by value, so the overrides made here don't reach the caller's copy. A
// receipt key given by the platform file is kept; the sample world's key fills an empty one only.
void installPlatform(engine::PlatformSettings settings, const MainJob::Options& options,
                     bool sampleWorld) {
  // The sample world checks Play receipts with its test key.
  if (sampleWorld && settings.playStore.receiptKey.empty())
    settings.playStore.receiptKey = testkit::SampleWorld::kReceiptKey;
  // A screen size from the options wins over the one in the platform settings.
  if (options.screenSize) {
    settings.device.screenWidth = options.screenSize->first;
    settings.device.screenHeight = options.screenSize->second;
  }
  engine::Platform::install(std::make_unique<engine::Platform>(settings));
}

// Moves the requests in flight on until one of them is answered or the
// deadline has passed. A request's round trips (connect, send, answer) each
// need the transfers moved on once more; done here, between frames, an
// answer on a near server is there for the next frame instead of costing a
// frame per round trip. Answers only complete here: the game reads them in
// its own frames, as it does when the transport is polled by the frame.
void waitForAnswer(engine::CurlTransport& curl, TraceTransport& transport,
                   std::chrono::steady_clock::time_point deadline) {
  // The loop compares against this count, so it ends on the first answer after entry, or when
  // nothing is pending any more.
  const int answered = transport.finished();
  while (transport.pending() > 0 && transport.finished() == answered) {
    // Rounded up so that a remainder under a millisecond still waits: 0.4 ms left becomes 1 ms,
    // where cutting it off would give 0 and end the wait early.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // Activity may be just one part of a round trip, so the transport is polled and the counts are
    // checked again before the wait goes on or ends.
    curl.waitForActivity(left);
    transport.poll();
  }
}

// A server address the settings file names and cannot be used; none when
// every one can.
std::optional<std::string> settingsServerProblem(const Setting::LoadResult& settings) {
  // A match at position 0 makes this a prefix test: only problems that begin with "servers" count
  // here, and other settings problems don't stop the run.
  for (const std::string& problem : settings.problems)
    if (problem.rfind("servers", 0) == 0) return problem;
  // Only the pair of the mode in use is checked. An empty address is no problem here, since run()
  // answers it with the sample world. A bad one is reported by its place in the settings, as in
  // "servers.dev.login: ...".
  const bool dev = Setting::server_mode == "dev";
  for (const auto& [what, address] :
       { std::pair { "login", dev ? Setting::devLoginServer : Setting::liveLoginServer },
         std::pair { "game", dev ? Setting::devGameServer : Setting::liveGameServer } })
    if (!address.empty())
      if (auto problem = serverAddressProblem(address))
        return "servers." + Setting::server_mode + "." + what + ": " + *problem;
  return std::nullopt;
}

// What the run's closing summary tells.
struct Summary {
  // One of three wordings: not logged in, new with the typed name, or returning.
  std::string player;
  std::string server;
  std::vector<std::string> errands;
  std::vector<std::string> battles;
  int requests { 0 };
  int retries { 0 };
  // Counted from just before the first frame until the summary is filled, so the setup ahead of
  // the frames is not part of it.
  double wallSeconds { 0 };
  long frames { 0 };
  // Frames stepped times the fixed step, whatever the wall clock says: 600 frames of 0.05 s make
  // 30 s.
  double gameSeconds { 0 };
  std::string end;
  int exitCode { 0 };
};

// For example 12.34 becomes "12.3". The buffer bounds the output, so a very long number would be
// cut, not overrun.
std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Each line starts with "[summary]". An empty errand list gets a line saying so, while an empty
// battle list prints nothing.
void printSummary(std::ostream& out, const Summary& s) {
  out << "[summary] player: " << s.player << '\n';
  out << "[summary] server: " << s.server << '\n';
  for (const std::string& errand : s.errands) out << "[summary] errand " << errand << '\n';
  if (s.errands.empty()) out << "[summary] errands: none run\n";
  for (const std::string& battle : s.battles) out << "[summary] battle " << battle << '\n';
  out << "[summary] requests: " << s.requests << " sent, " << s.retries << " retries\n";
  out << "[summary] time: " << oneDecimal(s.wallSeconds) << " s wall, " << s.frames << " frames ("
      << oneDecimal(s.gameSeconds) << " game s)\n";
  out << "[summary] end: " << s.end << ", exit " << s.exitCode << '\n';
  out.flush();
}

// The errands of the summary's lines that were not done, by name.
std::string notDoneErrands(const std::vector<std::string>& reports) {
  std::string names;
  for (const std::string& report : reports) {
    // The name is what stands before the marker, so "infinite: not done (...)" gives "infinite".
    // Reports without the marker are skipped, which ties this to the wording of the player's
    // reports.
    const auto colon = report.find(": not done");
    if (colon == std::string::npos) continue;
    names += (names.empty() ? "" : ", ") + report.substr(0, colon);
  }
  // Reached when no report carries the marker although the caller knows that an errand failed.
  return names.empty() ? std::string("the summary says which") : names;
}

}  // namespace

MainJob::MainJob(Options options) : m_options(std::move(options)) {}

// Runs the whole job and returns its exit code. Everything that can refuse the run is checked
// first; then come the platform, the engine, the frames, the teardown, and last the exit code and
// summary. A refusal returns early with a line on stderr and no summary.
int MainJob::run(std::ostream& output) {
  // Quiet, the trace is muted but for its closing summary.
  std::ostream muted(nullptr);
  // A stream without a buffer discards what is written to it, so the code below can trace without
  // asking whether the run is quiet.
  std::ostream& trace = m_options.quiet ? muted : output;
  // The built-in resources, wherever the runner starts.
  engine::Resources::setRoot(m_options.resourcesFolder.empty()
                                 ? std::filesystem::path(CLIENT_ASSETS_DIR) / "resources"
                                 : m_options.resourcesFolder);
  RunLog log({ m_options.quiet, m_options.verbose });
  engine::SceneFaults::reset();
  // Writes straight to stderr, so a refusal is seen in a quiet run too, and hands the code back so
  // that a check can report and return in one statement.
  auto refuse = [](int code, const std::string& line) {
    std::fprintf(stderr, "client: %s\n", line.c_str());
    return code;
  };
  if (const auto problem = dataFolderProblem(m_options.dataFolder))
    return refuse(kCannotWrite, *problem);
  // Taken before the log is opened in the same folder, and held until run() returns because it is
  // a local of this function.
  const DataFolderLock lock(m_options.dataFolder);
  if (lock.problem()) return refuse(kCannotWrite, *lock.problem());
  if (const auto problem = log.open(m_options.dataFolder)) return refuse(kCannotWrite, *problem);
  // The path is tried now, so that a place that can't be written is found before the battle is
  // played and not after it.
  if (m_options.battle && !m_options.battleLog.empty())
    if (const auto problem = fileProblem(m_options.battleLog, "the battle log"))
      return refuse(kCannotWrite, *problem);
  ClientView view(m_options.view);
  if (const auto problem = view.outputsProblem()) return refuse(kCannotWrite, *problem);
  engine::files::setDataFolder(m_options.dataFolder);

  Setting::settingsFile = m_options.settingsFile;
  Setting::LoadResult settings;
  // release() is reached only when the file could be read; a refusal returns before it, with the
  // first problem on stderr.
  log.holdBack();
  settings = Setting::loadSettings(m_options.settingsFile);
  const std::string settingsName = "--settings " + m_options.settingsFile.string();
  // Only an unread file stops the run here. A file that was read but has problems goes on, and its
  // server addresses are judged next.
  if (!settings.fileRead)
    return refuse(kUsage, settingsName + ": " +
                              (settings.problems.empty() ? std::string("cannot be read")
                                                         : settings.problems.front()) +
                              "; give a JSON settings file (the runner's own names no server)");
  log.release();
  // A bad address in the settings is no obstacle when --server is given, because that address
  // replaces the settings' servers below.
  if (const std::optional<std::string> problem = settingsServerProblem(settings);
      problem && m_options.server.empty())
    return refuse(kUsage, settingsName + ": " + *problem + " (or give --server)");
  // Stays empty without a platform file; default settings are then used when the platform is
  // installed.
  std::optional<engine::PlatformSettings> platformSettings;
  if (!m_options.platformFile.empty()) {
    engine::PlatformSettingsRead read;
    log.holdBack();
    read = engine::loadPlatformSettings(m_options.platformFile);
    if (!read.readable)
      return refuse(kUsage, "--platform " + m_options.platformFile.string() + ": " +
                                (read.problems.empty() ? std::string("not a JSON object")
                                                       : read.problems.front()) +
                                "; give a JSON file of the stand-ins' settings, or leave it out");
    // A member that is not taken keeps its default, as the warning says.
    log.release();
    platformSettings = read.settings;
  }

  testkit::SampleWorld world;
  // An address by --server comes first, then the settings' own pair when it is complete, and
  // otherwise the sample world. Only the last starts a server, so world.server().running() tells
  // the rest of run() which case holds.
  if (!m_options.server.empty()) {
    if (!pointServersAt(m_options.server))
      return refuse(kUsage, "--server: not an http or https address: " + m_options.server);
  } else if (!settingsNameServers()) {
    // The player made in an earlier run on this data folder logs in again.
    const auto kept = testkit::SampleWorld::memoryFileFor(m_options.dataFolder);
    if (const auto problem = fileProblem(kept, "the sample world's player file"))
      return refuse(kCannotWrite, *problem);
    // The remembered player and the caller's changes go into the world before its server starts
    // and can answer requests.
    world.rememberPlayerBeside(m_options.dataFolder);
    if (m_options.shapeWorld) m_options.shapeWorld(world);
    if (!world.start()) return refuse(kUsage, "cannot start the sample world's stand-in server");
    pointServersAt(world.baseUrl());
    trace << "[runner] sample world at " << world.baseUrl() << '\n';
  }
  // Checked after the addresses are final, so one given by --server is held to the same rule as
  // one from the settings.
  if (const auto problem = plainHttpProblem(m_options.allowPlainHttp))
    return refuse(kUsage, *problem);

  installPlatform(platformSettings.value_or(engine::PlatformSettings {}), m_options,
                  world.server().running());
  engine::Platform& platform = engine::Platform::instance();
  // The size is read from the device at each call, not stored once, so the source follows whatever
  // the device reports.
  engine::Screen::setSizeSource([&platform] {
    return engine::Vec2 { static_cast<float>(platform.device().screenWidth()),
                          static_cast<float>(platform.device().screenHeight()) };
  });
  if (std::string error; !view.start(error)) return refuse(kUsage, error);
  // A signal ends the run at the next frame, with its summary and a store
  // saved whole.
  const apps::StopOnSignals signals;

  // Declared before the transport that wraps it, so it is destroyed after it. The game's web calls
  // and the bundle cache go through the wrapper, which also keeps the counts the summary and the
  // waits use.
  engine::CurlTransport curl;
  TraceTransport transport(curl, trace);
  Web::setTransport(&transport);

  engine::Engine& engine = engine::Engine::get();
  engine::BundleCache bundleCache(transport);
  engine::BundleCache::setCurrent(&bundleCache);
  // The transport and the cache are locals that the engine sees by pointer, so each poller added
  // here has to be removed again before run() returns.
  engine.addPoller(&platform.mainThread());
  engine.addPoller(&transport);
  engine.addPoller(&bundleCache);
  engine.addPoller(&engine::AssetBundle::loadPoller());
  engine.setSceneFolder(m_options.sceneFolder);
  engine::installEngineModules();
  installGameModules();
  // Against a server by address a retry waits wall seconds; in the sample
  // world, game seconds at the frames' pace.
  const bool wallClock = !world.server().running();
  // The policy asks this clock for the time. In the sample world it counts frames, so 40 frames of
  // 0.05 s make 2 s however fast they ran, and a retry falls on the same game time whatever the
  // machine's speed.
  RetryPolicy retry([&engine, &wallClock, this] {
    return wallClock
               ? std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                     .count()
               : static_cast<double>(engine.frameCount()) * m_options.step;
  });
  // The retry policy hears of a finished request before the caller's own hook does.
  transport.onFinished = [&retry, this](const engine::HttpRequest& request) {
    retry.finished(request);
    if (m_options.answered) m_options.answered(request);
  };
  // The player is set up in full before the first frame. With noPlay it is still created but not
  // installed, so the code after the loop can question it either way.
  AutoPlayer player(trace, m_options.playerName);
  player.mayAnswerFailure = [&retry] { return retry.mayAnswer(); };
  player.answerRetryWithTitle(m_options.retryWithTitle);
  player.setStageBattleSeed(m_options.battleSeed);
  if (m_options.battle) player.playStageBattle(m_options.battle->first, m_options.battle->second);
  if (m_options.battle && !m_options.battleLog.empty()) player.logStageBattle();
  if (!m_options.noPlay) player.install();
  if (!m_options.errands) player.skipErrand();
  // Purchases run by themselves in the sample world; against another server they need the option.
  player.runPurchases(world.server().running() || m_options.purchases);

  Log::i("[runner] start: data " + m_options.dataFolder.string() + ", settings " +
         m_options.settingsFile.string() + ", mode " + Setting::server_mode + ", resources " +
         engine::Resources::root().string());
  // The handle is kept because the load goes on during the frames; whether it failed is asked
  // after them.
  auto load = engine.loadScene("scLoading");

  const long frames = m_options.frames;
  const auto started = std::chrono::steady_clock::now();
  // The member is cleared so that a second run on the same object doesn't start with the frame of
  // an earlier one.
  m_homeAt.reset();
  std::optional<long>& homeAt = m_homeAt;
  double homeMs = 0;
  int homeRequests = 0;
  // Why the frames stopped before their count, when they did.
  enum class Stop { Frames, Done, Quit, WindowClosed, GaveUp, Signal, WriteFailed };
  // Frames doubles as "nothing has stopped the run yet", which the test at the top of the loop
  // relies on.
  Stop stop = Stop::Frames;
  // The errands are behind and afterErrands takes the frames.
  bool handedOver = false;
  for (long i = 0; i < frames; ++i) {
    // Several reasons may hold at once and the last one set wins: a failed write over a signal, a
    // signal over giving up, giving up over the game's own quit. The break comes before the frame
    // is stepped.
    if (engine.quitRequested()) stop = Stop::Quit;
    if (retry.gaveUp()) stop = Stop::GaveUp;
    if (apps::StopOnSignals::received()) stop = Stop::Signal;
    if (view.writeFailure()) stop = Stop::WriteFailed;
    if (stop != Stop::Frames) break;
    // The wall wait before a retry steps no frame; the transfers go on.
    while (wallClock && retry.waitLeft() > 0 && !apps::StopOnSignals::received()) {
      // Slept in slices of at most 0.05 s, so that a signal is noticed soon and the transfers are
      // polled in between; a wait of 0.12 s takes slices of 0.05, 0.05 and about 0.02.
      std::this_thread::sleep_for(std::chrono::duration<double>(std::min(retry.waitLeft(), 0.05)));
      transport.poll();
    }
    FrameSeen seen;
    // Counted before the wait below, so the record holds what was in flight at that point even if
    // an answer comes in during the wait.
    seen.requestsInFlight = transport.pending();
    // A waitMs of zero turns the wait off, and with nothing in flight there is no answer to wait
    // for.
    if (m_options.waitMs > 0 && seen.requestsInFlight > 0) {
      const auto waitStarted = std::chrono::steady_clock::now();
      waitForAnswer(curl, transport, waitStarted + std::chrono::milliseconds(m_options.waitMs));
      seen.networkWait = std::chrono::steady_clock::now() - waitStarted;
    }
    if (!view.beforeStep(m_options.step)) {
      stop = Stop::WindowClosed;
      break;
    }
    engine.step(m_options.step);
    view.afterStep(static_cast<long>(engine.frameCount()), trace);
    // The hook runs before the checks below, so it sees each stepped frame, including those
    // without a player and those the caller's hand takes.
    if (onFrame) {
      seen.frame = static_cast<long>(engine.frameCount());
      onFrame(seen);
    }
    // Without a player nothing here ends the run early; it goes on until the frame count or one of
    // the stop reasons at the top of the loop.
    if (m_options.noPlay) continue;
    if (handedOver) {
      // Done ends the run, Mine keeps this frame from the player, and any other turn lets the
      // player act as before. The hook is known to be set, because handedOver is raised only when
      // it is.
      const HandTurn turn = m_options.afterErrands(static_cast<std::int64_t>(engine.frameCount()),
                                                   player.finished());
      if (turn == HandTurn::Done) {
        stop = Stop::Done;
        break;
      }
      if (turn == HandTurn::Mine) continue;
    }
    player.afterFrame(engine.frameCount());
    // Taken once, on the first frame the player reports the home page; the time and request count
    // noted here are the ones traced after the run.
    if (!homeAt && player.firstHome()) {
      homeAt = static_cast<long>(*player.firstHome());
      homeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                   .count();
      homeRequests = transport.finished();
      trace << "[runner] stored at home: " << growthStored() << "; " << lobbyStored() << "; "
            << expeditionStored() << '\n';
    }
    // The run is over when home was reached and the player has finished, unless it is to keep
    // running or a hand-over has already happened.
    if (homeAt && player.finished() && !m_options.keepRunning && !handedOver) {
      if (m_options.afterErrands) {
        handedOver = true;
        // The caller's hook gets its first turn on the next frame, after another engine step.
        continue;
      }
      stop = Stop::Done;
      break;
    }
  }
  // Catches a signal that came during the last frame, after the loop had made its final check.
  if (stop == Stop::Frames && apps::StopOnSignals::received()) stop = Stop::Signal;
  view.finish(static_cast<long>(engine.frameCount()), trace);
  // Finishing the view may itself fail to write. That replaces the earlier stop reason unless the
  // run was ended by a signal.
  if (view.writeFailure() && stop != Stop::Signal) stop = Stop::WriteFailed;
  // Read before the engine's reset, which ends a load still running.
  const bool loadFailed = load->failed();
  const std::string loadError = loadFailed ? load->error() : std::string();
  if (loadFailed) Log::e("[runner] scLoading: " + loadError);

  Log::i("[runner] stopped after " + std::to_string(engine.frameCount()) +
         " frames; AssetBundlePath " +
         (Game::AssetBundlePath.empty() ? std::string("(none)") : Game::AssetBundlePath));
  if (m_options.dumpTree) dumpTree(std::cout);
  const std::optional<std::string> page = player.pageReached();
  const std::string scene = SceneControl::getCurSceneName().value_or("(loading)");
  // The engine is reset below, so the frame count is copied here for the messages and the summary
  // written after that.
  const long framesStepped = static_cast<long>(engine.frameCount());
  // Worked out while the sample world still runs, because its running state decides the wording
  // and it is stopped during the teardown.
  const std::string server =
      world.server().running()
          ? "the sample world at " + world.baseUrl()
          : (m_options.server.empty() ? std::string("the settings' server") : m_options.server);
  if (retry.gaveUp()) trace << "[runner] gave up: " << retry.gaveUpLine() << '\n';
  trace << "[runner] broken-scene warnings: " << engine::SceneFaults::summary() << '\n';
  if (homeAt) {
    // The half added before the cast rounds to the nearest millisecond, so 1234.6 is shown as
    // 1235.
    trace << "[runner] reached page main (scene scMain) after " << *homeAt << " frames, "
          << static_cast<long>(homeMs + 0.5) << " ms, " << homeRequests << " requests, "
          << player.retries() << " retries, page-loading cover down\n";
    if (m_options.battle)
      trace << "[runner] stage battle " << m_options.battle->first << '-'
            << m_options.battle->second << ": "
            << (player.battleAnswered() ? "end answered" : "no end answer")
            << (player.battleLeft() ? ", result left" : ", result not left") << "; ended on page "
            << page.value_or("(none)") << " after " << engine.frameCount() << " frames (scene "
            << scene << ")\n";
    else if (m_options.errands)
      trace << "[runner] ended on page " << page.value_or("(none)") << " (scene " << scene
            << ") after " << engine.frameCount() << " frames\n";
  } else {
    trace << "[runner] stopped after " << engine.frameCount() << " frames in scene " << scene
          << "; page reached: " << page.value_or("(none)") << '\n';
  }

  // The store is saved while the engine and platform are still in place, ahead of the teardown.
  engine::KeyValueStore::current().save();
  // The pollers go before the engine is reset and before the locals they belong to are destroyed.
  // The sample world's server is stopped once the transport is no longer polled by the engine.
  engine.removePoller(&engine::AssetBundle::loadPoller());
  engine.removePoller(&bundleCache);
  engine.removePoller(&transport);
  world.stop();
  engine.removePoller(&platform.mainThread());
  // Clears the two global pointers to locals of this function, so that nothing reached through
  // them outlives run().
  engine::BundleCache::setCurrent(nullptr);
  Web::setTransport(nullptr);
  engine::Engine::reset();
  bool logWritten = true;
  // The battle log is written only when the end of the battle was answered; otherwise the file is
  // left as it was and the exit code below tells of the unfinished battle.
  if (m_options.battle && !m_options.battleLog.empty() && player.battleAnswered()) {
    BattleLog::stop();
    logWritten = engine::files::writeAtomic(m_options.battleLog, BattleLog::text());
    if (!logWritten)
      std::fprintf(stderr, "client: cannot write the battle log %s\n",
                   m_options.battleLog.string().c_str());
  }
  int code = kDone;
  // A run that ends short says why on stderr, quiet or not.
  std::string why;
  const std::string after = " after " + std::to_string(framesStepped) + " frames";
  const std::string where = "scene " + scene + ", page " + page.value_or("(none)");
  // The first matching branch sets the code, so the order is the priority: a failed loading scene
  // outranks a signal, and a signal outranks a failed write, a server given up on and everything
  // after them.
  if (loadFailed) {
    code = kLoadingFailed;
    why = "the loading scene failed: " + loadError;
  } else if (stop == Stop::Signal) {
    // The signal's number is added to the base, so different signals give different exit codes;
    // SIGINT, number 2, gives the base plus 2.
    code = kEndedBySignal + apps::StopOnSignals::received();
    why =
        std::string("interrupted by ") + apps::signalName(apps::StopOnSignals::received()) + after;
  } else if (stop == Stop::WriteFailed) {
    code = kCannotWrite;
    why = *view.writeFailure();
  } else if (retry.gaveUp()) {
    code = kServerFailed;
    why = retry.gaveUpLine();
  } else if (!player.stageRefused().empty()) {
    code = kBattleNotFinished;
    why = player.stageRefused();
  } else if (m_options.noPlay) {
    // Without a player the home page isn't expected, so this branch has to stand before the one
    // that asks for it.
    code = kDone;
  } else if (!homeAt) {
    code = kHomeNotReached;
    const std::string before = after + ", before the home page (" + where + ")";
    // A closed window and a quit by the game get their own wording. Any other case here is told as
    // too few frames, with the option that gives more.
    why = stop == Stop::WindowClosed ? "the window was closed" + before
          : stop == Stop::Quit       ? "the game quit" + before
                               : "the home page was not reached within " + std::to_string(frames) +
                                     " frames (stopped in " + where + "); --frames gives more";
  } else if (m_options.battle &&
             (!player.battleAnswered() || !player.battleLeft() || !logWritten)) {
    // Shared by three cases: no end answer, a result screen not left, and a log that could not be
    // written.
    code = kBattleNotFinished;
    // An unwritten log has said so.
    if (logWritten)
      why = "the stage battle " + std::to_string(m_options.battle->first) + "-" +
            std::to_string(m_options.battle->second) + " was not played to its end" + after + " (" +
            (player.battleAnswered() ? "its result screen not left" : "no end answer") + ", " +
            where + ")";
  }
  if (!m_options.noPlay) {
    // The reports are closed before their texts are read, here for the errand names and further
    // down for the summary.
    player.closeReports();
    // An undone errand changes the code only when nothing else went wrong, so a graver reason is
    // not overwritten.
    if (code == kDone && homeAt && player.anErrandNotDone()) {
      code = kErrandNotDone;
      why = "an errand was not done (" + notDoneErrands(player.errandReports()) + ")";
    }
  }
  if (!why.empty()) std::fprintf(stderr, "client: %s\n", why.c_str());
  // A missed screenshot is reported on stderr but leaves the exit code as it is.
  for (const auto& [frame, file] : view.missedScreenshots(framesStepped))
    std::fprintf(stderr, "client: --screenshot %ld:%s: not taken, the run ended%s\n", frame,
                 file.string().c_str(), after.c_str());

  Summary summary;
  // Asked in this order because the name question makes sense only once the home page was reached.
  summary.player = !homeAt             ? "not logged in (the home page was not reached)"
                   : player.madeName() ? "new (typed the name \"" + m_options.playerName + "\")"
                                       : "returning (straight to the home page)";
  summary.server = server;
  summary.errands = player.errandReports();
  // A battle without a result is still listed, as "not ended", with its stage and seed.
  for (const AutoPlayer::BattleSeen& b : player.battlesSeen())
    summary.battles.push_back(b.stage + ": seed " + std::to_string(b.seed) + ", " +
                              (b.result.empty() ? std::string("not ended") : b.result));
  summary.requests = transport.sent();
  summary.retries = retry.retries();
  summary.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  summary.frames = framesStepped;
  summary.gameSeconds = static_cast<double>(framesStepped) * m_options.step;
  summary.end = "page " + page.value_or("(none)") + " (scene " + scene + ")";
  // Puts the signal in front of the place, as in "interrupted by SIGINT on page main (scene
  // scMain)".
  if (stop == Stop::Signal)
    summary.end = std::string("interrupted by ") +
                  apps::signalName(apps::StopOnSignals::received()) + " on " + summary.end;
  summary.exitCode = code;
  // Goes to the real output and not to the trace, so a quiet run prints it too.
  printSummary(output, summary);
  return code;
}
