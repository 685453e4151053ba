/*
 * Reads a payment answer from JSON into nested records and prints them back as text. Both
 * directions use each record's jsonFields list, so a field added there is read and, if plain,
 * printed too.
 */
#include "purchase/IapResponse.h"

#include <type_traits>

#include "shell/Log.h"

namespace IapResponse {

namespace {

// A header line, then "name: value" for each plain field of the record;
// the nested records and lists follow it in their own texts.
template <class Record>
std::string fieldLines(const char* header, const Record& record) {
  std::string out = std::string(header) + "\n";
  std::apply(
      [&](const auto&... field) {
        const auto line = [&](const auto& f) {
          const auto& value = record.*(f.member);
          using Value = std::remove_cvref_t<decltype(value)>;
          // Decided at compile time, so Log::text is never instantiated for a nested record or a
          // vector. In Result, count prints as "count: 2" while product is skipped here and added
          // by toString.
          if constexpr (!engine::JsonRecord<Value> && !engine::json_detail::IsVector<Value>::value)
            out += std::string(f.name) + ": " + Log::text(value) + "\n";
        };
        (line(field), ...);
      },
      Record::jsonFields());
  return out;
}

}  // namespace

std::string Product::toString() const {
  return fieldLines("[Product]", *this);
}

std::string Result::toString() const {
  std::string out = fieldLines("[Result]", *this);
  for (const Product& p : product) out += p.toString();
  return out;
}

// The text includes the result's txid and receipt, so it must stay out of the log.
std::string Response::toString() const {
  return fieldLines("[Response]", *this) + result.toString();
}

std::optional<Response> Response::parse(std::string_view json) {
  Response response;
  const engine::JsonReport report = engine::readJson(json, response);
  // Only unparsed text gives none; field problems are logged and the response is still returned.
  if (!report.parsed) return std::nullopt;
  for (const std::string& problem : report.problems) Log::w("[IapResponse] " + problem);
  return response;
}

}  // namespace IapResponse
