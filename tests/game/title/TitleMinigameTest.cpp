/*
 * Plays whole rounds of the title minigame without a display. Field builds the object tree by hand
 * and connects it to TitleMinigame; the tests then press buttons through the click handlers,
 * advance time with step, and read the game's public fields and the pool's idle counts. The
 * engine, the key-value store and the random source are shared state, so each test and each seeded
 * run starts by resetting the engine and only then builds a Field. A round needs Show before
 * clickButtonStart.
 */
#include "title/TitleMinigame.h"

#include <gtest/gtest.h>

#include "../shell/SoundProbe.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "title/MinigameArrow.h"
#include "title/MinigameChar.h"
#include "title/MinigameCollider.h"
#include "title/MinigameEnemy.h"
#include "title/MinigameGhost.h"
#include "title/MinigameObjectPool.h"

namespace {

// Twenty frames make one second. Frame counts in the tests come from this step: 1 / kDt gives 20
// frames and 1.2f / kDt gives 24.
constexpr float kDt = 0.05f;

// Decoded once, on the first call; all rigs then share the same const data. The durations matter
// to the tests that wait for an animation to end: "hit" at 0.3 seconds takes about six frames.
std::shared_ptr<const engine::SkeletonData> skeleton() {
  static const auto data = engine::SkeletonData::decode("minigame", R"({"animations": {
        "idle": {"duration": 1}, "attack": {"duration": 0.3},
        "hit": {"duration": 0.3}, "run": {"duration": 0.5}}, "slots": ["body"]})")
                               .data;
  return data;
}

// Builds what character and enemy have in common. The rig gets its data before initialize, and
// callers add their unit component afterwards, so rig and collider are already on the object by
// then.
engine::Object* unitObject(const char* name, engine::Object* parent, const char* tag) {
  engine::Object* o = engine::Object::create(name, parent);
  o->setTag(tag);
  auto* rig = o->addComponent<engine::SkeletonAnimation>();
  rig->setSkeletonData(skeleton());
  rig->initialize();
  o->addComponent<MinigameCollider>();
  return o;
}

// The playfield: the character at x 0, enemies from x 6, the pool and its
// templates beside it.
struct Field {
  // Plain pointers into the object tree. Field has no destructor, so dropping one deletes none of
  // these objects.
  TitleMinigame* game { nullptr };
  MinigameChar* character { nullptr };
  MinigameObjectPool* pool { nullptr };
  engine::Object* root { nullptr };

  Field() {
    root = engine::Object::create("minigame");
    // Switched off before the game component is added, so the references below are filled in while
    // the tree is inactive.
    root->setActive(false);
    game = root->addComponent<TitleMinigame>();
    engine::Object* field = engine::Object::create("field", root);
    game->minigameObjects = field;
    game->textTime = engine::Object::create("time", root)->addComponent<engine::Text>();
    game->textScore = engine::Object::create("score", root)->addComponent<engine::Text>();
    game->textHighScore = engine::Object::create("best", root)->addComponent<engine::Text>();
    game->textResultScore = engine::Object::create("result", root)->addComponent<engine::Text>();
    game->imageTitle = engine::Object::create("title", root)->addComponent<engine::Image>();
    game->imageGameOver = engine::Object::create("over", root)->addComponent<engine::Image>();
    game->buttonStart = engine::Object::create("start", root)->addComponent<engine::Button>();
    game->buttonConfirm = engine::Object::create("confirm", root)->addComponent<engine::Button>();

    engine::Object* poolObject = engine::Object::create("pool", root);
    pool = poolObject->addComponent<MinigameObjectPool>();
    pool->trPool = engine::Object::create("idle", poolObject);
    engine::Object* templates = engine::Object::create("templates", poolObject);
    // Being inactive, this parent keeps the templates below it out of play, although their own
    // active flags are untouched. They still count in objects().
    templates->setActive(false);
    engine::Object* arrow = engine::Object::create("arrow", templates);
    arrow->setTag(MinigameEnemy::kArrowTag);
    arrow->addComponent<MinigameArrow>();
    arrow->addComponent<MinigameCollider>()->halfSize = { 0.2f, 0.2f };
    // The enemy carries an empty tag, whereas arrow and character get the tags that MinigameEnemy
    // defines.
    engine::Object* enemy = unitObject("enemy", templates, "");
    auto* enemyUnit = enemy->addComponent<MinigameEnemy>();
    enemyUnit->hitEffect = engine::Object::create("spark", templates);
    // A child of the enemy, unlike the spark beside it, so it moves with the enemy and makes every
    // enemy two objects in the counts of seededRun.
    enemyUnit->hitEffectPoint = engine::Object::create("effectPoint", enemy);
    engine::Object* ghost = engine::Object::create("ghost", templates);
    auto* ghostRig = ghost->addComponent<engine::SkeletonAnimation>();
    ghostRig->setSkeletonData(skeleton());
    ghost->addComponent<MinigameGhost>();
    pool->spineArrow = arrow;
    pool->spineEnemy = enemy;
    pool->spineGhost = ghost;
    pool->bomb = engine::Object::create("bomb", templates);
    game->objectPool = pool;

    engine::Object* charObject = unitObject("char", field, MinigameEnemy::kCharTag);
    character = charObject->addComponent<MinigameChar>();
    // Arrows in flight hang under the field, not under the character; only their start point, 0.2
    // to the right, is tied to the character.
    character->arrowList = engine::Object::create("arrows", field);
    character->arrowStartPoint = engine::Object::create("arrowStart", charObject);
    character->arrowStartPoint->setLocalPosition({ 0.2f, 0, 0 });
    character->imageHpNew = engine::Object::create("hp", charObject);
    game->spineChar = character;
    game->enemyList = engine::Object::create("enemies", field);
    game->trEnemyStartPoint = engine::Object::create("enemyStart", field);
    game->trEnemyStartPoint->setLocalPosition({ 6, 0, 0 });
  }

