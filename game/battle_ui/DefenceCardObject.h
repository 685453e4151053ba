#pragma once
// One card's view in the battle hand: built from "Defence/UI/CardObject"
// when the battle is prepared, moved between the queue slot and the hand
// slots, covered while the card cannot be paid, and faded out when played.
// A view that comes round to the queue again is made opaque at its own
// scale first.
//
// Children: "뒷판", "포트레이트", "테두리" (RawImage), "비용", "레벨" (Text),
// "병종" (RawImage), "쿨타임" (a filled Image), "사용불가", "eff_readySlot"
// and "gradeStar" (GradeStarMaker); the object carries a Button.

#include <array>

#include "battle_ui/UiParts.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

class GradeStarMaker;

class DefenceCardObject : public engine::Component {
public:
  static constexpr const char* kParts[5] = { "뒷판", "포트레이트", "테두리", "비용", "병종" };

  static void registerType();

  void start() override;
  void update() override;

  void unlock() { isLock = false; }
  void setLock();
  void checkCooltime();
  void fadeChild(float alpha, float time);
  void setGradeStar(int cardType, int grade);
  void attachToSlot(engine::Object* slot);
  void attachToQ(engine::Object* q);
  // A tap on the view plays the hand slot it lies in, as that slot's key
  // does; a queued view is in no slot and plays nothing.
  void onClickCard();

  // The cover's fill for the money: 1 - money / cost, 0 for a free card.
  static float coverFill(float cost, float money);

  bool isLock { false };
  engine::ObjectHandle ctObject;
  engine::ObjectHandle disableCover;
  std::array<engine::ObjectHandle, 5> part;
  float cost { 0 };
  engine::Color waitColor;
  engine::Color coolColor;
  engine::Vec3 coolScale { 1, 1, 1 };
  engine::Vec3 enableScale { 1, 1, 1 };
  engine::ObjectHandle eff_readySlot;
  engine::Handle<GradeStarMaker> gradeStarMaker;

private:
  void takeParts();
  bool m_partsTaken { false };
  // The filled Image of ctObject, kept between frames.
  uiparts::ComponentOf<engine::Image> m_cover;
};
