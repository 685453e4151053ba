// Card portrait, frame, star, badge, icon and flag widgets: what each asks
// for and which of its requests hold a page's loading wait.

#include <string>
#include <vector>

#include "../rewards/PictureTestSupport.h"
#include "cards/ArmyIcon.h"
#include "cards/CardFlag.h"
#include "cards/CardHooks.h"
#include "cards/CharBig.h"
#include "cards/CharCG.h"
#include "cards/CharFLag.h"
#include "cards/CharMid.h"
#include "cards/CharSD.h"
#include "cards/GradeFrameImage.h"
#include "cards/GradePanel.h"
#include "cards/GradeStarMaker.h"
#include "cards/SkillModel.h"
#include "engine/core/Console.h"
#include "shell/ConstMsg.h"

using namespace picturetest;

namespace {

using Names = std::vector<std::string>;

std::shared_ptr<engine::Texture> texture() {
  return std::make_shared<engine::Texture>("t", 2, 2, engine::PixelFormat::RGBA32);
}

// Serves everyone waiting for folder/name.
void arrive(const std::string& folder, const std::string& name) {
  // The temporary exists only to complete a request under this key. The folder is lowercased but
  // the name is not, so arrive("CharacterMain", "hero_main") serves charactermain/hero_main.
  TextureWaiting(engine::toLowerAscii(folder) + "/" + name, {}, nullptr).OnCompleted(texture());
}

class CardWidgetsTest : public PictureTest {
protected:
  // Stores grades 1 to 6 for army and none for skill. The star tests rely on both: a row of six
  // stars for army, and nothing to show for skill.
  void SetUp() override {
    PictureTest::SetUp();
    std::vector<std::shared_ptr<GradeModel>> grades;
    for (int g = 1; g <= 6; ++g) {
      auto row = std::make_shared<GradeModel>();
      row->type = "army";
      row->grade = g;
      grades.push_back(row);
    }
    CardData::setCardMaxModel(grades);
    auto skill = std::make_shared<SkillModel>();
    skill->card_id = 2001;
    skill->type = "attack";
    CardData::setSkillModel({ skill });
  }
  // Attaches all five child widgets by hand, so a test can call Build() on the result straight
  // away.
  GradeFrameImage* frame() {
    engine::Object* o = engine::Object::create("frame");
    auto* f = o->addComponent<GradeFrameImage>();
    f->imgBG = widget<engine::RawImage>("imgBG", o);
    f->imgCard = widget<engine::RawImage>("imgCard", o);
    f->imgFrame = widget<engine::RawImage>("imgFrame", o);
    f->imgType = widget<engine::RawImage>("imgType", o);
    f->txtCost = widget<engine::Text>("txtCost", o);
    return f;
  }
};

TEST_F(CardWidgetsTest, PortraitsAskForTheirPicturesAndOnlyTheMainOneHoldsTheWait) {
  engine::Object* o = engine::Object::create("portraits");
  auto* big = o->addComponent<CharBig>();
  big->imgChar = widget<engine::RawImage>("big", o);
  auto* mid = o->addComponent<CharMid>();
  mid->imgChar = widget<engine::RawImage>("mid", o);
  auto* sd = o->addComponent<CharSD>();
  sd->imgSD = widget<engine::RawImage>("sd", o);
  auto* cg = o->addComponent<CharCG>();
  cg->imgCharCG = widget<engine::RawImage>("cg", o);
  cg->imgLock = widget<engine::Image>("lock", o);

  big->setData("hero");
  sd->setData("hero");
  cg->setData("hero", 2, false);
  // Three pictures have been requested by now, yet the count is still 0; only CharMid raises it,
  // below.
  EXPECT_EQ(TextureLoader::reqCount, 0) << "these do not hold the wait";
  // The portraits differ while they wait: CharBig keeps its image disabled until the picture
  // arrives, whereas CharCG leaves its image enabled.
  EXPECT_FALSE(big->imgChar->enabled());
  EXPECT_TRUE(cg->imgCharCG->enabled()) << "the illustration shows before its picture";
  EXPECT_FALSE(cg->imgLock->enabled());
  mid->setData("hero");
  EXPECT_EQ(TextureLoader::reqCount, 1);
  // Serves the three requests that are not counted. The illustration's number becomes part of its
  // picture name, so 2 asks for hero_cg2.
  for (const auto& [folder, name] : std::vector<std::pair<std::string, std::string>> {
           { "Character", "hero_full" }, { "CardBody", "hero" }, { "CharacterCG", "hero_cg2" } }) {
    EXPECT_EQ(waiting(folder, name), 1u) << name;
    arrive(folder, name);
  }
  EXPECT_EQ(TextureLoader::reqCount, 1) << "the others arriving do not touch the count";
  EXPECT_TRUE(big->imgChar->enabled());
  EXPECT_TRUE(sd->imgSD->enabled());
  EXPECT_TRUE(cg->imgCharCG->hasTexture());
  // The one counted request is served last, which takes the count from 1 back to 0 and enables the
  // image.
  arrive("CharacterMain", "hero_main");
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_TRUE(mid->imgChar->enabled());
  cg->setData("hero", 1, true);
  EXPECT_TRUE(cg->imgLock->enabled());
}

TEST_F(CardWidgetsTest, FlagHidesForTheLastSpriteAndOutOfRangeIds) {
  engine::Object* o = engine::Object::create("flag");
  auto* flag = o->addComponent<CharFLag>();
  flag->imgFlag = widget<engine::Image>("imgFlag", o);
  // Five sprites give indices 0 to 4. Index 4 is in range but counts as "no flag", so 3 is the
  // highest id that shows one.
  for (int i = 0; i < 5; ++i) {
    const std::string n = "flag" + std::to_string(i);
    flag->charFlagImages.push_back(
        { n, std::make_shared<engine::Sprite>(n, texture(), engine::Rect { 0, 0, 2, 2 }) });
  }
  for (int id : { 0, 3 }) {
    flag->setData(id);
    ASSERT_TRUE(flag->imgFlag->enabled()) << id;
    EXPECT_EQ(flag->imgFlag->sprite()->name(), "flag" + std::to_string(id));
  }
  for (int id : { 4, 5, -1 }) {
    // Shows a flag first, so that the check proves the second call hides it and does not just find
    // an image that was never enabled.
    flag->setData(0);
    flag->setData(id);
    EXPECT_FALSE(flag->imgFlag->enabled()) << id;
  }
}

TEST_F(CardWidgetsTest, FramesOfCardsRowsAndRewards) {
  GradeFrameImage* f = frame();
  // A card the store does not hold is drawn at its master grade (3).
  Card gone;
  gone.card_id = 1001;
  gone.grade = 5;
  // The card says grade 5, but 1001 is not in the store, so the master grade 3 picks the
  // background and the frame. With the job icon and the portrait that makes four requests.
  f->Build(gone);
  EXPECT_EQ(f->txtCost->text(), "9");
  for (const char* name : { "3", "frame_cha_3", "icon_job_1" })
    EXPECT_EQ(waiting("CardGradeBG", name), 1u) << name;
  EXPECT_EQ(waiting("CardBase", "knight"), 1u);
  EXPECT_EQ(TextureLoader::reqCount, 4);
  // Drops the pending requests and their count, so each block below can count from 0.
  forget();

  auto held = std::make_shared<Card>();
  held->card_id = 1001;
  held->grade = 5;
  // Once 1001 is in the store, its own grade 5 is used and the frame changes from frame_cha_3 to
  // frame_cha_5.
  CardData::dict.set(1001, held);
  f->Build(*held);
  EXPECT_EQ(waiting("CardGradeBG", "frame_cha_5"), 1u);
  forget();

  // A skill row from the master table dresses as a skill card.
  f->BuildModel(*CardData::getModel(2001), 0);
  EXPECT_EQ(waiting("CardGradeBG", "frame_skill_2"), 1u);
  // The icon number is computed through GetSkillIntType(), so this check follows that mapping and
  // does not fix a number.
  EXPECT_EQ(
      waiting("CardGradeBG", "icon_skill_" + std::to_string(CardData::GetSkillIntType("attack"))),
      1u);
  EXPECT_EQ(waiting("CardBase", "fire"), 1u);
  EXPECT_EQ(TextureLoader::reqCount, 4);
  forget();
  // An army row: the costume's picture when one exists, else its own.
  CardHooks::get().getCostumeModel = [](int id) -> std::optional<CostumeInfo> {
    if (id != 9) return std::nullopt;
    CostumeInfo c;
    c.cos_image = "knight_summer";
    return c;
  };
  for (const auto& [costume, art] : std::vector<std::pair<int, std::string>> {
           { 9, "knight_summer" }, { 0, "knight" }, { 4, "knight" } }) {
    f->BuildModel(*CardData::getModel(1001), costume);
    EXPECT_EQ(waiting("CardBase", art), 1u) << costume;
    forget();
  }
  CardHooks::get() = CardHooks {};
  // Rows that do not exist ask for nothing.
  Card orphan;
  orphan.card_id = 1002;
  f->Build(orphan);
  EXPECT_EQ(TextureLoader::reqCount, 0);

  f->Build(RewardItem("Equip", 77, 1));
  EXPECT_EQ(waiting("CardGradeBG", "frame_equip_1"), 1u);
  // The same frame object showed cards before, so a reward has to hide the type icon and clear the
  // cost text, or the last card's values would stay visible.
  EXPECT_FALSE(f->imgType->enabled());
  EXPECT_EQ(f->txtCost->text(), "");
  forget();
  // Equip frames vary by item: 5 gets frame_equip_3 and its picture sword5, where 77 above got
  // frame_equip_1.
  f->Build(RewardItem("Equip", 5, 1));
  EXPECT_EQ(waiting("CardGradeBG", "frame_equip_3"), 1u);
  EXPECT_EQ(waiting("Equip", "sword5"), 1u);
  forget();
  f->Build(RewardItem("Silver", 0, 1));
  EXPECT_EQ(waiting("CardGradeBG", "frame_gradeup"), 1u);
  EXPECT_EQ(waiting("COMMON", "silver"), 1u);
  forget();
}

TEST_F(CardWidgetsTest, StarsAreMadeOnceAndAskedForOnce) {
  engine::Object* o = engine::Object::create("stars");
  auto* stars = o->addComponent<GradeStarMaker>();
  engine::Object* star = engine::Object::create("star");
  star->addComponent<engine::Image>();
  stars->objectStar = star;
  stars->emptyContainer = engine::Object::create("empty", o);
  stars->fillContainer = engine::Object::create("fill", o);
  // Counts the stars' own active flags, so hiding the parent object does not affect the result.
  auto shownCount = [](const std::vector<engine::ObjectHandle>& list) {
    int n = 0;
    for (const auto& s : list) n += s->activeSelf() ? 1 : 0;
    return n;
  };

  // All six stars of both kinds are created whatever the card's grade, and grade 3 only decides
  // how many filled ones are active. Each star asks for its picture, giving 6 + 6 = 12 requests.
  stars->Build(CardType::army, 3, true);
  EXPECT_EQ(stars->maxGrade, 6);
  EXPECT_EQ(stars->emptyStars.size(), 6u);
  EXPECT_EQ(stars->fillStars.size(), 6u);
  EXPECT_EQ(shownCount(stars->emptyStars), 6);
  EXPECT_EQ(shownCount(stars->fillStars), 3);
  EXPECT_EQ(waiting("CardGradeBG", "icon_star_small_EMPTY"), 6u);
  EXPECT_EQ(waiting("CardGradeBG", "icon_star_small"), 6u);
  EXPECT_EQ(TextureLoader::reqCount, 12);
  arrive("CardGradeBG", "icon_star_small_EMPTY");
  arrive("CardGradeBG", "icon_star_small");
  EXPECT_EQ(TextureLoader::reqCount, 0);

  // A second Build() for the same type reuses the existing stars and only switches two more on.
  stars->Build(CardType::army, 5, true);
  EXPECT_EQ(shownCount(stars->fillStars), 5);
  EXPECT_EQ(stars->fillStars.size(), 6u);
  EXPECT_EQ(TextureLoader::reqCount, 0) << "no star asked for again";
  EXPECT_TRUE(o->activeSelf());

  // With no skill grades in the master table there is no row to draw, so the whole object is
  // turned off.
  stars->Build(CardType::skill, 3, true);
  EXPECT_FALSE(o->activeSelf());
}

// A master table's grade sizes the row: a grade far past any card's is
// drawn as the row's most stars, not made into that many objects.
TEST_F(CardWidgetsTest, AMastersHugeGradeMakesABoundedRowOfStars) {
  auto row = std::make_shared<GradeModel>();
  row->type = "army";
  // The largest 32-bit signed value: one object per grade could not be made, and adding 1 to it
  // would overflow.
  row->grade = 2147483647;
  CardData::setCardMaxModel({ row });
  engine::Object* o = engine::Object::create("stars");
  auto* stars = o->addComponent<GradeStarMaker>();
  engine::Object* star = engine::Object::create("star");
  star->addComponent<engine::Image>();
  stars->objectStar = star;
  stars->emptyContainer = engine::Object::create("empty", o);
  stars->fillContainer = engine::Object::create("fill", o);
  // Clears earlier output, so the message found below must come from this Build().
  engine::Console::clear();
  stars->Build(CardType::army, 2147483647, true);
  EXPECT_EQ(stars->maxGrade, GradeStarMaker::kMaxStars);
  EXPECT_EQ(stars->emptyStars.size(), std::size_t(GradeStarMaker::kMaxStars));
  EXPECT_EQ(stars->fillStars.size(), std::size_t(GradeStarMaker::kMaxStars));
  EXPECT_TRUE(engine::Console::contains("grade stars: 2147483647 stars asked; 10 drawn"));
  // Values below zero become 0, and values within the limit pass unchanged.
  EXPECT_EQ(GradeStarMaker::boundedStars(-3, "x"), 0);
  EXPECT_EQ(GradeStarMaker::boundedStars(6, "x"), 6);
}

TEST_F(CardWidgetsTest, BadgeIconAndFlag) {
  engine::Object* o = engine::Object::create("badge");
  auto* panel = o->addComponent<GradePanel>();
  panel->imgGrade = widget<engine::Image>("imgGrade", o);
  panel->txtGrade = widget<engine::Text>("txtGrade", o);
  for (int g = 1; g <= 6; ++g) {
    const std::string n = "grade" + std::to_string(g);
    panel->gradeImage.push_back(
        { n, std::make_shared<engine::Sprite>(n, texture(), engine::Rect { 0, 0, 2, 2 }) });
  }
  ConstMsg::txtGrade = { "N", "N+", "R", "R+", "S", "S+" };
  // Grades count from 1, so 4 selects the fourth sprite and the fourth text, "R+".
  panel->setData(4);
  EXPECT_EQ(panel->imgGrade->sprite()->name(), "grade4");
  EXPECT_EQ(panel->txtGrade->text(), "R+");
  // One below and one above the valid range. Both calls leave the badge as grade 4 drew it.
  for (int g : { 0, 7 }) {
    panel->setData(g);
    EXPECT_EQ(panel->imgGrade->sprite()->name(), "grade4") << g;
    EXPECT_EQ(panel->txtGrade->text(), "R+") << g;
  }
  // The texts are shared by the whole process, so they are emptied for the code that runs next.
  ConstMsg::txtGrade.clear();

  auto* icon = o->addComponent<ArmyIcon>();
  icon->imgIcon = widget<engine::RawImage>("imgIcon", o);
  icon->setData("horse");
  EXPECT_EQ(waiting("CardGradeBG", "icon_job_2"), 1u);
  EXPECT_EQ(TextureLoader::reqCount, 1);
  // Clears the icon's counted request, so the final count of 1 belongs to the flag alone.
  forget();

  auto* flag = o->addComponent<CardFlag>();
  flag->imgFlag = widget<engine::RawImage>("imgFlag", o);
  flag->textName = widget<engine::Text>("textName", o);
  flag->Build(3, "Knight");
  EXPECT_EQ(waiting("CardFlag", "3"), 1u);
  // The expected text comes from the same ConstMsg function, so its wording can change without
  // breaking this test.
  EXPECT_EQ(flag->textName->text(), ConstMsg::getFlagCardNameByGrade("Knight", 3));
  EXPECT_EQ(TextureLoader::reqCount, 1);
}

}  // namespace