  // Counts the object itself and everything below it. An object being destroyed adds 0, but its
  // children are still visited: a root with one live child and one childless dying child gives 1 +
  // 1 + 0 = 2.
  static int count(const engine::Object* o) {
    int n = o->isDestroying() ? 0 : 1;
    for (const engine::Object* child : o->children()) n += count(child);
    return n;
  }
  int objects() const { return count(root); }
};

void step(int frames = 1) {
  for (int i = 0; i < frames; ++i) engine::Engine::get().step(kDt);
}

struct RunResult {
  // One entry per game, in the order played; strays runs parallel to it.
  std::vector<int> scores;
  // Objects that are neither the playfield's own nor idle in the pool, once
  // each game has settled: what a long run would pile up.
  std::vector<int> strays;
  // Overwritten after each game, so it ends as the idle object count after the last one.
  std::size_t pooled { 0 };
};

// Seeded games back to back, shooting whenever the button is free.
RunResult seededRun(int games) {
  // Everything a game could carry over is replaced before the Field is built: engine, stored best
  // score and random seed. Two calls with the same number of games therefore start from the same
  // state.
  engine::Engine::reset();
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  engine::Random::current().setSeed(1234);
  Field f;
  f.game->Show();
  // The baseline is taken after Show and before the first start, so templates and interface
  // objects are not mistaken for leftovers.
  const int own = f.objects();
  RunResult result;
  for (int g = 0; g < games; ++g) {
    f.game->clickButtonStart();
    // The cap of 2000 frames is 100 seconds, well over a game of one minute. It only keeps a game
    // that fails to end from hanging the test.
    for (int frame = 0; frame < 2000 && f.game->playingGame; ++frame) {
      // Pressed on every frame; presses during the cool-down shoot nothing, so the cool-down sets
      // the firing rate.
      f.game->clickButtonAttack();
      step();
    }
    step(40);  // the last hits, fades, ghosts and bombs
    result.scores.push_back(f.game->curScore);
    f.game->clickButtonConfirm();
    // An idle enemy is two objects (with its effect point), the rest one.
    const std::size_t idle = f.pool->idleCount(MINIGAME_POOL_TYPE::ARROW) +
                             2 * f.pool->idleCount(MINIGAME_POOL_TYPE::ENEMY) +
                             f.pool->idleCount(MINIGAME_POOL_TYPE::GHOST) +
                             f.pool->idleCount(MINIGAME_POOL_TYPE::BOMB);
    // For example, 48 objects now, 40 at the baseline and 8 idle leave 0. The cast keeps the sum
    // signed, so a lost playfield object shows as a negative number instead of wrapping round.
    result.strays.push_back(f.objects() - own - static_cast<int>(idle));
    result.pooled = idle;
  }
  return result;
}

}  // namespace

