/*
 * Connects a title with the SignIn that serves it. The hook finds or makes the TitleSignIn on the
 * title's object; bind then copies the scene handles over, points SignIn's callbacks at the title
 * and adds the button listeners. Callbacks and listeners hold handles and look them up on each
 * call, so they do nothing once their target is gone.
 */
#include "title/TitleSignIn.h"

#include "engine/ui/Button.h"
#include "title/TitleMain.h"
#include "title/selectServerButton.h"

namespace {

// Null when the object is gone or has no Button; listen then adds nothing.
engine::Handle<engine::Button> buttonOf(const engine::ObjectHandle& object) {
  engine::Object* o = object.get();
  return o ? o->getComponent<engine::Button>() : nullptr;
}

}  // namespace

void TitleSignIn::installHooks() {
  TitleMain::hooks.showLoginButtons = [](TitleMain& title) { of(title).signIn.showLoginButtons(); };
}

TitleSignIn& TitleSignIn::of(TitleMain& title) {
  if (auto* existing = title.object()->getComponent<TitleSignIn>()) return *existing;
  auto* made = title.object()->addComponent<TitleSignIn>();
  // Runs only for a newly made component: binding twice would add the listeners twice, and one
  // click would act twice.
  made->bind(title);
  return *made;
}

void TitleSignIn::bind(TitleMain& title) {
  SignIn::SceneObjects& scene = signIn.scene;
  scene.LoginButtons = title.LoginButtons;
  scene.buttonLogin = buttonOf(title.buttonLogin);
  scene.buttonGuest = buttonOf(title.buttonGuest);
  scene.txtLoginButton = title.txtLoginButton;
  scene.iconGooglePlay = title.iconGooglePlay;
  scene.iconGameCenter = title.iconGameCenter;
  scene.selectLoginButton = title.selectLoginButton;
  scene.ChangeServerButton = title.ChangeServerButton;
  scene.buttonStart = title.buttonStart;
  scene.objTouch = title.objTouch;
  signIn.bindFlags(title.viewLoginButtons, title.isPlatformLogin);

  const engine::Handle<TitleMain> owner(&title);
  // SignIn drives the same processLock that the title's steps wait on.
  signIn.onProcessLock = [owner](bool locked) {
    if (TitleMain* t = owner.get()) t->processLock = locked;
  };
  signIn.onStartSignInStep = [owner] {
    if (TitleMain* t = owner.get()) t->startSignIn();
  };
  signIn.onHideServerList = [owner] {
    if (TitleMain* t = owner.get())
      if (::selectServerButton* list = t->selectServerButton.get()) list->hideButton();
  };
  signIn.onClickButtonStart = [owner] {
    if (TitleMain* t = owner.get()) t->clickButtonStart();
  };

  const engine::Handle<TitleSignIn> self(this);
  auto listen = [self](const engine::Handle<engine::Button>& button, void (SignIn::*action)()) {
    if (engine::Button* b = button.get())
      b->onClick.addListener([self, action] {
        if (TitleSignIn* s = self.get()) (s->signIn.*action)();
      });
  };
  listen(scene.buttonLogin, &SignIn::clickLoginButton);
  listen(scene.buttonGuest, &SignIn::clickGuestButton);
  listen(buttonOf(title.selectLoginButton), &SignIn::clickSelectLogin);
}
