#pragma once
// The home page's banner strip: the banner rows of the event list one at a
// time in three image places (previous, current, next), a row of position
// dots, a slide to the next banner every 5 seconds, swipes, and a tap that
// opens the banner's target.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/RawImage.h"
#include "shell/CopiedTimer.h"

class GameEvent;

class EventMainSlot : public engine::Component {
public:
  static constexpr const char* kDotTemplate = "UI/COMMON/SelectPoint";
  static constexpr float kSlideSeconds = 0.8f;
  static constexpr int kMoveSeconds = 5;

  static void registerType();

  void update() override;

  void Build();
  void setEventSystem() { eventSystem = true; }
  void BuildPoint();
  void BuildPos();
  void goLeft();
  void goRight();
  void onCompleteMove();
  int getIdx(int key) const;
  // The home page is hidden: no slide starts until the next build.
  void onHide();
  // A tap on the current banner.
  void onTap();

  engine::ObjectHandle objLeft, objMid, objRight;
  engine::Handle<engine::RawImage> imgLeft, imgMid, imgRight;
  engine::ObjectHandle objImg;
  engine::ObjectHandle rectImg;
  engine::ObjectHandle btnEvent;
  std::shared_ptr<const engine::Template> selectObj;
  float posX { 400 };
  engine::ObjectHandle content;
  std::int32_t totalCount { 0 };
  std::map<std::int32_t, std::shared_ptr<GameEvent>> dict;
  CopiedTimer moveTimer;
  // Handed in by the home page when shown: presses are hit-tested only then.
  bool eventSystem { false };
  std::int32_t curIdx { 1 };
  std::map<std::int32_t, engine::ObjectHandle> curpoints;
  bool clickEnable { true };
  engine::Vec3 startPos;
  engine::Vec3 blankVecter { 0, 0, 0 };

private:
  // A banner picture of the set last built: asked of the server once per
  // set and kept, so that redraws and slides reuse it (one that never came
  // leaves its image empty and is not asked again).
  struct Picture {
    bool answered { false };
    std::shared_ptr<const engine::Texture> texture;
  };

  void slide(float direction);
  // Place 0, 1, 2: left, middle, right.
  void loadBanner(int place, std::int32_t key);
  void showPicture(int place);
  engine::RawImage* placeImage(int place) const;

  std::vector<std::string> m_pictureSet;
  std::map<std::string, Picture> m_pictures;
  std::array<std::string, 3> m_shows;
};
