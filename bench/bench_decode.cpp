// Decoding a large master-data answer into records, beside the bare parse of
// the same text: the decoder should cost at most half again the parse.
// Compare BM_DecodeTable with BM_ParseTable (release build). Every benchmark
// takes the table's size in KiB (0.5, 5 and 50 MB). The heap is the default
// one, as the client runs; --tuned_heap keeps large blocks on the heap
// instead (no fresh mappings, so fewer page faults) and says so.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Xml.h"
#include "engine/io/XmlReader.h"
#include "protocol/Bean.h"
#include "protocol/GameData.h"

namespace {

// A row of 40 fields: 20 ints, 8 texts, 6 64-bit times, 6 floats.
class BigModel : public Bean {
public:
  std::int32_t i00 { 0 };
  std::int32_t i01 { 0 };
  std::int32_t i02 { 0 };
  std::int32_t i03 { 0 };
  std::int32_t i04 { 0 };
  std::int32_t i05 { 0 };
  std::int32_t i06 { 0 };
  std::int32_t i07 { 0 };
  std::int32_t i08 { 0 };
  std::int32_t i09 { 0 };
  std::int32_t i10 { 0 };
  std::int32_t i11 { 0 };
  std::int32_t i12 { 0 };
  std::int32_t i13 { 0 };
  std::int32_t i14 { 0 };
  std::int32_t i15 { 0 };
  std::int32_t i16 { 0 };
  std::int32_t i17 { 0 };
  std::int32_t i18 { 0 };
  std::int32_t i19 { 0 };
  std::string s0;
  std::string s1;
  std::string s2;
  std::string s3;
  std::string s4;
  std::string s5;
  std::string s6;
  std::string s7;
  std::int64_t l0 { 0 };
  std::int64_t l1 { 0 };
  std::int64_t l2 { 0 };
  std::int64_t l3 { 0 };
  std::int64_t l4 { 0 };
  std::int64_t l5 { 0 };
  float f0 { 0 };
  float f1 { 0 };
  float f2 { 0 };
  float f3 { 0 };
  float f4 { 0 };
  float f5 { 0 };

  static void init() {
    Bean::setBeanFieldData<BigModel>(
        "bigModel", { Bean::field("i00", &BigModel::i00), Bean::field("s0", &BigModel::s0),
                      Bean::field("l0", &BigModel::l0),   Bean::field("f0", &BigModel::f0),
                      Bean::field("i01", &BigModel::i01), Bean::field("s1", &BigModel::s1),
                      Bean::field("l1", &BigModel::l1),   Bean::field("f1", &BigModel::f1),
                      Bean::field("i02", &BigModel::i02), Bean::field("s2", &BigModel::s2),
                      Bean::field("l2", &BigModel::l2),   Bean::field("f2", &BigModel::f2),
                      Bean::field("i03", &BigModel::i03), Bean::field("s3", &BigModel::s3),
                      Bean::field("l3", &BigModel::l3),   Bean::field("f3", &BigModel::f3),
                      Bean::field("i04", &BigModel::i04), Bean::field("s4", &BigModel::s4),
                      Bean::field("l4", &BigModel::l4),   Bean::field("f4", &BigModel::f4),
                      Bean::field("i05", &BigModel::i05), Bean::field("s5", &BigModel::s5),
                      Bean::field("l5", &BigModel::l5),   Bean::field("f5", &BigModel::f5),
                      Bean::field("i06", &BigModel::i06), Bean::field("s6", &BigModel::s6),
                      Bean::field("i07", &BigModel::i07), Bean::field("s7", &BigModel::s7),
                      Bean::field("i08", &BigModel::i08), Bean::field("i09", &BigModel::i09),
                      Bean::field("i10", &BigModel::i10), Bean::field("i11", &BigModel::i11),
                      Bean::field("i12", &BigModel::i12), Bean::field("i13", &BigModel::i13),
                      Bean::field("i14", &BigModel::i14), Bean::field("i15", &BigModel::i15),
                      Bean::field("i16", &BigModel::i16), Bean::field("i17", &BigModel::i17),
                      Bean::field("i18", &BigModel::i18), Bean::field("i19", &BigModel::i19) });
  }
};

const char* const kFieldOrder[] = { "i00", "s0",  "l0",  "f0",  "i01", "s1",  "l1",  "f1",
                                    "i02", "s2",  "l2",  "f2",  "i03", "s3",  "l3",  "f3",
                                    "i04", "s4",  "l4",  "f4",  "i05", "s5",  "l5",  "f5",
                                    "i06", "s6",  "i07", "s7",  "i08", "i09", "i10", "i11",
                                    "i12", "i13", "i14", "i15", "i16", "i17", "i18", "i19" };

std::string fieldValue(const std::string& name, int row) {
  switch (name[0]) {
    case 'i':
      return std::to_string((row * 31 + name[2]) % 100000);
    case 's':
      return row % 5 == 0 ? std::string() : "이름 " + std::to_string(row) + " text";
    case 'l':
      return std::to_string(1735689600LL + row * 7);
    default:
      return std::to_string(row % 1000) + "." + std::to_string(row % 100);
  }
}

std::string makeTable(std::size_t targetBytes) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <bigModel_list>\n";
  for (int row = 0; xml.size() < targetBytes; ++row) {
    xml += "    <bigModel>\n";
    for (const char* f : kFieldOrder) {
      const std::string name(f);
      xml += "      <" + name + ">" + fieldValue(name, row) + "</" + name + ">\n";
    }
    xml += "    </bigModel>\n";
  }
  xml += "  </bigModel_list>\n</data>\n";
  return xml;
}

