#pragma once
// The base of the popups in which the player chooses how many of one item
// to use or buy: the goods picture, a count row with plus and minus buttons
// and a description, closed with yes or no. The base keeps the count and
// reports every press through the static callbacks; the derived popup (on
// the same object) adds its handlers when shown and removes them when
// hidden, decides what a press does to the count and switches the buttons.
// The base has no scene object of its own.
//
// Scene fields: "imageItem" (ImageItem, may be unset), "go_ui_count",
// "txt_cnt_buy", "txt_cnt_remain", "text_desc"; the count buttons as three
// parallel lists "buttonInfoButton", "buttonInfoCover", "buttonInfoType".
// Actions "onYes", "onNo", "onClickPlus" and "onClickMinus" (the index is
// the button's argument).

#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ImageItem.h"
#include "shell/Popup.h"

class ItemCountControlPopup : public engine::Component {
public:
  enum class ButtonType { plus = 0, plus10 = 1, minus = 2, minus10 = 3 };
  struct ItemCountButtonInfo {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> cover;
    ButtonType typeId { ButtonType::plus };
  };

  static void registerType();

  void awake() override;

  virtual void build(const std::any& data, bool isItemCount);
  virtual void clear();

  void setItemCount(int count);
  void addItemCount(int count);
  void subItemCount(int count);
  int getItemCount() const { return itemCount; }
  // The first entry of that type; a type without an entry changes nothing.
  void setButtonInfo(ButtonType type, bool isEnable);

  void onYes();
  void onNo();
  void onClickPlus(int index);
  void onClickMinus(int index);

  engine::Handle<ImageItem> imageItem;
  engine::ObjectHandle go_ui_count;
  engine::Handle<engine::Text> txt_cnt_buy;
  engine::Handle<engine::Text> txt_cnt_remain;
  engine::Handle<engine::Text> text_desc;
  int itemCount { 0 };
  engine::Handle<Popup> basePopup;
  std::vector<ItemCountButtonInfo> buttonInfoList;

  // One set for all count popups: only the shown one is subscribed.
  static engine::CallbackList<int> onYesCallback;
  static engine::CallbackList<> onNoCallback;
  static engine::CallbackList<int> onPlusCallback;
  static engine::CallbackList<int> onMinusCallback;

  // The scene's form of buttonInfoList.
  std::vector<engine::Handle<engine::Button>> buttonInfoButton;
  std::vector<engine::Handle<engine::Image>> buttonInfoCover;
  std::vector<int> buttonInfoType;

private:
  void showCount();
  void close();
};
