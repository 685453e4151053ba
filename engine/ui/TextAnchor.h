#pragma once
// Where content sits inside a rectangle: text in its box, children in a
// layout group. Scene files may give the name ("MiddleCenter") or the number.

#include <cstdint>

namespace engine {

enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float horizontalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom.
inline float verticalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine
