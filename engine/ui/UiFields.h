#pragma once
// How scene files write the interface's own field types: enums by name
// (or number), rectangles, and events with scene-bound listeners. Included
// by the files that register widget types.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An enum written as one of `Names` (in enum order) or as its number.
template <class E, const auto& Names>
struct NamedEnumCodec {
  static bool read(const nlohmann::json& j, E& out, FieldContext& ctx) {
    if (j.is_string()) {
      const auto& text = j.get_ref<const std::string&>();
      for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == text) return out = static_cast<E>(i), true;
      ctx.error = "unknown value '" + text + "'";
      return false;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      if (v >= 0 && v < static_cast<std::int64_t>(Names.size()))
        return out = static_cast<E>(v), true;
    }
    ctx.error = "expected one of the value names";
    return false;
  }
};

inline constexpr std::array<std::string_view, 9> kTextAnchorNames {
  "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight",
};

template <>
struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor, kTextAnchorNames> {};

inline constexpr std::array<std::string_view, 4> kSliderDirectionNames {
  "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"
};

template <>
struct FieldCodec<SliderDirection> : NamedEnumCodec<SliderDirection, kSliderDirectionNames> {};

// [x, y, width, height] or {"x", "y", "width", "height"}.
template <>
struct FieldCodec<Rect> {
  static bool read(const nlohmann::json& j, Rect& out, FieldContext& ctx) {
    static const char* const names[] = { "x", "y", "width", "height" };
    float v[4] = { out.x, out.y, out.width, out.height };
    if (!detail::readFloats(j, v, 4, 4, names, ctx)) return false;
    out = { v[0], v[1], v[2], v[3] };
    return true;
  }
};

namespace detail {
// One scene-bound listener; false (with the reason) when it cannot be read.
bool readPersistentCall(const nlohmann::json& j, PersistentCall& out, FieldContext& ctx);
// The same from a scene file's compiled form, for a listener the codec
// would read without fault; Skipped for any other (see FieldQuick).
QuickRead quickPersistentCall(const SceneData::Value& v, PersistentCall& out, FieldContext& ctx);
}  // namespace detail

// A list of scene-bound listeners. Listeners that cannot be read are left
// out (the field reports the first failure); the others are kept.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
  static bool read(const nlohmann::json& j, UiEvent<Args...>& out, FieldContext& ctx) {
    if (!j.is_array()) {
      ctx.error = "expected a list of listeners";
      return false;
    }
    UiEvent<Args...> event;
    std::string failure;
    for (std::size_t i = 0; i < j.size(); ++i) {
      PersistentCall call;
      FieldContext itemCtx = ctx;
      itemCtx.error.clear();
      if (detail::readPersistentCall(j[i], call, itemCtx))
        event.addPersistentCall(std::move(call));
      else if (failure.empty())
        failure = "listener " + std::to_string(i) + ": " + itemCtx.error;
    }
    out = std::move(event);
    if (failure.empty()) return true;
    ctx.error = std::move(failure);
    return false;
  }
};

// An event whose every listener the quick road reads is built straight from
// the compiled form; any other takes the codec's road, with its warnings.
template <class... Args>
struct FieldQuick<UiEvent<Args...>> {
  static constexpr bool known = true;
  static QuickRead read(const SceneData::Value& v, UiEvent<Args...>& out, FieldContext& ctx) {
    if (!v.isArray()) return QuickRead::Skipped;
    UiEvent<Args...> event;
    bool read = true;
    v.forEachElement([&](const SceneData::Value& e) {
      if (!read) return;
      PersistentCall call;
      if (detail::quickPersistentCall(e, call, ctx) != QuickRead::Read) {
        read = false;
        return;
      }
      event.addPersistentCall(std::move(call));
    });
    if (!read) return QuickRead::Skipped;
    out = std::move(event);
    return QuickRead::Read;
  }
};

}  // namespace engine
