/*
 * Checks how records are filled from XML through field tables registered per class, and how
 * decimals are parsed. A class registers its element name and fields in init(); GameData then
 * fills a record from the children of its element. decode() runs a card through both readers, the
 * parsed tree and the one-pass read of a whole answer, and demands equal fields, equal results and
 * equally many log lines. The registry and the log callback are static state, so the fixture
 * resets them around its tests, and a class must be registered before its records are decoded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ProtocolTestSupport.h"
#include "engine/io/Xml.h"
#include "protocol/Bean.h"
#include "protocol/GameData.h"

using prototest::TestCard;

namespace {

// Row type of the nested list below. The registry does not know it until init() has run; before
// that elementName<RankItem>() gives an empty string.
class RankItem : public Bean {
public:
  std::int32_t rank { 0 };
  static void init() {
    Bean::setBeanFieldData<RankItem>("rank_item", { Bean::field("rank", &RankItem::rank) });
  }
};

// A record that reads a nested list in its own setData.
class Tower : public Bean {
public:
  std::int32_t floor { 0 };
  std::vector<std::shared_ptr<RankItem>> ranks;
  bool setData(engine::xml::Node e) override {
    // The base call fills floor from the registered table. ranks is not a registered field, so the
    // list is read here, and both steps report into the same ok.
    bool ok = Bean::setData(e);
    auto list = GameData::makeBeanListFromXML<RankItem>(e, &ok);
    // An absent or empty list leaves ranks as it was, which for a new record is empty.
    if (list && !list->empty()) ranks = std::move(*list);
    return ok;
  }
  static void init() {
    Bean::setBeanFieldData<Tower>("player_tower", { Bean::field("floor", &Tower::floor) });
  }
};

class BeanTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The registry refuses a class or name it already holds, so it is emptied before TestCard is
    // registered again.
    Bean::reset();
    Log::setLogOutput(1);
    Log::callback = [this](const std::string& l) { log.push_back(l); };
    TestCard::init();
  }
  void TearDown() override {
    Bean::reset();
    Log::setLogOutput(0);
    // The callback captures this fixture. Left in place, a later log line would call into a
    // destroyed object.
    Log::callback = nullptr;
  }
  // Decodes the record both ways an answer may take, through a parsed
  // document and in one pass over the answer's text; both must agree.
  std::shared_ptr<TestCard> decode(const std::string& xml, bool* ok = nullptr) {
    doc = engine::xml::Document::parse(xml);
    EXPECT_TRUE(doc.ok()) << doc.error();
    bool good = true;
    auto record = std::static_pointer_cast<TestCard>(
        GameData::makeBeanFromXML(doc.root(), *Bean::classOf<TestCard>(), &good));
    const std::size_t logged = log.size();
    // The one-pass reader takes a whole answer, so the record is wrapped in a root element and
    // then fetched by its element name.
    const GameData::Answer answer = GameData::read("<r>" + xml + "</r>");
    EXPECT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.fieldsOk, good);
    // The tree pass added logged - logBefore lines, and the one-pass read must add as many again.
    // With logBefore 0 and one bad field, logged is 1 and the size must now be 2.
    EXPECT_EQ(log.size(), logged + (logged - logBefore)) << "the same problems logged";
    auto streamed = answer.data.get<TestCard>("card");
    EXPECT_TRUE(streamed);
    if (streamed) {
      EXPECT_EQ(streamed->card_id, record->card_id);
      EXPECT_EQ(streamed->name, record->name);
      EXPECT_EQ(streamed->reg_date, record->reg_date);
      EXPECT_EQ(streamed->rate, record->rate);
      EXPECT_EQ(streamed->is_new, record->is_new);
    }
    logBefore = log.size();
    if (ok) *ok = good;
    return record;
  }
  engine::xml::Document doc = engine::xml::Document::parse("<a/>");
  std::vector<std::string> log;
  // Size of log at the end of the last decode(), so that several calls in one test each count only
  // their own lines.
  std::size_t logBefore { 0 };
};

}  // namespace

// card_id shows two rules at once: spaces around the number are skipped and the first child wins,
// giving 42 and not 99.
TEST_F(BeanTest, FillsEachKindFromTheFirstChildOfItsNameInAnyOrder) {
  auto card = decode(R"(<card>
      <rate>12.5</rate>
      <extra>ignored</extra>
      <card_id> 42 </card_id>
      <card_id>99</card_id>
      <reg_date>1735689600123</reg_date>
      <name>기사 &amp; 궁수</name>
      <is_new>1</is_new>
    </card>)");
  EXPECT_EQ(card->card_id, 42);
  EXPECT_EQ(card->name, "기사 & 궁수");
  EXPECT_EQ(card->reg_date, 1735689600123LL);
  EXPECT_FLOAT_EQ(card->rate, 12.5f);
  EXPECT_FALSE(card->is_new) << "true/false fields are never filled from an answer";
}

// An empty element sets a text field to "", while a missing one leaves the initial "none". For a
// number, empty text is an error instead, as the next test shows.
TEST_F(BeanTest, AbsentFieldsKeepTheirInitialValuesAndEmptyTextIsEmpty) {
  auto card = decode("<card><name></name></card>");
  EXPECT_EQ(card->card_id, 0);
  EXPECT_EQ(card->name, "");
  auto untouched = decode("<card/>");
  EXPECT_EQ(untouched->name, "none");
}

// Covers a fraction for a whole number, empty text, a value above the 32-bit maximum of
// 2147483647, letters and a decimal comma. name stands after the bad field, so its value shows
// that reading went on.
TEST_F(BeanTest, FieldThatDoesNotParseIsReportedAndTheRestIsFilled) {
  for (const char* xml : { "<card><card_id>1.5</card_id><name>n</name></card>",
                           "<card><card_id></card_id><name>n</name></card>",
                           "<card><card_id>99999999999</card_id><name>n</name></card>",
                           "<card><reg_date>abc</reg_date><name>n</name></card>",
                           "<card><rate>1,5</rate><name>n</name></card>" }) {
    SCOPED_TRACE(xml);
    // log and logBefore are reset together. With only log cleared, the unsigned difference in
    // decode() would wrap below zero and the line count would not match.
    log.clear();
    logBefore = 0;
    bool ok = true;
    auto card = decode(xml, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(card->card_id, 0);
    EXPECT_EQ(card->name, "n");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("card."), std::string::npos) << log.back();
  }
}

// SetUp registers TestCard alone, so RankItem has no name yet, and the count must still be 1 after
// both refusals.
TEST_F(BeanTest, RegistryMapsNamesAndClassesBothWaysAndRefusesRepeats) {
  EXPECT_EQ(Bean::findClass("card"), Bean::classOf<TestCard>());
  EXPECT_EQ(Bean::elementName<TestCard>(), "card");
  EXPECT_EQ(Bean::findClass("player_search"), nullptr);
  EXPECT_EQ(Bean::elementName<RankItem>(), "");

  EXPECT_FALSE(Bean::setBeanFieldData<TestCard>("card2", {})) << "class twice";
  EXPECT_FALSE(Bean::setBeanFieldData<RankItem>("card", {})) << "name twice";
  EXPECT_EQ(Bean::findClass("card")->fields.size(), 5u) << "the first registration stays";
  EXPECT_EQ(Bean::registeredCount(), 1u);
}

TEST_F(BeanTest, RecordReadsItsNestedListThroughItsOwnSetData) {
  RankItem::init();
  // Registration notes whether a class overrides setData: Tower does, RankItem does not.
  EXPECT_FALSE(Bean::classOf<RankItem>()->ownSetData);
  Tower::init();
  EXPECT_TRUE(Bean::classOf<Tower>()->ownSetData);
  // The list element carries the row type's name with _list added. The rows are taken whatever
  // their own tags are, here x and y.
  doc = engine::xml::Document::parse(
      "<player_tower><floor>3</floor><rank_item_list><x><rank>1</rank></x><y><rank>2</rank></y>"
      "</rank_item_list></player_tower>");
  bool ok = true;
  auto tower = std::static_pointer_cast<Tower>(
      GameData::makeBeanFromXML(doc.root(), *Bean::classOf<Tower>(), &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(tower->floor, 3);
  ASSERT_EQ(tower->ranks.size(), 2u);
  EXPECT_EQ(tower->ranks[1]->rank, 2);

  // In an answer read in one pass, the record still reads its row itself.
  const GameData::Answer answer = GameData::read(
      "<r><player_tower><floor>5</floor><rank_item_list><x><rank>7</rank></x></rank_item_list>"
      "</player_tower><card><card_id>8</card_id></card></r>");
  ASSERT_TRUE(answer.ok);
  auto streamed = answer.data.get<Tower>("player_tower");
  ASSERT_TRUE(streamed);
  EXPECT_EQ(streamed->floor, 5);
  ASSERT_EQ(streamed->ranks.size(), 1u);
  EXPECT_EQ(streamed->ranks[0]->rank, 7);

  doc = engine::xml::Document::parse("<player_tower><floor>4</floor></player_tower>");
  auto bare = std::static_pointer_cast<Tower>(
      GameData::makeBeanFromXML(doc.root(), *Bean::classOf<Tower>()));
  EXPECT_TRUE(bare->ranks.empty());
  // A missing list gives nullopt, which is not the same as an empty list; Tower::setData has to
  // test for both.
  EXPECT_EQ(GameData::makeBeanListFromXML<RankItem>(doc.root()), std::nullopt);
}

// Plain decimals are read directly; the result must be the very float the
// general parser gives, and anything else goes to it.
TEST(BeanNumbers, DecimalsReadDirectlyMatchTheGeneralParser) {
  // The texts probe the borders of the direct path: signs, digits missing on one side of the
  // point, spaces, exponents, hex, and 16777217, which is 2^24 + 1 and has no exact float.
  const char* texts[] = { "0",        "-0",       "0.0",       "-0.0",       "12.5",
                          "-12.5",    "1.1",      "0.1",       "0.3",        "3.14159",
                          "9999999",  "999999.9", "0.0000001", "1.0000001",  "16777217",
                          "12345678", "1e3",      "1.",        ".5",         "-.5",
                          "-",        "",         " 1.5",      "1.5 ",       "1..5",
                          "+1.5",     "0x1",      "1,5",       "00000012.50" };
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    const auto direct = Bean::parseDecimal(t);
    const auto general = engine::numbers::parseFloat(t);
    ASSERT_EQ(direct.has_value(), general.has_value());
    if (direct) {
      // -0 and 0 compare equal as floats, so the sign is checked apart from the value.
      EXPECT_EQ(std::signbit(*direct), std::signbit(*general));
      EXPECT_EQ(*direct, *general);
    }
  }
  // Every value of a few digits with every number of decimals.
  for (std::uint32_t m = 0; m < 2000000; m += 997) {
    for (int decimals = 0; decimals <= 7; ++decimals) {
      std::string t = std::to_string(m);
      // Zeros go in front until a digit is left before the point: 997 with 3 decimals becomes 0997
      // and then 0.997.
      if (decimals > 0) {
        while (t.size() <= std::size_t(decimals)) t.insert(t.begin(), '0');
        t.insert(t.end() - decimals, '.');
      }
      ASSERT_EQ(Bean::parseDecimal(t), engine::numbers::parseFloat(t)) << t;
    }
  }
}
