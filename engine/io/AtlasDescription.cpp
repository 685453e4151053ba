#include "engine/io/AtlasDescription.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// What a container being read stands for.
enum class Role { Top, Sprites, Entry, Numbers, Skipped };
// Which key of the top object or of an entry the next value belongs to.
enum class Slot { None, Texture, Sprites, Name, Rect, Pivot, PixelsPerUnit };

class Reader : public nlohmann::json_sax<json> {
public:
  explicit Reader(AtlasDescription& out) : m_out(out) {}

  bool rootIsObject() const { return m_rootIsObject; }

  bool null() override { return value(nullptr, "null"); }
  bool boolean(bool) override { return value(nullptr, "boolean"); }
  bool number_integer(number_integer_t v) override {
    const float f = static_cast<float>(v);
    return value(&f, "number");
  }
  bool number_unsigned(number_unsigned_t v) override {
    const float f = static_cast<float>(v);
    return value(&f, "number");
  }
  bool number_float(number_float_t v, const string_t&) override {
    const float f = static_cast<float>(v);
    return value(&f, "number");
  }
  bool string(string_t& s) override {
    if (m_stack.empty()) return true;
    if (m_stack.back().role == Role::Top && m_slot == Slot::Texture) {
      m_out.textureIsText = true;
      m_out.texture = std::move(s);
      m_slot = Slot::None;
      return true;
    }
    if (m_stack.back().role == Role::Entry && m_slot == Slot::Name) {
      current().nameIsText = true;
      current().name = std::move(s);
      m_slot = Slot::None;
      return true;
    }
    return value(nullptr, "string");
  }
  bool binary(binary_t&) override { return value(nullptr, "binary"); }

  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    const Role role = m_stack.back().role;
    m_slot = Slot::None;
    if (role == Role::Top) {
      if (k == "texture") m_slot = Slot::Texture;
      if (k == "sprites") m_slot = Slot::Sprites;
    } else if (role == Role::Entry) {
      if (k == "name") m_slot = Slot::Name;
      if (k == "rect") m_slot = Slot::Rect;
      if (k == "pivot") m_slot = Slot::Pivot;
      if (k == "pixelsPerUnit") m_slot = Slot::PixelsPerUnit;
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

private:
  struct Open {
    Role role { Role::Skipped };
    Slot slot { Slot::None };  // for a list of numbers: the entry key it fills
    int count { 0 };
    bool numbers { true };
    float got[4] {};
  };

  AtlasDescription::Entry& current() { return m_out.entries.back(); }

  // A scalar value (`number` set for numbers), or a container starting
  // (`kind` "object" / "array"), in whatever container is open.
  bool value(const float* number, const char* kind) {
    if (m_stack.empty()) return true;
    Open& top = m_stack.back();
    switch (top.role) {
      case Role::Top:
        if (m_slot == Slot::Texture) {
          m_out.textureIsText = false;
          m_out.texture.clear();
        } else if (m_slot == Slot::Sprites) {
          m_out.spritesIsList = false;
          m_out.entries.clear();
        }
        break;
      case Role::Sprites:
        m_out.entries.push_back({});
        current().kind = kind;
        break;
      case Role::Entry:
        switch (m_slot) {
          case Slot::Name:
            current().nameIsText = false;
            current().name.clear();
            break;
          case Slot::Rect:
            current().hasRect = true;
            current().rect.reset();
            break;
          case Slot::Pivot:
            current().pivot.reset();
            break;
          case Slot::PixelsPerUnit:
            if (number)
              current().pixelsPerUnit = *number;
            else
              current().pixelsPerUnit.reset();
            break;
          default:
            break;
        }
        break;
      case Role::Numbers:
        if (number && top.count < 4)
          top.got[top.count] = *number;
        else if (!number)
          top.numbers = false;
        ++top.count;
        break;
      case Role::Skipped:
        break;
    }
    m_slot = Slot::None;
    return true;
  }

  bool open(bool object) {
    Open next;
    if (m_stack.empty()) {
      m_rootIsObject = object;
      next.role = object ? Role::Top : Role::Skipped;
    } else {
      const Role role = m_stack.back().role;
      const Slot slot = m_slot;
      if (role == Role::Top && slot == Slot::Sprites && !object) {
        m_out.spritesIsList = true;
        m_out.entries.clear();
        next.role = Role::Sprites;
      } else if (role == Role::Sprites && object) {
        m_out.entries.push_back({});
        current().isObject = true;
        next.role = Role::Entry;
      } else if (role == Role::Entry && !object && (slot == Slot::Rect || slot == Slot::Pivot)) {
        if (slot == Slot::Rect) current().hasRect = true;
        next.role = Role::Numbers;
        next.slot = slot;
      } else {
        value(nullptr, object ? "object" : "array");
      }
    }
    m_slot = Slot::None;
    m_stack.push_back(next);
    return true;
  }

  bool close() {
    const Open done = m_stack.back();
    m_stack.pop_back();
    if (done.role == Role::Numbers) {
      AtlasDescription::Entry& entry = current();
      if (done.slot == Slot::Rect) {
        if (done.numbers && done.count == 4)
          entry.rect = Rect { done.got[0], done.got[1], done.got[2], done.got[3] };
        else
          entry.rect.reset();
      } else {
        if (done.numbers && done.count == 2)
          entry.pivot = Vec2 { done.got[0], done.got[1] };
        else
          entry.pivot.reset();
      }
    }
    m_slot = Slot::None;
    return true;
  }

  AtlasDescription& m_out;
  std::vector<Open> m_stack;
  Slot m_slot { Slot::None };
  bool m_rootIsObject { false };
};

}  // namespace

std::optional<AtlasDescription> AtlasDescription::parse(std::string_view text) {
  AtlasDescription out;
  Reader reader(out);
  if (!json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
  if (!reader.rootIsObject()) return AtlasDescription {};
  return out;
}

}  // namespace engine
