#pragma once
// Puts the sign-in step into the title: installHooks fills TitleMain's
// sign-in slot so that each title gets a TitleSignIn on its own object,
// whose SignIn works with that title's lock, flags and objects, and answers
// its sign-in, guest and sign-in choice buttons. The SignIn goes with the
// title's object, so late answers of the services reach nothing.

#include "engine/core/Component.h"
#include "title/SignIn.h"

class TitleMain;

class TitleSignIn : public engine::Component {
public:
  static void installHooks();
  // The title's TitleSignIn, made and bound on first use.
  static TitleSignIn& of(TitleMain& title);

  SignIn signIn;

private:
  void bind(TitleMain& title);
};
