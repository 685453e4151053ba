#pragma once
// The runner's crawl (client --crawl OUT): the main job plays the login and
// its errands, then the crawler (Crawler.h) takes the frames and taps every
// control of every screen the navigation audit reaches by a button, each
// reached by its road of taps from the home page. Its report goes to OUT;
// the summary line to the trace's stream. A shard (K of N) crawls every
// N-th screen of the plan, so that N runs side by side cover it all.
//
// Against a server given by --server (or the settings), the crawl reports
// what that server refused or did not answer; purchases with real money
// are left untapped there unless asked for.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "MainJob.h"

struct CrawlOptions {
  std::filesystem::path report;
  int shard { 1 };
  int shards { 1 };
  std::filesystem::path allowList;
  bool purchases { false };
  // Only these screens (empty: the shard's share of the plan).
  std::vector<std::string> only;
  // The sample world's variant (SampleWorld::takeVariantState): the shard's
  // share of the screens that show only in its state (kVariantScreens),
  // which the main world's shards leave to it.
  bool variant { false };
};

// The screens the sample player reaches only in the variant's state.
inline const std::vector<std::string> kVariantScreens {
  "guild_auth", "guild_make", "useinstant", "blackfriday", "event_stage", "event_scenario",
  "event_defence_quest", "item_info", "eventpack", "new_tuto"
};

// The runner's exit code, with the crawl's own: kCrawlFindings when a
// finding is not on the allow-list or the crawl did not end.
int runCrawl(MainJob::Options job, const CrawlOptions& crawl, std::ostream& out);

constexpr int kCrawlFindings = 8;