// One table per size, made on first use.
const std::string& table(const benchmark::State& state) {
  static std::map<std::int64_t, std::string> tables;
  const std::int64_t kib = state.range(0);
  auto it = tables.find(kib);
  if (it == tables.end())
    it = tables.emplace(kib, makeTable(static_cast<std::size_t>(kib) << 10)).first;
  return it->second;
}

void BM_ParseTable(benchmark::State& state) {
  const std::string& text = table(state);
  for (auto _ : state) {
    auto doc = engine::xml::Document::parse(text);
    benchmark::DoNotOptimize(doc.root());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseTable)->Arg(512)->Arg(5120)->Arg(51200)->Unit(benchmark::kMillisecond);

// The one-pass reader alone: every token, no records.
void BM_ReadTable(benchmark::State& state) {
  const std::string& text = table(state);
  for (auto _ : state) {
    engine::xml::Reader reader(text);
    std::size_t tokens = 0;
    while (reader.next() != engine::xml::Reader::Token::Done) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ReadTable)->Arg(512)->Arg(5120)->Arg(51200)->Unit(benchmark::kMillisecond);

void BM_DecodeTable(benchmark::State& state) {
  Bean::reset();
  BigModel::init();
  const std::string& text = table(state);
  std::size_t rows = 0;
  for (auto _ : state) {
    const GameData::Answer answer = GameData::read(text);
    const BeanList* list = answer.data.list("bigModel_list");
    rows = list ? list->size() : 0;
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
  state.counters["rows"] = double(rows);
  Bean::reset();
}
BENCHMARK(BM_DecodeTable)->Arg(512)->Arg(5120)->Arg(51200)->Unit(benchmark::kMillisecond);

// The goal's figure on a busy machine: each iteration times a bare parse
// and a decoding of the same text back to back (records freed inside the
// timing); "ratio" is the quotient of the fastest of each ("parse_ms",
// "decode_ms"), the figure least disturbed by other work on the machine.
void BM_DecodeOverParseRatio(benchmark::State& state) {
  Bean::reset();
  BigModel::init();
  const std::string& text = table(state);
  using Ms = std::chrono::duration<double, std::milli>;
  using Clock = std::chrono::steady_clock;
  double bestParse = 1e9;
  double bestDecode = 1e9;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      auto doc = engine::xml::Document::parse(text);
      benchmark::DoNotOptimize(doc.root());
    }
    const auto t1 = Clock::now();
    {
      const GameData::Answer answer = GameData::read(text);
      benchmark::DoNotOptimize(answer.data.size());
    }
    const auto t2 = Clock::now();
    bestParse = std::min(bestParse, Ms(t1 - t0).count());
    bestDecode = std::min(bestDecode, Ms(t2 - t1).count());
  }
  state.counters["parse_ms"] = bestParse;
  state.counters["decode_ms"] = bestDecode;
  state.counters["ratio"] = bestDecode / bestParse;
  Bean::reset();
}
BENCHMARK(BM_DecodeOverParseRatio)
    ->Arg(512)
    ->Arg(5120)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_DecodeOverParseRatio)->Arg(51200)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

// With --tuned_heap: both roads allocate and free tens of megabytes per
// iteration; keeping those blocks on the heap (instead of fresh mappings each
// time) stops page faults from deciding which one looks faster. The goal's
// figures are taken without it.
int main(int argc, char** argv) {
  std::vector<char*> args;
  bool tuned = false;
  for (int i = 0; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--tuned_heap")
      tuned = true;
    else
      args.push_back(argv[i]);
  }
  if (tuned) {
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
    mallopt(M_TRIM_THRESHOLD, 1024 << 20);
    std::printf("heap tuned: large blocks stay on the heap (--tuned_heap)\n");
  }
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
