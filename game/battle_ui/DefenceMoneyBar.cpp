/*
 * Draws the money gauge, the amounts and the income of the left side. init has to come before
 * updateMoneyBar, since it records the full gauge width that draw scales; both then pass through
 * draw, which compares with the values last shown before it writes a text.
 */
#include "battle_ui/DefenceMoneyBar.h"

#include <cmath>
#include <cstdio>

#include "battle/DefenceMain.h"
#include "battle/sides/DMBase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace {

constexpr int kTowerMode = 4;

long long whole(float v) {
  // Fractions are cut off, 99.9 becomes 99; casting an infinite or undefined value to an integer
  // would be undefined behaviour.
  return std::isfinite(v) ? static_cast<long long>(v) : 0;
}

}  // namespace

void DefenceMoneyBar::registerType() {
  engine::ComponentRegistry::add<DefenceMoneyBar>("DefenceMoneyBar")
      .child("rt_gauge", &DefenceMoneyBar::rt_gauge, "gauge")
      .child("txt_gauge", &DefenceMoneyBar::txt_gauge, "txt_gauge")
      .child("txt_ratio", &DefenceMoneyBar::txt_ratio, "txt_ratio");
}

std::string DefenceMoneyBar::rateText(float mps) {
  if (!std::isfinite(mps)) mps = 0;
  // The largest float has 39 digits before the point, so with its three decimals it still fits.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(std::fabs(mps)));
  std::string digits(buf);
  const std::size_t dot = digits.find('.');
  std::string grouped;
  // A comma goes in where the digits left before the point are a multiple of three: 1234.5 becomes
  // "1,234.500".
  for (std::size_t i = 0; i < dot; ++i) {
    if (i > 0 && (dot - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  grouped += digits.substr(dot);
  return "(+" + std::string(mps < 0 ? "-" : "") + grouped + "/sec)";
}

void DefenceMoneyBar::init(int mode, float money, float cap) {
  // Recorded once only, because draw changes the width and a second init would take a shrunken
  // gauge for the full one.
  if (!gaugeRecorded) {
    if (engine::Object* g = rt_gauge.get()) init_gauge_x = g->width();
    gaugeRecorded = true;
  }
  draw(money, cap);
  if (engine::Text* t = txt_ratio.get()) t->object()->setActive(mode != kTowerMode);
}

void DefenceMoneyBar::updateMoneyBar(float money, float cap) {
  draw(money, cap);
}

void DefenceMoneyBar::draw(float money, float cap) {
  curMoney = money;
  maxMoney = cap;
  // A cap of 0 (the opening tutorial) draws an empty gauge.
  curRatio = cap > 0 && std::isfinite(money) ? money / cap : 0;
  if (engine::Object* g = rt_gauge.get()) g->setWidth(init_gauge_x * curRatio);
  const long long m = whole(money);
  const long long c = whole(cap);
  if (m != m_shownMoney || c != m_shownCap) {
    m_shownMoney = m;
    m_shownCap = c;
    if (engine::Text* t = txt_gauge.get()) t->setText(std::to_string(m) + "/" + std::to_string(c));
  }
  const float mps = DefenceMain::base1 ? DefenceMain::base1->getMPS() : 0;
  if (mps != m_shownMps) {
    m_shownMps = mps;
    if (engine::Text* t = txt_ratio.get()) t->setText(rateText(mps));
  }
}
