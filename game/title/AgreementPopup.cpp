/*
 * Shows the two agreement texts, collects one tick for each and lets the player confirm or leave.
 * awake wires the buttons once, and onEnable then prepares a showing: it reads the arguments,
 * picks the texts for the locale and platform, and calls Build. Each tick handler flips its flag
 * and calls Build again, so the looks and the confirming button follow chkAgree, chkInfo and the
 * stored acceptance. Both ways out close the popup and run the same callback, and the confirming
 * one records the acceptance first.
 */
#include "title/AgreementPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "protocol/DataDic.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void caption(const engine::Handle<engine::Text>& text, const char* key) {
  engine::setText(text, ConstMsg::getConstLocale(key));
}

// A null material takes the grey off again, so the same call serves both directions. A null
// graphic is skipped, which lets callers pass an unchecked lookup result.
void grey(engine::Graphic* graphic, bool on) {
  if (graphic) graphic->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

// A tick or the confirming button: its own image and its label.
void paint(const engine::Handle<engine::Button>& button, const engine::Handle<engine::Text>& label,
           bool normal) {
  // The grey goes on the Image component found on the button's own object, and a button without
  // one keeps its look while its label still changes.
  if (engine::Button* b = button.get()) grey(b->getComponent<engine::Image>(), !normal);
  grey(label.get(), !normal);
}

// The position is normalized, with 1 as the top end, so a text scrolled down in an earlier showing
// starts from its beginning again.
void scrollTop(const engine::Handle<engine::ScrollRect>& scroll) {
  if (engine::ScrollRect* s = scroll.get()) s->setVerticalNormalizedPosition(1);
}

}  // namespace

// Each path names a child by its place in the scene, so moving or renaming an object there needs
// the same change here. The three Image expectations match paint, which greys a button through
// that component.
void AgreementPopup::registerType() {
  engine::ComponentRegistry::add<AgreementPopup>("AgreementPopup")
      .child("scrollRectT1", &AgreementPopup::scrollRectT1, "scrollRectT1")
      .child("scrollRectTinfo", &AgreementPopup::scrollRectTinfo, "scrollRectTinfo")
      .child("Agree1Ko", &AgreementPopup::Agree1Ko, "scrollRectT1/Agree1Ko")
      .child("Agree2Ko", &AgreementPopup::Agree2Ko, "scrollRectTinfo/Agree2Ko")
      .child("Agree1Jp", &AgreementPopup::Agree1Jp, "scrollRectT1/Agree1Jp")
      .child("Agree2Jp", &AgreementPopup::Agree2Jp, "scrollRectTinfo/Agree2Jp")
      .child("textAgree1Ko", &AgreementPopup::textAgree1Ko, "scrollRectT1/Agree1Ko/textAgree1Ko")
      .child("textAgree1_1Ko", &AgreementPopup::textAgree1_1Ko,
             "scrollRectT1/Agree1Ko/textAgree1_1Ko")
      .child("textAgreeInfoKo", &AgreementPopup::textAgreeInfoKo,
             "scrollRectTinfo/Agree2Ko/textAgreeInfoKo")
      .child("textAgree1Jp", &AgreementPopup::textAgree1Jp, "scrollRectT1/Agree1Jp/textAgree1Jp")
      .child("textAgree2Jp", &AgreementPopup::textAgree2Jp, "scrollRectTinfo/Agree2Jp/textAgree2Jp")
      .child("btnAgree", &AgreementPopup::btnAgree, "btnAgree")
      .child("btnAgreeInfo", &AgreementPopup::btnAgreeInfo, "btnAgreeInfo")
      .child("btnAgreeFinal", &AgreementPopup::btnAgreeFinal, "btnAgreeFinal")
      .child("btnClose", &AgreementPopup::btnClose, "btnClose")
      .child("textBtnAgree", &AgreementPopup::textBtnAgree, "btnAgree/textBtnAgree")
      .child("textBtnAgreeInfo", &AgreementPopup::textBtnAgreeInfo, "btnAgreeInfo/textBtnAgreeInfo")
      .child("txtTitle", &AgreementPopup::txtTitle, "txtTitle")
      .child("txtTitleAgree1", &AgreementPopup::txtTitleAgree1, "txtTitleAgree1")
      .child("txtTitleAgree2", &AgreementPopup::txtTitleAgree2, "txtTitleAgree2")
      .child("txtBtnAgree1", &AgreementPopup::txtBtnAgree1, "btnAgree/txtBtnAgree1")
      .child("txtBtnAgree2", &AgreementPopup::txtBtnAgree2, "btnAgreeInfo/txtBtnAgree2")
      .child("txtBtnOk", &AgreementPopup::txtBtnOk, "btnAgreeFinal/txtBtnOk")
      .expect("btnAgree", "Image")
      .expect("btnAgreeInfo", "Image")
      .expect("btnAgreeFinal", "Image");
}

void AgreementPopup::awake() {
  // A handle already set is kept; otherwise the Popup on the same object is used. onEnable repeats
  // this because it needs the popup's data.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  if (engine::Button* b = btnAgree.get()) b->onClick.addListener([this] { onCliickAgree(); });
  if (engine::Button* b = btnAgreeInfo.get())
    b->onClick.addListener([this] { onCliickAgreeInfo(); });
  if (engine::Button* b = btnAgreeFinal.get()) b->onClick.addListener([this] { onClickAgree1(); });
  if (engine::Button* b = btnClose.get()) b->onClick.addListener([this] { onClose(); });
  // The escape action takes the same path as the close button, so the callback runs for it too.
  if (Popup* popup = basePopup.get()) popup->callbackEscape = [this] { onClose(); };
}

