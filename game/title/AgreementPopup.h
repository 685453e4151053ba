#pragma once
// "agree": the terms of use and the privacy policy, with a tick for each and
// a confirming button that records the acceptance (the local flag of
// DataDic::chkAgree1; the server is not told). Arguments: [0] an action run
// when the popup closes either way, [1] an int mode: below 1 the acceptance
// is to be given now (the title), 1 view only (the options).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class Popup;

class AgreementPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  // The looks of the ticks and the confirming button.
  void Build();
  // The terms tick and the privacy tick.
  void onCliickAgree();
  void onCliickAgreeInfo();
  // The confirming button.
  void onClickAgree1();
  void onClose();

  // --- Set in the scene ---
  engine::Handle<Popup> basePopup;
  engine::Handle<engine::ScrollRect> scrollRectT1;
  engine::Handle<engine::ScrollRect> scrollRectTinfo;
  engine::ObjectHandle Agree1Ko;
  engine::ObjectHandle Agree2Ko;
  engine::ObjectHandle Agree1Jp;
  engine::ObjectHandle Agree2Jp;
  engine::Handle<engine::Text> textAgree1Ko;
  engine::Handle<engine::Text> textAgree1_1Ko;
  engine::Handle<engine::Text> textAgreeInfoKo;
  engine::Handle<engine::Text> textAgree1Jp;
  engine::Handle<engine::Text> textAgree2Jp;
  engine::Handle<engine::Button> btnAgree;
  engine::Handle<engine::Button> btnAgreeInfo;
  engine::Handle<engine::Button> btnAgreeFinal;
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Text> textBtnAgree;
  engine::Handle<engine::Text> textBtnAgreeInfo;
  engine::Handle<engine::Text> txtTitle;
  engine::Handle<engine::Text> txtTitleAgree1;
  engine::Handle<engine::Text> txtTitleAgree2;
  engine::Handle<engine::Text> txtBtnAgree1;
  engine::Handle<engine::Text> txtBtnAgree2;
  engine::Handle<engine::Text> txtBtnOk;

  // --- State (kept while the popup object lives) ---
  bool chkAgree { false };
  bool chkInfo { false };
  std::function<void()> callback;

private:
  int m_mode { 0 };
};
