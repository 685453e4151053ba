/*
 * Checks the locale table and the components that show its text. L::procData parses text into one
 * shared table, L::get looks keys up and fills in numbered arguments, and L::initLocaleData brings
 * the table in from an asset bundle over later frames. LTest resets that shared state, the
 * settings and the bundle registry around every test; the derived fixtures add a bundle with a
 * host, or labels that read the table when switched on. L::init comes before a load or a label,
 * since it sets the font and the callback.
 */
#include "shell/L.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "protocol/Setting.h"
#include "shell/LocaleText.h"
#include "shell/LocaleTextObject.h"
#include "shell/Log.h"
#include "title/TextureLoader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTexts = fs::path(CLIENT_TESTING_DIR) / "fixtures" / "texts";

// An unreadable file gives empty text and no failure here, so it shows up as failed lookups in the
// tests that use it.
std::string fixtureTable() {
  return engine::files::readText(kTexts / "src" / "locale_ko" / "L_KO.txt").value_or("");
}

bool consoleHas(const std::string& text) {
  for (const auto& line : engine::Console::lines())
    if (line.text == text) return true;
  return false;
}

// Does nothing itself; it gives the loading tests a live component to pass to L::init, where the
// parsing tests pass null.
struct Host : engine::Component {};

class LTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    Log::setLogLevel(1);
    Log::setLogOutput(0);
    engine::Resources::setRoot(fs::path(CLIENT_ASSETS_DIR) / "resources");
    Setting::reset();
    L::reset();
    TextureLoader::reset();
  }
  void TearDown() override {
    Setting::reset();
    L::reset();
    TextureLoader::reset();
    engine::Engine::reset();
  }
};

