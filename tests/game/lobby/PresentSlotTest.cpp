// The home page's present slots and the present card reveal: ready and
// waiting looks, the waiting text, the claim roads (a level-up piece pick,
// a plain claim, a card), the last claim taking the slot out of its row,
// and the reveal's frames and stars by grade.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cards/CardModel.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/PresentCardGetPopup.h"
#include "lobby/PresentData.h"
#include "lobby/PresentSlot.h"
#include "shell/Popup.h"
#include "tests/game/lobby/LobbyTestSupport.h"
#include "title/PrefabLoader.h"

namespace {

using namespace lobbytest;

// Checks the home page's present slots and the card reveal that a claim can lead to. For the
// slots, offers and claim records go into the static PresentData store, PresentSlot::buildRow
// turns them into children of a row object, and a tap sends a claim whose faked answer updates
// both store and slot. For the reveal, a card is handed over as the popup's data and the frames,
// stars or item popup that result are read back. A slot waits until use_time seconds after the
// last claim's reward_at, so cases set the wait by placing reward_at relative to kNow. The store
// must be filled before a row is built.
std::shared_ptr<PresentModel> model(int id, int count, const std::string& detail,
                                    int useTime = 600) {
  auto m = std::make_shared<PresentModel>();
  m->id = id;
  m->name = "Present " + std::to_string(id);
  // The offer window lies clearly around kNow, so only claims and waiting decide what a slot
  // shows.
  m->start_at = kNow - 100;
  m->end_at = kNow + 86400;
  m->count = count;
  m->detail = detail;
  m->use_time = useTime;
  return m;
}

// With rewardAt left at 0 the last claim is so long ago that the wait is over and the slot is
// ready.
std::shared_ptr<Present> progress(int id, int left, std::int64_t rewardAt = 0) {
  auto p = std::make_shared<Present>();
  p->id = id;
  p->remaining_count = left;
  p->reward_at = rewardAt;
  return p;
}

// The answer puts reward_at at kNow, so a slot with claims left starts its full wait again.
// Further elements, such as a card list, go in after the present through more.
std::string presentAnswer(int id, int left, const std::string& more = "") {
  return "<present><id>" + std::to_string(id) + "</id><remaining_count>" + std::to_string(left) +
         "</remaining_count><reward_at>" + std::to_string(kNow) + "</reward_at></present>" + more;
}

class PresentSlotTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    PrefabLoader::init();
    for (const char* key : { "pieceselect", "present_card_get" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
    row = engine::Object::create("presents", canvas);
  }
  // The prefab loader's shared state is cleared before the base fixture is taken down.
  void TearDown() override {
    PrefabLoader::reset();
    LobbyTest::TearDown();
  }

  // A model without a matching record stands for a present never claimed.
  void offer(std::vector<std::shared_ptr<PresentModel>> models,
             std::vector<std::shared_ptr<Present>> records = {}) {
    PresentData::setModel(models);
    PresentData::setList(records, true);
  }
  // Looks the slot up afresh on each call, because a rebuild replaces the slots and a last claim
  // removes one. Gives null when the row has no child at that index.
  PresentSlot* slot(std::size_t i) const {
    return i < row->children().size() ? row->children()[i]->getComponent<PresentSlot>() : nullptr;
  }

  engine::Object* row { nullptr };
};

TEST_F(PresentSlotTest, ANeverClaimedPresentIsReadyWithAllItsClaims) {
  // Present 1 has no record and so counts all 3 claims; present 2 has 1 of its 2 left.
  offer({ model(1, 3, "s0*1,s0*2,s0*3"), model(2, 2, "s0*1,s0*2") }, { progress(2, 1) });
  ASSERT_EQ(PresentSlot::buildRow(row), 2);
  PresentSlot& first = *slot(0);
  EXPECT_EQ(first.status, PresentSlot::PresentStatus::AVAILABLE);
  EXPECT_TRUE(first.imgIconOn->activeSelf());
  EXPECT_FALSE(first.imgIconOff->activeSelf());
  EXPECT_TRUE(first.Remaning->activeSelf());
  EXPECT_FALSE(first.Time->activeSelf());
  EXPECT_EQ(first.txtRemaining->text(), "3/3");
  EXPECT_EQ(first.txtBtn->text(), "Present 1");
  EXPECT_EQ(slot(1)->txtRemaining->text(), "1/2");
  // A rebuild replaces the row's slots.
  ASSERT_EQ(PresentSlot::buildRow(row), 2);
  // Two slots and not four: the old ones are gone by the time the call returns.
  EXPECT_EQ(row->children().size(), 2u);
}

TEST_F(PresentSlotTest, AWaitingSlotCountsDownIgnoresTapsAndTurnsReady) {
  // From a minute up the text is hours:minutes, below it 00:seconds. That is why 61 s and 60 s
  // both read "00:01" while 59 s reads "00:59".
  const std::pair<int, const char*> texts[] = {
    { 61, "00:01" }, { 59, "00:59" }, { 3661, "01:01" }, { 60, "00:01" }, { 0, "00:00" }
  };
  for (const auto& [seconds, shown] : texts)
    EXPECT_EQ(PresentSlot::waitText(seconds), shown) << seconds;

  // Claimed at kNow - 539 with a 600 s wait: 61 s to go.
  offer({ model(1, 3, "s0*1,s0*2,s0*3") }, { progress(1, 2, kNow - 539) });
  PresentSlot::buildRow(row);
  PresentSlot& waiting = *slot(0);
  EXPECT_EQ(waiting.status, PresentSlot::PresentStatus::UNAVAILABLE);
  EXPECT_FALSE(waiting.imgIconOn->activeSelf());
  EXPECT_TRUE(waiting.imgIconOff->activeSelf());
  EXPECT_FALSE(waiting.Remaning->activeSelf());
  EXPECT_TRUE(waiting.Time->activeSelf());
  EXPECT_EQ(waiting.txtTime->text(), "00:01");
  waiting.onClickReward();
  // Lets a wrongly sent claim go out before the check that none was sent.
  settle();
  EXPECT_TRUE(sent("present/doGetPresent").empty());

  // One second left: the beat ends it and the slot turns ready.
  offer({ model(1, 3, "s0*1,s0*2,s0*3") }, { progress(1, 2, kNow - 599) });
  // This replaces the slot that the reference above points to, so the new one is fetched again.
  PresentSlot::buildRow(row);
  PresentSlot* soon = slot(0);
  // Steps the engine until the countdown itself flips the status; nothing redraws the slot by
  // hand.
  ASSERT_TRUE(stepUntil([soon] { return soon->status == PresentSlot::PresentStatus::AVAILABLE; }));
  EXPECT_TRUE(soon->imgIconOn->activeSelf());
  EXPECT_EQ(soon->txtRemaining->text(), "2/3");
}

TEST_F(PresentSlotTest, ClaimsWaitAfterEachAnswerAndTheLastTakesTheSlotOut) {
  // Two of three claims left and reward_at 0, so the slot can be tapped at once.
  offer({ model(1, 3, "s0*1,s0*2,s0*3") }, { progress(1, 2) });
  PresentSlot::buildRow(row);
  fake->answerPrefix("/game/present/doGetPresent", FakeAnswer::ok(answer(presentAnswer(1, 1))));
  slot(0)->onClickReward();
  settle();
  EXPECT_EQ(sent("present/doGetPresent"), (std::vector<std::string> { "id=1" }));
  // With one claim still left the slot must stay in the row.
  ASSERT_NE(slot(0), nullptr);
  EXPECT_EQ(slot(0)->status, PresentSlot::PresentStatus::UNAVAILABLE);
  EXPECT_EQ(slot(0)->txtTime->text(), "00:10") << "600 s to wait";

  // The last claim: the answer leaves no claims.
  PresentData::setOne(progress(1, 1), false);
  slot(0)->setPresent(slot(0)->ownModel);
  fake->answerPrefix("/game/present/doGetPresent", FakeAnswer::ok(answer(presentAnswer(1, 0))));
  slot(0)->onClickReward();
  settle();
  // The answer with 0 left takes the slot out of the row without a rebuild; the rebuild below
  // shows that the store agrees.
  EXPECT_TRUE(row->children().empty());
  EXPECT_EQ(PresentSlot::buildRow(row), 0) << "no longer on offer";
}

TEST_F(PresentSlotTest, APiecePickOpensItsPopupAndACardOpensTheReveal) {
  // The next claim's entry follows from the claims used: 2 of 2 left means entry 0, the L piece
  // pick. Present 2 has a claim left but no entry to pay it.
  offer({ model(1, 2, "L0*4,c1001*1"), model(2, 1, "") }, { progress(1, 2) });
  PresentSlot::buildRow(row);
  slot(0)->onClickReward();
  // A present with no reward for its next claim sends nothing.
  slot(1)->onClickReward();
  settle();
  EXPECT_EQ(popupsOpened(), (std::vector<std::string> { "pieceselect 'present' 1 4" }));
  // The pick popup only asks; no claim goes out until a piece is chosen there.
  EXPECT_TRUE(sent("present/doGetPresent").empty());

  // Takes the pick popup off the type 1 stack, so the reveal is the only one counted below.
  GameView::popupDataDict[1].stack.clear();
  // One claim of two left moves on to entry 1, the card c1001.
  PresentData::setOne(progress(1, 1), false);
  fake->answerPrefix("/game/present/doGetPresent",
                     FakeAnswer::ok(answer(presentAnswer(
                         1, 0, "<card_list><card><card_id>1001</card_id></card></card_list>"))));
  slot(0)->onClickReward();
  settle();
  const auto opened = popupsOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "present_card_get");
  // Stays null if the popup was opened without data, so the assertion below fails before anything
  // is read through it.
  const auto* args = GameView::popupDataDict[1].stack.back()->data
                         ? &*GameView::popupDataDict[1].stack.back()->data
                         : nullptr;
  ASSERT_TRUE(args && args->size() == 1);
  // any_cast throws unless the argument is held as exactly std::shared_ptr<Card>, the type the
  // reveal is given.
  EXPECT_EQ(std::any_cast<std::shared_ptr<Card>>((*args)[0])->card_id, 1001);
}

