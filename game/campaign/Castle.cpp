/*
 * Shows a map marker as either a named castle sprite or a green or red image, and fades it in.
 * Build() starts from Clear(), which sets the group's alpha to 0, so show() has to follow before
 * the marker can be seen. showGray() and showRed() change what Build() set up and belong after it,
 * since Clear() takes the materials off again.
 */
#include "campaign/Castle.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "title/ImageLoader.h"

void Castle::registerType() {
  engine::ComponentRegistry::add<Castle>("Castle")
      .field("canvasGroup", &Castle::canvasGroup)
      .field("castleSprite", &Castle::castleSprite)
      .child("imgCastle", &Castle::imgCastle, "imgCastle")
      .child("imgRed", &Castle::imgRed, "imgRed")
      .child("imgGreen", &Castle::imgGreen, "imgGreen")
      .child("textName", &Castle::textName, "textName");
}

void Castle::awake() {
  if (!canvasGroup) canvasGroup = object()->getComponent<engine::CanvasGroup>();
}

void Castle::Clear() {
  if (engine::CanvasGroup* g = canvasGroup.get()) g->setAlpha(0);
  engine::setActive(imgCastle, false);
  engine::setActive(textName, false);
  engine::setActive(imgRed, false);
  engine::setActive(imgGreen, false);
  engine::setText(textName, "");
  if (engine::Image* c = imgCastle.get()) c->setMaterial(nullptr);
  if (engine::RawImage* r = imgRed.get()) r->setMaterial(nullptr);
  if (engine::RawImage* g = imgGreen.get()) g->setMaterial(nullptr);
}

// An entry past the end of castleSprite keeps the sprite already set; entry 15 needs a list of at
// least 16.
void Castle::setCastle(std::size_t entry) {
  engine::Image* castle = imgCastle.get();
  if (castle && entry < castleSprite.size()) castle->setSprite(castleSprite[entry].asset);
}

void Castle::Build(int type, int flag, const std::string& name) {
  Clear();
  if (type == 1) {
    setCastle(flag < 1 ? kClosedSprite : kOpenSprite);
    engine::setActive(imgCastle, true);
    engine::setText(textName, name);
    engine::setActive(textName, true);
    return;
  }
  engine::setActive(imgGreen, flag < 1);
  engine::setActive(imgRed, flag >= 1);
}

void Castle::showGray() {
  // All three images are greyed, hidden ones too, so a later showRed() still brings up a grey
  // image.
  if (engine::Image* c = imgCastle.get()) c->setMaterial(ImageLoader::grayMaterial);
  if (engine::RawImage* r = imgRed.get()) r->setMaterial(ImageLoader::grayMaterial);
  if (engine::RawImage* g = imgGreen.get()) g->setMaterial(ImageLoader::grayMaterial);
}

void Castle::showRed() {
  // The swap needs an active green image, so a type 1 marker gains no red one; the castle sprite
  // is set to the open one either way.
  if (engine::RawImage* g = imgGreen.get(); g && g->object()->activeSelf()) {
    g->object()->setActive(false);
    engine::setActive(imgRed, true);
  }
  setCastle(kOpenSprite);
}

void Castle::show(float time) {
  startRoutine("fade", fadeIn(time));
}

// At a time of 2 the fade lasts about half a second: a frame of 0.25 s adds 0.5. The loop ends on
// progress, so time must be above 0.
engine::Routine Castle::fadeIn(float time) {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) co_return;
  group->setAlpha(0);
  float progress = 0;
  while (progress < 1) {
    const float step = engine::Time::deltaTime() * time;
    progress += step;
    group->setAlpha(group->alpha() + step);
    co_await engine::wait::nextFrame();
  }
}
