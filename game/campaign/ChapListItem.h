#pragma once
// One chapter cell of the stage page (template "UI/ListItem/ChapListItem"):
// picture, name, description and progress line, lock, frames, the
// day-of-week cover and the chapter-open effect. A cell that is not enabled
// shows its lock, turns grey and ignores its button. The open effect plays
// once per device ("chap_open_" + id holds 10 once it has played).
//
// Scene children: "imgBg" (RawImage), "textChapName", "textChapDesc",
// "textProgress" (Text), "btnChap" (Button), "arrowSection", "imgLock",
// "imgLockHard", "imgWeekRestrict", "objEffectOpen", "objEffectOpenHard"
// (objects), "imgFrame", "imgFrameHard", "imgFrameWeek" (Image).

#include <functional>
#include <memory>
#include <string>

#include "campaign/SectionModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class ChapListItem : public engine::Component {
public:
  static constexpr int kOpenMark = 10;
  static constexpr float kEffectSeconds = 1.0f;

  static void registerType();
  static std::string openKey(int sectionId);
  // The chapter-open mark of the device is still below 1.
  static bool openPending(int sectionId);

  void awake() override;
  void onDestroy() override;

  void setCallback(std::function<void(int)> handler) { callback = std::move(handler); }
  void Clear();
  void Build(std::shared_ptr<SectionModel> sectionModel, int type);
  void updateProgess();
  void showType(int type);
  void showEffect();
  void onClickInfo();
  void onArrowView();
  void onArrowHide();
  void OnEnd();

  engine::Handle<engine::RawImage> imgBg;
  engine::Handle<engine::Text> textChapName;
  engine::Handle<engine::Text> textChapDesc;
  engine::Handle<engine::Text> textProgress;
  engine::Handle<engine::Button> btnChap;
  engine::ObjectHandle arrowSection;
  engine::ObjectHandle imgLock;
  engine::ObjectHandle imgLockHard;
  engine::ObjectHandle imgWeekRestrict;
  engine::ObjectHandle objEffectOpen;
  engine::ObjectHandle objEffectOpenHard;
  engine::Handle<engine::Image> imgFrame;
  engine::Handle<engine::Image> imgFrameHard;
  engine::Handle<engine::Image> imgFrameWeek;

  std::shared_ptr<SectionModel> model;
  std::shared_ptr<Section> section;
  std::function<void(int)> callback;
  bool chkEnable { false };
  bool isComplete { false };
  bool chkEffect { false };
  int effectType { 0 };

private:
  // The reached chapter and stage of the player for a chapter type.
  static std::pair<int, int> reached(int type);
  void subscribeEffect();
  void unsubscribeEffect();
  std::string weekLine() const;
  std::string clearLine();
  std::string puzzleLine() const;
  void requestPicture(const char* ext);
  engine::Routine hideEffect();
};