// Builds the reveal popup by hand, with three frames and three star pictures, and shows it for one
// card at a time.
class PresentCardGetPopupTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    // Each army card's id equals its grade, so the cases below can be read by id; only the skill
    // card 9 differs, with grade 2.
    CardData::setModel({ card(1, "army", 1), card(3, "army", 3), card(4, "army", 4),
                         card(5, "army", 5), card(6, "army", 6), card(9, "skill", 2) });
    o = engine::Object::create("present_card_get", canvas);
    // Inactive until show(), so that the popup does not run before its frames and pictures are
    // there.
    o->setActive(false);
    frame = o->addComponent<Popup>();
    frame->key = "present_card_get";
    frame->type = 1;
    popup = o->addComponent<PresentCardGetPopup>();
    engine::SceneLoader::createExpected(*o);
    for (int n = 1; n <= 3; ++n) {
      engine::Object* f =
          engine::Object::create("frame" + std::to_string(n), popup->obj_eff_getHero.get());
      engine::Object::create("sg", f)->addComponent<engine::SkeletonGraphic>();
      engine::Object::create("textName", f)->addComponent<engine::Text>();
      engine::Object::create("imgType", f)->addComponent<engine::RawImage>();
      // The n == 1 in the loop condition gives stars to the first frame only.
      for (int k = 1; n == 1 && k <= 3; ++k)
        engine::Object::create("Star" + std::to_string(k), f)->addComponent<engine::Image>();
    }
    for (const char* name : { "one", "two", "more" }) {
      engine::AssetRef<engine::Sprite> star;
      // The sprites have no texture and an empty area, since they are only compared by pointer.
      star.asset = std::make_shared<engine::Sprite>(name, nullptr, engine::Rect {});
      star.reference = name;
      popup->arr_spr_star.push_back(star);
    }
  }
  static std::shared_ptr<CardModel> card(int id, const char* type, int grade) {
    auto m = std::make_shared<CardModel>();
    m->id = id;
    m->type = type;
    m->grade = grade;
    m->name1 = "card " + std::to_string(id);
    return m;
  }
  // Needs the id of a model set up above, because the model is dereferenced for its grade.
  void show(int cardId) {
    auto c = std::make_shared<Card>();
    c->card_id = cardId;
    c->grade = CardData::getModel(cardId)->grade;
    o->setActive(true);
    // The data is set while the popup is active, and the card is read on showing; hiding and
    // showing again makes the popup take the new card, also when an earlier case left it open.
    frame->getData()->data = GameView::Args { c };
    o->setActive(false);
    o->setActive(true);
  }
  std::vector<bool> framesShown() const {
    std::vector<bool> out;
    for (const auto& f : popup->arr_eff_getHero) out.push_back(f->activeSelf());
    return out;
  }

  engine::Object* o { nullptr };
  Popup* frame { nullptr };
  PresentCardGetPopup* popup { nullptr };
};

