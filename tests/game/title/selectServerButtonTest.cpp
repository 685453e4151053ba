/*
 * Drives the server list through its public calls and checks what it shows, stores and hands over.
 * The fixture builds a hidden list with three slots, and show() feeds it server text with a
 * callback that appends to choices. A test seeds the in-memory store or Setting first, then calls
 * show(), then clicks, because a remembered server is confirmed inside show() itself. Slots count
 * from 0 and servers from 1, so server 2 is checked(1).
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/Setting.h"
#include "title/selectServerButton.h"

namespace {

// One server a line, split by underscores: the string handed to the callback with its leading 1
// (open) or 0 (closed), the server number, the flag that shows imgNew, the Korean name and the
// Japanese name.
const char* kList = "1http://one.test/game/_1_0_하나_イチ\n0CheckLoginServerMsg_2_1_점검_メンテ\n";

class SelectServerButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    Setting::reset();
    engine::Object* root = engine::Object::create("serverList");
    // Starts hidden, so shown() turning true proves that showButton() opened the list.
    root->setActive(false);
    list = root->addComponent<selectServerButton>();
    // The four vectors grow together, so one index means the same slot in all of them.
    for (int i = 0; i < 3; ++i) {
      auto slot = engine::Object::create("slot" + std::to_string(i), root);
      list->txtServerName.push_back(
          engine::Object::create("name", slot)->addComponent<engine::Text>());
      list->txtPlayerName.push_back(
          engine::Object::create("player", slot)->addComponent<engine::Text>());
      list->checkSelectServer.push_back(
          engine::Object::create("check", slot)->addComponent<engine::Image>());
      list->imgNew.push_back(engine::Object::create("new", slot)->addComponent<engine::Image>());
    }
    list->textSelect = engine::Object::create("select", root)->addComponent<engine::Text>();
  }
  void TearDown() override { engine::Engine::reset(); }

  void show(const std::string& text) {
    list->showButton(text, [this](const std::string& info) { choices.push_back(info); });
  }
  bool shown() const { return list->object()->activeSelf(); }
  bool checked(int slot) const { return list->checkSelectServer[slot]->object()->activeSelf(); }
  static engine::KeyValueStore& store() { return engine::KeyValueStore::current(); }

  selectServerButton* list { nullptr };
  // Grows over several show() calls in one test; empty means nothing has been confirmed yet.
  std::vector<std::string> choices;
};

TEST_F(SelectServerButtonTest, WithNothingRememberedShowsTheListWithServerTwoMarked) {
  // The key ends in the server number, so this name belongs to server 1 and turns up in slot 0.
  store().setString("savedPlayerName1", "LV 3.\n용사");
  show(kList);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(choices.empty());
  EXPECT_FALSE(checked(0));
  EXPECT_TRUE(checked(1));
  EXPECT_EQ(list->txtServerName[0]->text(), "하나");
  EXPECT_EQ(list->txtServerName[1]->text(), "점검");
  EXPECT_EQ(list->txtPlayerName[0]->text(), "LV 3.\n용사");
  EXPECT_EQ(list->txtPlayerName[1]->text(), "");
  EXPECT_FALSE(list->imgNew[0]->object()->activeSelf());
  EXPECT_TRUE(list->imgNew[1]->object()->activeSelf());

  // A slot beyond the marks changes nothing.
  list->onClickServerButton(4);
  EXPECT_EQ(list->curServerNum, 2);
  EXPECT_TRUE(checked(1));
}

TEST_F(SelectServerButtonTest, JapaneseLocaleShowsJapaneseNames) {
  Setting::locale = "JP";
  show(kList);
  EXPECT_EQ(list->txtServerName[0]->text(), "イチ");
  EXPECT_EQ(list->txtServerName[1]->text(), "メンテ");
}

TEST_F(SelectServerButtonTest, ConfirmingAnOpenServerStoresItsNamesAndHandsOverTheUrl) {
  show(kList);
  // Server 2 is marked after show(), so this click has to move the mark before the confirmation.
  list->onClickServerButton(1);
  list->onClickSelectServer();
  EXPECT_EQ(choices, (std::vector<std::string> { "1http://one.test/game/" }));
  EXPECT_EQ(store().getInt("savedServerNum"), 1);
  EXPECT_EQ(store().getString("savedSelectServerNameKO"), "하나");
  EXPECT_EQ(store().getString("savedSelectServerNameJP"), "イチ");
  EXPECT_EQ(Setting::curServerNum, 1);
}

TEST_F(SelectServerButtonTest, ConfirmingAClosedServerHandsOverItsKeyAndStoresNoNames) {
  show(kList);
  // No click first: this confirms server 2, marked by default, whose line starts with 0.
  list->onClickSelectServer();
  EXPECT_EQ(choices, (std::vector<std::string> { "0CheckLoginServerMsg" }));
  EXPECT_FALSE(store().hasKey("savedSelectServerNameKO"));
  EXPECT_TRUE(shown());
}

TEST_F(SelectServerButtonTest, ARememberedServerIsConfirmedWithoutShowingTheList) {
  store().setInt("savedServerNum", 1);
  // The number names the server; this flag set to 1 goes with it for the list to be skipped.
  store().setInt("savedSelectServer", 1);
  show(kList);
  EXPECT_FALSE(shown());
  EXPECT_EQ(choices, (std::vector<std::string> { "1http://one.test/game/" }));
}

TEST_F(SelectServerButtonTest, ARememberedServerMissingFromTheListIsForgottenAndTheListShown) {
  store().setInt("savedServerNum", 7);
  store().setInt("savedSelectServer", 1);
  show(kList);
  EXPECT_TRUE(choices.empty());
  EXPECT_TRUE(shown());
  EXPECT_EQ(store().getInt("savedSelectServer"), 0);
  EXPECT_FALSE(store().hasKey("savedServerNum"));
  EXPECT_EQ(list->curServerNum, 2);
  EXPECT_TRUE(checked(1));

  // Without server 2 either, the first listed server is marked.
  show("1http://three.test/game/_3_0_셋_サン\n");
  EXPECT_EQ(list->curServerNum, 3);
  EXPECT_TRUE(checked(2));
  list->onClickSelectServer();
  // A single entry, as neither show() above confirmed anything by itself.
  EXPECT_EQ(choices, (std::vector<std::string> { "1http://three.test/game/" }));
}

TEST_F(SelectServerButtonTest, AServerWithoutASlotIsNeverMarkedOrCountedAsOpen) {
  // Three slots: server 9 can be neither seen nor changed.
  const std::string list9 = "1http://nine.test/game/_9_0_아홉_キュウ\n";
  // Server 9 comes first on purpose: falling back to the first line regardless of slots would pick
  // 9, while the expected choice is 3.
  const std::string list93 = list9 + "1http://three.test/game/_3_0_셋_サン\n";
  store().setInt("savedServerNum", 9);
  store().setInt("savedSelectServer", 1);
  show(list93);
  EXPECT_TRUE(choices.empty()) << "a remembered slotless server is not confirmed";
  EXPECT_EQ(list->curServerNum, 3);
  EXPECT_TRUE(checked(2));

  // Server 9 is open by its leading 1 but has no slot. The next three have no server line, no
  // valid line and a closed server; list93 passes through server 3 alone.
  EXPECT_FALSE(list->hasOpenServer(list9));
  EXPECT_FALSE(list->hasOpenServer(""));
  EXPECT_FALSE(list->hasOpenServer("<html>502 Bad Gateway</html>"));
  EXPECT_FALSE(list->hasOpenServer("0CheckLoginServerMsg_2_1_점검_メンテ\n"));
  EXPECT_TRUE(list->hasOpenServer(list93));
}

}  // namespace
