#pragma once
// One lord of the lord page: its picture, name, open condition, level,
// buff and level-up price, and the buttons that open, raise, select or
// reset it. The player's record decides which buttons show (none: locked);
// the server decides whether an action succeeds, and each success runs the
// page's action handed to Build.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class LordMainModel;
class PlayerLord;

class SlotLord : public engine::Component {
public:
  using Action = std::function<void()>;
  using OpenAction = std::function<void(std::shared_ptr<LordMainModel>)>;
  using LevelupAction = std::function<void(std::int32_t lordId)>;

  static void registerType();

  void awake() override;
  void onDisable() override;

  void Build(std::shared_ptr<LordMainModel> _lordMainModel, Action callback,
             OpenAction openCallback, LevelupAction _completeLevelupCallback);
  std::shared_ptr<LordMainModel> getLordMainModel() const { return lordMainModel; }

  void onClickSlot();
  void onClickOpen();
  void onClickLevelup();
  void onClickReset();
  void onClickBuffList();
  void onClickCondCardList();
  void completeOpen();
  void completeLevelUp();

  std::shared_ptr<LordMainModel> lordMainModel;
  std::shared_ptr<PlayerLord> curPlayerLord;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::Text> txtName, txtOpenCond, txtLevel, txtBuff, txtCost;
  engine::ObjectHandle bgOn, bgSelected, imgLock, bgOpenCond, iconAlarm;
  engine::Handle<engine::Button> buttonOpen, buttonLevelup, buttonReset;
  engine::Handle<engine::RawImage> imgCost;
  engine::ObjectHandle uifxTacticianLvup;
  Action completeSelectCallback;
  OpenAction completeOpenCallback;
  LevelupAction completeLevelupCallback;

private:
  void showNotOpenNotice() const;
  void applyOpenState();
  void showCost(std::int32_t shownLevel);
  engine::Routine levelupEffect();
};