TEST_F(PresentCardGetPopupTest, TheGradeChoosesTheFrameAndTheStars) {
  struct Case {
    int card;
    std::vector<bool> frames;
    int stars;
    const char* picture;
  };
  // Grades 1 and 3 share the first frame and differ in stars: grade 1 lights one star with picture
  // "one", grade 3 lights three with "more". Grades 4 and 5 have their own frames, and grade 6
  // falls back to the first frame with no star lit.
  const Case cases[] = {
    { 3, { true, false, false }, 3, "more" },  { 1, { true, false, false }, 1, "one" },
    { 4, { false, true, false }, 0, nullptr }, { 5, { false, false, true }, 0, nullptr },
    { 6, { true, false, false }, 0, nullptr },
  };
  for (const Case& c : cases) {
    show(c.card);
    ASSERT_EQ(popup->arr_star_grade3.size(), 3u);
    EXPECT_EQ(framesShown(), c.frames) << c.card;
    EXPECT_TRUE(popup->obj_eff_getHero->activeSelf()) << c.card;
    int lit = 0;
    for (const auto& star : popup->arr_star_grade3) {
      if (!star->object()->activeSelf()) continue;
      ++lit;
      // "one" is entry 0 of arr_spr_star and "more" is entry 2.
      EXPECT_EQ(star->sprite(), popup->arr_spr_star[c.picture == std::string("one") ? 0 : 2].asset);
    }
    EXPECT_EQ(lit, c.stars) << c.card;
  }
  // An army card stays in this popup; not one of the five opened another.
  EXPECT_TRUE(popupsOpened().empty());
}

TEST_F(PresentCardGetPopupTest, ASkillCardOpensTheItemGetPopupInstead) {
  show(9);
  // Neither a frame nor their parent may show behind the item popup.
  EXPECT_EQ(framesShown(), (std::vector<bool> { false, false, false }));
  EXPECT_FALSE(popup->obj_eff_getHero->activeSelf());
  const auto opened = popupsOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("rewardget", 0), 0u);
  EXPECT_TRUE(TextureLoader::onLoadComplete);
}

}  // namespace