class TitleMinigameTest : public ::testing::Test {
protected:
  // The Field comes last because it creates its objects in the engine that was just reset.
  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    SoundManager::reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    field = std::make_unique<Field>();
  }
  // The Field goes first, so its pointers are gone before the engine they point into is reset.
  void TearDown() override {
    field.reset();
    SoundManager::reset();
    engine::Engine::reset();
  }
  TitleMinigame& game() { return *field->game; }
  void start() {
    game().Show();
    game().clickButtonStart();
  }
  std::unique_ptr<Field> field;
};

// The cases sit on both sides of each limit: exactly 45 seconds is already level 2 and exactly 20
// is level 3. The text drops fractions, so 59.9 reads 00:59, shows negative time as 00:00, and
// splits 125 into 2 * 60 + 5, or 02:05.
TEST_F(TitleMinigameTest, LevelAndTimeTextFollowTheSecondsLeft) {
  struct Case {
    float seconds;
    int level;
    const char* text;
  };
  const Case cases[] = { { 60, 1, "01:00" }, { 59.9f, 1, "00:59" }, { 45.5f, 1, "00:45" },
                         { 45, 2, "00:45" }, { 20.5f, 2, "00:20" }, { 20, 3, "00:20" },
                         { 0, 3, "00:00" },  { -2, 3, "00:00" },    { 125, 1, "02:05" } };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleMinigame::levelFor(c.seconds), c.level) << c.seconds;
    EXPECT_EQ(TitleMinigame::timeText(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(TitleMinigameTest, AttackDuringTheCoolDownClicksButShootsNothing) {
  engine::Object* host = engine::Object::create("Game");
  // Installed before the game starts, so the list compared below covers everything from the start
  // button on.
  soundprobe::install(host->addComponent<engine::Component>());
  start();
  game().clickButtonAttack();
  game().clickButtonAttack();
  EXPECT_EQ(field->character->objArrowList.size(), 1u);
  EXPECT_EQ(soundprobe::played(), (std::vector<std::string> { "mgClick", "mgClick" }));
  // 20 + 1 = 21 frames, or 1.05 seconds: one frame beyond a full second, so rounding in the summed
  // frame times cannot leave the cool-down just short of its end.
  step(static_cast<int>(1 / kDt) + 1);
  game().clickButtonAttack();
  EXPECT_EQ(field->character->objArrowList.size(), 2u);
}

TEST_F(TitleMinigameTest, AnArrowKillsAnEnemyForPointsAndTheEnemyReturnsToThePool) {
  start();
  // Must follow start(). A wait this long outlasts the round, so no enemy appears by itself and
  // the counts below concern this one alone.
  game().curEnemyCool = 1000;  // one enemy, placed by hand
  game().MakeEnemy();
  // Still usable after the kill, because the enemy goes back to the pool and is not destroyed.
  MinigameEnemy* enemy = game().minigameEnemyList.back().get();
  enemy->object()->setLocalPosition({ 3, 0, 0 });
  game().clickButtonAttack();
  // Waits at most 100 frames, or 5 seconds, for the score to leave 0, then requires exactly 10. A
  // miss and a wrong reward both stop the test here, since the pool checks mean nothing without
  // the kill.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 100 && game().curScore == 0; ++i) step();
    return game().curScore == 10;
  }());
  EXPECT_EQ(game().highScore, 10);
  EXPECT_EQ(game().textScore->text(), "10");
  // One more second lets the hit and the ghost run out; only then are enemy, arrow and ghost
  // expected back in the pool.
  step(20);
  EXPECT_FALSE(enemy->object()->activeSelf());
  EXPECT_EQ(field->pool->idleCount(MINIGAME_POOL_TYPE::ENEMY), 1u);
  EXPECT_EQ(field->pool->idleCount(MINIGAME_POOL_TYPE::ARROW), 1u);
  EXPECT_EQ(field->pool->idleCount(MINIGAME_POOL_TYPE::GHOST), 1u);

  // After the game ended a kill gives nothing.
  game().EndGame();
  const int after = game().curScore;
  game().EnemyDie({ 0, 0, 0 });
  EXPECT_EQ(game().curScore, after);
}