TEST_F(LTest, TableFormatAndLookupMarkers) {
  L::procData(fixtureTable());
  struct Case {
    const char* key;
    std::vector<std::string> args;
    std::optional<std::string> want;
  };
  // Placeholders count from zero, and inserted text is not searched again: the arguments "$1" and
  // "y" give "y-$1-y". A two-digit placeholder is read whole, so with only "a" and "b" given,
  // "$10" stays as it is and does not turn into "b0".
  const Case cases[] = {
    { "ID_PLAIN", {}, "hello" },
    { "ID_THREE_COMMAS", {}, "a,b,c" },
    { "ID_SEMI", {}, "one,two" },
    { "ID_QUOTED", {}, "\"hi\"" },
    { "ID_QUOTED_COMMA", {}, "x, \"y\" z" },
    { "ID_OPEN_QUOTE", {}, "unterminated" },
    { "ID_DUP", {}, "first" },
    { "ID_CR", {}, "kept\r" },
    // The CR is the last character, so the closing quote stays.
    { "ID_QUOTED_CR", {}, "q\"\r" },
    { "ID_BREAK", {}, "line1\nline2" },
    { "ID_EMPTY", {}, "" },
    { "", {}, "empty key" },
    { "ID_LAST", {}, "no line feed after me" },
    { "no comma on this line", {}, std::nullopt },
    { "ID_MISSING", {}, std::nullopt },
    // Arguments go in as given: another player's name holding a marker or
    // a placeholder stays as typed.
    { "ID_ARG_END", { "a;b" }, "count: a;b" },
    { "ID_ARG_END", { "two\\nlines" }, "count: two\\nlines" },
    { "ID_ARGS_TWICE", { "x", "y" }, "y-x-y" },
    { "ID_ARGS_TWICE", { "$1", "y" }, "y-$1-y" },
    { "ID_ARGS_TWICE", { "x", "$0" }, "$0-x-$0" },
    { "ID_ELEVEN", { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k" }, "abcdefghijk" },
    // With fewer arguments than placeholders the rest stay as written.
    { "ID_ELEVEN", { "a", "b" }, "ab$2$3$4$5$6$7$8$9$10" },
    { "ID_MISSING", { "a" }, std::nullopt },
  };
  for (const auto& c : cases) {
    // An empty argument list goes through the overload that takes only a key, so those rows check
    // plain lookup and the others substitution. An unknown key gives nullopt from both.
    const auto got = c.args.empty() ? L::get(c.key) : L::get(c.key, c.args);
    EXPECT_EQ(got, c.want) << "key '" << c.key << "' with " << c.args.size() << " arguments";
  }
}

TEST_F(LTest, NothingIsFoundBeforeTheFirstTable) {
  EXPECT_FALSE(L::get("ID_PLAIN"));
  EXPECT_FALSE(L::get("ID_PLAIN", { "x" }));
  EXPECT_FALSE(L::dict.has_value());
}

TEST_F(LTest, EachParseReplacesTheWholeTableAndRunsTheInitCallback) {
  int initCalls = 0;
  L::init("KO", nullptr, [&] { ++initCalls; });
  ASSERT_EQ(initCalls, 1) << "init runs its callback at once";

  // The callback kept by init runs again on each parse: init makes the count 1, these two parses
  // 3, and the missing text 4, though that one loads nothing.
  L::procData("ID_A,one\nID_B,two");
  L::procData("ID_B,again");
  EXPECT_EQ(initCalls, 3);
  EXPECT_FALSE(L::get("ID_A")) << "a new parse starts from an empty table";
  EXPECT_EQ(L::get("ID_B"), "again");

  L::procData(std::nullopt);
  EXPECT_TRUE(consoleHas("Locale Load Fail"));
  EXPECT_EQ(initCalls, 4);
  EXPECT_EQ(L::get("ID_B"), "again") << "no text leaves the table as it was";
}

TEST_F(LTest, InitSetsTheImageFolderFromItsArgumentButTheFontFromTheBuildLocale) {
  // With the argument JP and the setting KO, the results show which input each one follows: the
  // folder becomes LOCALE_JP while the font stays Korean.
  Setting::locale = "KO";
  L::init("JP", nullptr, nullptr);
  EXPECT_EQ(Setting::locale_image, "LOCALE_JP");
  ASSERT_TRUE(L::koreanFont && L::japanFont);
  EXPECT_EQ(L::currentFont, L::koreanFont);

  Setting::locale = "JP";
  L::init("JP", nullptr, nullptr);
  EXPECT_EQ(L::currentFont->name(), "corp_round_v1");
  L::initFont("jp");
  EXPECT_EQ(L::currentFont->name(), "NanumGothicExtraBold") << "only \"JP\" selects Japanese";
}

class LTableLoadTest : public LTest {
protected:
  void SetUp() override {
    LTest::SetUp();
    // The flag outlives the fixture, so the poller is added once in the process while the engine
    // is reset for every test.
    static bool pollerAdded = false;
    if (!pollerAdded) engine::Engine::get().addPoller(&engine::AssetBundle::loadPoller());
    pollerAdded = true;
    host = engine::Object::create("host")->addComponent<Host>();
    auto opened = engine::AssetBundle::openFile(kTexts / "locale_ko.bundle");
    ASSERT_TRUE(opened.bundle) << opened.error;
    bundle = opened.bundle;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::get().step(0.02f);
  }

  Host* host { nullptr };
  std::shared_ptr<engine::AssetBundle> bundle;
  std::vector<std::string> calls;
};

TEST_F(LTableLoadTest, LoadsFromTheLocaleBundleThenRunsInitCallbackBeforeItsOwn) {
  Setting::locale = "KO";
  TextureLoader::addAssetBundle("locale_ko", bundle);
  L::init("KO", host, [&] { calls.push_back("init"); });
  // L::init has already run its callback once; clearing drops that entry, so the list below holds
  // only what the load adds.
  calls.clear();

  L::initLocaleData([&] { calls.push_back("loaded"); });
  EXPECT_FALSE(L::get("ID_PLAIN")) << "the asset arrives on a later frame";
  frames(3);
  EXPECT_EQ(L::get("ID_PLAIN"), "hello");
  EXPECT_EQ(calls, (std::vector<std::string> { "init", "loaded" }));
}

TEST_F(LTableLoadTest, MissingBundleOrAssetLeavesTheTableAndSkipsTheCallback) {
  // An older table is put in first, so the last check can tell a table that was kept from one
  // emptied by a failed load.
  L::procData("ID_OLD,kept");
  L::init("JP", host, nullptr);

  Setting::locale = "KO";
  // No bundle is registered yet, because SetUp reset TextureLoader, so this load ends with the
  // locale_error line and does not call back.
  L::initLocaleData([&] { calls.push_back("loaded"); });
  frames(3);
  EXPECT_TRUE(consoleHas("locale_error"));

  // A bundle under the Japanese key that holds only the Korean table.
  Setting::locale = "JP";
  TextureLoader::addAssetBundle("locale_jp", bundle);
  L::initLocaleData([&] { calls.push_back("loaded"); });
  frames(3);

  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(L::get("ID_OLD"), "kept");
}

class LocaleComponentTest : public LTest {
protected:
  void SetUp() override {
    LTest::SetUp();
    Setting::locale = "JP";
    L::init("JP", nullptr, nullptr);
  }
  // Components act when their object is created, so build it inactive and
  // switch it on once the widgets are in place.
  template <class Widget, class Locale>
  std::pair<Widget*, Locale*> make(const std::string& key, const std::string& shown = "scene") {
    auto* o = engine::Object::create("label");
    o->setActive(false);
    auto* widget = o->addComponent<Widget>();
    // The starting text shows afterwards whether the locale component wrote to the widget: a label
    // without a key must still read "scene".
    widget->setText(shown);
    auto* locale = o->addComponent<Locale>();
    locale->key = key;
    o->setActive(true);
    return { widget, locale };
  }
};

TEST_F(LocaleComponentTest, LabelShowsTheTextOrStarsAndTakesTheFont) {
  auto [missing, _1] = make<engine::Text, LocaleText>("ID_BREAK");
  EXPECT_EQ(missing->text(), "★★★") << "no table yet";
  EXPECT_EQ(missing->fontName(), "") << "a missing key leaves the font";

  L::procData(fixtureTable());
  auto [found, _2] = make<engine::Text, LocaleText>("ID_BREAK");
  EXPECT_EQ(found->text(), "line1\nline2");
  EXPECT_EQ(found->font(), L::currentFont);

  auto [keyless, _3] = make<engine::Text, LocaleText>("");
  EXPECT_EQ(keyless->text(), "scene");
  EXPECT_EQ(keyless->font(), L::currentFont);
}

TEST_F(LocaleComponentTest, KeylessLabelTakesTheFontAgainOnItsFirstFrame) {
  auto [label, _] = make<engine::Text, LocaleText>("");
  // The font taken on activation is overwritten here, so the check passes only if the component
  // sets it once more during the first step.
  label->setFontName("Arial");
  engine::Engine::get().step(0.02f);
  EXPECT_EQ(label->font(), L::currentFont);
}

TEST_F(LocaleComponentTest, WorldTextOfALocaleTextTakesTextAndFont) {
  L::procData(fixtureTable());
  auto [mesh, _] = make<engine::TextMesh, LocaleText>("ID_PLAIN");
  EXPECT_EQ(mesh->text(), "hello");
  EXPECT_EQ(mesh->font(), L::currentFont);
}

// Differs from LocaleText, which sets both text and font for a key it finds: here a key changes
// the text alone, and the font is set only when the key is empty.
TEST_F(LocaleComponentTest, LocaleTextObjectSetsTextByKeyAndFontOnlyWithoutKey) {
  L::procData(fixtureTable());
  auto [keyless, _1] = make<engine::TextMesh, LocaleTextObject>("");
  EXPECT_EQ(keyless->text(), "scene");
  EXPECT_EQ(keyless->font(), L::currentFont);

  auto [missing, _2] = make<engine::TextMesh, LocaleTextObject>("ID_MISSING");
  EXPECT_EQ(missing->text(), "★★★");

  auto [found, _3] = make<engine::TextMesh, LocaleTextObject>("ID_SEMI");
  EXPECT_EQ(found->text(), "one,two");
  EXPECT_EQ(found->font(), nullptr) << "a keyed world text keeps its font";
}

}  // namespace
