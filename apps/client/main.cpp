// The client runner: makes the engine headless, loads the loading scene
// (whose root object starts the game), steps frames at a fixed step and,
// on request, prints the live object tree at the end.
//
// Its main job plays the login of a new player: with no server address in
// the settings (nor --server), it starts the stand-in game server with the
// sample world on 127.0.0.1 and points both servers at it; a scripted
// player answers the screens, and the run ends once the home page shows,
// with a trace of scenes, pages, popups and requests and the page reached.
//
// The command line keeps to the usual conventions: a usage error is one
// line on stderr and exit code 2, --help lists every option's default and
// the exit codes, --version names the version and the build.

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CrawlJob.h"
#include "DefenceTestJob.h"
#include "MainJob.h"
#include "ServerAddress.h"
#include "apps/AppFolders.h"
#include "apps/CommandLine.h"
#include "engine/io/Resources.h"
#include "shell/GameModules.h"
#include "shell/SlotAudit.h"
#include "testing/TestingFolder.h"

namespace {

// "SECTION-STAGE": two whole numbers from 1 up.
std::optional<std::pair<int, int>> parseStage(const std::string& text) {
  // The split is at the first dash, so "1-2-3" leaves "2-3" as the stage, which is refused, and a
  // leading dash, as in "-1-1", leaves an empty section, refused too.
  const auto dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  auto number = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The part must be digits to its end: from_chars stops at the first other character, so "3a"
    // ends early, and it reports an empty part or a number too large for int as an error.
    if (error != std::errc() || end != part.data() + part.size() || value < 1) return std::nullopt;
    return value;
  };
  const auto section = number(std::string_view(text).substr(0, dash));
  const auto stage = number(std::string_view(text).substr(dash + 1));
  if (!section || !stage) return std::nullopt;
  return std::pair { *section, *stage };
}

using cli::wholeNumber;

// A finite number above `low` (or from it, when `lowIncluded`) up to `high`.
CLI::Validator decimalNumber(double low, bool lowIncluded, double high, const std::string& range) {
  // CLI11 takes an empty string from a validator as passed and any other text as the error. The
  // bounds and the range text are captured by value because the validator is used after this
  // function has returned.
  return CLI::Validator(
      [low, lowIncluded, high, range](std::string& text) -> std::string {
        char* end = nullptr;
        // Empty text becomes NaN, with end still null. The finite test below comes first in its
        // chain, so it stops there and end is not read; moving the *end test ahead would
        // dereference null. Text too large for a double, such as "1e999", comes back infinite and
        // fails the same test.
        const double value = text.empty() ? std::nan("") : std::strtod(text.c_str(), &end);
        const bool above = lowIncluded ? value >= low : value > low;
        if (!std::isfinite(value) || *end != '\0' || !above || value > high)
          return "expected a number " + range + ", not \"" + text + "\"";
        return {};
      },
      range);
}

std::string versionText() {
  return std::string("client ") + CLIENT_VERSION + " (built with the " + CLIENT_BUILD_PRESET +
         " preset)";
}

// Shown as the footer of --help. It is plain text that nothing ties to the codes returned, so a
// change to an exit code has to be made here too.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  done: the home page reached and every errand done or with nothing to do (or the\n"
    "     asked stage battle played)\n"
    "  1  the loading scene failed\n"
    "  2  usage error: an option, the settings file or a server address cannot be used\n"
    "  3  the home page was not reached within the frames\n"
    "  4  the asked stage battle was not played to its end and left (a stage that is locked\n"
    "     or does not exist, no end answer within the frames, or its log not written)\n"
    "  5  the server failed: one request still failing after three retries\n"
    "  6  the data folder, the battle log, a picture or the sample world's player file beside\n"
    "     the data folder cannot be made or written, the data folder is another user's or\n"
    "     others can write it, or another run holds the data folder\n"
    "  7  an errand was not done (the summary's errand lines say which and why)\n"
    "  8  --crawl: a finding not on the allow-list, or the crawl did not end within the frames\n"
    "  130, 143  ended by SIGINT or SIGTERM at the next frame, with the summary (128 + the signal)";

