/*
 * Splits a number into tens and units and gives each digit to its own image group, with a sideways
 * shift for one-digit numbers.
 */
#include "shell/ImgTwo.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/ImgNum.h"

void ImgTwo::registerType() {
  engine::ComponentRegistry::add<ImgTwo>("ImgTwo").field("main", &ImgTwo::main);
}

void ImgTwo::awake() {
  rememberBase();
}

void ImgTwo::rememberBase() {
  // Runs once, before the first shift; a later capture would take the shifted x as the base.
  if (m_baseSet) return;
  mainRect = object();
  basePos = object()->position().x;
  m_baseSet = true;
}

void ImgTwo::findDigits() {
  auto digitsAt = [this](const char* name) -> ImgNum* {
    engine::Object* child = object()->tryFind(name);
    return child ? child->getComponent<ImgNum>() : nullptr;
  };
  if (!n1) n1 = digitsAt("in_one");
  if (!n2) n2 = digitsAt("in_two");
}

void ImgTwo::clear() {
  findDigits();
  if (n1) n1->clear();
  if (n2) n2->clear();
}

void ImgTwo::viewNum(int num) {
  rememberBase();
  clear();
  engine::Vec3 at = object()->position();
  if (num < 10) {
    at.x = basePos - 10;
    object()->setPosition(at);
    if (n2) n2->viewNum(num);
    return;
  }
  at.x = basePos;
  object()->setPosition(at);
  // 42 gives 4 here and 2 below; exactly 10 gives 1 and 0.
  if (n1) n1->viewNum(num / 10);
  if (n2) n2->viewNum(num % 10);
}
