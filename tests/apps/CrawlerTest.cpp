// The crawler on small scenes built here: each kind of fault is found on
// the scene that shows it, and a control that opens a popup or sends a
// request is not flagged.

#include "Crawler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CrawlAllowList.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "testing/FrameStepper.h"

namespace {

using namespace engine;

class CrawlerTest : public ::testing::Test {
protected:
  // An empty engine with the interface installed, on a 16:9 screen.
  static void freshEngine() {
    Engine::reset();
    Input::current().reset();
    EventSystem::reset();
    UiModule::install();
    Screen::setSize(1280, 720);
  }
  void SetUp() override {
    freshEngine();
    Object* canvas = Object::create("캔버스");
    canvas->addComponent<Canvas>();
    home = Object::create("home", canvas);
    home->setSize(1280, 720);
    popup = Object::create("popup", canvas);
    popup->setSize(600, 400);
    popup->addComponent<Image>();
    popup->setActive(false);
  }
  void TearDown() override { Engine::reset(); }

  Button* button(Object* parent, const char* name, Vec2 at) {
    Object* o = Object::create(name, parent);
    o->setSize(100, 50);
    o->setAnchoredPosition(at);
    o->addComponent<Image>();
    return o->addComponent<Button>();
  }

  Text* text(Object* parent, const char* name, const std::string& shown, Vec2 at) {
    Object* o = Object::create(name, parent);
    o->setSize(200, 40);
    o->setAnchoredPosition(at);
    Text* t = o->addComponent<Text>();
    t->setText(shown);
    return t;
  }

  // Crawls the home screen (and what its taps open) to the end.
  Crawler& crawl() {
    Crawler::Senses senses;
    senses.screen = [this] { return popup->activeSelf() ? "popup" : "home"; };
    senses.scope = [this] { return popup->activeSelf() ? popup : home; };
    senses.busy = [this] { return looping; };
    senses.coverUp = [this] { return looping; };
    senses.failureShown = [] { return false; };
    senses.faults = [] { return std::size_t { 0 }; };
    Crawler::Options options;
    options.home = "home";
    options.plan = { { "home", {} } };
    options.owned = { "home" };
    options.watchFrames = 60;
    options.settleLimit = 240;
    crawler = std::make_unique<Crawler>(senses, options, [this](const std::string& line) {
      lines.push_back(line);
    });
    crawler->allow(&allowList);
    for (int frame = 1; frame < 20000 && !crawler->done(); ++frame) {
      stepper.step();
      // The back key closes the popup, as a screen's back handler does.
      if (Input::current().keyWentDown(Key::Escape)) popup->setActive(false);
      // A loop sends its check every frame under the cover, until a
      // player would have left (well after the crawler's window).
      if (looping) crawler->sent({ "/search/check", "" });
      if (looping && ++loopFrames > 300) looping = false;
      crawler->play(frame);
    }
    EXPECT_TRUE(crawler->done());
    return *crawler;
  }

  std::vector<Crawler::Finding> found(const std::string& kind) const {
    std::vector<Crawler::Finding> out;
    for (const Crawler::Finding& f : crawler->findings())
      if (f.kind == kind) out.push_back(f);
    return out;
  }

  std::string did(const std::string& screen, const std::string& control) const {
    const auto& table = crawler->screens().at(screen);
    for (const Crawler::Act& a : table.acts)
      if (a.control.size() >= control.size() &&
          a.control.compare(a.control.size() - control.size(), control.size(), control) == 0)
        return a.did;
    return "(not tapped)";
  }

