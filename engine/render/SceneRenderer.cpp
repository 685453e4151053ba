/*
 * Turns the loaded scenes into one frame in two stages: a walk of the object tree gathers a flat
 * list of items, then the list is sorted and painted from back to front. The walk hands canvas,
 * alpha, clip and dimming down from parent to child and picks the camera on its way, so the world
 * scale is known just after it. Interface rectangles go through their canvas and world positions
 * through the camera; both end as pixel boxes with y running down. A graphic whose picture cannot
 * be drawn falls back to a placeholder box, captioned if it is a button.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/FontFace.h"
#include "engine/render/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Caption.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

// Clamping comes first, so that a value past 1 does not wrap round in the eight bits; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t byte(float v) {
  return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Rgba toRgba(Color c, float alpha = 1) {
  return { byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha) };
}

// Rounds the edges and takes the size from them, so that two boxes sharing an edge meet without a
// gap: 10.4 to 20.6 gives left 10, right 21 and width 11. The corners may come in either order,
// which negative scales and the turned y axis rely on.
PixelRect boundsOf(float x0, float y0, float x1, float y1) {
  const int l = int(std::floor(std::min(x0, x1) + 0.5f)), r = int(std::floor(std::max(x0, x1) + 0.5f));
  const int t = int(std::floor(std::min(y0, y1) + 0.5f)), b = int(std::floor(std::max(y0, y1) + 0.5f));
  return { l, t, r - l, b - t };
}

// What the renderer does with a component, found once per type: the walk
// meets every component of every object each frame, and a chain of casts
// for each was most of the cost of a frame.
enum class Kind : std::uint8_t {
  // The order carries meaning: isUi takes the run from Image to SkeletonGraphic, and isWorld
  // everything from SpriteRenderer on. A new kind has to go into the run it belongs to.
  Other,
  Canvas,
  Group,
  Scroll,
  Camera,
  Button,
  Image,
  RawImage,
  Text,
  SkeletonGraphic,
  SpriteRenderer,
  SkeletonAnimation,
  TextMesh,
  Particles,
};

// The first cast that fits wins, so a class derived from a listed one takes that one's kind unless
// an earlier test catches it.
Kind classify(const Component& c) {
  if (dynamic_cast<const Canvas*>(&c)) return Kind::Canvas;
  if (dynamic_cast<const CanvasGroup*>(&c)) return Kind::Group;
  if (dynamic_cast<const ScrollRect*>(&c)) return Kind::Scroll;
  if (dynamic_cast<const Camera*>(&c)) return Kind::Camera;
  if (dynamic_cast<const Button*>(&c)) return Kind::Button;
  if (dynamic_cast<const Image*>(&c)) return Kind::Image;
  if (dynamic_cast<const RawImage*>(&c)) return Kind::RawImage;
  if (dynamic_cast<const Text*>(&c)) return Kind::Text;
  if (dynamic_cast<const SkeletonGraphic*>(&c)) return Kind::SkeletonGraphic;
  if (dynamic_cast<const SpriteRenderer*>(&c)) return Kind::SpriteRenderer;
  if (dynamic_cast<const SkeletonAnimation*>(&c)) return Kind::SkeletonAnimation;
  if (dynamic_cast<const TextMesh*>(&c)) return Kind::TextMesh;
  if (dynamic_cast<const ParticleSystem*>(&c)) return Kind::Particles;
  return Kind::Other;
}

// typeid of a reference to a polymorphic object gives its actual type, so a derived class has an
// entry of its own and the casts of classify run when that type is first met.
Kind kindOf(const Component& c) {
  static std::unordered_map<std::type_index, Kind> kinds;
  const std::type_index type(typeid(c));
  if (const auto it = kinds.find(type); it != kinds.end()) return it->second;
  return kinds.emplace(type, classify(c)).first->second;
}

bool isUi(Kind k) {
  return k >= Kind::Image && k <= Kind::SkeletonGraphic;
}

bool isWorld(Kind k) {
  return k >= Kind::SpriteRenderer;
}

// A graphic given the gray material draws without its colours.
bool grayMaterial(const Component& c) {
  // A component that is no Graphic, or one without a material, counts as not gray.
  const auto* g = dynamic_cast<const Graphic*>(&c);
  const auto material = g ? g->material() : nullptr;
  return material && material->shader() == "UI/Gray";
}

// The dimmed form of a colour: its brightness alone, darkened, so that a
// control a finger cannot use reads apart from a live one.
Color dimmed(Color c) {
  // Black comes out at 0.12 and white at 0.62, so dimmed shades keep their order but lie in a
  // narrow, dark range.
  const float v = 0.12f + (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.5f;
  return { v, v, v, c.a * 0.9f };
}

// A panel of a popup (a group fading in): a picture on the group's object,
// or one below it taking half its room or more. Its stand-in box is solid,
// as its art would be, so that the page beneath does not read through.
bool groupPanel(const Object& o) {
  const auto enabledGroup = [](const Object& at) {
    const auto* g = at.getComponent<CanvasGroup>();
    return g && g->enabled();
  };
  if (enabledGroup(o)) return true;
  const Object* parent = o.parent();
  // Just the direct parent is asked, not groups further up. Under a parent of 200 by 100 the
  // picture needs an area of 10000, such as 100 by 100.
  return parent && enabledGroup(*parent) &&
         o.width() * o.height() >= 0.5f * parent->width() * parent->height();
}

// Bars across a dimmed box, in a shade that stands out from its fill, so
// that a control switched off reads as such whatever its colour.
void strike(Frame& frame, PixelRect box, Color fill) {
  const float v = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b;
  // Dark fills get lighter bars and light fills darker ones: a brightness of 0.3 gives 0.52, one
  // of 0.5 gives 0.225.
  const float bar = v < 0.4f ? v + 0.22f : v * 0.45f;
  const Rgba colour = toRgba({ bar, bar, bar, 1 }, std::clamp(fill.a, 0.0f, 1.0f) * 0.9f);
  // Bars are two pixels high and start seven apart, with at least two pixels left free below. A
  // box 20 high gets them at 3 and 10; one lower than 7 gets none.
  for (int y = box.y + 3; y + 2 <= box.y + box.height - 2; y += 7)
    frame.fill({ box.x + 2, y, box.width - 4, 2 }, colour);
}

// A button's label: the first text of its subtree that has any. `drawn` is
// whether some text of it is shown (then the label reads by itself).
const Text* labelOf(const Object& o, bool& drawn) {
  // An object's own texts come before those of its children, depth first. The search goes on after
  // the first find, because a later text can still set `drawn`. The text returned may itself be a
  // hidden one.
  const Text* found = nullptr;
  for (const auto& c : o.components())
    if (const auto* t = dynamic_cast<const Text*>(c.get()); t && !t->text().empty()) {
      if (t->enabled() && o.activeInHierarchy() && t->color().a > 0) drawn = true;
      if (!found) found = t;
    }
  for (const Object* child : o.children()) {
    const Text* inner = labelOf(*child, drawn);
    if (!found) found = inner;
  }
  return found;
}

// The bytes of `text` that fit `width` units at `size`, whole characters,
// with ".." where some were left off.
std::string fitted(const std::string& text, float size, float width) {
  if (TextMetrics::preferredWidth(text, size, false) <= width) return text;
  std::string cut = text;
  while (!cut.empty()) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so that a character of
    // several bytes goes as a whole and no broken one is left.
    std::size_t end = cut.size() - 1;
    while (end > 0 && (std::uint8_t(cut[end]) & 0xC0) == 0x80) --end;
    cut.erase(end);
    // The last try is ".." alone, once `cut` has run empty. If even that is too wide the result is
    // empty, and caption then draws nothing.
    if (TextMetrics::preferredWidth(cut + "..", size, false) <= width) return cut + "..";
  }
  return {};
}

}  // namespace

void SceneRenderer::draw(Frame& frame) {
  // Set before the walk, since collect calls uiBox for viewport clips and that needs the frame's
  // height to turn y over.
  m_frame = &frame;
  m_counts = {};
  m_items.clear();
  m_index = 0;
  m_camera = nullptr;
  frame.resetClip();
  const PixelRect all { 0, 0, frame.width(), frame.height() };
  for (Scene* scene : Engine::get().scenes())
    for (Object* root : scene->roots()) collect(*root, nullptr, 1, all, nullptr, false);
  if (m_camera) {
    const Color cc = m_camera->clearColor();
    frame.clear({ byte(cc.r), byte(cc.g), byte(cc.b), 255 });
    m_cameraAt = m_camera->position();
    // The orthographic size is half the height seen, in world units: size 5 on a frame 720 high
    // gives 72 pixels a unit. A camera without a usable size is taken as 5, which also keeps the
    // division below from meeting zero.
    const float size = m_camera->orthographic() && m_camera->orthographicSize() > 0
                           ? m_camera->orthographicSize()
                           : 5.0f;
    m_worldPx = float(frame.height()) / (2 * size);
  } else {
    // Without a camera nothing of the world is seen.
    frame.clear(background);
    std::erase_if(m_items, [](const Item& i) { return i.world; });
  }
  // World items are painted before the interface. Depth is the object's z, larger first, so nearer
  // things cover farther ones. The index is the item's place in the walk, where a parent comes
  // before its children, and it settles what is still equal.
  std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
    if (a.world != b.world) return a.world;
    if (a.order != b.order) return a.order < b.order;
    if (a.world && a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
  for (const Item& item : m_items) {
    // The clip belongs to the item, so it is set anew before drawing; caption narrows it for a
    // while and puts it back.
    frame.setClip(item.clip);
    drawItem(frame, item);
  }
  frame.resetClip();
  m_frame = nullptr;
}

// Adds the drawable components of `o` and its subtree to m_items. The arguments are copies, so
// what an object changes reaches its descendants but not its siblings. An inactive or dying object
// ends the walk of its branch.
void SceneRenderer::collect(Object& o, Canvas* canvas, float alpha, PixelRect clip,
                            const Object* viewport, bool dim) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  const ScrollRect* scroll = nullptr;
  // This pass settles what holds for the whole object before the next one adds its graphics, so a
  // group or button listed after an image still acts on that image.
  for (const auto& c : o.components()) {
    switch (kindOf(*c)) {
    case Kind::Canvas:
      if (!c->enabled()) return;  // a disabled canvas hides all below it
      canvas = static_cast<Canvas*>(c.get());
      break;
    case Kind::Group:
      if (c->enabled()) {
        const auto& g = static_cast<const CanvasGroup&>(*c);
        // Group alphas multiply down the tree: 0.5 above and 0.8 here give 0.4, or 0.8 when the
        // group ignores its parents.
        alpha = (g.ignoreParentGroups() ? 1 : alpha) * std::clamp(g.alpha(), 0.0f, 1.0f);
      }
      break;
    case Kind::Scroll:
      scroll = static_cast<const ScrollRect*>(c.get());
      break;
    case Kind::Button:
      // A button switched off dims all it holds, its label included.
      if (c->enabled() && !static_cast<const Button&>(*c).interactable()) dim = true;
      break;
    case Kind::Camera:
      // The world is seen through the enabled camera of lowest depth.
      if (c->enabled()) {
        const auto* cam = static_cast<const Camera*>(c.get());
        // The comparison is strict, so of two cameras at equal depth the one met first stays.
        if (!m_camera || cam->depth() < m_camera->depth()) m_camera = cam;
      }
      break;
    default:
      break;
    }
  }
  // This is the viewport a scroll view further up named. The clip is cut before the graphics are
  // added, so those of the viewport itself are clipped as well.
  if (canvas && &o == viewport) clip = clip.intersect(uiBox(o, *canvas));
  for (const auto& c : o.components()) {
    Component* comp = c.get();
    if (!comp->enabled()) continue;
    const Kind kind = kindOf(*comp);
    // An interface graphic needs a canvas above it or on its object, and a world one must have
    // none; a mismatch is not drawn. As clips are cut just under canvases, world items keep the
    // whole frame.
    if (canvas && isUi(kind)) {
      m_items.push_back({ comp, &o, canvas, canvas->effectiveSortingOrder(), 0, m_index++, alpha,
                          clip, false, std::uint8_t(kind), dim || grayMaterial(*comp) });
    } else if (!canvas && isWorld(kind)) {
      const int order =
          kind == Kind::SpriteRenderer ? static_cast<const SpriteRenderer*>(comp)->sortingOrder() : 0;
      m_items.push_back(
          { comp, &o, nullptr, order, o.position().z, m_index++, 1, clip, true, std::uint8_t(kind) });
    }
  }
  // A scroll view's viewport clips what lies below it.
  if (scroll && canvas)
    if (Object* vp = scroll->viewport()) {
      // When the scroll view is its own viewport, its graphics are already listed with the wider
      // clip and just the children are cut. A viewport further down is passed along, to clip once
      // the walk reaches it.
      if (vp == &o)
        clip = clip.intersect(uiBox(o, *canvas));
      else
        viewport = vp;
    }
  for (Object* child : o.children()) collect(*child, canvas, alpha, clip, viewport, dim);
}

// Gives the upright pixel box around the object's rectangle. All four corners are transformed,
// since under rotation any of them can be the outermost.
PixelRect SceneRenderer::uiBox(const Object& o, const Canvas& canvas, float* unitPx) const {
  const Rect r = o.rect();
  const float h = float(m_frame ? m_frame->height() : 0);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const Vec3 corners[4] = { { r.x, r.y, 0 },
                            { r.x + r.width, r.y, 0 },
                            { r.x, r.y + r.height, 0 },
                            { r.x + r.width, r.y + r.height, 0 } };
  for (const Vec3& p : corners) {
    const Vec2 s = canvas.worldToScreen(o.transformPoint(p));
    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
    // The canvas gives y from the bottom of the screen, while the frame counts from the top.
    y0 = std::min(y0, h - s.y), y1 = std::max(y1, h - s.y);
  }
  // Pixels per unit of the rectangle: one 50 units high that covers 100 pixels gives 2. A
  // rectangle without height cannot tell, so the canvas scale stands in.
  if (unitPx) *unitPx = r.height > 0 ? (y1 - y0) / r.height : canvas.scaleFactor();
  return boundsOf(x0, y0, x1, y1);
}

// Needs m_frame and the camera values, so it may be called just from the drawing stage. With 72
// pixels a unit, a frame of 1280 by 720 and the camera at the origin, the point (1, 1) lands at
// (712, 288). z plays no part here.
PixelRect SceneRenderer::worldBox(Vec3 a, Vec3 b) const {
  const float w = float(m_frame->width()), h = float(m_frame->height());
  auto sx = [&](float x) { return w / 2 + (x - m_cameraAt.x) * m_worldPx; };
  auto sy = [&](float y) { return h / 2 - (y - m_cameraAt.y) * m_worldPx; };
  return boundsOf(sx(a.x), sy(a.y), sx(b.x), sy(b.y));
}

void SceneRenderer::drawItem(Frame& frame, const Item& item) {
  if (item.world)
    drawWorld(frame, item);
  else
    drawUi(frame, item);
}

void SceneRenderer::placeholder(Frame& frame, PixelRect box, Color c, float fillAlpha, bool dim,
                                bool panel) {
  ++m_counts.placeholders;
  if (dim) c = dimmed(c);
  // Halfway to middle grey, so the tint still shows without shouting: white becomes 0.75, pure red
  // (0.75, 0.25, 0.25). The edge is taken from this shade before a panel darkens it, so both sorts
  // of box have the same outline.
  Color grey { (c.r + 0.5f) / 2, (c.g + 0.5f) / 2, (c.b + 0.5f) / 2, c.a };
  const Rgba edge = toRgba({ grey.r * 0.4f, grey.g * 0.4f, grey.b * 0.4f, c.a }, 0.9f);
  // A panel is solid in the shade a see-through box has over a dark page,
  // so its light texts keep reading.
  if (panel) grey = { grey.r * fillAlpha, grey.g * fillAlpha, grey.b * fillAlpha, grey.a };
  // For a panel `fillAlpha` has gone into the shade (0.75 at 0.45 gives 0.34), so it must not be
  // applied again as opacity. The colour's own alpha still counts, which lets a fading group fade
  // its panel.
  frame.fill(box, toRgba(grey, panel ? 1.0f : fillAlpha));
  // A dimmed box is struck through with bars, which no live one has.
  if (dim) strike(frame, box, grey);
  frame.outline(box, edge);
}

void SceneRenderer::caption(Frame& frame, const Item& item, PixelRect box, float unitPx) {
  const Object& o = *item.object;
  const auto* button = o.getComponent<Button>();
  // The button has to sit on the graphic's own object. The sizes are checked because unitPx
  // divides further down.
  if (!button || !button->enabled() || box.width <= 0 || box.height <= 0 || unitPx <= 0) return;
  bool drawn = false;
  const Text* label = labelOf(o, drawn);
  if (drawn) return;
  // A button laid over a panel (its amount beside it, not below it) reads
  // by the panel's text.
  if (const Object* panel = o.parent())
    for (const Object* sibling : panel->children()) {
      // The rectangles are compared, so a text elsewhere in the same panel does not keep the
      // caption away.
      const auto* text = sibling == &o ? nullptr : sibling->getComponent<Text>();
      if (text && text->enabled() && sibling->activeInHierarchy() && !text->text().empty() &&
          text->color().a > 0 && !uiBox(*sibling, *item.canvas).intersect(box).empty())
        return;
    }
  // Its hidden label's text, else the caption the scene gives it; never
  // the object's name.
  const Caption* given = o.getComponent<Caption>();
  const std::string name = label ? label->text() : given ? given->shown() : std::string();
  if (name.empty()) return;
  // Small enough to leave the box's edge clear, smaller again for a long
  // name, never below a size that still reads; what is still too long is cut.
  const float w = float(box.width) / unitPx * 0.92f, h = float(box.height) / unitPx;
  // Sizes here are in canvas units. A box 40 high gives 16, one 100 high is held to 20. If a name
  // takes 200 at size 16 where 160 are free, the size drops to 12.8.
  float size = std::clamp(h * 0.4f, 10.0f, 20.0f);
  if (const float wide = TextMetrics::preferredWidth(name, size, false); wide > w)
    size = std::max(10.0f, size * w / wide);
  const std::string text = fitted(name, size, w);
  if (text.empty()) return;
  ++m_counts.captions;
  // Cut to the box as well, so that a letter at the least size cannot run out of a very low
  // button.
  frame.setClip(item.clip.intersect(box));
  const Color colour = item.dimmed ? Color { 0.62f, 0.62f, 0.62f, item.alpha * 0.9f }
                                   : Color { 0.96f, 0.96f, 0.98f, item.alpha };
  drawText(frame, o, text, false, colour, size, 1, false, int(TextAnchor::MiddleCenter), box,
           unitPx);
  frame.setClip(item.clip);
}

// Returns false when there is nothing to blit, and leaves it to the caller to draw a placeholder
// in the shape it needs.
bool SceneRenderer::drawTexture(Frame& frame, const Texture* texture, const BlitArea& area,
                                Color tint, bool flipX, bool flipY, bool dim) {
  if (!texture) return false;
  const int channels = texture->format() == PixelFormat::RGBA32  ? 4
                       : texture->format() == PixelFormat::RGB24 ? 3
                                                                  : 1;
  const auto& pixels = texture->pixels();
  // The bytes the blit will read: 64 by 64 in RGBA32 makes 16384. Negative sizes are raised to 0
  // first, since as std::size_t they would turn into huge numbers.
  const std::size_t want = std::size_t(std::max(texture->width(), 0)) *
                           std::size_t(std::max(texture->height(), 0)) * std::size_t(channels);
  if (want == 0 || pixels.size() < want) {
    // draw does not empty m_logged, so a picture warns once by name and not again in later frames.
    if (m_logged.insert(texture->name()).second)
      Console::warning("render: picture \"" + texture->name() +
                       "\" has no pixels to draw; drawn as a placeholder");
    return false;
  }
  ++m_counts.pictures;
  frame.blit({ pixels.data(), texture->width(), texture->height(), channels }, area,
             toRgba(dim ? dimmed(tint) : tint), flipX, flipY, dim);
  return true;
}

void SceneRenderer::drawUi(Frame& frame, const Item& item) {
  const Object& o = *item.object;
  float unitPx = 1;
  const PixelRect box = uiBox(o, *item.canvas, &unitPx);
  const auto kind = Kind(item.kind);
  if (kind == Kind::Image) {
    const auto* image = static_cast<const Image*>(item.component);
    Color c = image->color();
    c.a *= item.alpha;
    const auto sprite = image->activeSprite();
    if (!sprite) {
      // A tinted image without a sprite is a block of its colour (a dimming
      // cover, a bar's back); a white one stands for a picture not there.
      const bool tinted = c.r < 1 || c.g < 1 || c.b < 1;
      // A sprite that is named but not loaded goes to the placeholder whatever its tint.
      if (image->spriteName().empty() && tinted) {
        frame.fill(box, toRgba(item.dimmed ? dimmed(c) : c));
        if (item.dimmed) strike(frame, box, dimmed(c));
        ++m_counts.pictures;
      } else {
        placeholder(frame, box, c, 0.45f, item.dimmed, groupPanel(o));
      }
      caption(frame, item, box, unitPx);
      return;
    }
    const Rect sr = sprite->rect();
    BlitArea area { sr.x, sr.y, sr.width, sr.height, float(box.x), float(box.y),
                    float(box.width), float(box.height) };
    // Shrinks the target along one side and centres it. A 100 by 50 sprite in a box of 300 by 100
    // is drawn 200 wide with 50 free on either side; in a box of 100 by 100 it is 50 high, 25
    // down.
    if (image->preserveAspect() && sr.width > 0 && sr.height > 0 && box.height > 0) {
      const float aspect = sr.width / sr.height;
      if (float(box.width) / float(box.height) > aspect) {
        area.dw = float(box.height) * aspect;
        area.dx += (float(box.width) - area.dw) / 2;
      } else {
        area.dh = float(box.width) / aspect;
        area.dy += (float(box.height) - area.dh) / 2;
      }
    }
    if (image->imageType() == ImageType::Filled) {
      // Filled pictures (bars) fill from the left.
      area.dw *= image->fillAmount();
      // The source is cut along with the target, so at 0.5 the left half shows at its normal scale
      // instead of the whole picture squeezed. This follows the aspect fit, so the share is of the
      // fitted width.
      area.sw *= image->fillAmount();
      // An empty bar draws nothing, not even a placeholder.
      if (area.dw <= 0) return;
    }
    if (!drawTexture(frame, sprite->texture().get(), area, c, false, false, item.dimmed)) {
      // The box follows the fitted and filled area, so a bar without art still shows how full it
      // is.
      placeholder(frame, boundsOf(area.dx, area.dy, area.dx + area.dw, area.dy + area.dh), c, 0.45f,
                  item.dimmed);
      caption(frame, item, box, unitPx);
    }
    return;
  }
  if (kind == Kind::RawImage) {
    const auto* raw = static_cast<const RawImage*>(item.component);
    Color c = raw->color();
    c.a *= item.alpha;
    const auto texture = raw->texture();
    if (!texture) {
      if (raw->textureName().empty() && (c.r < 1 || c.g < 1 || c.b < 1)) {
        frame.fill(box, toRgba(item.dimmed ? dimmed(c) : c));
        if (item.dimmed) strike(frame, box, dimmed(c));
      }
      else
        placeholder(frame, box, c, 0.45f, item.dimmed, groupPanel(o));
      caption(frame, item, box, unitPx);
      return;
    }
    const Rect uv = raw->uvRect();
    const float tw = float(texture->width()), th = float(texture->height());
    // The uv rectangle counts from the bottom and the source area from the top. With y 0 and
    // height 0.5 on a texture 100 high, the source starts at row 50.
    const BlitArea area { uv.x * tw,          (1 - uv.y - uv.height) * th, uv.width * tw,
                          uv.height * th,     float(box.x),                float(box.y),
                          float(box.width),   float(box.height) };
    if (!drawTexture(frame, texture.get(), area, c, false, false, item.dimmed)) {
      placeholder(frame, box, c, 0.45f, item.dimmed);
      caption(frame, item, box, unitPx);
    }
    return;
  }
  if (kind == Kind::Text) {
    const auto* text = static_cast<const Text*>(item.component);
    Color c = item.dimmed ? dimmed(text->color()) : text->color();
    c.a *= item.alpha;
    drawText(frame, o, text->text(), text->richText(), c, float(text->fontSize()),
             text->lineSpacing(), text->wrap(), int(text->alignment()), box, unitPx);
    return;
  }
  if (kind == Kind::SkeletonGraphic) {
    const auto* skeleton = static_cast<const SkeletonGraphic*>(item.component);
    if (!skeleton->skeletonData()) return;
    Color c = skeleton->color();
    c.a *= item.alpha;
    const Vec2 e = skeleton->skeletonData()->halfExtents();
    const Vec2 centre = item.canvas->worldToScreen(o.position());
    const Vec3 s = o.lossyScale();
    // The extents come from the skeleton's data and not from the object's rectangle. A mirrored
    // object has a negative scale, hence fabs.
    const float hx = std::fabs(e.x * s.x) * item.canvas->scaleFactor();
    const float hy = std::fabs(e.y * s.y) * item.canvas->scaleFactor();
    const float y = float(frame.height()) - centre.y;
    placeholder(frame, boundsOf(centre.x - hx, y - hy, centre.x + hx, y + hy), c);
  }
}

void SceneRenderer::drawWorld(Frame& frame, const Item& item) {
  const Object& o = *item.object;
  const Vec3 at = o.position();
  const auto kind = Kind(item.kind);
  if (kind == Kind::SpriteRenderer) {
    const auto* sr = static_cast<const SpriteRenderer*>(item.component);
    const auto& sprite = sr->sprite();
    if (!sprite) return;
    const Rect r = sprite->rect();
    const Vec3 s = o.lossyScale();
    // Turns sprite pixels into world units: 200 pixels at 100 a unit are 2 units wide. The
    // fallback keeps a sprite without a positive value from dividing by zero.
    const float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
    const float w = r.width / ppu * s.x, h = r.height / ppu * s.y;
    const Vec2 pivot = sprite->pivot();
    // The pivot is a share of the sprite's size that lies on the object's position: at (0.5, 0) a
    // sprite 2 wide starts 1 to the left and stands on that point.
    const Vec3 a { at.x - pivot.x * w, at.y - pivot.y * h, 0 };
    const Vec3 b { a.x + w, a.y + h, 0 };
    const PixelRect box = worldBox(a, b);
    const BlitArea area { r.x, r.y, r.width, r.height, float(box.x), float(box.y),
                          float(box.width), float(box.height) };
    // A negative scale gives swapped corners, which boundsOf puts in order, so the mirroring has
    // to reach the blit as a flip. A flip set on the renderer and a negative scale cancel out.
    const bool flipX = sr->flipX() != (s.x < 0), flipY = sr->flipY() != (s.y < 0);
    if (!drawTexture(frame, sprite->texture().get(), area, sr->color(), flipX, flipY))
      placeholder(frame, box, sr->color(), 1);
    return;
  }
  if (kind == Kind::SkeletonAnimation) {
    const auto* skeleton = static_cast<const SkeletonAnimation*>(item.component);
    if (!skeleton->skeletonData()) return;
    const Vec3 e = skeleton->worldHalfExtents();
    placeholder(frame, worldBox({ at.x - e.x, at.y - e.y, 0 }, { at.x + e.x, at.y + e.y, 0 }),
                skeleton->color(), 1);
    return;
  }
  if (kind == Kind::Particles) {
    const auto* particles = static_cast<const ParticleSystem*>(item.component);
    if (!particles->isPlaying()) return;
    // Equal corners give a box of no size, used as a point; the mark of 6 by 6 is centred on it
    // and does not grow with the camera's scale.
    const PixelRect p = worldBox(at, at);
    frame.fill({ p.x - 3, p.y - 3, 6, 6 }, { 255, 240, 160, 220 });
    return;
  }
  if (kind == Kind::TextMesh) {
    const auto* mesh = static_cast<const TextMesh*>(item.component);
    // A text mesh's line is a tenth of its font size in world units.
    const float size = float(mesh->fontSize() > 0 ? mesh->fontSize() : 13);
    // At scale 1 and 72 pixels a world unit, a font unit takes 7.2 pixels, so size 13 comes out
    // about 94 pixels high.
    const float unitPx = std::fabs(o.lossyScale().y) * 0.1f * m_worldPx;
    const float width = TextMetrics::preferredWidth(mesh->text(), size) * unitPx;
    const float height = TextMetrics::preferredHeight(mesh->text(), size, 0, false) * unitPx;
    const PixelRect centre = worldBox(at, at);
    const PixelRect box { centre.x - int(width / 2), centre.y - int(height / 2), int(width) + 1,
                          int(height) + 1 };
    drawText(frame, o, mesh->text(), true, mesh->color(), size, 1, false,
             int(TextAnchor::MiddleCenter), box, unitPx);
  }
}

// Font size and line layout are in text units, and unitPx turns them into pixels at the end. The
// box places the lines but does not clip them; the frame's current clip does that.
void SceneRenderer::drawText(Frame& frame, const Object&, const std::string& text, bool richText,
                             Color colour, float fontSize, float lineSpacing, bool wrap,
                             int alignment, PixelRect box, float unitPx) {
  if (text.empty() || colour.a <= 0 || unitPx <= 0) return;
  FontFace* face = FontFace::defaultFace();
  // Tags are taken out before the lines are made, so the later measuring calls pass false for rich
  // text and the colours stay matched to the visible bytes.
  const RichText rich = RichText::parse(text, colour, richText);
  const float boxWidth = float(box.width) / unitPx, boxHeight = float(box.height) / unitPx;
  const auto lines = TextMetrics::lines(rich.visible, fontSize, boxWidth, wrap, false);
  if (lines.empty()) return;
  ++m_counts.texts;
  const auto anchor = static_cast<TextAnchor>(alignment);
  const float lh = TextMetrics::lineHeight(fontSize, lineSpacing);
  // Space left over is shared out by the anchor: three lines of 20 in a box of 100 leave 40, and a
  // fraction of 0.5 puts the top at 20. Text taller than the box makes this negative and starts
  // above it.
  const float top = (boxHeight - lh * float(lines.size())) * verticalFraction(anchor);
  const int pixelSize = std::max(1, int(std::lround(fontSize * unitPx)));
  const float ascent = face ? face->ascent() : 0.8f;
  std::size_t cursor = 0;  // where the next line starts in the visible text
  std::vector<Color> lineColours;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const std::string& line = lines[li];
    // The line's bytes are the visible text's, less the blanks and line
    // breaks dropped at its ends: match them up to find each byte's colour.
    lineColours.assign(line.size(), colour);
    // `cursor` runs on from line to line. With "ab cd" broken into "ab" and "cd", the second line
    // starts at the blank, which does not match 'c' and is skipped. The lines must therefore be
    // taken in order, and before the way out for a missing face.
    for (std::size_t k = 0; k < line.size() && cursor < rich.visible.size(); ++cursor)
      if (rich.visible[cursor] == line[k]) lineColours[k++] = rich.colours[cursor];
    const float width = TextMetrics::preferredWidth(line, fontSize, false);
    const float left = (boxWidth - width) * horizontalFraction(anchor);
    // A height of 1.2 times the font size is centred in the line and the ascent counted from its
    // top: size 20 in a line of 24 with ascent 0.8 puts the baseline 16 below the line's top.
    const float baseline = top + float(li) * lh + (lh - fontSize * 1.2f) / 2 + ascent * fontSize;
    const float penX = float(box.x) + left * unitPx;
    const int baseY = box.y + int(std::lround(baseline * unitPx));
    if (!face) {
      // Without a face a thin bar as wide as the line stands for it, in the text's base colour.
      frame.fill({ int(penX), baseY - pixelSize / 2, int(width * unitPx), std::max(1, pixelSize / 8) },
                 toRgba(colour));
      continue;
    }
    for (const FontFace::Placed& g : face->shape(line, pixelSize)) {
      if (!g.glyph || g.glyph->coverage.empty()) continue;
      // The cluster serves as a byte index into the line, which ties a glyph back to the colour of
      // the character it was shaped from.
      const Color gc = g.cluster < lineColours.size() ? lineColours[g.cluster] : colour;
      // The pen is rounded after the glyph's own offset is added, so rounding errors do not pile
      // up along the line.
      frame.blend(g.glyph->coverage, g.glyph->width, g.glyph->height,
                  int(std::lround(penX + g.x)) + g.glyph->left, baseY - g.glyph->top, toRgba(gc));
      ++m_counts.glyphs;
    }
  }
}

}  // namespace engine
