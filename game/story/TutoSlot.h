#pragma once
// One step card of the tutorial quest popup: name, description and reward
// of the step; done, current or locked look; the complete and unlock
// effects; the go button, which closes the popup and opens the screen
// where the step's condition is met. Template "UI/Slot/TutoSlot".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Quest2;
class Quest2Model;

class TutoSlot : public engine::Component {
public:
  static void registerType();

  void Clear();
  void Build(std::shared_ptr<Quest2> quest, const Quest2Model& row, int effect);
  void procBtn(int effect);
  void startAni();
  void onStartComplete();
  void onOpenComplete();
  void onGoClick();

  engine::ObjectHandle imgBg;
  engine::ObjectHandle imgOver;
  engine::Handle<engine::Text> textName;
  engine::ObjectHandle objEffectJap;
  engine::ObjectHandle objEffectKor;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Button> btnGo;
  engine::ObjectHandle imgLock;
  engine::ObjectHandle objopenLockEffect;
  engine::ObjectHandle objCover;
  engine::Handle<engine::RawImage> bg_reward;
  engine::Handle<engine::RawImage> img_reward;
  engine::Handle<engine::Text> txt_reward;
  engine::ObjectHandle reward_cover;

  int idx { 0 };
  std::shared_ptr<Quest2> quest;
  // 0 none, 1 a complete effect is pending, 2 the card awaits its unlock.
  int statusEffect { 0 };
  bool click { false };

  // The picture, amount and grade background of a reward text.
  static void drawReward(const std::string& reward, engine::RawImage* bg, engine::RawImage* img,
                         engine::Text* amount);

private:
  engine::Routine completeRoutine();
  engine::Routine unlockRoutine();
};