  testkit::FrameStepper stepper;
  Object* home { nullptr };
  Object* popup { nullptr };
  bool looping { false };
  int loopFrames { 0 };
  CrawlAllowList allowList;
  std::unique_ptr<Crawler> crawler;
  std::vector<std::string> lines;
};

TEST_F(CrawlerTest, FindsADeadButton) {
  button(home, "btnDead", { -300, 0 });
  Crawler& c = crawl();
  const auto dead = found("dead");
  ASSERT_EQ(dead.size(), 1u) << c.summary();
  EXPECT_EQ(dead[0].screen, "home");
  EXPECT_NE(dead[0].control.find("btnDead"), std::string::npos);
  EXPECT_EQ(did("home", "btnDead"), "nothing");
  EXPECT_EQ(c.notAllowed(), 1);
}

TEST_F(CrawlerTest, LeavesAPopupOpenerAndARequestUnflagged) {
  button(home, "btnOpen", { -300, 0 })->onClick.addListener([this] { popup->setActive(true); });
  button(home, "btnSend", { 300, 0 })->onClick.addListener([this] {
    crawler->sent({ "/player/doAttendance", "" });
  });
  button(popup, "btnOk", { 0, -100 })->onClick.addListener([this] {
    crawler->sent({ "/mail/MailList", "" });
  });
  Crawler& c = crawl();
  EXPECT_TRUE(c.findings().empty()) << c.findings().front().kind << ": "
                                    << c.findings().front().seen;
  EXPECT_EQ(did("home", "btnOpen"), "opened popup");
  EXPECT_EQ(did("home", "btnSend"), "sent /player/doAttendance");
  // The popup a tap opened is crawled in place, then left by the back key.
  EXPECT_EQ(did("popup", "btnOk"), "sent /mail/MailList");
  EXPECT_TRUE(c.screens().at("popup").reached);
  EXPECT_EQ(c.tapped(), 3);
  EXPECT_NE(c.summary().find("3 controls tapped, 0 findings"), std::string::npos) << c.summary();
}

// A banner strip's arrow that only puts another picture in its raw image
// does what it shows: the picture changed.
TEST_F(CrawlerTest, ATapThatOnlyChangesARawImagesPictureIsNotDead) {
  Object* banner = Object::create("banner", home);
  banner->setSize(400, 200);
  banner->setAnchoredPosition({ 0, 200 });
  RawImage* picture = banner->addComponent<RawImage>();
  auto texture = [](const char* name) {
    return std::make_shared<Texture>(name, 4, 2, PixelFormat::RGBA32,
                                     std::vector<std::uint8_t>(32, 255));
  };
  picture->setTexture(texture("banner1.png"));
  button(home, "btnRight", { 300, -200 })->onClick.addListener([picture, texture] {
    picture->setTexture(texture(picture->textureName() == "banner1.png" ? "banner2.png"
                                                                         : "banner1.png"));
  });
  Crawler& c = crawl();
  EXPECT_TRUE(found("dead").empty()) << c.summary();
  EXPECT_NE(did("home", "btnRight").find("changed the picture"), std::string::npos)
      << did("home", "btnRight");
}

TEST_F(CrawlerTest, FindsALoopAfterATap) {
  button(home, "btnSearch", { 0, 0 })->onClick.addListener([this] { looping = true; });
  // Another control, tapped before the loop starts, is not blamed.
  button(home, "btnA", { -300, 0 })->onClick.addListener([this] {
    crawler->sent({ "/a", "" });
  });
  Crawler& c = crawl();
  const auto loops = found("loop");
  ASSERT_FALSE(loops.empty()) << c.summary();
  for (const auto& f : loops) EXPECT_NE(f.control.find("btnSearch"), std::string::npos);
  const bool coverOrCount = std::any_of(loops.begin(), loops.end(), [](const auto& f) {
    return f.seen.find("/search/check sent") != std::string::npos ||
           f.seen.find("cover still up") != std::string::npos;
  });
  EXPECT_TRUE(coverOrCount);
}

TEST_F(CrawlerTest, FindsARawKeyAndACoveredText) {
  text(home, "txtNpc", "ID_TOWER_NPC_7", { 0, 200 });
  text(home, "txtName", "Sample", { 0, -200 });
  // A text drawn after the name, over its letters (a picture over the
  // whole of them would be a panel laid over it on purpose).
  text(home, "txtBadge", "New", { 0, -200 });
  crawl();
  const auto texts = found("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].control.find("txtNpc"), std::string::npos);
  EXPECT_NE(texts[0].seen.find("a raw text key"), std::string::npos);
  const auto covered = found("covered");
  ASSERT_EQ(covered.size(), 1u);
  EXPECT_NE(covered[0].control.find("txtName"), std::string::npos);
  EXPECT_NE(covered[0].seen.find("txtBadge"), std::string::npos);
}

TEST_F(CrawlerTest, FindsARequestTheServerHasNoRuleFor) {
  button(home, "btnLeave", { 0, 0 })->onClick.addListener([this] {
    crawler->sent({ "/guild/GuildLeave", "404: the server has no rule for it" });
  });
  Crawler& c = crawl();
  const auto refused = found("refused");
  ASSERT_EQ(refused.size(), 1u) << c.summary();
  EXPECT_NE(refused[0].seen.find("/guild/GuildLeave: 404"), std::string::npos);
  EXPECT_TRUE(found("dead").empty()) << "a request was sent";
}

TEST_F(CrawlerTest, AnAllowedFindingPassesWithItsReason) {
  button(home, "btnDead", { 0, 0 });
  allowList = CrawlAllowList::parse(
      "# comment\n"
      "allowed | dead | home | /캔버스/home/btn* | the button is left without an action\n");
  ASSERT_TRUE(allowList.problems().empty());
  Crawler& c = crawl();
  ASSERT_EQ(c.findings().size(), 1u);
  EXPECT_EQ(c.findings()[0].allowed, "allowed: the button is left without an action");
  EXPECT_EQ(c.notAllowed(), 0);
}

TEST_F(CrawlerTest, LostOnAScreenItStartsTheClientAgainAndWalksItsRoad) {
  // A menu reached from home by its button; one of its buttons opens a
  // screen no key or button leaves: the crawler starts the client again,
  // walks the road back to the menu and taps what is left there.
  Object* menu = Object::create("menu", home);
  menu->setSize(1280, 720);
  menu->setActive(false);
  Object* trap = Object::create("trap", home);
  trap->setSize(1280, 720);
  trap->addComponent<Image>();
  trap->setActive(false);
  Button* open = button(home, "btnMenu", { 0, 0 });
  open->onClick.addListener([menu] { menu->setActive(true); });
  button(menu, "btnTrap", { -300, 0 })->onClick.addListener([trap] { trap->setActive(true); });
  button(menu, "btnSend", { 300, 0 })->onClick.addListener([this] {
    crawler->sent({ "/menu/send", "" });
  });
  // The client's start takes some frames, with the player away from home.
  int starting = 0;
  int freshStarts = 0;
  Crawler::Senses senses;
  senses.screen = [&]() -> std::string {
    if (starting > 0) return "(loading)";
    return trap->activeSelf() ? "trap" : menu->activeSelf() ? "menu" : "home";
  };
  senses.scope = [&] { return trap->activeSelf() ? trap : menu->activeSelf() ? menu : home; };
  senses.busy = [&] { return starting > 0; };
  senses.coverUp = [] { return false; };
  senses.failureShown = [] { return false; };
  senses.faults = [] { return std::size_t { 0 }; };
  senses.freshStart = [&] {
    ++freshStarts;
    starting = 90;
  };
  Crawler::Options options;
  options.home = "home";
  options.plan = {
    { "menu", { { "the home button to the menu", "menu", [open] { return open->object(); } } } }
  };
  options.owned = { "menu" };
  options.watchFrames = 60;
  options.settleLimit = 240;
  crawler = std::make_unique<Crawler>(senses, options,
                                      [this](const std::string& line) { lines.push_back(line); });
  for (int frame = 1; frame < 20000 && !crawler->done(); ++frame) {
    stepper.step();
    // The back key leaves the menu; the trap takes none.
    if (Input::current().keyWentDown(Key::Escape) && !trap->activeSelf()) menu->setActive(false);
    if (starting > 0 && --starting == 0) {
      trap->setActive(false);
      menu->setActive(false);
    }
    crawler->play(frame, starting == 0);
  }
  ASSERT_TRUE(crawler->done());
  EXPECT_EQ(freshStarts, 1);
  EXPECT_TRUE(found("lost").empty());
  EXPECT_EQ(did("menu", "btnTrap"), "opened trap");
  EXPECT_EQ(did("menu", "btnSend"), "sent /menu/send");
  EXPECT_TRUE(crawler->screens().at("trap").reached);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("no way home from trap; the client starts again, then the road to menu") !=
           std::string::npos;
  }));
}

