#pragma once
// One row of the notice popup's list: the title, the date, a "new" mark
// for a notice under three days old that the player has not opened, and
// the tap that opens the notice.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/NoticeModel.h"

class NoticeSlot : public engine::Component {
public:
  static void registerType();

  // How long a notice counts as new, in seconds.
  static constexpr std::int64_t kNewSeconds = 259200;

  void awake() override;

  void Build(std::shared_ptr<NoticeModel> notice);
  void Clear();
  // The slot is tapped: marks the notice opened and shows it.
  void onClick();
  void Destroy() {}

  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textDate;
  engine::Handle<engine::Image> imgNew;
  engine::Handle<engine::Image> imgArrowUnread;
  engine::Handle<engine::Image> imgArrowRead;
  std::shared_ptr<NoticeModel> model;
};
