#pragma once
// A two-digit number (0 to 99) drawn with two ImgNum groups, "in_one" for
// the tens and "in_two" for the units. A one-digit number moves the widget
// 10 units left so that it stays centred.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ImgNum;

class ImgTwo : public engine::Component {
public:
  static void registerType();

  void awake() override;

  void viewNum(int num);
  // Finds the digit groups when not yet found and blanks them.
  void clear();
  void test() { viewNum(11); }

  engine::Handle<ImgNum> n1;
  engine::Handle<ImgNum> n2;
  // Set in the scene; nothing reads it.
  engine::ObjectHandle main;
  engine::ObjectHandle mainRect;
  // World x when first used.
  float basePos { 0 };

private:
  void rememberBase();
  void findDigits();
  bool m_baseSet { false };
};
