// The guild timeline's redraw, run after every poll answer: a warm
// BuildTimeLine over 500 records (chat lines of the player and of others
// and notices), each time from new records of the same lines as a poll
// answer brings them, against a bare pass setting the same texts on the same
// labels. "ratio" is the redraw's time over the bare pass (best of the
// iterations each); the goal is at most 2. "objects" counts the rows made
// during the timed redraws; the goal once warm is none.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Text.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildModule.h"
#include "social/guild/Page_Guild.h"
#include "social/guild/TimeSlot.h"

namespace {

constexpr int kRecords = 500;

void buildWorld() {
  engine::Engine::reset();
  GuildModule::reset();
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  engine::installEngineModules();
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  GuildModule::install();
  auto self = std::make_shared<Player>();
  self->id = 1;
  self->guild_id = 7;
  PlayerData::set(self, true);
  GuildData::List<Chat> lines;
  for (int i = 0; i < kRecords; ++i) {
    auto c = std::make_shared<Chat>();
    c->idx = i + 1;
    c->player_id = i % 3 == 0 ? 1 : 100 + i % 20;
    c->name = i % 2 ? "길드원 " + std::to_string(i % 20) : "Member " + std::to_string(i % 20);
    c->grade = 1 + i % 3;
    c->type = i % 5 == 4 ? Chat::kJoined : Chat::kMessage;
    c->msg = "Line " + std::to_string(i) + " of the timeline, a few words long";
    lines.push_back(c);
  }
  GuildData::setChatList(lines);
}

// What the next poll answer brings: the same lines as new records.
void answerAgain() {
  GuildData::List<Chat> copies;
  copies.reserve(GuildData::getChatList()->size());
  for (const auto& line : *GuildData::getChatList())
    copies.push_back(std::make_shared<Chat>(*line));
  GuildData::setChatList(copies);
}

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Each label the redraw writes, with the text it shows there.
struct ShownText {
  engine::Text* label;
  std::string text;
};

std::vector<ShownText> shownTexts(Page_Guild& page) {
  std::vector<ShownText> out;
  for (int place = 1; place <= page.chatCount; ++place) {
    TimeSlot* row = page.curChatListItem[place].get();
    if (!row) continue;
    for (const auto* label : { &row->textSelfName, &row->textSelfSay, &row->textOtherName,
                               &row->textOtherSay, &row->textNotice })
      if (engine::Text* t = label->get(); t && t->object()->activeInHierarchy())
        out.push_back({ t, t->text() });
  }
  return out;
}

// The same texts set on the same labels, without the page's work around
// them: what the rows show, copied in as a label takes a text.
void barePass(const std::vector<ShownText>& texts) {
  for (const ShownText& s : texts) s.label->setText(s.text);
}

void BM_GuildBuildTimeLine(benchmark::State& state) {
  buildWorld();
  engine::Object* root = engine::Object::create("guild");
  root->setActive(false);
  Page_Guild* page = root->addComponent<Page_Guild>();
  engine::SceneLoader::createExpected(*root);
  page->lookUpRows();
  root->setActive(true);
  page->objTimeLine->setActive(true);
  page->BuildTimeLine();  // warm: every row made once
  const std::size_t rowsBefore = page->curChatListItem.size();
  const std::vector<ShownText> texts = shownTexts(*page);
  double bestBuild = std::numeric_limits<double>::max();
  double bestBare = std::numeric_limits<double>::max();
  std::size_t allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    answerAgain();
    state.ResumeTiming();
    const std::size_t before = bench::allocationCount();
    const auto t0 = Clock::now();
    page->BuildTimeLine();
    const auto t1 = Clock::now();
    allocs += bench::allocationCount() - before;
    state.PauseTiming();
    const auto b0 = Clock::now();
    barePass(texts);
    const auto b1 = Clock::now();
    state.ResumeTiming();
    bestBuild = std::min(bestBuild, secondsOf(t1 - t0));
    bestBare = std::min(bestBare, secondsOf(b1 - b0));
  }
  state.counters["rows"] = static_cast<double>(page->chatCount);
  state.counters["texts"] = static_cast<double>(texts.size());
  state.counters["ratio"] = bestBare > 0 ? bestBuild / bestBare : 0;
  state.counters["build_ms"] = bestBuild * 1e3;
  state.counters["bare_ms"] = bestBare * 1e3;
  state.counters["objects"] = static_cast<double>(page->curChatListItem.size() - rowsBefore);
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  engine::destroy(root);
  PlayerData::set(nullptr, true);
  GuildModule::reset();
}
BENCHMARK(BM_GuildBuildTimeLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
