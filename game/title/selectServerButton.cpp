/*
 * Lets the player pick a login server and passes the choice on as one string. showButton parses
 * the list and either confirms a remembered server at once or marks one, fills the slots and shows
 * the panel. A click on a slot only moves the mark; onClickSelectServer stores the marked number
 * and runs the callback given to showButton. Slots and server numbers are tied: the slot at index
 * i belongs to server i + 1.
 */
#include "title/selectServerButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/TextMetrics.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "shell/Log.h"

namespace {

void showImage(const engine::Handle<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.get()) i->object()->setActive(shown);
}

}  // namespace

void selectServerButton::registerType() {
  engine::ComponentRegistry::add<selectServerButton>("selectServerButton")
      .field("txtServerName", &selectServerButton::txtServerName)
      .field("txtPlayerName", &selectServerButton::txtPlayerName)
      .field("checkSelectServer", &selectServerButton::checkSelectServer)
      .field("imgNew", &selectServerButton::imgNew)
      .field("textSelect", &selectServerButton::textSelect)
      .field("btnServer", &selectServerButton::btnServer)
      .field("btnSelect", &selectServerButton::btnSelect)
      .field("defaultServerNum", &selectServerButton::defaultServerNum);
}

void selectServerButton::awake() {
  // A second awake would add every listener again.
  if (m_bound) return;
  m_bound = true;
  engine::Handle<selectServerButton> self(this);
  for (std::size_t i = 0; i < btnServer.size(); ++i) {
    if (engine::Button* b = btnServer[i].get()) {
      const auto number = static_cast<std::int32_t>(i + 1);
      b->onClick.addListener([self, number] {
        if (selectServerButton* s = self.get()) s->onClickServerButton(number);
      });
    }
  }
  if (engine::Button* b = btnSelect.get())
    b->onClick.addListener([self] {
      if (selectServerButton* s = self.get()) s->onClickSelectServer();
    });
}

void selectServerButton::showButton(std::string_view serverCode,
                                    std::function<void(const std::string&)> callback) {
  if (engine::Text* t = textSelect.get()) t->setText(ConstMsg::getConstLocale("SelectServerText"));
  selectCallback = std::move(callback);
  serverDict = Server::parseList(serverCode);

  engine::KeyValueStore& store = engine::KeyValueStore::current();
  curServerNum = store.getInt(savedServerNumKey, defaultServerNum);
  // A saved number counts only if the server is in the list and has a slot to mark it in.
  const bool listed = serverDict.count(curServerNum) > 0 && hasSlot(curServerNum);
  if (!listed) {
    Log::w("[selectServerButton] server " + std::to_string(curServerNum) +
           " is not in the list; the choice is forgotten");
    forgetRemembered();
    curServerNum = firstListedNumber();
  }
  // A remembered choice is confirmed without showing the panel. After a fallback `listed` is still
  // false, so the player has to choose.
  if (listed && store.getInt(Setting::savedSelectServerKey, 0) >= 1) {
    onClickSelectServer();
    return;
  }
  onClickServerButton(curServerNum);
  fillSlots();
  object()->setActive(true);
}

// Moves the mark only; nothing is stored until the choice is confirmed. With three slots, 1 to 3
// are accepted and any other number leaves the mark alone.
void selectServerButton::onClickServerButton(std::int32_t serverNum) {
  if (serverNum < 1 || static_cast<std::size_t>(serverNum) > checkSelectServer.size()) return;
  for (const auto& mark : checkSelectServer) showImage(mark, false);
  showImage(checkSelectServer[static_cast<std::size_t>(serverNum - 1)], true);
  curServerNum = serverNum;
}

void selectServerButton::onClickSelectServer() {
  const auto found = serverDict.find(curServerNum);
  if (found == serverDict.end()) {
    Log::w("[selectServerButton] marked server " + std::to_string(curServerNum) +
           " is not in the list");
    return;
  }
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  store.setInt(savedServerNumKey, curServerNum);
  const Server& server = found->second;
  // With a state of 0 or less, the names stored earlier stay.
  if (server.state > 0) {
    store.setString(Setting::savedSelectServerNameKey + "KO", server.nameKo);
    store.setString(Setting::savedSelectServerNameKey + "JP", server.nameJp);
  }
  store.save();
  Setting::curServerNum = curServerNum;
  // The state comes first, then the address for state 1 or the message for any other: state 0 with
  // the message "closed" gives "0closed".
  const std::string info =
      std::to_string(server.state) + (server.state == 1 ? server.url : server.message);
  if (selectCallback) {
    // Runs a copy, so the callback may call showButton, which replaces selectCallback, without
    // destroying the function being run.
    const auto run = selectCallback;
    run(info);
  }
}

void selectServerButton::hideButton() {
  object()->setActive(false);
}

// Clears both the remember flag and the number, so the next showButton starts from
// defaultServerNum and shows the panel.
void selectServerButton::forgetRemembered() {
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  store.setInt(Setting::savedSelectServerKey, 0);
  store.deleteKey(savedServerNumKey);
  store.save();
}

// Prefers the default server, then any listed one with a slot. If there is none, the default comes
// back although it is unlisted, and onClickSelectServer then refuses it.
std::int32_t selectServerButton::firstListedNumber() const {
  if (serverDict.count(defaultServerNum) && hasSlot(defaultServerNum)) return defaultServerNum;
  // A server without a slot could be marked but never seen or changed.
  for (const auto& [id, server] : serverDict)
    if (hasSlot(id)) return id;
  return defaultServerNum;
}

bool selectServerButton::hasSlot(std::int32_t id) const {
  return id >= 1 && static_cast<std::size_t>(id) <= checkSelectServer.size();
}

// Parses the given list by itself and leaves serverDict and the current choice untouched. An open
// server without a slot does not count, as it could not be picked.
bool selectServerButton::hasOpenServer(std::string_view serverCode) const {
  for (const auto& [id, server] : Server::parseList(serverCode))
    if (server.state == 1 && hasSlot(id)) return true;
  return false;
}

void selectServerButton::fillSlots() {
  const engine::KeyValueStore& store = engine::KeyValueStore::current();
  for (std::size_t i = 0; i < txtServerName.size(); ++i) {
    const auto id = static_cast<std::int32_t>(i + 1);
    const auto found = serverDict.find(id);
    // A slot without a listed server keeps its present texts and image.
    if (found == serverDict.end()) continue;
    const Server& server = found->second;
    if (engine::Text* t = txtServerName[i].get())
      t->setText(Setting::locale == "JP" ? server.nameJp : server.nameKo);
    // The three slot lists may differ in length, so each is checked before use. The player name is
    // escaped so that tags in it show as plain text.
    if (i < txtPlayerName.size())
      if (engine::Text* t = txtPlayerName[i].get())
        t->setText(engine::TextMetrics::escapeTags(
            store.getString(Setting::savedPlayerNameKey + std::to_string(id))));
    if (i < imgNew.size()) showImage(imgNew[i], server.newIdx == 1);
  }
}
