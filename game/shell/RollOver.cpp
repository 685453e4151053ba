/*
 * Manages the hover frames of widgets. The RollOver component looks up a set of objects under one
 * scene path and holds them in static handles. RollOverObj and RollOverObjKey listen to a button's
 * pointer events, ask RollOver for a frame on enter and hand a held one back on exit. Frames
 * handed back go through release, which also prunes dead handles from managedObj. RollOverObjUp
 * only registers its fields and settles its target object.
 */
#include "shell/RollOver.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

engine::ObjectHandle RollOver::circle, RollOver::level, RollOver::quad, RollOver::setting,
    RollOver::circle2, RollOver::quad2, RollOver::back, RollOver::star, RollOver::shortcutObj;
engine::Handle<RollOver> RollOver::instance;
std::vector<engine::ObjectHandle> RollOver::managedObj;

namespace {

engine::ObjectHandle frame(const char* name) {
  // The lookup may find nothing; the handle is then empty.
  return engine::ObjectHandle(
      engine::Engine::get().tryFind(std::string("캔버스/rollover/") + name));
}

void release(engine::Object* frameObject) {
  if (!frameObject) return;
  auto& list = RollOver::managedObj;
  // Entries whose object has already gone are dropped in the same pass. The list is trimmed before
  // the destroy, so it keeps no handle to the object on its way out.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [frameObject](const engine::ObjectHandle& h) {
                              return !h.alive() || h.get() == frameObject;
                            }),
             list.end());
  engine::destroy(frameObject);
}

}  // namespace

void RollOver::registerType() {
  engine::ComponentRegistry::add<RollOver>("RollOver");
}

void RollOver::awake() {
  // The first live instance owns the static handles; a second one must not look them up again or
  // empty the list. After reset the guard lets a new instance in.
  if (instance) return;
  instance = engine::Handle<RollOver>(this);
  circle = frame("circle");
  level = frame("level");
  quad = frame("quad");
  setting = frame("setting");
  circle2 = frame("circle2");
  quad2 = frame("quad2");
  back = frame("back");
  star = frame("star");
  shortcutObj = frame("shortcut");
  managedObj.clear();
}

engine::Object* RollOver::SetEnter(engine::Object*, int, engine::Vec3, engine::Vec2) {
  return nullptr;
}

engine::Object* RollOver::SetEnterKey(engine::Object*, const std::string&, engine::Vec3) {
  return nullptr;
}

void RollOver::SetExit(engine::Object* frameObject) {
  release(frameObject);
}

void RollOver::SetExitKey(engine::Object* frameObject) {
  release(frameObject);
}

void RollOver::OverInitScene() {
  // Forgets the frames without destroying them. The looked-up handles and the instance stay set,
  // unlike in reset.
  managedObj.clear();
}

void RollOver::reset() {
  circle = level = quad = setting = circle2 = quad2 = back = star = shortcutObj = {};
  instance = {};
  managedObj.clear();
}

// --- RollOverObj ---

void RollOverObj::registerType() {
  engine::ComponentRegistry::add<RollOverObj>("RollOverObj")
      .field("type", &RollOverObj::type)
      .field("overobj", &RollOverObj::overobj)
      .field("overButton", &RollOverObj::overButton)
      .field("pos", &RollOverObj::pos)
      .field("size", &RollOverObj::size);
}

void RollOverObj::awake() {
  // Without a button no listener is added, so pointer events do not reach this widget.
  if (engine::Button* b = overButton.get()) {
    b->onPointerEnter.addListener([this] { OnPointerEnter(); });
    b->onPointerExit.addListener([this] { OnPointerExit(); });
  }
}

void RollOverObj::start() {
  // A target set in the scene is kept; otherwise the widget's own object is used.
  if (!overobj) overobj = engine::ObjectHandle(object());
}

void RollOverObj::onEnable() {
  // A frame held from before the object was switched off is destroyed directly, not through
  // SetExit, so any list entry for it stays until release or OverInitScene next runs.
  if (engine::Object* held = overImg.get()) engine::destroy(held);
  overImg = {};
}

void RollOverObj::OnPointerEnter() {
  // A frame still held is reused before the button is looked at, so it shows again even when the
  // button is not interactable. With no button set, the interactable check below passes.
  if (engine::Object* held = overImg.get()) {
    held->setActive(true);
    return;
  }
  if (engine::Button* b = overButton.get(); b && !b->interactable()) return;
  overImg = engine::ObjectHandle(RollOver::SetEnter(overobj.get(), type, pos, size));
}

void RollOverObj::OnPointerExit() {
  if (engine::Object* held = overImg.get()) RollOver::SetExit(held);
}

// --- RollOverObjKey ---

void RollOverObjKey::registerType() {
  engine::ComponentRegistry::add<RollOverObjKey>("RollOverObjKey")
      .field("overobj", &RollOverObjKey::overobj)
      .field("overButton", &RollOverObjKey::overButton)
      .field("keystr", &RollOverObjKey::keystr)
      .field("pos", &RollOverObjKey::pos);
}

void RollOverObjKey::awake() {
  if (engine::Button* b = overButton.get()) {
    b->onPointerEnter.addListener([this] { OnPointerEnter(); });
    b->onPointerExit.addListener([this] { OnPointerExit(); });
  }
}

void RollOverObjKey::start() {
  if (!overobj) overobj = engine::ObjectHandle(object());
}

void RollOverObjKey::OnPointerEnter() {
  // Follows the same path as RollOverObj, but asks for the frame by keystr and passes no size.
  if (engine::Object* held = overKey.get()) {
    held->setActive(true);
    return;
  }
  if (engine::Button* b = overButton.get(); b && !b->interactable()) return;
  overKey = engine::ObjectHandle(RollOver::SetEnterKey(overobj.get(), keystr, pos));
}

void RollOverObjKey::OnPointerExit() {
  if (engine::Object* held = overKey.get()) RollOver::SetExitKey(held);
}

// --- RollOverObjUp ---

void RollOverObjUp::registerType() {
  engine::ComponentRegistry::add<RollOverObjUp>("RollOverObjUp")
      .field("overobj", &RollOverObjUp::overobj)
      .field("overButton", &RollOverObjUp::overButton)
      .field("movescale", &RollOverObjUp::movescale)
      .field("movetime", &RollOverObjUp::movetime);
}

void RollOverObjUp::start() {
  if (!overobj) overobj = engine::ObjectHandle(object());
}
