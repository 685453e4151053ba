/*
 * Queues quest notices and plays them one at a time as a slide in and out. addAndShow starts a
 * showing only when none is running; show, slideBack and remove then follow one another through
 * tween callbacks. remove goes back to show while entries are left, so isPlay stays set between
 * queued notices.
 */
#include "shell/VolatileQuest.h"

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void VolatileQuest::registerType() {
  engine::ComponentRegistry::add<VolatileQuest>("VolatileQuest")
      .child("volatileMsg", &VolatileQuest::volatileMsg, "txt_msg")
      .child("txt_title", &VolatileQuest::txt_title, "txt_title")
      .child("img_icon", &VolatileQuest::img_icon, "img_icon")
      .field("positionY", &VolatileQuest::positionY);
}

void VolatileQuest::awake() {
  GameView::registerVolatileQuest(this);
}

void VolatileQuest::addAndShow(const std::string& title, const std::string& msg, int type) {
  // Type 3 becomes "3" and so requests icon_alarm_3.
  addAndShow(title, msg, std::to_string(type));
}

void VolatileQuest::addAndShow(const std::string& title, const std::string& msg,
                               const std::string& icon) {
  // All three queues grow here and shrink together in show, which tests just queueList before
  // reading the front of each.
  queueList.push_back(msg);
  titleQueueList.push_back(title);
  imgQueueList.push_back(icon);
  if (!isPlay) show();
}

void VolatileQuest::show() {
  if (queueList.empty()) return;
  isPlay = true;
  if (engine::Text* label = volatileMsg.get()) label->setText(queueList.front());
  if (engine::Text* label = txt_title.get()) label->setText(titleQueueList.front());
  // A copy, because popping the queue destroys the string that front refers to.
  const std::string kind = imgQueueList.front();
  queueList.pop_front();
  titleQueueList.pop_front();
  imgQueueList.pop_front();
  TextureLoader::reqCount += 1;
  TextureLoader::request("COMMON", "icon_alarm_" + kind, ImageLoader::procImgMain,
                         LoadTarget(img_icon.get()), "png");

  SoundManager::playSound(SoundManager::kEffect, "notification");
  engine::Object* o = object();
  o->setActive(true);
  engine::Object* parent = o->parent();
  canvas = parent ? parent->getComponentInParent<engine::Canvas>(true) : nullptr;
  const engine::CanvasScaler* scaler =
      parent ? parent->getComponentInParent<engine::CanvasScaler>(true) : nullptr;
  rect = o;

  const float referenceWidth = scaler ? scaler->referenceResolution().x : 1280.0f;
  const float width = o->width();
  // With a reference width of 1280 and a toast 400 wide, x starts at -(640 + 400) = -1040.
  o->setLocalPosition({ -(referenceWidth * 0.5f + width), positionY, 0 });
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The width in scaled canvas units: 400 at scale 1.5 gives a move of 600.
  const float distance = width * scale;
  // The distance is captured so that the way back equals the way in, even if the canvas scale
  // changes meanwhile.
  engine::Tween::moveBy(
      o, { distance, 0, 0 },
      { .duration = kSlideSeconds, .onComplete = [this, distance] { slideBack(distance); } });
}

void VolatileQuest::slideBack(float distance) {
  engine::Tween::moveBy(object(), { -distance, 0, 0 },
                        { .duration = kSlideSeconds, .onComplete = [this] { remove(); } });
}

void VolatileQuest::remove() {
  object()->setActive(false);
  if (!queueList.empty())
    show();
  else
    isPlay = false;
}
