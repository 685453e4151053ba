/*
 * Lays four picture layers behind a battle and shifts them against the camera so that they show
 * depth. install() gives the battle and camera hooks their functions. Preparing a battle stores
 * its host component and stage, finds the layer objects and starts a routine that requests the
 * pictures, waits until each slot holds one or the default, tiles the layers, works out the camera
 * limits and calls back. In play, bgAdjust turns those limits and the camera's size and position
 * into layer placement, while a counted cover fades in and out. The state is class-wide, so init
 * must come before prepare, and one background exists at a time.
 */
#include "battle_ui/DefenceBGControl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle_ui/DCameraControl.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/io/ImageDecoder.h"
#include "engine/io/Numbers.h"
#include "engine/io/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteRenderer.h"
#include "protocol/Setting.h"
#include "shell/Log.h"
#include "title/TextureLoader.h"

namespace {

using Mode = InterDefence::DefenceType;

constexpr std::string_view kFolder = "DefenceBG";
constexpr std::string_view kDefaultPicture = "DefenceBG/default";
constexpr std::string_view kCoverPicture = "DefenceBG/cover";

// Channels come in as 0..255 and leave as 0..1, so 51 becomes 0.2.
constexpr engine::Color rgba(int r, int g, int b, int a) {
  return { static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
           static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f };
}

// One layer: its picture number, the picture's name prefix and its child
// of the stage.
struct Layer {
  int id;
  std::string_view prefix;
  std::string_view child;
};
// The id ties a row to its texture slot, its layer object and its bit in arrived(), so ids must
// stay 1 to 4. The prefix joined to the map's key names the picture: key 15 asks for BACK_15. The
// child name must match an object under the stage exactly.
constexpr std::array<Layer, 4> kLayers { { { 1, "FFRONT_", "근근경" },
                                           { 2, "FRONT_", "근경" },
                                           { 3, "MIDDLE_", "중경" },
                                           { 4, "BACK_", "원경" } } };

// Which numbers have arrived in this battle; a battle's requests carry its
// generation, so a late answer to an earlier battle fills nothing.
unsigned& arrived() {
  // Bit id - 1 stands for layer id: the middle layer, id 3, sets 4, and all four together make
  // kAllArrived. A failed picture sets its bit too.
  static unsigned bits = 0;
  return bits;
}
unsigned& generation() {
  static unsigned g = 0;
  return g;
}
constexpr unsigned kAllArrived = 0xF;

// Names already reported as having no picture, so a map fought again does not repeat its warnings.
std::set<std::string>& loggedKeys() {
  static std::set<std::string> keys;
  return keys;
}

// The cover's latest fade, kept so that the next one can stop it first.
engine::TweenHandle& coverFade() {
  static engine::TweenHandle fade;
  return fade;
}

// The class-wide texture a picture number fills, or null for a number outside 1..4, which the two
// arrival functions then ignore.
DefenceBGControl::TexturePtr* slotOf(int id) {
  switch (id) {
    case 1:
      return &DefenceBGControl::texFfront;
    case 2:
      return &DefenceBGControl::texFront;
    case 3:
      return &DefenceBGControl::texMiddle;
    case 4:
      return &DefenceBGControl::texBack;
    default:
      return nullptr;
  }
}

// Returns a reference so that prepare can assign the handle through it. Any id other than 1, 2 or
// 3 lands on the back layer, so call it only with ids from kLayers.
engine::ObjectHandle& layerObject(int id) {
  switch (id) {
    case 1:
      return DefenceBGControl::ffrontTransform;
    case 2:
      return DefenceBGControl::frontTransform;
    case 3:
      return DefenceBGControl::middleTransform;
    default:
      return DefenceBGControl::backTransform;
  }
}

// ceil(length / width) in single precision, within 0..kMaxTiles.
int tileCount(float length, float width, const std::string& what) {
  // A picture that is absent has width 0 here, and dividing by it would ask for endless tiles.
  if (width <= 0) return 0;
  const float n = std::ceil(length / width);
  // Written as a negation so that NaN also ends as no tiles; a plain n <= 0 would let it through.
  if (!(n > 0)) return 0;
  // Compared while still a float, because converting a value too large for int is undefined. A
  // length of 2500 over a width of 1024 gives 2.44, hence 3 tiles.
  if (n > DefenceBGControl::kMaxTiles) {
    Log::w("DefenceBGControl: " + what + " would need " + engine::numbers::formatFloat(n) +
           " tiles; kept to " + std::to_string(DefenceBGControl::kMaxTiles));
    return DefenceBGControl::kMaxTiles;
  }
  return static_cast<int>(n);
}

// A tile showing the whole picture, pivot at its lower-left corner, scaled
// and attached under the layer keeping its world placement.
engine::Object* makeTile(engine::Object* layer, const std::string& name,
                         const std::shared_ptr<const engine::Sprite>& sprite, float scale,
                         bool scaleAfterAttach) {
  engine::Object* tile = engine::Object::create(name);
  tile->addComponent<engine::SpriteRenderer>()->setSprite(sprite);
  if (!scaleAfterAttach) tile->setLocalScale(tile->localScale() * scale);
  tile->setParent(layer, true);
  if (scaleAfterAttach) tile->setLocalScale(tile->localScale() * scale);
  return tile;
}

// The zero pivot is what lets the placement sums treat a tile's position as its left edge. Without
// a texture there is no sprite.
std::shared_ptr<const engine::Sprite> wholeSprite(const DefenceBGControl::TexturePtr& texture) {
  if (!texture) return nullptr;
  return engine::makeSprite(
      texture,
      { 0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()) },
      { 0, 0 }, DefenceBGControl::kPixelsPerUnit, texture->name());
}

