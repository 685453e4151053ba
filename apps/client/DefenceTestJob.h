#pragma once
// The runner's developer job (client --defence-test): opens the battle test
// tool's scene "scDefenceTest" first, with the sample set (testing/tool)
// typed into its path inputs, presses the defence start through the hit
// test, plays the test battle until the tool's scene shows again and names
// the three balance logs in the trace. A test battle asks no server
// anything, so no server is started.

#include <filesystem>
#include <ostream>

class DefenceTestJob {
public:
  struct Options {
    float step { 1.0f / 60.0f };
    // Frames stepped at most, from the scene load on.
    long frames { 30000 };
    std::filesystem::path dataFolder { "client-data" };
    std::filesystem::path sceneFolder;
    // The built-in resources; empty: the source tree's.
    std::filesystem::path resourcesFolder;
    // The folder of the tool's files.
    std::filesystem::path setFolder;
    // Seconds the test battle runs at most (the map data's time limit).
    int battleSeconds { 30 };
    // The log as the main job's: client.log in the data folder, stderr as
    // quiet or verbose ask.
    bool quiet { false };
    bool verbose { false };
  };

  // 0 when the battle played and the scene came back with its logs; 1
  // otherwise; 6, with one line on stderr, when the data folder cannot be
  // used (MainJob's rule). Either way the closing summary (also when quiet)
  // says how it went.
  static int run(const Options& options, std::ostream& output);
};
