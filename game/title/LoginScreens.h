#pragma once
// Registers the login road's screens (the title page, the idle viewer, the
// agreement popup, the name page and the main scene's controller) and puts
// the sign-in step into the title's slot. Called once before scenes load.

class LoginScreens {
public:
  static void install();
};
