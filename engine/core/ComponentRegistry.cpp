/*
 * Keeps one process-wide table from type name to ComponentType, and holds the non-template readers
 * that the field codecs share. Registration enters through enroll, which keeps the table and each
 * type's registered flag in step; find and names only read it. The table stores pointers and owns
 * no types.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_map>

#include "engine/core/Console.h"

namespace engine {
namespace {

// Hashed rather than ordered: every component of every scene built is
// looked up here by its type name.
struct NameHash {
  using is_transparent = void;
  // Taking a string_view, with the transparent comparison, lets find look up a name without
  // building a std::string.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view> {}(s); }
};

using NameTable = std::unordered_map<std::string, ComponentType*, NameHash, std::equal_to<>>;

// Built on first call, so a registration made during static initialisation still finds a live
// table.
NameTable& byName() {
  static NameTable table;
  return table;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

namespace detail {

// Falls back to the raw type name if demangling fails. The demangler allocates its result with
// malloc, hence free, which accepts null.
std::string demangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

// Values gather in v and reach out only at the end, so a failed read changes nothing. The caller
// must fill out beforehand, as entries not given keep those values.
bool readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount,
                const char* const* names, FieldContext& ctx) {
  float v[4] = { out[0], out[1], maxCount > 2 ? out[2] : 0, maxCount > 3 ? out[3] : 0 };
  if (j.is_array()) {
    const auto n = static_cast<int>(j.size());
    if (n < minCount || n > maxCount) {
      ctx.error = "expected " + std::to_string(minCount) +
                  (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
      return false;
    }
    for (int i = 0; i < n; ++i) {
      if (!j[static_cast<std::size_t>(i)].is_number()) {
        ctx.error = "expected numbers";
        return false;
      }
      v[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
  } else if (j.is_object()) {
    // Absent keys are skipped and unknown ones ignored: {"y": 5} changes y alone.
    for (int i = 0; i < maxCount; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end()) continue;
      if (!it->is_number()) {
        ctx.error = std::string("\"") + names[i] + "\" is not a number";
        return false;
      }
      v[i] = it->get<float>();
    }
  } else {
    ctx.error = "expected a list of numbers";
    return false;
  }
  for (int i = 0; i < maxCount; ++i) out[i] = v[i];
  return true;
}

bool readColor(const nlohmann::json& j, Color& out, FieldContext& ctx) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = { 0, 0, 0, 1 };
      // Each step reads the two digits after position i, skipping the '#'. For "#ff8000" the pairs
      // ff, 80 and 00 give 1, 128/255 and 0, and alpha stays 1.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          ctx.error = "bad colour '" + s + "'";
          return false;
        }
        c[i / 2] = float(hi * 16 + lo) / 255.0f;
      }
      out = { c[0], c[1], c[2], c[3] };
      return true;
    }
    ctx.error = "bad colour '" + s + "' (use #rrggbb or #rrggbbaa)";
    return false;
  }
  static const char* const names[] = { "r", "g", "b", "a" };
  // A three-number list means opaque, while an object without "a" keeps the current alpha.
  float c[4] = { out.r, out.g, out.b, j.is_array() ? 1.0f : out.a };
  if (!readFloats(j, c, 3, 4, names, ctx)) return false;
  out = { c[0], c[1], c[2], c[3] };
  return true;
}

}  // namespace detail

const ComponentType* ComponentRegistry::find(std::string_view name) {
  const auto& t = byName();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() {
  std::vector<std::string> out;
  out.reserve(byName().size());
  for (const auto& [name, type] : byName()) out.push_back(name);
  // Hash order is unspecified, so sorting gives callers a stable list.
  std::sort(out.begin(), out.end());
  return out;
}

void ComponentRegistry::enroll(ComponentType& type) {
  auto& t = byName();
  // A type holds at most one name, and none once another type took it over
  // (registered is then false), so only a type already in the table can have
  // an older name to drop.
  if (type.registered)
    for (auto it = t.begin(); it != t.end();)
      it = it->second == &type && it->first != type.name ? t.erase(it) : std::next(it);
  // emplace leaves an existing entry untouched, so enrolling the same type again under its name
  // passes quietly. If another type holds the name, that type loses its flag before the entry is
  // repointed.
  auto [it, fresh] = t.emplace(type.name, &type);
  if (!fresh && it->second != &type) {
    Console::warning("ComponentRegistry: \"" + type.name + "\" now names another type");
    it->second->registered = false;
    it->second = &type;
  }
  type.registered = true;
}

}  // namespace engine
