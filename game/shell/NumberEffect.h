#pragma once
// A number drawn with sprite digits that floats up and fades out (the stat
// gains of the card information, a research slot). Nine digit images
// "num1" to "num9" under the object: the sign first, then up to eight
// characters of the number's magnitude.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class NumberEffect : public engine::Component {
public:
  static void registerType();

  // Finds the digit images, the canvas group and the rectangle, and
  // remembers the current anchored position as the first position.
  void Init();
  // Initialises on first use, hides every digit, goes back to the first
  // position and turns transparent.
  void Clear();
  // fl -1: grouped, no decimals; 0: one decimal, not grouped; other: grouped
  // with one decimal. Stays invisible until EffectStart.
  void Build(float num, int fl);
  // The next free digit image, or null after the ninth.
  engine::Image* getCurNum();
  // Turns opaque and floats up 40 units over 1 / factorValue seconds while
  // fading out. The text, values and delay do not change what is drawn.
  void EffectStart(const std::string* numberText, float prevValue, float afterValue,
                   float factorValue, float delay);

  std::array<engine::Handle<engine::Image>, 9> number;
  engine::Handle<engine::CanvasGroup> curGroup;
  engine::ObjectHandle curPos;
  bool isSet { false };
  engine::Vec2 firstPos;
  int loopNumIdx { 0 };

  static constexpr float kRise = 40.0f;

private:
  engine::Routine floatUp(float factor);
  void show(int spriteIndex);
  void setAlpha(float alpha);
};
