#pragma once
// The quest toast: a title, a message and an icon that slide in from the
// left edge and back (1.5 s each way). Queued like the plain toast.

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class VolatileQuest : public engine::Component {
public:
  static void registerType();

  void awake() override;

  void addAndShow(const std::string& title, const std::string& msg, int type);
  // The same with the icon's name ("icon_alarm_" + icon).
  void addAndShow(const std::string& title, const std::string& msg, const std::string& icon);
  void show();
  void remove();

  engine::Handle<engine::Text> volatileMsg;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::RawImage> img_icon;
  // Kept in step: one entry of each per toast.
  std::deque<std::string> queueList;
  std::deque<std::string> titleQueueList;
  std::deque<std::string> imgQueueList;
  bool isPlay { false };
  // Set in the scene: the toast's vertical position.
  float positionY { 0 };
  engine::Handle<engine::Canvas> canvas;
  engine::ObjectHandle rect;

  static constexpr float kSlideSeconds = 1.5f;

private:
  void slideBack(float distance);
};
