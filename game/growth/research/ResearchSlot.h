#pragma once
// One research of the research page (template "UI/ListItem/ResearchSlot"):
// its icon, level and name, its bonus now and at the next level, the silver
// price and the button that buys the next level. Locked below the row's
// player level, grey at the maximum; a purchase plays the gain floating up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class NumberEffect;
class Research;
class ResearchModel;

class ResearchSlot : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<ResearchModel>& mainModel);
  void Clear();
  void onClickInfo();
  void playCompleteEffect();
  void OnEnd();
  void setCallback(std::function<void(std::int32_t)> cb) { callback = std::move(cb); }

  // The two bonus lines of a row: now, and at `next` (null at the maximum).
  static std::pair<std::string, std::string> descTexts(const ResearchModel& row,
                                                       const ResearchModel* next);
  // What a level bought from `before` to `after` adds, as the effect shows it.
  static int gainOf(const ResearchModel& after, const ResearchModel& before);

  engine::Handle<engine::RawImage> imgIcon;
  engine::Handle<engine::Text> textName, textDesc1, textDesc2;
  engine::Handle<engine::Button> btnResearch;
  engine::Handle<engine::Text> textLock, textPrice, textLabel;
  engine::ObjectHandle objEffectSuccess;
  engine::Handle<NumberEffect> numEffect;
  engine::Handle<engine::Image> imgSilverBack;
  engine::ObjectHandle go_eff_rLevelup;
  engine::ObjectHandle imgNew;
  std::shared_ptr<ResearchModel> model;
  std::shared_ptr<Research> research;
  std::function<void(std::int32_t)> callback;
  bool canClick { false };

private:
  void setButtonGrey(bool grey);
  engine::Routine completeEffect();
  engine::RoutineHandle m_effect;
};
