#pragma once
// The money bar: a gauge whose width shows money over the money cap, the
// two whole amounts and the player's income per second. Texts are written
// only when what they show changes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class DefenceMoneyBar final : public engine::Component {
public:
  static void registerType();

  void init(int mode, float money, float cap);
  void updateMoneyBar(float money, float cap);

  // "(+0.600/sec)": three decimals, thousands grouped.
  static std::string rateText(float mps);

  float maxMoney { 0 };
  float curMoney { 0 };
  float curRatio { 0 };
  engine::ObjectHandle rt_gauge;
  bool gaugeRecorded { false };
  float init_gauge_x { 0 };
  engine::Handle<engine::Text> txt_gauge;
  engine::Handle<engine::Text> txt_ratio;

private:
  void draw(float money, float cap);

  long long m_shownMoney { -1 };
  long long m_shownCap { -1 };
  float m_shownMps { -1 };
};
