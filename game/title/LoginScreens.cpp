/*
 * Leaves the field bindings to each screen's own registerType and lets TitleSignIn install its
 * hooks after the types are known.
 */
#include "title/LoginScreens.h"

#include "shell/GameMain.h"
#include "title/AgreementPopup.h"
#include "title/Page_Name.h"
#include "title/Page_Title.h"
#include "title/TitleIdleImage.h"
#include "title/TitleSignIn.h"

void LoginScreens::install() {
  Page_Title::registerType();
  TitleIdleImage::registerType();
  AgreementPopup::registerType();
  Page_Name::registerType();
  GameMain::registerType();
  TitleSignIn::installHooks();
}