// A handle whose object is gone counts as empty.
bool hasChildren(const engine::ObjectHandle& h) {
  const engine::Object* o = h.get();
  return o && o->childCount() > 0;
}

// Fills each layer that exists with a centred row of tiles. The step u is the drawn width of one
// tile in world units, and tile i starts at u * i - u * n / 2: with u = 10 and n = 3 the left
// edges are -15, -5 and 5, so the row covers -15 to 15. The pictures must be in their slots before
// this runs, since their widths set both the step and the count.
void buildTiles(float length, const std::string& key) {
  const bool tower = InterDefence::type == Mode::TOWER;
  const bool pvp = InterDefence::type == Mode::PVP;
  const float ppu = DefenceBGControl::kPixelsPerUnit;
  auto width = [](const DefenceBGControl::TexturePtr& t) {
    return t ? static_cast<float>(t->width()) : 0.0f;
  };

  // Front-most.
  if (engine::Object* layer = DefenceBGControl::ffrontTransform.get()) {
    const float w = width(DefenceBGControl::texFfront);
    const int n = tileCount(length, w * DefenceBGControl::FFRONT_RATIO, "FFRONT_" + key);
    const auto sprite = wholeSprite(DefenceBGControl::texFfront);
    const float u = w * DefenceBGControl::FFRONT_RATIO / ppu;
    for (int i = 0; i < n; ++i) {
      engine::Object* tile = makeTile(layer, "Ffront" + std::to_string(i), sprite,
                                      DefenceBGControl::FFRONT_RATIO, false);
      tile->setPosition({ u * static_cast<float>(i) - u * static_cast<float>(n) * 0.5f, -0.9f, 0 });
    }
  }
  // Front: fixed to the lane, one wide tile in tower and war battles.
  if (engine::Object* layer = DefenceBGControl::frontTransform.get()) {
    const float w = width(DefenceBGControl::texFront);
    const float scale = tower ? DefenceBGControl::TOWER_FRONT_RATIO
                        : pvp ? DefenceBGControl::PVP_FRONT_RATIO
                              : DefenceBGControl::FRONT_RATIO;
    // Tower and war battles use one tile whatever the length; the width test keeps a missing
    // picture from making an empty one.
    const int n = tower || pvp ? (w > 0 ? 1 : 0) : tileCount(length, w, "FRONT_" + key);
    const auto sprite = wholeSprite(DefenceBGControl::texFront);
    const float u = w * scale / ppu;
    const float y = tower || pvp ? -2.98f : 0.2f;
    for (int i = 0; i < n; ++i) {
      engine::Object* tile = makeTile(layer, "Front" + std::to_string(i), sprite, scale, false);
      // Placed relative to the layer, whereas the other three rows are placed in world space.
      // bgAdjust does not move this layer.
      tile->setLocalPosition(
          { u * static_cast<float>(i) - u * static_cast<float>(n) * 0.5f, y, 0 });
    }
  }
  // Middle.
  if (engine::Object* layer = DefenceBGControl::middleTransform.get()) {
    const float w = width(DefenceBGControl::texMiddle);
    const int n = tileCount(length, w, "MIDDLE_" + key);
    const auto sprite = wholeSprite(DefenceBGControl::texMiddle);
    const float u = w * DefenceBGControl::MIDDLE_RATIO / ppu;
    for (int i = 0; i < n; ++i) {
      engine::Object* tile = makeTile(layer, "Middle" + std::to_string(i), sprite,
                                      DefenceBGControl::MIDDLE_RATIO, false);
      tile->setPosition({ u * static_cast<float>(i) - u * static_cast<float>(n) * 0.5f, 0.5f, 0 });
    }
  }
  // Back.
  if (engine::Object* layer = DefenceBGControl::backTransform.get()) {
    const float w = width(DefenceBGControl::texBack);
    const int n = tileCount(length, w * DefenceBGControl::BACK_RATIO, "BACK_" + key);
    const auto sprite = wholeSprite(DefenceBGControl::texBack);
    const float u = w * DefenceBGControl::BACK_RATIO / ppu;
    // The maps with these three keys have their back row sit slightly lower.
    const float y = key == "15" || key == "16" || key == "17" ? 2.74f : 3.0f;
    for (int i = 0; i < n; ++i) {
      engine::Object* tile =
          makeTile(layer, "Back" + std::to_string(i), sprite, DefenceBGControl::BACK_RATIO, true);
      tile->setPosition({ u * static_cast<float>(i) - u * static_cast<float>(n) * 0.5f, y, 0 });
    }
  }
}