// "WxH": two whole numbers from 1 to 8192.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
  // Only a small x separates the numbers: "1024X768" is refused, and "1024x768x2" fails because
  // "768x2" is not read to its end.
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto number = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || value < 1 || value > 8192)
      return std::nullopt;
    return value;
  };
  const auto w = number(std::string_view(text).substr(0, x));
  const auto h = number(std::string_view(text).substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair { *w, *h };
}

// "FRAME:FILE": a frame from 1 and a file name.
std::optional<std::pair<long, std::filesystem::path>> parseShot(const std::string& text) {
  // The first colon splits, so a file name may hold further ones: "120:a:b.png" is frame 120 and
  // file "a:b.png". A colon with nothing after it is refused here, before a path is made of an
  // empty name.
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return std::nullopt;
  long frame = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + colon, frame);
  if (error != std::errc() || end != text.data() + colon || frame < 1) return std::nullopt;
  return std::pair { frame, std::filesystem::path(text.substr(colon + 1)) };
}

// A file named on the command line that the run reads: it must be there and
// be a file.
CLI::Validator readableFile(const std::string& instead) {
  // The text in instead closes each refusal, telling the user what to do in its place.
  return CLI::Validator(
      [instead](std::string& text) -> std::string {
        std::error_code ec;
        // The error_code form reports a missing path through ec and does not throw; the status it
        // returns then fails the exists test below. Links are followed, so a link to a regular
        // file passes.
        const auto status = std::filesystem::status(text, ec);
        if (text.empty()) return "no file named; " + instead;
        if (!std::filesystem::exists(status)) return "no such file: " + text + "; " + instead;
        if (!std::filesystem::is_regular_file(status))
          return "not a file: " + text + "; " + instead;
        if (::access(text.c_str(), R_OK) != 0) return "cannot be read: " + text + "; " + instead;
        return {};
      },
      "FILE");
}