// Everything that depends on the arguments or the locale is set afresh here, but chkAgree and
// chkInfo are left alone, so ticks from an earlier showing of the same object remain.
void AgreementPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // All blocks are hidden and all texts emptied first because each branch below fills only its
  // own. Without this, textAgree1_1Ko could keep its text from an earlier showing when a web
  // branch runs.
  for (const auto* block : { &Agree1Ko, &Agree2Ko, &Agree1Jp, &Agree2Jp })
    engine::setActive(*block, false);
  for (const auto* text :
       { &textAgree1Ko, &textAgree1_1Ko, &textAgreeInfoKo, &textAgree1Jp, &textAgree2Jp })
    engine::setText(*text, {});

  const Popup* popup = basePopup.get();
  // An empty value for the case without popup data, so args can be a reference either way. It has
  // to live as long as args does.
  const std::optional<GameView::Args> none;
  const std::optional<GameView::Args>& args =
      popup && popup->getData() ? popup->getData()->data : none;
  callback = GameView::argAction(args, 0);
  // A missing mode counts as 0, which means the acceptance is to be given now.
  m_mode = GameView::argInt(args, 1).value_or(0);
  const bool giveNow = m_mode < 1;
  // In view-only mode the ticks cannot be pressed: mode 1 gives 1 < 1, which is false, so both
  // lose their interaction.
  if (engine::Button* b = btnAgree.get()) b->setInteractable(giveNow);
  if (engine::Button* b = btnAgreeInfo.get()) b->setInteractable(giveNow);

  // Only the exact value "JP" selects the Japanese blocks; any other locale falls to the Korean
  // ones.
  if (Setting::locale == "JP") {
    engine::setActive(Agree1Jp, true);
    engine::setActive(Agree2Jp, true);
    engine::setText(textAgree1Jp, ConstMsg::agreementJP1);
    engine::setText(textAgree2Jp, ConstMsg::agreementJP2);
  } else {
    engine::setActive(Agree1Ko, true);
    engine::setActive(Agree2Ko, true);
    // The order matters if both web flags are set, since webR18 is tested first and wins. Neither
    // web branch fills textAgree1_1Ko, which stays empty there.
    if (Game::webR18) {
      engine::setText(textAgree1Ko, ConstMsg::agreement1);
      engine::setText(textAgreeInfoKo, ConstMsg::agreement1);
    } else if (Game::webMBGA) {
      engine::setText(textAgree1Ko, ConstMsg::agreement2);
      engine::setText(textAgreeInfoKo, ConstMsg::agreement1);
    } else {
      engine::setText(textAgree1Ko, ConstMsg::agreementKO1);
      engine::setText(textAgree1_1Ko, ConstMsg::agreementKO1_1);
      engine::setText(textAgreeInfoKo, ConstMsg::agreementKO2);
    }
  }

  caption(txtTitle, "AgreementPopup_txtTitle");
  caption(txtTitleAgree1, "AgreementPopup_txtTitleAgree1");
  caption(txtTitleAgree2, "AgreementPopup_txtTitleAgree2");
  // Both ticks share one caption, chosen by the mode and not by whether they are ticked. It goes
  // to txtBtnAgree1 and txtBtnAgree2, while Build greys the separate texts textBtnAgree and
  // textBtnAgreeInfo.
  const char* tickCaption =
      giveNow ? "AgreementPopup_txtBtnAgree1" : "AgreementPopup_txtBtnAgree1Complete";
  caption(txtBtnAgree1, tickCaption);
  caption(txtBtnAgree2, tickCaption);
  caption(txtBtnOk, "AgreementPopup_txtBtnOk");

  scrollTop(scrollRectT1);
  scrollTop(scrollRectTinfo);
  Build();
  TextureLoader::loadComplete();
}

void AgreementPopup::Build() {
  engine::Button* final = btnAgreeFinal.get();
  // A stored acceptance overrides the ticks: the confirming button is usable at once and both
  // ticks are drawn grey, whatever chkAgree and chkInfo hold.
  if (DataDic::chkAgree1()) {
    paint(btnAgreeFinal, txtBtnOk, true);
    if (final) final->setInteractable(true);
    paint(btnAgree, textBtnAgree, false);
    paint(btnAgreeInfo, textBtnAgreeInfo, false);
    return;
  }
  paint(btnAgree, textBtnAgree, chkAgree);
  paint(btnAgreeInfo, textBtnAgreeInfo, chkInfo);
  // Confirming needs both ticks. With chkAgree true and chkInfo false, the first tick is drawn
  // normally, the second is grey, and the confirming button is grey and cannot be pressed.
  const bool both = chkAgree && chkInfo;
  paint(btnAgreeFinal, txtBtnOk, both);
  if (final) final->setInteractable(both);
}

void AgreementPopup::onCliickAgree() {
  chkAgree = !chkAgree;
  Build();
}

void AgreementPopup::onCliickAgreeInfo() {
  chkInfo = !chkInfo;
  Build();
}

void AgreementPopup::onClickAgree1() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The flag is set before the callback runs, so the callback can already read the acceptance. It
  // is not written again when it is already set.
  if (!DataDic::chkAgree1()) DataDic::setAgree1(true);
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (callback) callback();
}

// Nothing is recorded here. The callback takes no argument, so code that must tell closing from
// confirming has to ask DataDic::chkAgree1.
void AgreementPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (callback) callback();
}
