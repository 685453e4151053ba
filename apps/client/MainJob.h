#pragma once
// The client runner's main job, apart from its command line: makes the
// engine headless, loads the loading scene (whose root object starts the
// game), steps frames at a fixed step and, unless told not to, lets the
// scripted player answer the screens until the home page shows and then
// run its errands (unless `errands` is off): the collection and quest
// errands at home, then stage 1-1 from the stage page by auto play, ending
// when the main scene shows the stage page again.
//
// With no server address in the settings (nor `server`), it starts the
// stand-in game server with the sample world on 127.0.0.1 and points both
// servers at it; the world remembers the player beside the data folder, so
// a second run on that folder is a returning player's login.
//
// The runner (main.cpp) and the login benchmark both run it; the benchmark
// watches each frame through `onFrame`.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "ClientView.h"

namespace engine {
class HttpRequest;
}
namespace testkit {
class SampleWorld;
}

class MainJob {
public:
  // Whose a frame is once the errands are behind (Options::afterErrands).
  enum class HandTurn { Mine, Player, Done };

  struct Options {
    long frames { 30000 };
    float step { 1.0f / 60.0f };
    int waitMs { 2 };
    std::filesystem::path dataFolder { "client-data" };
    std::filesystem::path settingsFile;
    std::filesystem::path platformFile;
    std::filesystem::path sceneFolder;
    // The built-in resources; empty: the source tree's.
    std::filesystem::path resourcesFolder;
    bool dumpTree { false };
    // Quiet: only the trace's closing summary on stdout and errors on
    // stderr. Verbose: the log's debug lines too.
    bool quiet { false };
    bool verbose { false };
    std::string server;
    // Plain http to a server on another machine is refused unless this (or
    // the settings' "allowPlainHttp") says it is meant.
    bool allowPlainHttp { false };
    std::string playerName { "Sample" };
    bool noPlay { false };
    bool keepRunning { false };
    // The scripted player's errands after the first showing of home; off,
    // the job ends at that showing (the login benchmark).
    bool errands { true };
    bool retryWithTitle { false };
    // The errands that spend real money run against a server given by
    // address or the settings too (in the sample world they always run).
    bool purchases { false };
    // Instead of the errands: the stage battle of this chapter and stage,
    // started from the stage page once home and played by keys; the job
    // ends once its result screen was left by Escape and the main scene
    // shows its page again.
    std::optional<std::pair<int, int>> battle;
    // The stage battle's seed, whatever battles come before it in the run.
    std::uint64_t battleSeed { 1 };
    // Where the stage battle's log is written once its end answer is in;
    // empty: no log.
    std::filesystem::path battleLog;
    // Drawing: a window, screenshots; off unless asked for. A screen size
    // replaces the device's.
    ClientView::Options view;
    std::optional<std::pair<int, int>> screenSize;
    // Once the errands are behind, a hand of its own (the crawler) may take
    // the frames: asked once a frame, after the step, whose the frame is,
    // and told whether the scripted player stands at home with its errands
    // behind (after a restart it logs in again). Unset, the job ends once
    // the errands are done.
    std::function<HandTurn(std::int64_t frame, bool playerHome)> afterErrands;
    // Run on the sample world before its server starts (none against a
    // server given by address or the settings).
    std::function<void(testkit::SampleWorld&)> shapeWorld;
    // Each request once finished (answered or failed).
    std::function<void(const engine::HttpRequest&)> answered;
  };

  // What one frame was seen doing, for the benchmark's figures.
  struct FrameSeen {
    long frame { 0 };
    // Requests in flight before the frame stepped.
    std::size_t requestsInFlight { 0 };
    // Wall time spent waiting for network activity before the step.
    std::chrono::nanoseconds networkWait { 0 };
  };

  explicit MainJob(Options options);

  // The runner's exit codes.
  enum ExitCode : int {
    kDone = 0,
    kLoadingFailed = 1,
    // An option, the settings file or a server address cannot be used.
    kUsage = 2,
    kHomeNotReached = 3,
    // The asked stage is locked or does not exist, its end answer was not
    // in or its result screen not left within the frames, or its log was
    // not written.
    kBattleNotFinished = 4,
    // One request still failing after the scripted player's retries.
    kServerFailed = 5,
    // The data folder, the battle log's file, the pictures or the sample
    // world's kept player cannot be made or written, or another run holds
    // the data folder.
    kCannotWrite = 6,
    // An errand of the scripted player was not done (the summary says
    // which and why).
    kErrandNotDone = 7,
    // Ended by a signal: 128 + its number (130 for SIGINT, 143 for
    // SIGTERM), at the next frame, with the summary and the store saved.
    kEndedBySignal = 128,
  };

  // Runs the job and returns the runner's exit code (done also for a run
  // without the scripted player).
  int run(std::ostream& trace);

  // Called after each frame's step (before the scripted player looks).
  std::function<void(const FrameSeen&)> onFrame;

  // The frame the home page was reached at; none when it was not.
  std::optional<long> homeAt() const { return m_homeAt; }

private:
  Options m_options;
  std::optional<long> m_homeAt;
};