// A window needs a display to show on; SDL_VIDEODRIVER names one outright
// (tests run with its offscreen driver).
bool displayToShowOn() {
  // One variable is enough, and one set to an empty string counts as unset. This tells only that a
  // display is named, not that it can be opened.
  for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER" })
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

// Defaults are set first, then the options are declared, parsed and converted, and the run ends in
// one of four ways, tried in this order: --hooks, --crawl, --defence-test, the main job. Given
// together, the earlier one wins and the later ones do not run.
int main(int argc, char** argv) {
  MainJob::Options options;
  // The runner's own settings name no server, so that its main job plays in
  // the sample world; --settings assets/settings/settings.json (or --server)
  // reaches a real one.
  // Installed, the runner's data is beside it; in a build tree, the source
  // tree's.
  const apps::AppFolders folders = apps::appFolders(CLIENT_ASSETS_DIR, CLIENT_TESTING_DIR);
  testkit::setTestingFolder(folders.testing);
  // These paths are set before the options are declared, so --settings and --scenes replace them
  // when given. The validators run on values from the command line only, so a default path here is
  // not tested by readableFile.
  options.settingsFile = folders.installed ? folders.runnerSettings : CLIENT_RUNNER_SETTINGS;
  options.sceneFolder = folders.assets / "scenes";
  options.resourcesFolder = folders.assets / "resources";
  // The locals bound to options from here on are held by reference: CLI11 writes into them during
  // the parse, so they, like options itself, must stay in place until then. Those that need
  // converting go into options after the parse.
  double seconds = 0;
  bool hooks = false;
  std::string retryAnswer = "retry";
  CLI::App app {
    "Headless client runner: plays the game's login as a new player (or a returning one) "
    "and its errands at home, stepping frames at a fixed step without sleeping."
  };
  app.footer(kExitCodes);
  app.set_version_flag("--version", versionText(), "Print the version and the build, then exit");
  // default_str changes only the text --help shows; the folder used without --data is whatever
  // Options starts with, so the two must be kept equal by hand.
  app.add_option("-d,--data", options.dataFolder,
                 "Application data folder (key-value store, logs, caches); the sample world "
                 "keeps its player in <folder>.sample-player beside it. Made when missing, private "
                 "(0700); it must be a folder of yours that no other user can write, and no "
                 "other run may be using it")
      ->check([](const std::string& text) {
        return text.empty() ? std::string("no folder named; give a folder, as ./client-data")
                            : std::string();
      })
      ->default_str("./client-data");
  // capture_default_str takes the variable's value at the moment of the call for --help, so the
  // variable must hold its default before its option is declared.
  app.add_option("-n,--frames", options.frames,
                 "Frames to step at most; the run ends sooner once its errands are done")
      ->check(wholeNumber<long>(1, 100'000'000))
      ->capture_default_str();
  auto* secondsOption =
      app.add_option("-s,--seconds", seconds,
                     "Game seconds to step at most (frames = seconds / step); overrides --frames")
          ->check(decimalNumber(0, false, 1e6, "above 0 and at most 1000000"));
  // Kept as text because a fraction such as 1/60 is no number to CLI11. The check vets only a
  // value given by the user, while the default is converted after the parse unvetted, so it must
  // be one parseStep accepts.
  std::string step = "1/60";
  app.add_option("--step", step, "Fixed frame step in seconds, or a fraction of them")
      ->check(cli::frameStep())
      ->capture_default_str();
  app.add_option("--wait-ms", options.waitMs,
                 "While a web request is in flight, wait up to this long per frame for network "
                 "activity (0: never wait)")
      ->check(wholeNumber<int>(0, 1000))
      ->capture_default_str();
  app.add_option("--settings", options.settingsFile,
                 "Build settings file: server mode, server addresses, switches")
      ->check(readableFile("leave --settings out for the runner's own, which names no server, "
                           "or give assets/settings/settings.json"))
      ->default_str("the runner's settings.json, which names no server");
  app.add_option("--platform", options.platformFile,
                 "Platform stand-in settings file (device, sign-in, stores...)")
      ->check(readableFile("leave --platform out for the stand-ins' defaults"))
      ->default_str("the stand-ins' defaults");
  app.add_option("--scenes", options.sceneFolder, "Folder of the scene files")
      ->default_str("assets/scenes");
  app.add_flag("--dump-tree", options.dumpTree,
               "Print the live object tree with widget states after the last frame");
  app.add_flag("--hooks", hooks,
               "Print every hook slot of the game with the folder that fills it and whether it "
               "is filled once the game's parts are installed, then exit");
  auto* quiet = app.add_flag("-q,--quiet", options.quiet,
                             "Print only the trace's closing summary (stdout) and errors (stderr)");
  app.add_flag("-v,--verbose", options.verbose,
               "Echo the log's debug lines to stderr too (the trace stays on stdout)")
      ->excludes(quiet);
  app.add_option("--server", options.server,
                 "Login and game server address (http or https); overrides the settings file. "
                 "Without one here or in the settings, the sample world's stand-in server runs")
      ->check([](const std::string& text) {
        const auto problem = serverAddressProblem(text);
        return problem ? *problem + "; give http://HOST[:PORT] or https://HOST[:PORT]"
                       : std::string();
      })
      ->default_str("none: the sample world");
  app.add_flag("--allow-plain-http", options.allowPlainHttp,
               "Take a plain http server address on another machine (refused otherwise: it "
               "would carry the session and the guest id unencrypted); this machine's own "
               "addresses are always taken");
  app.add_option("--name", options.playerName, "The name the scripted player types")
      ->check([](const std::string& text) {
        if (text.empty()) return std::string("the name must not be empty");
        // size() counts bytes, not characters: 85 characters of three bytes each are 255 and pass,
        // 86 are 258 and are refused.
        if (text.size() > 256) return std::string("the name must be at most 256 bytes");
        if (text.find_first_of("\r\n") != std::string::npos)
          return std::string("the name must be one line");
        return std::string();
      })
      ->capture_default_str();
  app.add_flag("--purchases", options.purchases,
               "Against a server given by --server or the settings, run the errands that spend "
               "real money too (the cash shop's dia pack, the starter pack); without it their "
               "lines read \"skipped\". In the sample world they always run");
  app.add_flag("--no-play", options.noPlay,
               "Do not answer the screens (no scripted player); step the frames only");
  app.add_flag("--keep-running", options.keepRunning,
               "Step every frame even after the errands are done");
  app.add_option("--retry-answer", retryAnswer,
                 "How the scripted player answers the retry popup of a lost connection")
      ->check(CLI::IsMember({ "retry", "title" }))
      ->capture_default_str();
  bool defenceTest = false;
  app.add_flag("--defence-test", defenceTest,
               "Open the battle test tool (\"scDefenceTest\") first with the sample set of "
               "testing/tool, press its defence start, play the test battle back into the tool "
               "and name its three balance logs; no server is started");
  std::string battle;
  // Kept so that --battle-log can require it. The text is parsed twice, here to refuse a bad stage
  // and after the parse to store it; an empty string then means that no stage was asked.
  auto* battleOption =
      app.add_option("--battle", battle,
                     "Once home, play this stage (SECTION-STAGE, as 1-1) by taps from the stage "
                     "page in place of most errands (a new player's tutorial popup, the "
                     "attendance, a card's level-up and, in the sample world, a dia purchase "
                     "still come first); the run ends once its result screen was left by Escape "
                     "and the main scene shows its page again")
          ->check([](const std::string& text) {
            return parseStage(text) ? std::string() : "not SECTION-STAGE: \"" + text + "\"";
          })
          ->default_str("none: the errands");
  app.add_option("--battle-seed", options.battleSeed,
                 "Seed of the stage battle --battle asks for; the login's tutorial battle takes "
                 "its own")
      ->check(wholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()))
      ->capture_default_str();
  app.add_option("--battle-log", options.battleLog,
                 "Write the stage battle's log (BattleLog) to this file")
      ->needs(battleOption)
      ->default_str("none");
  // Drawing: a window and screenshots (engine/render); headless without them.
  std::string size;
  std::vector<std::string> screenshots;
  app.add_flag("--window", options.view.window,
               "Show the client in a window (1280 x 720 unless --size): the mouse is the "
               "pointer, keys are the engine's keys, closing the window ends the run");
  app.add_option("--size", size,
                 "Screen size WxH (as 1024x768) the client runs at, and the size of every "
                 "picture (the game draws at its own resolution, stretched to the screen)")
      ->check([](const std::string& text) {
        return parseSize(text) ? std::string() : std::string("not WxH: ") + text;
      });
  app.add_option("--shots", options.view.shotsFolder,
                 "Keep a PNG in this folder at each change of scene, page and popups, and at "
                 "the end, named by frame and what changed");
  app.add_option("--screenshot", screenshots,
                 "FRAME:FILE: a PNG of the screen after that frame (repeatable)")
      ->check([](const std::string& text) {
        return parseShot(text) ? std::string() : std::string("not FRAME:FILE: ") + text;
      });
  // The crawler: every control of every screen tapped (CrawlJob.h).
  CrawlOptions crawl;
  crawl.allowList = CLIENT_CRAWL_ALLOW;
  auto* crawlOption =
      app.add_option("--crawl", crawl.report,
                     "After the errands, tap every control of every screen the navigation audit "
                     "reaches by a button, each by its road from the home page, and write the "
                     "report (a table per screen, the findings, a summary line) to this file")
          ->default_str("none");
  std::string shard;
  app.add_option("--crawl-shard", shard,
                 "K/N: crawl every N-th screen of the plan from the K-th (runs side by side)")
      ->needs(crawlOption)
      ->check([](const std::string& text) {
        const auto slash = text.find('/');
        // Both start at 0 and from_chars leaves them so when it finds no number, so a missing
        // slash, "/4" or "2/" fails the range test with no test of its own. "2/4" passes; "5/4"
        // fails as K is above N.
        int k = 0, n = 0;
        if (slash != std::string::npos) {
          std::from_chars(text.data(), text.data() + slash, k);
          std::from_chars(text.data() + slash + 1, text.data() + text.size(), n);
        }
        return n >= 1 && k >= 1 && k <= n ? std::string()
                                          : "not K/N with 1 <= K <= N: \"" + text + "\"";
      })
      ->default_str("1/1");
  app.add_option("--crawl-screen", crawl.only,
                 "Crawl only this screen of the plan (repeatable; in place of --crawl-shard)")
      ->needs(crawlOption);
  app.add_option("--crawl-allow", crawl.allowList,
                 "The crawl's allow-list: findings let pass, each with its reason")
      ->needs(crawlOption)
      ->check(readableFile("give the allow-list's file, as apps/client/crawl-allowed.txt"))
      ->default_str("apps/client/crawl-allowed.txt");
  app.add_flag("--crawl-variant", crawl.variant,
               "Crawl the screens that show only in the sample world's variant, on that variant")
      ->needs(crawlOption);
  app.add_flag("--crawl-purchases", crawl.purchases,
               "Against --server, tap purchases with real money too (left untapped otherwise)")
      ->needs(crawlOption);
  auto* framesOption = app.get_option("--frames");
  try {
    // The validators above have run on the values given once this returns, which the unchecked
    // dereferences below rely on.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version are printed as asked; anything else is one line.
    if (e.get_exit_code() == 0) return app.exit(e);
    // The text of what() can hold several lines; its breaks become blanks, which keeps the error
    // to one line on stderr.
    std::string line = e.what();
    for (char& c : line)
      if (c == '\n') c = ' ';
    std::cerr << "client: " << line << " (client --help lists the options)\n";
    return MainJob::kUsage;
  }
  if (!battle.empty()) options.battle = parseStage(battle);
  options.step = static_cast<float>(*cli::parseStep(step));
  // Asked before any job is made, so a missing display is a usage error with advice and not a
  // failure in mid-run.
  if (options.view.window && !displayToShowOn()) {
    std::cerr << "client: --window: no display to show a window on (DISPLAY and WAYLAND_DISPLAY "
                 "are unset); run without --window, or keep pictures with --shots DIR\n";
    return MainJob::kUsage;
  }
  // One size feeds the game's screen, the pictures and the window: "1024x768" sets width 1024 and
  // height 768. Without --size none of these fields is touched and their own defaults stand.
  if (!size.empty()) {
    options.screenSize = parseSize(size);
    options.view.screenSize = options.screenSize;
    options.view.windowWidth = options.screenSize->first;
    options.view.windowHeight = options.screenSize->second;
  }
  for (const std::string& shot : screenshots) options.view.screenshots.push_back(*parseShot(shot));

  // The built-in resources, wherever the runner starts.
  engine::Resources::setRoot(options.resourcesFolder);
  if (hooks) {
    // The slots are filled by this call, so the report and the unfilled list must come after it.
    // The exit code here is the audit's own: 0 when no slot is left unfilled, 1 otherwise, and no
    // job runs.
    installGameModules();
    std::cout << SlotAudit::report();
    return SlotAudit::unfilled().empty() ? 0 : 1;
  }

  if (secondsOption->count() > 0) {
    // Rounded to the nearest frame. The default step as a float is a little above 1/60, so 1
    // second divided by it is about 59.999997; cutting that off would lose a frame, while adding
    // 0.5 first gives 60.
    options.frames = static_cast<long>(seconds / options.step + 0.5);
    // Anything under half a frame comes to 0 and is refused, as 0.001 s at 1/60 (0.06 + 0.5, cut
    // to 0); 0.01 s (0.6 + 0.5) still runs one frame.
    if (options.frames < 1) {
      std::cerr << "client: --seconds " << seconds << " is less than one frame of --step "
                << options.step << " (client --help lists the options)\n";
      return MainJob::kUsage;
    }
  }
  options.retryWithTitle = retryAnswer == "title";
  if (crawlOption->count() > 0) {
    if (!shard.empty()) {
      // The check on --crawl-shard made sure of the slash and both numbers, so the results are not
      // tested again: "2/4" sets shard 2 and shards 4. Without the option CrawlOptions keeps its
      // own values.
      const auto slash = shard.find('/');
      std::from_chars(shard.data(), shard.data() + slash, crawl.shard);
      std::from_chars(shard.data() + slash + 1, shard.data() + shard.size(), crawl.shards);
    }
    // A crawl steps far more frames than the errands; --frames still bounds it.
    if (framesOption->count() == 0 && secondsOption->count() == 0) options.frames = 4'000'000;
    // options is moved from here, so nothing may read it afterwards; returning at once sees to
    // that.
    return runCrawl(std::move(options), crawl, std::cout);
  }
  if (defenceTest) {
    // The tool's job has its own options type, and only what is copied here reaches it: the
    // settings file, server, stage battle and drawing options do not. The frame count already
    // takes in --seconds, which was converted above.
    DefenceTestJob::Options job;
    job.step = options.step;
    job.frames = options.frames;
    job.dataFolder = options.dataFolder;
    job.sceneFolder = options.sceneFolder;
    job.resourcesFolder = options.resourcesFolder;
    job.setFolder = folders.testing / "tool";
    job.quiet = options.quiet;
    job.verbose = options.verbose;
    return DefenceTestJob::run(job, std::cout);
  }
  return MainJob(std::move(options)).run(std::cout);
}
