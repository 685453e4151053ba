#pragma once
// The cells of a mix recipe row, also used by the mix confirmation:
// `MixMatSlot` (one material place: a specific card, or any army card of a
// grade), `MixLastSlot` (the card a card recipe makes) and `MixScrollSlot`
// (the scrolls a scroll recipe yields). Their widgets are children found by
// name; the sprite tables are set in the scene.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;
class CardModel;

namespace mix {

// "N", "HN", "R", "SR", "SSR" for grades 1 to 5; the grade number under the
// "KO" text locale (and for any other grade).
std::string gradeWord(int grade);
// "<color=#f30006>" (short) or "<color=#c2ff2f>" owned "</color>/" the
// required count in its own colour.
std::string countText(int owned, int required);
// Opens the card information of a card id: "CardInfo" for an army card,
// else "artifice_info", with the given record and the number 1.
void openCardInfo(const std::shared_ptr<Card>& card);
// The width of a copy gauge: the whole part of `full` times min(d / span, 1),
// 0 when d is below 1; a span of 0 or less counts as full rather than
// dividing by it.
float gaugeWidth(int d, int span, float full);
// "<color=#643e07>" cost "</color>".
std::string costText(int cost);

}  // namespace mix

class MixMatSlot : public engine::Component {
public:
  using SelectCall = std::function<void(int slotIdx, int grade, int reqCount)>;
  using SpriteTable = std::vector<engine::AssetRef<engine::Sprite>>;

  static void registerType();

  void Init() {}
  void Clear();
  // cardId 1 or more shows that card; below 1 makes a grade place.
  void Build(int cardId);
  void BuildMix(int reqCount);
  // Owned, enough copies and reinforce above 4.
  bool chkReq(int reqCount) const;
  void onClick();

  int getNeedCount() const { return reqNeedCount; }
  int getCardDeploy() const;
  void setClickable(bool on) { clickable = on; }
  void setSelectCall(SelectCall call) { callbackMixSelect = std::move(call); }
  void setSlotIdx(int idx) { slotIdx = idx; }
  void setReqLevel(const std::string& text);
  void End() {}
  void onDestroy() override { callbackMixSelect = nullptr; }

  SpriteTable spriteGradeBg;
  SpriteTable spriteFrame;
  SpriteTable spriteArmyIcon;

  engine::Handle<engine::Image> imgGradeBg;
  engine::Handle<engine::Image> imgframe;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::Image> imgArmy;
  engine::Handle<engine::Text> textCost;
  engine::Handle<engine::Text> textCost2;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Image> imgRein1;
  engine::Handle<engine::Image> imgRein2;
  engine::Handle<engine::Image> imgCondLess;
  engine::Handle<engine::Image> imgCondOk;
  engine::Handle<engine::Image> imgCondEmpty;
  engine::Handle<engine::Text> textCondMsg;
  engine::Handle<engine::Text> textCardSelect;
  engine::Handle<engine::Text> textSelectNotice;
  engine::Handle<engine::Text> textReqLevel;

  SelectCall callbackMixSelect;
  bool clickable { true };
  int slotIdx { 0 };
  int curCardId { 0 };
  std::shared_ptr<CardModel> curModel;
  std::shared_ptr<Card> curCard;
  int destCardGrade { 0 };
  bool selectable { false };
  int reqNeedCount { 0 };
};

class MixLastSlot : public engine::Component {
public:
  static void registerType();

  void Init() {}
  void Clear();
  void Build(int cardId);
  void BuildMixResult();
  void onClick();
  int getCardInfo() const { return curCardId; }
  void End() {}

  // The gauge's full width.
  static constexpr float kGaugeWidth = 140;

  MixMatSlot::SpriteTable spriteGradeBg;
  MixMatSlot::SpriteTable spriteFrame;
  MixMatSlot::SpriteTable spriteArmyIcon;

  engine::Handle<engine::Image> imgGradeBg;
  engine::Handle<engine::Image> imgframe;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::Image> imgArmy;
  engine::Handle<engine::Image> imgGauge;
  engine::Handle<engine::Text> textCost;
  engine::Handle<engine::Text> textExp;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Image> imgCondLess;
  engine::Handle<engine::Text> textCondMsg;

  int curCardId { 0 };
  std::shared_ptr<CardModel> curModel;
  std::shared_ptr<Card> curCard;
};

class MixScrollSlot : public engine::Component {
public:
  static void registerType();

  void Init() {}
  void Clear();
  // type 2 attack, 3 defence, 4 support scrolls; below 1 draws nothing.
  void Build(int type, int count);
  void onClick() {}
  void End() {}

  MixMatSlot::SpriteTable spriteScrollFrame;
  MixMatSlot::SpriteTable spriteScrollImg;

  engine::Handle<engine::Image> imgframe;
  engine::Handle<engine::Image> imgMain;
  engine::Handle<engine::Text> textOwnCount;
  engine::Handle<engine::Text> textCount;
  engine::Handle<engine::Text> textName;

  int curScrollType { 0 };
  int getCount { 0 };
};
