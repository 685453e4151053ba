/*
 * Runs the figure as a timed state machine: update counts cur_anim_time down, and at zero
 * changeStatus draws the next state. enter is the one place that sets state, time and animation
 * together, so callers wanting another duration set cur_anim_time after it. getGift forces a
 * reaction and stores a callback, which update runs when that reaction's time is up.
 */
#include "growth/relation/RelationRoomSpine.h"

#include "cards/Card.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/HandleOps.h"
#include "growth/relation/RelationRequests.h"

namespace {

struct StateRow {
  const char* animation;
  float seconds;
};
// Indexed by Status, so the rows must keep the order of the enum.
constexpr StateRow kStates[] = {
  { "rel_idle", 2 },
  { "rel_run", 3 },
  { "rel_max", 2 },
  { "rel_bad", 2 },
};
constexpr float kGiftSeconds = 2;
constexpr float kFirstIdleSeconds = 1;

}  // namespace

void RelationRoomSpine::registerType() {
  engine::ComponentRegistry::add<RelationRoomSpine>("RelationRoomSpine")
      .child("base", &RelationRoomSpine::base, "base")
      .child("sg", &RelationRoomSpine::sg, "base/sg")
      .field("run_speed", &RelationRoomSpine::run_speed)
      .child("go_imo", &RelationRoomSpine::go_imo, "go_imo")
      .field("tr_imos", &RelationRoomSpine::tr_imos)
      .child("eff_levelup", &RelationRoomSpine::eff_levelup, "eff_levelup");
}

void RelationRoomSpine::Clear() {
  if (!rt.get()) rt = object();
  hideImo();
  // Drops a waiting gift callback: update does not run it without this flag, and the next getGift
  // overwrites it.
  can_open_popup = false;
}

void RelationRoomSpine::setSkeletonGraphic(const std::shared_ptr<Card>& card) {
  cur_card = card;
  if (engine::SkeletonGraphic* g = sg.get()) {
    g->clearSkeletonData();
    g->setMaterial(nullptr);
  }
  enter(kIdle);
  relation::requestRoomFigure("RelationSD", card ? card->getImage() : std::string(),
                              LoadTarget(sg.get()));
  // Replaces the 2 seconds that enter(kIdle) has just set, so the first idle is shorter.
  cur_anim_time = kFirstIdleSeconds;
  engine::Object* self = object();
  const engine::Vec3 p = self->localPosition();
  self->setLocalPosition({ kStartX, p.y, p.z });
}

void RelationRoomSpine::update() {
  cur_anim_time -= engine::Time::deltaTime();
  if (cur_anim_time <= 0) {
    changeStatus();
    if (can_open_popup) {
      can_open_popup = false;
      if (getGiftCallback) {
        // The callback is moved out and both members are reset before the call, so a getGift made
        // from inside it can store a new reaction that is not wiped afterwards.
        auto callback = std::move(getGiftCallback);
        getGiftCallback = nullptr;
        callback();
      }
    }
  }
  if (status == kRun) move();
}

void RelationRoomSpine::changeStatus() {
  hideImo();
  const int c = status >= kIdle && status <= kBad ? status : kIdle;
  int r = engine::Random::current().range(0, 4);
  // A draw equal to the current state moves on by one, and past kBad it wraps to idle: sulking
  // with a draw of 3 gives 4, then 0. Cheering with a draw of 2 gives 3, which the last rule turns
  // into idle.
  if (r == c) ++r;
  if (r > kBad) r = kIdle;
  if ((r == kBad && c == kMax) || (r == kMax && c == kBad)) r = kIdle;
  enter(r);
  if (r == kMax) showImo("victory");
  if (r == kBad) showImo("bad");
}

void RelationRoomSpine::enter(int state) {
  status = state;
  const StateRow& row = kStates[state];
  cur_anim_time = row.seconds;
  if (engine::SkeletonGraphic* g = sg.get()) {
    g->setStartingAnimation(row.animation);
    g->setStartingLoop(true);
    if (g->hasSkeletonData()) g->initialize();
  }
}

void RelationRoomSpine::move() {
  engine::Object* self = object();
  const engine::Vec3 p = self->localPosition();
  const float step = run_speed * engine::Time::deltaTime();
  if (is_left_dir) {
    if (p.x <= kLeftBound) {
      if (engine::Object* b = base.get()) b->setLocalEulerAngles({ 0, 0, 0 });
      is_left_dir = false;
      // Ends the run early, so the next update draws a new state. As that cannot be kRun again,
      // the figure pauses at the edge before it walks back.
      cur_anim_time = 0;
      return;
    }
    self->setLocalPosition({ p.x - step, p.y, p.z });
    return;
  }
  if (p.x >= kRightBound) {
    if (engine::Object* b = base.get()) b->setLocalEulerAngles({ 0, 180, 0 });
    is_left_dir = true;
    cur_anim_time = 0;
    return;
  }
  self->setLocalPosition({ p.x + step, p.y, p.z });
}

void RelationRoomSpine::getGift(std::function<void()> callback, int giftType) {
  getGiftCallback = std::move(callback);
  can_open_popup = true;
  hideImo();
  switch (giftType) {
    case 0:
      enter(kIdle);
      showImo("idle");
      break;
    case 1:
      enter(kMax);
      showImo("gift");
      break;
    case 2:
      enter(kBad);
      showImo("bad");
      break;
    // An unknown type sulks without a bubble, but the callback still runs after the same time.
    default:
      enter(kBad);
      break;
  }
  cur_anim_time = kGiftSeconds;
}

void RelationRoomSpine::showFace(std::size_t index) {
  if (index < tr_imos.size()) engine::setActive(tr_imos[index], true);
}

void RelationRoomSpine::showImo(const std::string& state) {
  clearImo();
  if (state == "victory") {
    showFace(1);
  } else if (state == "gift") {
    showFace(4);
    engine::setActive(eff_levelup, true);
  } else if (state == "bad") {
    showFace(5);
  } else if (state == "idle") {
    showFace(1);
    engine::setActive(eff_levelup, true);
  }
  // The bubble opens for an unknown name too, then with no face in it.
  engine::setActive(go_imo, true);
}

void RelationRoomSpine::hideImo() {
  engine::setActive(go_imo, false);
  engine::setActive(eff_levelup, false);
}

void RelationRoomSpine::clearImo() {
  for (const auto& face : tr_imos) engine::setActive(face, false);
}
