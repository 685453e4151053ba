#pragma once
// The expedition time choice: its buttons, each bound in the scene with its
// own index (the expedition page takes 1 to 3), hand the index to the one
// waiting action, which runs once: a second tap before the page sets it
// again only plays the sound.
//
// Scene action: "onClickBtn" (int: the button's index).

#include <functional>

#include "engine/core/Component.h"

class PopupSearchTime : public engine::Component {
public:
  using Callback = std::function<void(int index)>;

  static void registerType();

  // Shared by every instance.
  static Callback popupCallback;
  static void setPopupCallback(Callback callback) { popupCallback = std::move(callback); }

  void onClickBtn(int index);
};
