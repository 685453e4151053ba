#pragma once
// The request-loading overlay: blocks input while server requests are
// answered. Counted, so that two requests in flight keep it up until both
// answers are in. Shown exactly while the count is above 0.

#include "engine/core/Component.h"

class Loading : public engine::Component {
public:
  static void registerType();

  void awake() override;

  void addLoading();
  // Never below 0.
  void removeLoading();
  // Count 0, hidden: the request road's return to the title.
  void reset();

  int count { 0 };

private:
  void showOrHide();
};
