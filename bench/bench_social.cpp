// A leaderboard answer of 5,000 ranking rows, unsorted as a server may send
// them, filed as its handler files it (decoded, put in the board's list and
// sorted by rank), beside the bare decoding of the same text: the filing
// should cost at most a fifth more than the decoding (release build).
// "ratio" of BM_FileOverReadRatio is the quotient of the fastest of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "protocol/Bean.h"
#include "protocol/GameData.h"
#include "protocol/Response.h"
#include "social/RankLogic.h"
#include "social/RankPlayer.h"

namespace {

constexpr int kRows = 5000;

std::string makeAnswer() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<result>\n<rank_player_list>\n";
  for (int i = 0; i < kRows; ++i) {
    // Ranks in a shuffled order, every one once.
    const int rank = (i * 2741) % kRows + 1;
    const std::string n = std::to_string(i);
    xml += "<rank_player><id>" + std::to_string(100000 + i) + "</id><name>플레이어 " + n +
           "</name><level>" + std::to_string(i % 90 + 1) + "</level><guild_name>Guild " +
           std::to_string(i % 37) + "</guild_name><rank>" + std::to_string(rank) +
           "</rank><ladder>" + std::to_string(123456789012345LL + i * 7919LL) +
           "</ladder><img_main>1001</img_main><member>0</member><max_member>0</max_member>"
           "<is_public>0</is_public><total_atk>" +
           std::to_string(12000 + i) + "</total_atk><total_def>" + std::to_string(8000 + i) +
           "</total_def><total_hp>" + std::to_string(99000 + i) + "</total_hp><grade>" +
           std::to_string(i % 7 + 1) + "</grade><exp>" + std::to_string(i % 2100) +
           "</exp><card_list>1001|1,1002|1,1003|1,,,0|1,1004|1,,1005|1</card_list>"
           "<costume_list>1001|1</costume_list><war_elo>" +
           std::to_string(1000 + i % 500) +
           "</war_elo><card_grade_list>1001|2,1002|1,1003|1</card_grade_list>"
           "<guild_master_locale>Korean</guild_master_locale></rank_player>\n";
  }
  return xml + "</rank_player_list>\n</result>\n";
}

const std::string& answerText() {
  static const std::string text = makeAnswer();
  return text;
}

void registerRows() {
  Bean::reset();
  RankPlayer::init();
}

// What the client does with the answer: the decoding, then the handler's
// filing into its board (RankLogic::rankLoaded: the list taken, sorted,
// stored).
void file(const std::string& text) {
  Response res(1, "ranking/RankList", {}, 1, false, std::nullopt);
  res.status = Response::kAnswered;
  res.data = std::move(GameData::read(text).data);
  RankLogic::rankLoaded(res, RankLogic::warRankList, false);
  benchmark::DoNotOptimize(RankLogic::warRankList->front());
}

void BM_ReadRanks(benchmark::State& state) {
  registerRows();
  const std::string& text = answerText();
  for (auto _ : state) {
    const GameData::Answer answer = GameData::read(text);
    benchmark::DoNotOptimize(answer.data.size());
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * kRows);
  Bean::reset();
}
BENCHMARK(BM_ReadRanks)->Unit(benchmark::kMillisecond);

void BM_FileRanks(benchmark::State& state) {
  registerRows();
  const std::string& text = answerText();
  for (auto _ : state) file(text);
  state.SetItemsProcessed(std::int64_t(state.iterations()) * kRows);
  RankLogic::reset();
  Bean::reset();
}
BENCHMARK(BM_FileRanks)->Unit(benchmark::kMillisecond);

// The goal's figure on a busy machine: each iteration times a bare decoding
// and a filing back to back (the previous list freed inside the filing's
// time, as the handler frees it).
void BM_FileOverReadRatio(benchmark::State& state) {
  registerRows();
  const std::string& text = answerText();
  using Ms = std::chrono::duration<double, std::milli>;
  using Clock = std::chrono::steady_clock;
  double bestRead = 1e9;
  double bestFile = 1e9;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      const GameData::Answer answer = GameData::read(text);
      benchmark::DoNotOptimize(answer.data.size());
    }
    const auto t1 = Clock::now();
    file(text);
    const auto t2 = Clock::now();
    bestRead = std::min(bestRead, Ms(t1 - t0).count());
    bestFile = std::min(bestFile, Ms(t2 - t1).count());
  }
  state.counters["read_ms"] = bestRead;
  state.counters["file_ms"] = bestFile;
  state.counters["ratio"] = bestFile / bestRead;
  RankLogic::reset();
  Bean::reset();
}
BENCHMARK(BM_FileOverReadRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