TEST_F(TitleMinigameTest, TheTenthEnemyThatArrivesEndsTheGameAndTheCharacterFades) {
  start();
  game().curEnemyCool = 1000;  // enemies sent one at a time
  for (int n = 1; n <= 10; ++n) {
    ASSERT_TRUE(game().playingGame) << "before enemy " << n;
    game().MakeEnemy();
    // Placed near the character so that it arrives and strikes within the 24 frames stepped next.
    game().minigameEnemyList.back()->object()->setLocalPosition({ 1.5f, 0, 0 });
    step(static_cast<int>(1.2f / kDt));
    // Each arrival costs one point of 10: after the third enemy 7 are left, after the tenth 0,
    // which ends the game.
    EXPECT_FLOAT_EQ(field->character->curHp, 10.0f - n);
  }
  ASSERT_FALSE(game().playingGame);
  EXPECT_TRUE(game().imageGameOver->object()->activeSelf());
  EXPECT_EQ(game().textResultScore->text(), "Score : 0");
  // The fade started when the last hit ended and lasts half a second.
  step(static_cast<int>(0.5f / kDt) + 2);
  EXPECT_FALSE(field->character->object()->activeSelf());
  EXPECT_EQ(field->pool->idleCount(MINIGAME_POOL_TYPE::BOMB), 1u);

  // Confirming brings the character back for the next game.
  game().clickButtonConfirm();
  EXPECT_TRUE(field->character->object()->activeSelf());
  EXPECT_FLOAT_EQ(field->character->curHp, 10);
  EXPECT_TRUE(game().imageTitle->object()->activeSelf());
}

TEST_F(TitleMinigameTest, TheStoredBestOnlyRisesAndHidingMidGameStoresTheScore) {
  auto& store = engine::KeyValueStore::current();
  struct Case {
    int score;
    int best;
  };
  // Written after the Field was built but before the first Show, so the game has to pick the value
  // up when it is opened or started.
  store.setInt("MinigameHighScore", 200);
  for (const Case c : { Case { 150, 200 }, Case { 250, 250 } }) {
    start();
    // The score is set directly, so EndGame is tested without any kills. The order of the cases
    // matters: 150 must leave the stored 200 alone, then 250 must replace it.
    game().curScore = c.score;
    game().EndGame();
    EXPECT_EQ(store.getInt("MinigameHighScore"), c.best);
    EXPECT_EQ(game().textHighScore->text(), "High Score : " + std::to_string(c.best));
    game().clickButtonConfirm();
  }
  // During a game the best text follows the score once it passes the best.
  start();
  // Equal to the stored best, so a single kill worth 10 moves both score and text to 260.
  game().curScore = 250;
  game().EnemyDie({ 0, 0, 0 });
  EXPECT_EQ(game().textHighScore->text(), "High Score : 260");
  // EndGame is not called here; hiding alone has to store the 260.
  game().Hide();
  EXPECT_EQ(store.getInt("MinigameHighScore"), 260);
  EXPECT_FALSE(field->root->activeSelf());
}

TEST_F(TitleMinigameTest, PausingStopsArrowsAndEnemiesAndShowResumes) {
  start();
  game().clickButtonAttack();
  // Two frames put the arrow in flight before the enemy appears, so the pause catches both on the
  // field.
  step(2);
  game().MakeEnemy();
  engine::Object* arrow = field->character->objArrowList.back()->object();
  engine::Object* enemy = game().minigameEnemyList.back()->object();
  game().PauseMiniGame();
  const float arrowX = arrow->position().x;
  const float enemyX = enemy->position().x;
  const float timeLeft = game().curTime;
  step(5);
  EXPECT_FLOAT_EQ(arrow->position().x, arrowX);
  EXPECT_FLOAT_EQ(enemy->position().x, enemyX);
  EXPECT_FLOAT_EQ(game().curTime, timeLeft);
  // The same call that opens the game also resumes it: arrow and enemy carry on from where they
  // stood, the arrow to the right and the enemy to the left.
  game().Show();
  step(2);
  EXPECT_GT(arrow->position().x, arrowX);
  EXPECT_LT(enemy->position().x, enemyX);
}

TEST_F(TitleMinigameTest, ASeededRunRepeatsAndKeepsItsObjectCountBounded) {
  // seededRun resets the engine and builds its own Field, so the one from SetUp has to go first.
  // TearDown copes with the empty pointer.
  field.reset();
  // Six games of up to a minute at 20 frames a second.
  const RunResult first = seededRun(6);
  const RunResult second = seededRun(6);
  EXPECT_EQ(first.scores, second.scores);
  // Two runs that never hit anything would also match, so at least the first game must score.
  EXPECT_GT(first.scores[0], 0);
  // Arrows, enemies, ghosts and bombs are all back in the pool and every
  // hit effect is gone: nothing is left over from any game.
  EXPECT_EQ(first.strays, std::vector<int>(6, 0));
  // Keeps the stray check from passing on an empty pool, where nothing would have been recycled at
  // all.
  EXPECT_GT(first.pooled, 0u);
}
