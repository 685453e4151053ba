#pragma once
// Hover frames for mouse play. The first RollOver of a scene finds the nine
// frame objects; the frame-making operations make no frame in this build
// (they return none), so the per-object hooks hold nothing to show or
// release. The list of frames handed out is emptied when a scene unloads.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class RollOver : public engine::Component {
public:
  static void registerType();
  void awake() override;

  static engine::Object* SetEnter(engine::Object* object, int type, engine::Vec3 position,
                                  engine::Vec2 size);
  static engine::Object* SetEnterKey(engine::Object* object, const std::string& keystr,
                                     engine::Vec3 position);
  static void SetExit(engine::Object* frame);
  static void SetExitKey(engine::Object* frame);
  static void OverInit() {}
  static void OverInitScene();
  // Everything back to the start of a run (tests).
  static void reset();

  static engine::ObjectHandle circle, level, quad, setting, circle2, quad2, back, star, shortcutObj;
  static engine::Handle<RollOver> instance;
  static std::vector<engine::ObjectHandle> managedObj;
};

class RollOverObj : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void start() override;
  void onEnable() override;
  void OnPointerEnter();
  void OnPointerExit();

  int type { 0 };
  engine::ObjectHandle overobj;
  engine::Handle<engine::Button> overButton;
  engine::Vec3 pos;
  engine::Vec2 size;
  engine::ObjectHandle overImg;
};

class RollOverObjKey : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void start() override;
  void OnPointerEnter();
  void OnPointerExit();

  engine::ObjectHandle overobj;
  engine::Handle<engine::Button> overButton;
  engine::ObjectHandle overKey;
  std::string keystr;
  engine::Vec3 pos;
};

class RollOverObjUp : public engine::Component {
public:
  static void registerType();
  void start() override;
  void OnPointerEnter() {}
  void OnPointerExit() {}
  void OnPointerClick() {}

  engine::ObjectHandle overobj;
  engine::Handle<engine::Button> overButton;
  float movescale { 0 };
  float movetime { 0 };
};
