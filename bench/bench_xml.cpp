// Parsing and walking a master-data table of about 5 MB: the floor under the
// record decoder, which does this for every table at every login.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/Numbers.h"
#include "engine/io/Xml.h"

using namespace engine;

namespace {

// Rows of 15 fields: ints, floats, a 64-bit time, texts (some Korean, some
// empty), indented like the server's output.
std::string makeTable(std::size_t targetBytes) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <cardModel_list>\n";
  for (int row = 0; xml.size() < targetBytes; ++row) {
    std::string r = std::to_string(row);
    xml += "    <cardModel>\n";
    xml += "      <card_id>" + std::to_string(100000 + row) + "</card_id>\n";
    xml += "      <name>기사 " + r + "</name>\n";
    xml += "      <grade>" + std::to_string(row % 6 + 1) + "</grade>\n";
    xml += "      <card_type>" + std::string(row % 2 ? "sword" : "bow") + "</card_type>\n";
    xml += "      <hp>" + std::to_string(1200 + row % 977) + "</hp>\n";
    xml += "      <atk>" + std::to_string(300 + row % 313) + "</atk>\n";
    xml += "      <def>" + std::to_string(100 + row % 97) + "</def>\n";
    xml += "      <speed>" + std::to_string(row % 10) + ".25</speed>\n";
    xml += "      <range>1.5</range>\n";
    xml += "      <crit_rate>0.0" + std::to_string(row % 10) + "</crit_rate>\n";
    xml += "      <skill_id>" + std::to_string(row % 400) + "</skill_id>\n";
    xml += "      <memo></memo>\n";
    xml += "      <desc>ID_CARD_DESC_" + r + "</desc>\n";
    xml += "      <reg_date>" + std::to_string(1735689600LL + row) + "</reg_date>\n";
    xml += "      <is_relation>" + std::to_string(row % 2) + "</is_relation>\n";
    xml += "    </cardModel>\n";
  }
  xml += "  </cardModel_list>\n</data>\n";
  return xml;
}

const std::string& table() {
  static const std::string text = makeTable(5u << 20);
  return text;
}

void BM_ParseTable(benchmark::State& state) {
  const std::string& text = table();
  for (auto _ : state) {
    auto doc = xml::Document::parse(text);
    benchmark::DoNotOptimize(doc.root());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseTable)->Unit(benchmark::kMillisecond);

// Parse, then read every field of every row as the decoder would: the text,
// converted by the field's kind (here by the first character's look).
void BM_ParseAndWalkTable(benchmark::State& state) {
  const std::string& text = table();
  std::int64_t fields = 0;
  for (auto _ : state) {
    auto doc = xml::Document::parse(text);
    double sum = 0;
    for (xml::Node list : xml::elements(doc.root())) {
      for (xml::Node row : xml::elements(list)) {
        for (xml::Node field : xml::elements(row)) {
          std::string value = xml::innerText(field);
          if (value.find('.') != std::string::npos) {
            sum += numbers::toFloat(value);
          } else if (auto n = numbers::parseInt64(value)) {
            sum += double(*n);
          } else {
            sum += double(value.size());
          }
          ++fields;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
  state.counters["fields"] = benchmark::Counter(double(fields), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseAndWalkTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
