/*
 * Pins down the text format of the server list: one server per line, with a leading state digit
 * followed by fields split at underscores. parseLine handles a single line and parseList gathers
 * the lines into a map keyed by server id.
 */
#include <gtest/gtest.h>

#include "title/Server.h"

namespace {

TEST(ServerTest, ReadsOpenAndClosedLines) {
  // The leading 1 is the state, the text up to the first underscore is the address, then come id
  // 1, newIdx 0 and the two names. The surplus last field is ignored.
  auto open = Server::parseLine("1http://host.test/game/_1_0_서버_サーバー_extra");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->state, 1);
  EXPECT_EQ(open->url, "http://host.test/game/");
  EXPECT_EQ(open->message, "");
  EXPECT_EQ(open->id, 1);
  EXPECT_EQ(open->newIdx, 0);
  EXPECT_EQ(open->nameKo, "서버");
  EXPECT_EQ(open->nameJp, "サーバー");

  auto closed = Server::parseLine("0CheckLoginServerMsg_2_1_점검_メンテ");
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->state, 0);
  EXPECT_EQ(closed->message, "CheckLoginServerMsg");
  EXPECT_EQ(closed->url, "");
  EXPECT_EQ(closed->id, 2);
  EXPECT_EQ(closed->newIdx, 1);
}

TEST(ServerTest, OddFieldsFallBackToZeroOrEmpty) {
  struct Case {
    const char* line;
    int state;
    int id;
    int newIdx;
    const char* nameJp;
  };
  // A state that is no digit reads as 0, and so does a number with trailing letters such as 1x.
  // Missing fields become 0 or empty, and the line still parses.
  for (const Case& c :
       { Case { "xhttp://a_3_1_k_j", 0, 3, 1, "j" }, Case { "2Key_abc_1x_k_j", 2, 0, 0, "j" },
         Case { "2Key_5", 2, 5, 0, "" }, Case { "_4", 0, 4, 0, "" } }) {
    auto server = Server::parseLine(c.line);
    ASSERT_TRUE(server) << c.line;
    EXPECT_EQ(server->state, c.state) << c.line;
    EXPECT_EQ(server->id, c.id) << c.line;
    EXPECT_EQ(server->newIdx, c.newIdx) << c.line;
    EXPECT_EQ(server->nameJp, c.nameJp) << c.line;
  }
}

TEST(ServerTest, OpenServersNeedAnHttpAddress) {
  // State 1 demands an http or https address, so other schemes and an empty address make the whole
  // line fail.
  EXPECT_FALSE(Server::parseLine("1file:///etc/game/_1_0_a_b"));
  EXPECT_FALSE(Server::parseLine("1javascript:alert(1)_1_0_a_b"));
  EXPECT_FALSE(Server::parseLine("1_1_0_a_b"));
  EXPECT_TRUE(Server::parseLine("1https://host.test/game/_1_0_a_b"));
  // A closed server's field is a text key, not an address.
  EXPECT_TRUE(Server::parseLine("0file:notice_1_0_a_b"));
}

TEST(ServerTest, CrlfAndLfListsAreTheSameAndARepeatedIdKeepsItsFirstLine) {
  const std::string lf =
      "1http://a.test/game/_1_0_one_ichi\n\n0Maint_2_1_two_ni\n"
      "1http://b.test/game/_1_0_again_mata\n";
  // Should the carriage return survive parsing, the last field would read "ichi\r" and fail the
  // comparison below.
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  for (const std::string& text : { lf, crlf }) {
    const auto servers = Server::parseList(text);
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers.at(1).url, "http://a.test/game/");
    EXPECT_EQ(servers.at(1).nameJp, "ichi");
    EXPECT_EQ(servers.at(2).message, "Maint");
    EXPECT_EQ(servers.at(2).nameJp, "ni");
  }
  EXPECT_TRUE(Server::parseList("").empty());
  EXPECT_TRUE(Server::parseList("\r\n\n").empty());
}

}  // namespace
