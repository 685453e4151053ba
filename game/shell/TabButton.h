#pragma once
// The tab button of the event popup (type 1, an event) and the package
// popup (type 2, an offer): a label in two states, a selection image and
// the "new" and "complete" marks.
//
// The offer record belongs to the purchase subsystem; BuildIap takes it as
// any record with `sub_title`, `isNew` and `isGet` members.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/GameEvent.h"

class TabButton : public engine::Component {
public:
  // What the tab reads of an offer.
  struct IapView {
    std::shared_ptr<const void> record;
    std::string sub_title;
    std::function<std::int32_t()> isNew;
    std::function<std::int32_t()> isGet;
  };

  static void registerType();
  void awake() override;

  void Build(int idx_, std::shared_ptr<GameEvent> gameEvent, std::function<void(int)> callback);
  template <class Iap>
  void BuildIap(int idx_, std::shared_ptr<Iap> iapOne, std::function<void(int)> callback) {
    std::optional<IapView> view;
    if (iapOne)
      view = IapView { iapOne, iapOne->sub_title,
                       [p = iapOne.get()] { return static_cast<std::int32_t>(p->isNew); },
                       [p = iapOne.get()] { return static_cast<std::int32_t>(p->isGet); } };
    buildIapView(idx_, std::move(view), std::move(callback));
  }
  void Clear();
  void turnOn();
  void turnOff();
  void procinfoEvent();
  void procinfo();
  void onClick();

  engine::Handle<engine::Button> btnClick;
  engine::Handle<engine::Image> imgSelect;
  engine::Handle<engine::Text> textClick;
  engine::Handle<engine::Text> textSelect;
  engine::ObjectHandle objImgNew;
  engine::ObjectHandle objImgCom;
  std::function<void(int)> clickCallback;
  std::shared_ptr<GameEvent> curEvent;
  std::optional<IapView> curIap;
  int idx { 0 };
  int type { 0 };

private:
  void buildIapView(int idx_, std::optional<IapView> view, std::function<void(int)> callback);
  void setLabels(const std::string& text);
  void setMarks(bool hasRecord, std::int32_t first, std::int32_t second);
};
