#pragma once
// One digit drawn with pictures: the child images are named by the number
// they depict ("0" to "9") and only the matching ones are shown.

#include "engine/core/Component.h"

class ImgNum : public engine::Component {
public:
  static void registerType();

  // Hides every image of the group, its own included.
  void clear();
  // Shows the child images whose name, read as a whole number, is num.
  void viewNum(int num);
  void viewTest() { viewNum(2); }
  void viewTest2() { viewNum(8); }
};
