#pragma once
// The login-server list of the title: one slot per server id (slot i shows
// server i + 1) with its name, the player's name saved for that server, a
// check mark and a new-server mark, and a confirm button. It parses the
// list text, confirms the remembered server at once or shows the list, and
// hands the choice to the title as "<state><url or text key>".

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "title/Server.h"

class selectServerButton : public engine::Component {
public:
  static void registerType();

  void awake() override;

  // Parses the list and either confirms the remembered server or shows the
  // list. A remembered or marked server that the list lacks is forgotten and
  // the list is shown.
  void showButton(std::string_view serverCode, std::function<void(const std::string&)> callback);
  // Marks slot serverNum (1-based); nothing for a number beyond the marks.
  void onClickServerButton(std::int32_t serverNum);
  // Confirms the marked server.
  void onClickSelectServer();
  void hideButton();

  // --- Set in the scene ---
  std::vector<engine::Handle<engine::Text>> txtServerName;
  std::vector<engine::Handle<engine::Text>> txtPlayerName;
  std::vector<engine::Handle<engine::Image>> checkSelectServer;
  std::vector<engine::Handle<engine::Image>> imgNew;
  engine::Handle<engine::Text> textSelect;
  // Slot i's button marks server i + 1; the confirm button confirms.
  std::vector<engine::Handle<engine::Button>> btnServer;
  engine::Handle<engine::Button> btnSelect;
  std::int32_t defaultServerNum { 2 };

  // --- State ---
  std::function<void(const std::string&)> selectCallback;
  std::int32_t curServerNum { 1 };
  std::string savedServerNumKey { "savedServerNum" };
  std::map<std::int32_t, Server> serverDict;

  // True when the list text holds an open server (state 1) that has a slot
  // here: anything else (an empty list, an error page) leaves nothing to choose.
  bool hasOpenServer(std::string_view serverCode) const;

private:
  void forgetRemembered();
  std::int32_t firstListedNumber() const;
  bool hasSlot(std::int32_t id) const;
  void fillSlots();
  bool m_bound { false };
};
