/*
 * Checks the constants table, a few small decoded records, the random tip picture and the parsing
 * of army stat names. Constants are looked up by key in one static table that a login list
 * replaces as a whole, and string constants may pass through the text table on the way out. The
 * tests share static state (constants, texts, atlases, the current random source), so each fills
 * what it reads first and the tip test also clears its atlases and random source.
 */
#include "protocol/Value.h"

#include <set>

#include "engine/core/Random.h"
#include "protocol/ARMY_STAT.h"
#include "protocol/Client.h"
#include "protocol/GameEvent.h"
#include "protocol/TipModel.h"
#include "tests/game/protocol/PlayerTestSupport.h"
#include "title/AtlasMgr.h"

namespace {

using playertest::kNow;

class ValueTest : public playertest::PlayerRoadTest {};

TEST_F(ValueTest, LookupsByKindAndMissingKeys) {
  // A string constant that names a text id comes back as that text, so the text must be loaded
  // first. The address below is no id and comes back unchanged.
  playertest::loadTexts("ID_SILVER_NAME,은화\n");
  playertest::setConstants({ { "MaxSilver", "99999" },
                             { "ValueProduceImmedateRate", "1.5" },
                             { "ValueSilverName", "ID_SILVER_NAME" },
                             { "ValueLinkSurbey", "https://example.test/s" },
                             { "Broken", "12abc" } });
  EXPECT_EQ(Value::getValueInt("MaxSilver"), 99999);
  EXPECT_FLOAT_EQ(Value::getValueFloat("ValueProduceImmedateRate"), 1.5f);
  EXPECT_EQ(Value::getValueString("ValueSilverName"), "은화");
  EXPECT_EQ(Value::getValueString("ValueLinkSurbey"), "https://example.test/s");
  EXPECT_EQ(Value::getValueInt("Missing"), 0);
  EXPECT_FLOAT_EQ(Value::getValueFloat("Missing"), 0.0f);
  EXPECT_EQ(Value::getValueString("Missing"), "");
  // Cleared so that the count below covers just the two failing reads. "12abc" must give 0, not
  // the leading 12.
  logLines.clear();
  EXPECT_EQ(Value::getValueInt("Broken"), 0);
  EXPECT_FLOAT_EQ(Value::getValueFloat("Broken"), 0.0f);
  EXPECT_EQ(logLines.size(), 2u) << "a constant that is no number is reported";
}

TEST_F(ValueTest, SetValueModelReplacesTheTableFromTheLoginList) {
  auto doc = engine::xml::Document::parse(playertest::answer(
      "<v_list><v><key>A</key><value>1</value><type>int</type></v>"
      "<v><key>B</key><value>2</value></v><v><key>A</key><value>3</value></v></v_list>"));
  auto list = GameData::makeBeanListFromXML<V>(doc.root());
  ASSERT_TRUE(list.has_value());
  // "Old" is set beforehand to show that the login list replaces the table and does not merge into
  // it.
  playertest::setConstants({ { "Old", "5" } });
  Value::setValueModel(*list);
  EXPECT_EQ(Value::getValueInt("Old"), 0);
  EXPECT_EQ(Value::getValueInt("A"), 3) << "a repeated key takes the later value";
  EXPECT_EQ(Value::valueDict.keys(), (std::vector<std::string> { "A", "B" }));
}

TEST_F(ValueTest, SmallRecordsDecodeTheirFields) {
  auto client = playertest::decode<Client>(playertest::fixture("auth/Login.xml"));
  ASSERT_TRUE(client);
  EXPECT_EQ(client->version, "1.0.0");
  EXPECT_EQ(client->time, 1700000000);
  EXPECT_EQ(client->provider_name, "googleplay");

  auto ev = playertest::decode<GameEvent>(playertest::answer(
      "<event><id>4</id><banner1>b1</banner1><end_at>1700000090</end_at><isNew>1</isNew>"
      "</event>"));
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->banner1, "b1");
  // The answer carries isNew as 1, yet the field keeps 0.
  EXPECT_EQ(ev->isNew, 0) << "client fields are not decoded";
  ev->makeRemainTime();
  EXPECT_EQ(ev->update_remain, 90);
  // An end time of 0 gives a remainder of 0, not a large negative number.
  ev->end_at = 0;
  ev->makeRemainTime();
  EXPECT_EQ(ev->update_remain, 0);
}

TEST_F(ValueTest, TipSpriteComesFromTheAtlasOfTheDrawnNumber) {
  for (const auto& [n, atlas] : TipModel::_tip_atlas) {
    auto tex = std::make_shared<engine::Texture>("tips", 4, 4, engine::PixelFormat::RGBA32);
    // Each sprite is stored under its number in the atlas that the table names for it, which is
    // where getTipSprite() has to look.
    AtlasMgr::_sprite_dic[atlas][std::to_string(n)] = std::make_shared<engine::Sprite>(
        atlas + "/" + std::to_string(n), tex, engine::Rect { 0, 0, 4, 4 });
  }
  EXPECT_EQ(TipModel::_tip_atlas.at(7), "tip4");
  for (std::uint32_t seed : { 1u, 2u, 3u, 4u, 5u }) {
    // Two generators with the same seed: the probe foretells the number getTipSprite() draws. This
    // holds while that method's first draw uses the same range, 1 to 10 with 11 excluded.
    engine::Random probe(seed);
    const int n = probe.range(1, 11);
    engine::Random drawn(seed);
    engine::Random::setCurrent(&drawn);
    auto sprite = TipModel::getTipSprite();
    // The current source points at a local generator, so it is unset before that one goes out of
    // scope.
    engine::Random::setCurrent(nullptr);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), TipModel::_tip_atlas.at(n) + "/" + std::to_string(n));
  }
  // Every one of the ten pictures can come up, and nothing else.
  engine::Random many(99);
  engine::Random::setCurrent(&many);
  std::set<std::string> seen;
  // The fixed seed makes the 400 draws the same on every run.
  for (int i = 0; i < 400; ++i) seen.insert(TipModel::getTipSprite()->name());
  engine::Random::setCurrent(nullptr);
  EXPECT_EQ(seen.size(), 10u);
  AtlasMgr::reset();
}

TEST_F(ValueTest, ArmyStatNamesParseExactly) {
  EXPECT_EQ(ARMY_STAT::parseType("countKnockback"), ARMY_STAT_TYPE::countKnockback);
  EXPECT_EQ(ARMY_STAT::parseType("speed"), ARMY_STAT_TYPE::speed);
  // Case matters, and an unknown name gives no value instead of a default.
  EXPECT_FALSE(ARMY_STAT::parseType("Speed"));
  EXPECT_FALSE(ARMY_STAT::parseType("null"));
  EXPECT_EQ(ARMY_STAT::parseValueType("ratio"), ARMY_STAT_VALUE_TYPE::ratio);
  EXPECT_FALSE(ARMY_STAT::parseValueType(""));
}

}  // namespace