// Derives how far the camera may travel and zoom from the map length in pixels. A map 26 units
// long gives maxCameraX 13 and maxCameraSize 7.3125, which stays; one of 32 units gives 9, which
// is replaced by MAX_CAMERA_SIZE. The screen's shape then stretches both size limits.
void computeLimits(float length) {
  const float ppu = DefenceBGControl::kPixelsPerUnit;
  DefenceBGControl::maxCameraX = length / ppu * 0.5f;
  DefenceBGControl::maxCameraSize = length / ppu * 0.28125f;
  // From 7 up to 8 the computed size stays; only 8 and more are cut back.
  if (DefenceBGControl::maxCameraSize >= 8)
    DefenceBGControl::maxCameraSize = DefenceBGControl::MAX_CAMERA_SIZE;
  DefenceBGControl::minCameraSize = 5;
  const float screenW = engine::Screen::width();
  const float screenH = engine::Screen::height();
  const float canvasW = static_cast<float>(Setting::canvasWidth);
  const float canvasH = static_cast<float>(Setting::canvasHeight);
  // Compares the canvas's proportions with the screen's. A 1280x720 canvas on a 1280x960 screen
  // gives 1 / 0.75 = 1.333, so the smallest size grows from 5 to about 6.67; on a wider 1920x720
  // screen it gives 0.667, which is raised to 1.
  const float shape = (canvasW / screenW) / (canvasH / screenH);
  // A screen width of 0 can make the shape infinite or NaN, which would spoil every limit
  // multiplied by it, so 1 is used then.
  DefenceBGControl::tmpCameraRatio = std::isfinite(shape) ? std::max(1.0f, shape) : 1.0f;
  DefenceBGControl::maxCameraSize *= DefenceBGControl::tmpCameraRatio;
  DefenceBGControl::minCameraSize *= DefenceBGControl::tmpCameraRatio;
  using engine::numbers::formatFloat;
  DefenceBGControl::tmpMessage = "tmpCameraRatio:" + formatFloat(DefenceBGControl::tmpCameraRatio) +
                                 " maxCameraSize:" + formatFloat(DefenceBGControl::maxCameraSize) +
                                 " minCameraSize:" + formatFloat(DefenceBGControl::minCameraSize) +
                                 "screen:" + std::to_string(static_cast<int>(screenW)) + "," +
                                 std::to_string(static_cast<int>(screenH)) +
                                 " canvas:" + std::to_string(Setting::canvasWidth) + "," +
                                 std::to_string(Setting::canvasHeight);
}

// Does nothing without a cover object, so the show and hide count can run on in a stage that has
// none.
void fadeCover(float alpha, float duration) {
  engine::Object* cover = DefenceBGControl::coverTransform.get();
  if (!cover) return;
  // A fade still running would otherwise finish after this one.
  coverFade().stop();
  coverFade() = engine::Tween::fadeTo(cover, alpha, { .duration = duration });
}

}  // namespace

