/*
 * Plays queued messages one at a time by chaining tweens. show takes the front message and grows
 * the object, shrink waits and scales it down, and remove starts the next message or clears
 * isPlay. While isPlay is set, addAndShow only queues.
 */
#include "shell/Volatile.h"

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/GameView.h"

void Volatile::registerType() {
  engine::ComponentRegistry::add<Volatile>("Volatile")
      .child("volatileMsg", &Volatile::volatileMsg, "txt_msg");
}

void Volatile::awake() {
  initScale = object()->localScale();
  GameView::registerVolatile(this);
}

void Volatile::addAndShow(const std::string& msg) {
  queueList.push_back(msg);
  if (!isPlay) show();
}

void Volatile::show() {
  if (queueList.empty()) return;
  isPlay = true;
  if (engine::Text* label = volatileMsg.get()) label->setText(queueList.front());
  queueList.pop_front();
  engine::Object* o = object();
  // shrink leaves x and y scaled to zero, so the scale saved in awake is restored before the tween
  // grows towards it.
  o->setLocalScale(initScale);
  o->setActive(true);
  engine::Tween::scaleFrom(o, { 0.2f, 0.2f, initScale.z },
                           { .duration = kGrowSeconds, .onComplete = [this] { shrink(); } });
}

void Volatile::shrink() {
  engine::Tween::scaleTo(
      object(), { 0, 0, initScale.z },
      { .duration = kShrinkSeconds, .delay = kStaySeconds, .onComplete = [this] { remove(); } });
}

void Volatile::remove() {
  object()->setActive(false);
  if (!queueList.empty())
    show();
  else
    isPlay = false;
}
