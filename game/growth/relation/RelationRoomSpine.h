#pragma once
// The character's small animated figure in the relation room: it idles,
// walks to and fro between x 100 and 1100 (measured from the room's left
// edge: the figure's local x in its parent, which the scene lays along the
// room), cheers or sulks at random, and plays a reaction to each gift,
// after which it runs the page's callback. A new state is drawn from the
// engine's seeded random source; it never repeats the current one and
// never goes straight from cheering to sulking or back.
//
// Scene children: "base" (turned to face the walk) with "base/sg" (the
// SkeletonGraphic), "go_imo" (the bubble) with its faces listed in the
// field "tr_imos", "eff_levelup" (the sparkle).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Card;

class RelationRoomSpine : public engine::Component {
public:
  enum Status { kIdle = 0, kRun = 1, kMax = 2, kBad = 3 };
  static constexpr float kLeftBound = 100;
  static constexpr float kRightBound = 1100;
  static constexpr float kStartX = 550;

  static void registerType();

  void update() override;

  void Clear();
  void setSkeletonGraphic(const std::shared_ptr<Card>& card);
  void changeStatus();
  void move();
  void getGift(std::function<void()> callback, int giftType);
  void showImo(const std::string& state);
  void hideImo();
  void clearImo();

  engine::Handle<engine::SkeletonGraphic> sg;
  float run_speed { 100 };
  engine::ObjectHandle go_imo;
  std::vector<engine::ObjectHandle> tr_imos;
  engine::ObjectHandle eff_levelup;
  int status { kIdle };
  float cur_anim_time { 0 };
  std::shared_ptr<Card> cur_card;
  engine::ObjectHandle rt;
  bool is_left_dir { false };
  std::function<void()> getGiftCallback;
  bool can_open_popup { false };
  engine::ObjectHandle base;

private:
  // Sets the state, its time and its looping animation.
  void enter(int state);
  void showFace(std::size_t index);
};
