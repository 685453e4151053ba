#pragma once
// "mail_write": a new mail to another player. Argument (optional): the
// addressee's name, filled in for a reply. The send button checks the
// addressee, then the title, then the body, and sends; a sent mail's
// success notice closes the popup, a refused one leaves it with its texts.
//
// Scene children: "inputSender", "inputTitle", "inputDetail" (InputField),
// the scroll content "스크롤/마스크/내용". Actions "onOK", "onClose".

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/InputField.h"
#include "shell/Popup.h"

class MailWritePopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void Build();
  void onOK();
  void onClose();
  void onClear();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle scrollContent;
  engine::Vec3 posPuzzle {};
  engine::Handle<engine::InputField> inputTitle;
  engine::Handle<engine::InputField> inputSender;
  engine::Handle<engine::InputField> inputDetail;
  std::optional<std::string> sender;
};