const engine::Color DefenceBGControl::grassBgColor = rgba(97, 213, 255, 255);
const engine::Color DefenceBGControl::nightGrassBgColor = rgba(6, 45, 144, 255);
const engine::Color DefenceBGControl::riverBgColor = rgba(22, 137, 228, 255);
const engine::Color DefenceBGControl::dayRiverBgColor = rgba(77, 225, 255, 5);
const engine::Color DefenceBGControl::canyonBgColor = rgba(33, 184, 255, 255);
const engine::Color DefenceBGControl::nightCanyonBgColor = rgba(6, 45, 144, 255);
const engine::Color DefenceBGControl::riverwarBgColor = rgba(8, 47, 81, 255);
const engine::Color DefenceBGControl::siegeBgColor = rgba(47, 47, 72, 255);
const engine::Color DefenceBGControl::daySiegeBgColor = rgba(97, 213, 255, 255);
const engine::Color DefenceBGControl::daySiegeFireBgColor = rgba(97, 212, 253, 255);
const engine::Color DefenceBGControl::desertBgColor = rgba(178, 226, 255, 255);
const engine::Color DefenceBGControl::townBgColor = rgba(127, 238, 255, 255);
const engine::Color DefenceBGControl::eventStageBgColor = rgba(36, 54, 74, 255);
const engine::Color DefenceBGControl::infiniteBGColor1 = rgba(39, 50, 60, 255);
const engine::Color DefenceBGControl::infiniteBGColor2 = rgba(31, 25, 35, 255);
const engine::Color DefenceBGControl::infiniteBGColor3 = rgba(28, 17, 35, 255);

// The hooks read the class-wide values when called rather than when installed, so limits computed
// later for each battle reach their users without installing again.
void DefenceBGControl::install() {
  BattleUiHooks& ui = BattleUiHooks::get();
  ui.prepareBackground = [](std::function<void()> done) {
    // prepare finds the layers through the stage and runs its routine on the component, so both
    // must be set first.
    init(DefenceMain::mb.get(), DefenceMain::stage.get());
    prepare(std::move(done));
  };
  ui.maxCameraX = [] { return maxCameraX; };
  ui.cameraLimits = [] {
    return BattleUiHooks::CameraLimits { maxCameraSize, minCameraSize, tmpCameraRatio,
                                         uiHeightRatio };
  };
  ui.getBgColor = &getBgColor;
  ui.bgAdjust = &bgAdjust;
  ui.coverShow = &coverShow;
  ui.coverHide = &coverHide;
  DCameraControl::hooks.field = [] {
    return DCameraControl::Field { maxCameraX, maxCameraSize, minCameraSize };
  };
}

void DefenceBGControl::init(engine::Component* component, engine::Object* stageObject) {
  mb = component;
  stage = stageObject;
}

// Finds the layers and the cover under the stage, clears the cover, then leaves the rest to
// setTileByKey. The callback runs on either path out, since the battle waits for it. A missing
// child is logged and leaves an empty handle, which the later steps skip.
void DefenceBGControl::prepare(std::function<void()> callback) {
  engine::Object* s = stage.get();
  auto child = [s](std::string_view name) -> engine::Object* {
    engine::Object* o = s ? s->findChild(name) : nullptr;
    if (!o) Log::w("DefenceBGControl: no background object " + std::string(name));
    return o;
  };
  for (const Layer& l : kLayers) layerObject(l.id) = child(l.child);
  coverTransform = child("배경암막");
  if (engine::Object* cover = coverTransform.get()) {
    auto* look = cover->getComponent<engine::SpriteRenderer>();
    // A sprite already set on the cover is kept; the stock one only fills a gap.
    if (look && !look->sprite()) look->setSprite(engine::Resources::sprite(kCoverPicture));
  }
  // Starting from zero with an instant fade drops any show left unmatched by an earlier battle,
  // which would otherwise keep the cover up.
  coverCount = 0;
  fadeCover(0, 0);

  engine::Component* host = mb.get();
  const engine::Object* o = host ? host->object() : nullptr;
  if (!o || !o->activeInHierarchy() || o->isDestroying()) {
    // Nothing could wait for the pictures; the battle must not wait for them.
    Log::w("DefenceBGControl: no component to load the background on");
    if (callback) callback();
    return;
  }
  // The callback is moved into the routine, so it must not be used here afterwards.
  host->startRoutine("setTileByKey", setTileByKey(std::move(callback)));
}

