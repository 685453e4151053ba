#pragma once
// Closing the application: what GameView::gameExit runs, after the exit
// popup's request was answered or from the back key's quit question. The
// sign-in remembered for the next launch is forgotten (so the next start
// shows the sign-in buttons with no server remembered), the platform
// services are signed out and shut down, the reminders are scheduled, and
// the application is asked to quit.

class GameExit {
public:
  // Fills GameView's exit slot and registers the exit popup's type.
  static void install();

  static void closeApplication();
};