TEST_F(CrawlerTest, ARoadWhoseTapOpensItsScreenAtASlidesEndIsWalked) {
  // The home button slides a figure off for 40 frames, with no cover up,
  // and opens the popup at the slide's end: the road waits for the picture
  // to hold still before it reads where the tap led.
  Object* figure = Object::create("figure", home);
  figure->setSize(200, 300);
  figure->addComponent<Image>();
  int sliding = 0;
  Button* open = button(home, "btnSlide", { 300, 0 });
  open->onClick.addListener([&sliding] { sliding = 40; });
  Crawler::Senses senses;
  senses.screen = [this] { return popup->activeSelf() ? "popup" : "home"; };
  senses.scope = [this] { return popup->activeSelf() ? popup : home; };
  senses.busy = [] { return false; };
  senses.coverUp = [] { return false; };
  senses.failureShown = [] { return false; };
  senses.faults = [] { return std::size_t { 0 }; };
  Crawler::Options options;
  options.home = "home";
  options.plan = { { "popup", { { "the home button", "popup", [open] { return open->object(); } } } } };
  options.owned = { "popup" };
  options.watchFrames = 60;
  options.settleLimit = 240;
  crawler = std::make_unique<Crawler>(senses, options, [](const std::string&) {});
  for (int frame = 1; frame < 20000 && !crawler->done(); ++frame) {
    stepper.step();
    if (Input::current().keyWentDown(Key::Escape)) popup->setActive(false);
    if (sliding > 0) {
      figure->setAnchoredPosition({ -12.5f * static_cast<float>(40 - sliding), 0 });
      if (--sliding == 0) popup->setActive(true);
    }
    crawler->play(frame);
  }
  ASSERT_TRUE(crawler->done());
  EXPECT_TRUE(found("unreached").empty());
  EXPECT_TRUE(crawler->screens().at("popup").reached);
}