// Takes the callback by value because the routine outlives the call that starts it. Length and key
// are copied before the wait for the same reason: the tiles then match the pictures that were
// requested.
engine::Routine DefenceBGControl::setTileByKey(std::function<void()> callback) {
  const float length = InterDefence::map ? static_cast<float>(InterDefence::map->length) : 0.0f;
  const std::string key = InterDefence::map && InterDefence::map->mapImageKey
                              ? *InterDefence::map->mapImageKey
                              : std::string();
  texFfront = texFront = texMiddle = texBack = nullptr;
  // Cleared, and the generation raised, before the first request, so that an answer coming during
  // the request itself is still counted.
  arrived() = 0;
  const unsigned battle = ++generation();
  for (const Layer& l : kLayers) {
    const std::string name = std::string(l.prefix) + key;
    const int id = l.id;
    TextureLoader::request(
        std::string(kFolder), name,
        [battle, id](TexturePtr texture, const LoadTarget&) {
          // The battle number is captured by value and compared on arrival; a later battle or
          // reset() has raised generation() by then, and the picture is dropped.
          if (battle == generation()) defenceImageLoaded(std::move(texture), id);
        },
        nullptr, "png",
        [battle, id, name](const LoadTarget&) {
          if (battle == generation()) defenceImageFailed(name, id);
        });
  }
  // Unscaled time keeps the limit independent of the battle's speed.
  const double begun = engine::Time::unscaledTime();
  while (arrived() != kAllArrived) {
    if (engine::Time::unscaledTime() - begun >= kPictureWait) {
      // Time is up: layers whose bit is still clear take the default picture, so the battle starts
      // even if no answer ever comes.
      for (const Layer& l : kLayers)
        if (!(arrived() & (1u << (l.id - 1))))
          defenceImageFailed(std::string(l.prefix) + key, l.id);
      break;
    }
    co_await engine::wait::nextFrame();
  }

  // Tiles and limits are made together, and only when all four layers are empty, so preparing
  // again over a filled stage does not stack a second set of tiles.
  if (!hasChildren(ffrontTransform) && !hasChildren(frontTransform) &&
      !hasChildren(middleTransform) && !hasChildren(backTransform)) {
    buildTiles(length, key);
    computeLimits(length);
  }
  if (callback) callback();
}

// Stores the picture and marks its layer as arrived. A picture without width could not be tiled,
// so it goes the way of a failed one.
void DefenceBGControl::defenceImageLoaded(TexturePtr texture, int id) {
  TexturePtr* slot = slotOf(id);
  if (!slot) return;
  if (!texture || texture->width() <= 0) {
    defenceImageFailed(texture ? texture->name() : "picture " + std::to_string(id), id);
    return;
  }
  *slot = std::move(texture);
  arrived() |= 1u << (id - 1);
}

// Puts the default picture in the slot and still sets the bit; without that the routine would wait
// out its full time for a picture already known to be missing.
void DefenceBGControl::defenceImageFailed(const std::string& key, int id) {
  TexturePtr* slot = slotOf(id);
  if (!slot) return;
  // insert reports whether the name was new, which limits the warning to one per name until
  // reset().
  if (loggedKeys().insert(key).second)
    Log::w("DefenceBGControl: no picture " + key + "; the default background stands in");
  *slot = engine::Resources::texture(kDefaultPicture);
  arrived() |= 1u << (id - 1);
}

// Looks up the colour by the map's picture key. No map, or a key outside the table such as 13,
// gives black.
engine::Color DefenceBGControl::getBgColor() {
  const std::string key = InterDefence::map && InterDefence::map->mapImageKey
                              ? *InterDefence::map->mapImageKey
                              : std::string();
  static const std::array<std::pair<std::string_view, const engine::Color*>, 16> table { {
      { "1", &grassBgColor },
      { "2", &riverBgColor },
      { "3", &canyonBgColor },
      { "4", &riverwarBgColor },
      { "5", &siegeBgColor },
      { "6", &nightGrassBgColor },
      { "7", &nightCanyonBgColor },
      { "8", &daySiegeBgColor },
      { "9", &daySiegeFireBgColor },
      { "10", &dayRiverBgColor },
      { "11", &desertBgColor },
      { "12", &townBgColor },
      { "14", &eventStageBgColor },
      { "15", &infiniteBGColor1 },
      { "16", &infiniteBGColor2 },
      { "17", &infiniteBGColor3 },
  } };
  for (const auto& [k, colour] : table)
    if (k == key) return *colour;
  return engine::Color::black();
}

