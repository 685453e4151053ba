#pragma once
// Every overlay, popup and page slot of GameView that a shipped scene must
// register, with the folder whose component fills it. Once the shipped
// scenes are loaded, a row whose owner is built must be registered; the
// scene audit test loads them and reads this table. A part that lands adds
// its rows here and puts its objects into the scene files.

#include <functional>
#include <string>
#include <vector>

class SceneAudit {
public:
  struct Row {
    // How GameView names it: "overlay retryPopup", "popup notice".
    std::string name;
    // The folder whose component registers it.
    std::string owner;
    // The shipped scene that carries it.
    std::string scene;
    bool ownerBuilt { false };
    std::function<bool()> registered;
  };

  static const std::vector<Row>& rows();
  // The scenes that carry the rows, each once, in table order.
  static std::vector<std::string> scenes();
  // Rows whose owner is built and which are not registered.
  static std::vector<const Row*> unregistered();
  // One line per row: name, owner, scene, state ("registered", "MISSING",
  // or "waits for its owner").
  static std::string report();
};