TEST_F(CrawlerTest, WithoutAFreshStartALostScreenIsFlagged) {
  // The same trap with no way to start the client again: given up, named.
  // (With nothing left to tap after the trap, the screen needs no road back.)
  Object* trap = Object::create("trap", home);
  trap->setSize(1280, 720);
  trap->addComponent<Image>();
  trap->setActive(false);
  button(home, "btnTrap", { 0, 0 })->onClick.addListener([trap] { trap->setActive(true); });
  // A control left to tap once the trap shows: the screen is not done.
  button(home, "btnAfter", { 300, 0 });
  Crawler::Senses senses;
  senses.screen = [trap] { return trap->activeSelf() ? "trap" : "home"; };
  senses.scope = [this, trap] { return trap->activeSelf() ? trap : home; };
  senses.busy = [] { return false; };
  senses.coverUp = [] { return false; };
  senses.failureShown = [] { return false; };
  Crawler::Options options;
  options.home = "home";
  options.plan = { { "home", {} } };
  options.owned = { "home" };
  options.watchFrames = 60;
  options.settleLimit = 240;
  crawler = std::make_unique<Crawler>(senses, options, [](const std::string&) {});
  for (int frame = 1; frame < 20000 && !crawler->done(); ++frame) {
    stepper.step();
    crawler->play(frame);
  }
  ASSERT_TRUE(crawler->done());
  const auto lost = found("lost");
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].screen, "home");
}

TEST_F(CrawlerTest, AControlUnderAnOverlayIsTappedOnceTheOverlayIsClosed) {
  // The help button shows an overlay over the whole screen that closes on a
  // tap; the close button, met while the overlay lies over it, is tapped
  // after the overlay is gone.
  Object* overlay = nullptr;
  button(home, "btnHelp", { -300, 0 })->onClick.addListener([&overlay] {
    overlay->setActive(true);
  });
  button(home, "btnClose", { 300, 0 })->onClick.addListener([this] {
    crawler->sent({ "/close", "" });
  });
  Button* layer = button(home, "overlay", { 0, 0 });
  overlay = layer->object();
  overlay->setSize(1280, 720);
  overlay->setActive(false);
  layer->onClick.addListener([&overlay] { overlay->setActive(false); });
  Crawler& c = crawl();
  EXPECT_EQ(did("home", "btnClose"), "sent /close");
  EXPECT_TRUE(c.screens().at("home").skipped.empty());
}