// Where a camera size lies between the closest and the widest view, 0 to 1, with the screen ratio
// divided out of both limits. For limits 5 and 7 at ratio 1, size 6 gives 0.5. The result is not
// clamped, so sizes beyond the limits run past 0 or 1.
float DefenceBGControl::zoomPosition(float size) {
  const float r = tmpCameraRatio > 0 ? tmpCameraRatio : 1.0f;
  const float closest = minCameraSize / r;
  const float span = maxCameraSize / r - closest;
  // Equal limits, as after reset() when both are 0, would divide by zero.
  if (span == 0) return 0;
  return (size - closest) / span;
}

// Moves the layers for the camera's current size and x. The less a layer follows the camera, the
// faster it slides across the view and the nearer it looks.
void DefenceBGControl::bgAdjust(float size, float cameraX) {
  const float t = zoomPosition(size);
  if (engine::Object* middle = middleTransform.get()) {
    const float m = middleRatio;
    // With middleRatio 1.6 the layer's x is 0.2 of the camera's at the closest view and 0.1 at the
    // widest: a camera at 10 puts it at 2, then 1. Its height rises from 2 to 3.2 over the same
    // zoom.
    middle->setPosition({ cameraX - (m + t * (1 - m * 0.5f)) * cameraX * 0.5f, t * 1.2f + 2, 10 });
  }
  backAdjust(size, cameraX);
  ffrontAdjust(size, cameraX);
  coverAdjust(size, cameraX);
}

// Same sum as the middle layer with a smaller ratio: at 1.2 it keeps 0.4 of the camera's x close
// up and 0.2 at the widest, so it trails the camera more closely and looks farther away.
void DefenceBGControl::backAdjust(float size, float cameraX) {
  engine::Object* back = backTransform.get();
  if (!back) return;
  const float t = zoomPosition(size);
  const float b = backRatio;
  back->setPosition({ cameraX - (b + t * (1 - b * 0.5f)) * cameraX * 0.5f, t * 1.8f + 2, 20 });
}

// Has no halving of the shift, so at ratio 1 the layer stays at x 0 close up and moves against the
// camera at the widest: camera 10 puts it at -5. It also grows from 1.5 to 2 and sinks by up to
// 0.5 as the view widens.
void DefenceBGControl::ffrontAdjust(float size, float cameraX) {
  engine::Object* ffront = ffrontTransform.get();
  if (!ffront) return;
  const float t = zoomPosition(size);
  const float f = ffrontRatio;
  const float s = t * 0.5f + 1.5f;
  ffront->setLocalScale({ s, s, 1 });
  ffront->setPosition({ cameraX - (f + t * (1 - f * 0.5f)) * cameraX, -(t * t * 0.5f), -2 });
}

// Follows the camera's x fully, keeping the cover's own height and depth.
void DefenceBGControl::coverAdjust(float /*size*/, float cameraX) {
  engine::Object* cover = coverTransform.get();
  if (!cover) return;
  engine::Vec3 p = cover->position();
  p.x = cameraX;
  cover->setPosition(p);
}

// Shows are counted, and only the first starts a fade. After two shows, one hide leaves the cover
// up and the second fades it out.
void DefenceBGControl::coverShow() {
  if (coverCount == 0) fadeCover(1, 0.2f);
  ++coverCount;
}

void DefenceBGControl::coverHide() {
  // A hide without a matching show is ignored; a negative count would make the next show skip its
  // fade.
  if (coverCount < 1) return;
  --coverCount;
  if (coverCount == 0) fadeCover(0, 0.2f);
}

// Removes the tiles but keeps the layer objects and their handles. setTileByKey builds only into
// empty layers, so a different map's tiles need this first.
void DefenceBGControl::clearBgLayer() {
  for (const Layer& l : kLayers)
    if (engine::Object* layer = layerObject(l.id).get()) layer->destroyChildren();
}

void DefenceBGControl::reset() {
  mb = nullptr;
  stage = nullptr;
  backRatio = 1.2f;
  middleRatio = 1.6f;
  ffrontRatio = 1;
  maxCameraX = maxCameraSize = minCameraSize = 0;
  uiHeightRatio = 0.25f;
  ffrontTransform = frontTransform = middleTransform = backTransform = coverTransform = nullptr;
  coverCount = 0;
  texFfront = texFront = texMiddle = texBack = nullptr;
  tmpCameraRatio = 1;
  tmpMessage.clear();
  arrived() = 0;
  // Raised rather than set back to 0, because a restarted count could reach the number an old
  // request still carries and let its picture in.
  ++generation();
  loggedKeys().clear();
  coverFade() = {};
}
