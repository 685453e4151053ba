// The scripted player acts only as a player's hands: no code of the runner
// but its command line's wiring calls a screen's handler, clicks a button
// object, opens a page or popup by its key or sends a request of the game's
// logic itself. The scan reads every source of the runner; its patterns are
// tried first on lines that must be caught and on reads that must not.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// A call the hands may not make, and why.
struct Forbidden {
  std::regex pattern;
  const char* what;
};

const std::vector<Forbidden>& forbidden() {
  static const std::vector<Forbidden> rules {
    { std::regex(
          R"((\.|->)\s*(on[A-Z]\w*|click(?!Count\b)\w*|doMix\w*|tapSlot|close|closePopup|decom\w*)\s*\()"),
      "a component handler or a button's click" },
    { std::regex(R"(\b\w*Callback\s*\()"), "a handler's callback" },
    { std::regex(R"(GameView::(load(Page|Popup\w*|Notice)|clickBackBtn)\s*\()"),
      "a page or popup opened (or closed) by key" },
    { std::regex(R"(\bloadPopupSimple\s*\()"), "a popup opened by key" },
    { std::regex(R"(\b\w*Logic\d*::(do|req|send|deploy|buy)\w*\s*\()"), "a request of the logic" },
    { std::regex(R"((\.|->)\s*(invokeClick|setText)\s*\()"),
      "a widget set or clicked without a finger" },
    // A member call that computes or changes a game object's state; the
    // runner's own parts (members "m_...", the engine's loop, the player
    // and the driver it is wired to) are not game objects.
    { std::regex(R"(\b(?!m_|engine\b|player\b|ui\b)\w+\s*(\.|->)\s*(proc[A-Z]\w*|(set|add|remove|)"
                 R"(update|refresh|apply|change|build|init|reset|clear|select|make|use|buy|start|)"
                 R"(play|show|hide|open)[A-Z]\w*)\s*\()"),
      "a game object's logic or state run by code" },
  };
  return rules;
}

// The rules a line breaks, empty when none; comments are not code.
std::vector<std::string> broken(std::string line) {
  if (const auto comment = line.find("//"); comment != std::string::npos) line.resize(comment);
  std::vector<std::string> out;
  for (const Forbidden& rule : forbidden())
    if (std::regex_search(line, rule.pattern)) out.push_back(rule.what);
  return out;
}

TEST(PlayerHandsTest, ThePatternsCatchCallsAndLeaveReads) {
  for (const char* call : {
           "daily->onClose();",
           "page->onClickBack();",
           "r->onClickReward();",
           "duel->onClickResult(pick);",
           "button->click();",
           "if (b && b->click()) return true;",
           "ui.click(\"캔버스/btnOk\");",
           "page->clickTab(2);",
           "page->tapSlot(card);",
           "info->doMixArmy();",
           "popup->closePopup();",
           "page->close();",
           "decompo->decomSlotClickCallback(*c);",
           "GameView::loadPage(\"mix\", true);",
           "GameView::loadPopupSimple(\"pay_new\", GameView::Args { 3 });",
           "GameView::loadPopup(\"artifice_info\", args);",
           "GameView::clickBackBtn();",
           "QuestLogic2::doGetQuest2List([] {});",
           "MailLogic::reqMailPopup();",
           "CardLogic::deploy(deck, 1, 1001, 0);",
           "name->InputName->setText(m_playerName);",
           "ui.invokeClick(\"캔버스/btn\");",
           "card->procEquipStat(false);",
           "slot.ownModel->procDetailData();",
           "if (auto c = CardData::get(1)) c->setEquip(502);",
           "page->refreshList();",
           "info->selectCard->updateStat();",
       })
    EXPECT_FALSE(broken(call).empty()) << call;
  for (const char* read : {
           "for (const auto& call : button.onClick.persistentCalls())",
           "const bool open = b->isActiveAndEnabled() && b->interactable();",
           "const auto record = AttendanceLogic::getPlayerAttendance();",
           "if (!m_hands.tapBound(daily->object(), \"onClose\", \"the close button\"))",
           "return m_hands.tap(agree->btnAgree.get(), \"the terms' tick\");",
           "if (Hands::bound(duel->object(), \"onClickResult\", pick))",
           "const int clicks = button->clickCount();",
           "// a comment may say page->onClickBack();",
           "if (IapLogic::onLoad) return false;",
           "player.closeReports();",
           "m_steps.setOutcome(\"bought\");",
           "engine.addPoller(&transport);",
           "player.setStageBattleSeed(m_options.battleSeed);",
           "const int awake = card->awake;",
           "m_battle.playByAuto();",
       })
    EXPECT_TRUE(broken(read).empty()) << read << ": " << broken(read).front();
}

TEST(PlayerHandsTest, TheRunnerActsOnlyByTapsDragsKeysAndTyping) {
  const std::filesystem::path folder = CLIENT_PLAYER_SOURCES;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::filesystem::path& path = entry.path();
    const std::string ext = path.extension().string();
    // main.cpp wires the command line to the job; it plays nothing.
    if ((ext != ".cpp" && ext != ".h") || path.filename() == "main.cpp") continue;
    ++files;
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      for (const std::string& what : broken(line))
        ADD_FAILURE() << path.filename().string() << ":" << number << ": " << what << ": " << line;
  }
  EXPECT_GT(files, 10) << "the runner's sources were not found in " << folder;
}

}  // namespace
