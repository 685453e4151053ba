#pragma once
// "mail_read": one mail in full, with delete and reply. Argument: the Mail.
// Another player's mail (normal mail whose texts are no text keys) shows
// its sender, title and body as typed, cut to bounded lengths.
//
// Scene children: "textTitle", "textSender", "textDate", "textDetail"
// (Text), the scroll content "스크롤/마스크/내용". Actions "deleteOne",
// "writeMail", "onClose".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "lobby/Mail.h"
#include "shell/Popup.h"

class MailReadPopup : public engine::Component {
public:
  static constexpr float kContentHeight = 500;

  static void registerType();

  void awake() override;
  void onEnable() override;

  void Build(std::shared_ptr<Mail> shown);
  void BuildMail(const Mail& shown);
  void deleteOne();
  void writeMail();
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle scrollContent;
  engine::Vec3 posPuzzle {};
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textSender;
  engine::Handle<engine::Text> textDate;
  engine::Handle<engine::Text> textDetail;
  std::shared_ptr<Mail> mail;
};