TEST_F(CrawlerTest, AQuestionDrawnOverAPopupOfAHigherLayerIsTheTop) {
  // A popup of a scene's layer 2 and a question of the shared layer 1 on a
  // canvas sorted over the scene's: a layer-number rule would keep the
  // popup on top while the question lies over it. The popup's other
  // controls are tapped once the question is closed, whether the question
  // is crawled in place (its yes answers it) or left at once as a screen
  // another entry crawls (by its own no: the back key of this scene closes
  // the popup beneath).
  for (const bool owned : { false, true }) {
    SCOPED_TRACE(owned ? "the question owned by another entry" : "the question crawled in place");
    freshEngine();
    Object* sceneCanvas = Object::create("캔버스");
    sceneCanvas->addComponent<Canvas>();
    Object* floor = Object::create("floor", sceneCanvas);
    floor->setSize(1000, 600);
    floor->addComponent<Image>();
    Object* shared = Object::create("shared");
    shared->addComponent<Canvas>()->setSortingOrder(100);
    Object* question = Object::create("question", shared);
    question->setSize(500, 300);
    question->addComponent<Image>();
    question->setActive(false);
    button(floor, "btnAsk", { 0, 0 })->onClick.addListener([question] {
      question->setActive(true);
    });
    // The floor's other controls, each under the question where it shows.
    const std::pair<const char*, float> others[] = { { "btnDeck", -200 },
                                                     { "btnStart", 0 },
                                                     { "btnClose", 200 } };
    for (const auto& [name, x] : others)
      button(floor, name, { x, -60 })->onClick.addListener([this, name = std::string(name)] {
        crawler->sent({ "/floor/" + name, "" });
      });
    Button* yes = button(question, "btnYes", { -100, -60 });
    yes->onClick.addListener([this, question] {
      question->setActive(false);
      crawler->sent({ "/floor/refresh", "" });
    });
    Button* no = button(question, "btnNo", { 100, -60 });
    no->onClick.addListener([question] { question->setActive(false); });

    const auto screen = [floor, question]() -> std::string {
      // The layers' shown views, the lower layer number first.
      std::vector<Object*> views;
      if (question->activeSelf()) views.push_back(question);
      if (floor->activeSelf()) views.push_back(floor);
      const Object* top = Crawler::drawnOnTop(views);
      return top == question ? "question" : top == floor ? "floor" : "home";
    };
    Crawler::Senses senses;
    senses.screen = screen;
    senses.scope = [=] { return screen() == "question" ? question : floor; };
    senses.busy = [] { return false; };
    senses.coverUp = [] { return false; };
    senses.failureShown = [] { return false; };
    senses.faults = [] { return std::size_t { 0 }; };
    senses.shows = [=](const std::string& key) {
      return (key == "floor" && floor->activeSelf()) || key == screen();
    };
    senses.dismiss = [=]() -> Object* {
      return question->activeSelf() ? no->object() : nullptr;
    };
    Crawler::Options options;
    options.home = "floor";
    options.plan = { { "floor", {} } };
    options.owned = { "floor" };
    if (owned) options.owned.insert("question");
    options.watchFrames = 60;
    options.settleLimit = 240;
    crawler = std::make_unique<Crawler>(senses, options,
                                        [this](const std::string& line) { lines.push_back(line); });
    for (int frame = 1; frame < 20000 && !crawler->done(); ++frame) {
      stepper.step();
      // The back key here closes the popup beneath: only the question's
      // own button leaves the popup shown.
      if (Input::current().keyWentDown(Key::Escape)) floor->setActive(false);
      crawler->play(frame);
    }
    ASSERT_TRUE(crawler->done());
    EXPECT_EQ(did("floor", "btnAsk"), "opened question");
    for (const char* name : { "btnDeck", "btnStart", "btnClose" })
      EXPECT_EQ(did("floor", name), std::string("sent /floor/") + name);
    if (owned) {
      EXPECT_EQ(crawler->screens().count("question"), 0u) << "left to its own entry";
    } else {
      EXPECT_TRUE(crawler->screens().at("question").reached);
      EXPECT_EQ(did("question", "btnYes"), "sent /floor/refresh, closed, back to floor");
    }
    EXPECT_TRUE(floor->activeSelf());
    EXPECT_TRUE(found("covered").empty());
    EXPECT_EQ(crawler->notAllowed(), 0) << crawler->summary();
  }
}

