#pragma once
// The awakening popup ("awake", opened with [card]): what awakening the card
// asks for (its own level and up to five cards at their levels), whether the
// player meets it, the grade before and after, and the card's battle stats.
// Its button sends the awakening; an answer without error plays a short
// reveal of the awakened card, during which the popup cannot be closed.

#include <array>
#include <memory>
#include <vector>

#include "card_ui/CharMain.h"
#include "cards/GradePanel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;
class Popup;

class AwakePopup : public engine::Component {
public:
  static constexpr int kTiles = 5;
  static constexpr float kEffectSeconds = 1.0f;
  static constexpr float kLightSeconds = 0.8f;
  static constexpr float kDescSeconds = 1.5f;

  static void registerType();

  void onEnable() override;
  // Draws the requirement part for `card`.
  void build(std::shared_ptr<Card> card);
  void onClickAwake();
  void onClose();
  void onEnd() {}
  void startEffect(std::shared_ptr<Card> card);

  bool getIsAwake() const { return isAwake; }
  bool getIsPlay() const { return isPlay; }
  CharMain* tile(int i) const {
    return i >= 0 && i < kTiles ? charMainList[static_cast<std::size_t>(i)].get() : nullptr;
  }

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::RawImage> imgChar, imgEffectChar;
  std::vector<engine::ObjectHandle> charSlotList;
  std::vector<engine::Handle<engine::Text>> textSlotReqLevel;
  engine::Handle<engine::Text> textReqLevelNum, textReqLevelDesc, textAtk, textAtkBonus, textHp,
      textHpBonus, textDef, textDefBonus, textSpd, textMove, textRange, textDesc1, textDesc2,
      textGrade;
  engine::Handle<engine::Image> imgReqLevelOk, imgReqLevelLess;
  engine::Handle<GradePanel> prePanel, afterPanel;
  engine::ObjectHandle objEffect, objBg, objChar, objAni, objLight, objDesc, aniLight, aniEffect;

private:
  void bindOnce();
  void hideReveal();
  engine::Routine reveal();

  std::shared_ptr<Card> selectCard;
  bool isAwake { false };
  bool isPlay { false };
  std::array<engine::Handle<CharMain>, kTiles> charMainList;
};
