#pragma once
// Records to JSON text and back, over nlohmann-json.
//
// A record declares its fields once, in order, as a table of name and member:
//
//   struct AssetBundleOne {
//     std::string key;
//     int version { 0 };
//     static auto jsonFields() {
//       return std::tuple { engine::jsonField("key", &AssetBundleOne::key),
//                           engine::jsonField("version", &AssetBundleOne::version) };
//     }
//   };
//
// Members may be bool, any integer type, float, double, std::string, a
// 3-vector (a type with float members x, y, z, written as {"x":..,"y":..,"z":..}),
// another record, or a std::vector of any of these.
//
// Writing keeps the declared order. Floats are written as their shortest
// text (99.9f as 99.9); NaN and infinities become null.
//
// Reading is tolerant and never throws: unknown members are ignored, a
// missing member or a null keeps the record's own value, and a member of the
// wrong type or out of range keeps its value and is reported by path
// ("bundles[2].version: expected an integer"). Only text that is not JSON, or
// whose top level is not an object, fails as a whole.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

template <class Record, class Member>
struct JsonField {
  std::string_view name;
  Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> jsonField(std::string_view name, Member Record::*member) {
  return { name, member };
}

template <class T>
concept JsonRecord = requires {
  T::jsonFields();
};

template <class T>
concept JsonVector3 = !JsonRecord<T> && requires(T v) {
  requires std::same_as<decltype(v.x), float>;
  requires std::same_as<decltype(v.y), float>;
  requires std::same_as<decltype(v.z), float>;
};

struct JsonReport {
  bool parsed { false };              // the text was JSON with an object on top
  std::string error;                  // why not, when `parsed` is false
  std::vector<std::string> problems;  // members kept at their value, with the reason
  bool ok() const { return parsed && problems.empty(); }
};

template <class T>
struct JsonResult {
  T value {};
  JsonReport report;
};

using JsonValue = nlohmann::ordered_json;

// Outside JSON nests at most this deep; a deeper text is refused before it
// is parsed, since printing or walking a value recurses once per level.
inline constexpr std::size_t kMaxJsonNesting = 64;
// True when no array or object of the text lies deeper than `maxDepth`
// (brackets inside strings do not count). Reads the text once, without
// parsing it and without recursion.
bool jsonNestingWithin(std::string_view text, std::size_t maxDepth = kMaxJsonNesting);

// Text of a value: compact ({"a":1,"b":[1,2]}) or indented by four blanks.
// Invalid UTF-8 in texts is replaced by U+FFFD rather than failing.
std::string dumpJson(const JsonValue& value, bool indented);
// None, with `error` set, when the text is not JSON or nests deeper than
// kMaxJsonNesting.
std::optional<JsonValue> parseJson(std::string_view text, std::string& error);

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

double floatAsShortestDouble(float value);

template <class T>
JsonValue write(const T& value) {
  if constexpr (std::same_as<T, bool> || std::integral<T> || std::same_as<T, std::string>) {
    return value;
  } else if constexpr (std::same_as<T, float>) {
    return std::isfinite(value) ? JsonValue(floatAsShortestDouble(value)) : JsonValue();
  } else if constexpr (std::same_as<T, double>) {
    return std::isfinite(value) ? JsonValue(value) : JsonValue();
  } else if constexpr (JsonRecord<T>) {
    JsonValue object = JsonValue::object();
    std::apply(
        [&](const auto&... field) {
          ((object[std::string(field.name)] = write(value.*(field.member))), ...);
        },
        T::jsonFields());
    return object;
  } else if constexpr (JsonVector3<T>) {
    JsonValue object = JsonValue::object();
    object["x"] = write(value.x);
    object["y"] = write(value.y);
    object["z"] = write(value.z);
    return object;
  } else if constexpr (IsVector<T>::value) {
    JsonValue array = JsonValue::array();
    for (const typename T::value_type& element : value) array.push_back(write(element));
    return array;
  } else {
    static_assert(!sizeof(T), "this member type has no JSON form");
  }
}

inline void problem(JsonReport& report, const std::string& path, std::string_view what) {
  report.problems.push_back((path.empty() ? std::string("(top)") : path) + ": " +
                            std::string(what));
}

inline std::string memberPath(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

template <std::integral T>
void readInteger(const JsonValue& json, T& out, const std::string& path, JsonReport& report) {
  if (!json.is_number_integer()) return problem(report, path, "expected an integer");
  if (json.is_number_unsigned()) {
    auto v = json.get<std::uint64_t>();
    if (v > std::uint64_t(std::numeric_limits<T>::max()))
      return problem(report, path, "out of range");
    out = T(v);
    return;
  }
  auto v = json.get<std::int64_t>();
  if (!std::in_range<T>(v)) return problem(report, path, "out of range");
  out = T(v);
}

template <class T>
void read(const JsonValue& json, T& out, const std::string& path, JsonReport& report) {
  if (json.is_null()) return;
  if constexpr (std::same_as<T, bool>) {
    if (!json.is_boolean()) return problem(report, path, "expected true or false");
    out = json.get<bool>();
  } else if constexpr (std::integral<T>) {
    readInteger(json, out, path, report);
  } else if constexpr (std::floating_point<T>) {
    if (!json.is_number()) return problem(report, path, "expected a number");
    double v = json.get<double>();
    if (std::fabs(v) > double(std::numeric_limits<T>::max())) {
      return problem(report, path, "out of range");
    }
    out = T(v);
  } else if constexpr (std::same_as<T, std::string>) {
    if (!json.is_string()) return problem(report, path, "expected a text");
    out = json.get<std::string>();
  } else if constexpr (JsonRecord<T>) {
    if (!json.is_object()) return problem(report, path, "expected an object");
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                auto it = json.find(std::string(field.name));
                if (it != json.end())
                  read(*it, out.*(field.member), memberPath(path, field.name), report);
              }(),
              ...);
        },
        T::jsonFields());
  } else if constexpr (JsonVector3<T>) {
    if (!json.is_object()) return problem(report, path, "expected an object with x, y and z");
    auto axis = [&](const char* name, float& member) {
      auto it = json.find(name);
      if (it != json.end()) read(*it, member, memberPath(path, name), report);
    };
    axis("x", out.x);
    axis("y", out.y);
    axis("z", out.z);
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return problem(report, path, "expected an array");
    T elements;
    elements.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type element {};
      read(json[i], element, path + "[" + std::to_string(i) + "]", report);
      elements.push_back(std::move(element));
    }
    out = std::move(elements);
  } else {
    static_assert(!sizeof(T), "this member type has no JSON form");
  }
}

}  // namespace json_detail

template <JsonRecord T>
JsonValue toJsonValue(const T& record) {
  return json_detail::write(record);
}

template <JsonRecord T>
std::string toJson(const T& record) {
  return dumpJson(toJsonValue(record), false);
}

template <JsonRecord T>
std::string toJsonIndented(const T& record) {
  return dumpJson(toJsonValue(record), true);
}

// Reads into an existing record, so members the text does not name keep the
// values the record already holds.
template <JsonRecord T>
JsonReport readJson(std::string_view text, T& record) {
  JsonReport report;
  auto json = parseJson(text, report.error);
  if (!json) return report;
  if (!json->is_object()) {
    report.error = "expected a JSON object at the top";
    return report;
  }
  report.parsed = true;
  json_detail::read(*json, record, "", report);
  return report;
}

template <JsonRecord T>
JsonResult<T> fromJson(std::string_view text) {
  JsonResult<T> result;
  result.report = readJson(text, result.value);
  return result;
}

}  // namespace engine