TEST(CrawlAllowListTest, ReadsEntriesAndNamesBadLines) {
  const CrawlAllowList list = CrawlAllowList::parse(
      "pending | refused | guild_info | * | mended on branch world (issue 106)\n"
      "\n"
      "allowed | dead | main | x\n"
      "maybe | dead | main | x | why\n"
      "allowed | dead | main | x | \n");
  ASSERT_EQ(list.entries().size(), 1u);
  EXPECT_EQ(list.entries()[0].kind, "pending");
  ASSERT_EQ(list.problems().size(), 3u);
  EXPECT_NE(list.problems()[0].find("line 3"), std::string::npos);
  EXPECT_NE(list.problems()[2].find("no reason"), std::string::npos);
  EXPECT_NE(list.match("refused", "guild_info", "any/path"), nullptr);
  const CrawlAllowList globs = CrawlAllowList::parse(
      "pending | covered | * | */cashPanel/text | drawn under its hit area (issue 105)\n");
  EXPECT_NE(globs.match("covered", "shop", "/캔버스/page/shop/cashPanel/text"), nullptr);
  EXPECT_EQ(globs.match("covered", "shop", "/캔버스/page/shop/cashPanel/text/more"), nullptr);
  // A refused request is matched by its address too.
  const CrawlAllowList byAddress =
      CrawlAllowList::parse("open | refused | * | /images/*: 404* | no such picture\n");
  EXPECT_NE(byAddress.match("refused", "main", "/캔버스/btn", "/images/KO/a.png: 404: no rule"),
            nullptr);
  EXPECT_EQ(byAddress.match("refused", "main", "/캔버스/btn", "/game/a: 404: no rule"), nullptr);
  EXPECT_EQ(list.match("dead", "guild_info", "any/path"), nullptr);
  EXPECT_EQ(list.match("refused", "guild_infox", "any/path"), nullptr);
}

TEST(CrawlerTextTest, FlagsWhatAPlayerShouldNotRead) {
  struct Case {
    const char* text;
    const char* name;
    const char* problem;
  };
  for (const Case& c : std::vector<Case> {
           { "ID_TOWER_NPC_7", "txt", "a raw text key" },
           { "<color=#fff>ID_POPUP_OK</color>", "txt", "a raw text key" },
           { "txtTitle", "txtTitle", "the object's name as its caption" },
           { "New Text", "label", "the object's name as its caption" },
           { "Reward $0", "txt", "a placeholder left unfilled" },
           { "{0} left", "txt", "a placeholder left unfilled" },
           { "-13:-50", "txt", "a negative time" },
           { "00:-5", "txt", "a negative time" },
           { "-3/10", "txt", "a negative count" },
           { "-2", "txt", "a negative count" },
           { "x0", "txt", "an amount of x0 or below" },
           { "x-100", "txt", "an amount of x0 or below" },
           { "Gold ×0", "txt", "an amount of x0 or below" },
           { "x10", "txt", "" },
           { "x0.5 speed", "txt", "" },
           { "12:05", "txt", "" },
           { "-10%", "txt", "" },
           { "Lv.5 3/10", "txt", "" },
           { "Sample", "txtName", "" },
           { "2027-01-01", "txt", "" },
       })
    EXPECT_EQ(Crawler::textProblem(c.text, c.name), c.problem) << c.text;
}

}  // namespace
