#pragma once
// Draws the loaded scenes into a frame, reading the tree and changing
// nothing in it. World objects (sprite renderers, skeleton models, text
// meshes, particles) come first, through the camera of lowest depth, by
// sorting order and then from far to near; the interface comes over them
// in the hit test's order (canvases by sorting order, equal orders by scene
// load order and hierarchy, later siblings and children on top), with the
// alpha of every canvas group above and the viewports of scroll views
// clipping their content.
//
// What has no picture (no sprite loaded, a texture whose pixels cannot be
// had, a skeleton, whose data gives no regions) draws as a flat box of its
// rectangle with a thin outline, so a screen without art still shows its
// layout; a popup's panel (a picture on a canvas group's object, or one
// below it taking half its room) is solid, as its art would be. A button
// drawn so also carries a short caption inside its box,
// its hidden label's text or else the Caption the scene gives it (a text
// table key or a plain symbol), so that the controls of a screen without
// art can be told apart; where a picture is, or a label of its own is
// drawn, there is no caption, and an object's name is never written. A
// button that is not interactable, with all it holds, and a graphic given
// the gray material draw dimmed: grey, darker, and a box without a picture
// struck through with bars. Only the picture changes: the rectangles and
// the hit test are the tree's.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Frame.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class Object;
class Texture;

class SceneRenderer {
public:
  // The screen is the frame's size; Screen::width()/height() should match.
  void draw(Frame& frame);

  // Shown where no camera clears the frame.
  Rgba background { 0, 0, 0, 255 };

  // What the last draw did, for tests and the benchmark.
  struct Counts {
    std::size_t pictures { 0 }, placeholders { 0 }, texts { 0 }, glyphs { 0 }, captions { 0 };
  };
  const Counts& counts() const { return m_counts; }

  struct Item {
    Component* component { nullptr };
    Object* object { nullptr };
    Canvas* canvas { nullptr };
    int order { 0 };
    float depth { 0 };
    std::size_t index { 0 };
    float alpha { 1 };
    PixelRect clip;
    bool world { false };
    // What it is, found once per component type.
    std::uint8_t kind { 0 };
    // Under a button switched off, or given the gray material.
    bool dimmed { false };
  };

private:
  void collect(Object& o, Canvas* canvas, float alpha, PixelRect clip, const Object* viewport,
               bool dim);
  void drawItem(Frame& frame, const Item& item);
  void drawUi(Frame& frame, const Item& item);
  void drawWorld(Frame& frame, const Item& item);
  void drawText(Frame& frame, const Object& o, const std::string& text, bool richText,
                Color colour, float fontSize, float lineSpacing, bool wrap, int alignment,
                PixelRect box, float unitPx);
  bool drawTexture(Frame& frame, const Texture* texture, const BlitArea& area, Color tint,
                   bool flipX, bool flipY, bool dim = false);
  // Interface boxes are see-through, so that a screen's layers all show;
  // world ones (units on the lane) are solid.
  // A panel's box is solid, in the shade the see-through one has over black.
  void placeholder(Frame& frame, PixelRect box, Color colour, float fillAlpha = 0.45f,
                   bool dim = false, bool panel = false);
  // The caption of a button whose graphic `item` drew without a picture.
  void caption(Frame& frame, const Item& item, PixelRect box, float unitPx);
  PixelRect uiBox(const Object& o, const Canvas& canvas, float* unitPx = nullptr) const;
  PixelRect worldBox(Vec3 a, Vec3 b) const;

  std::vector<Item> m_items;
  std::size_t m_index { 0 };
  Frame* m_frame { nullptr };
  const Camera* m_camera { nullptr };
  Vec3 m_cameraAt;
  float m_worldPx { 72 };
  Counts m_counts;
  std::unordered_set<std::string> m_logged;
};

}  // namespace engine
