// The master-data dispatch table: list order, optional and required lists,
// exact keys, setters that register after their table arrived, and the
// sample world's table texts.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/io/Xml.h"
#include "protocol/GameData.h"
#include "protocol/ModelLoader.h"
#include "protocol/TableDispatch.h"
#include "protocol/Value.h"
#include "testing/MasterTables.h"

namespace {

// Each N gives a separate C++ type, so every element name below can be bound to a record class of
// its own and a setter can ask for exactly that class.
template <int N>
class Rec : public Bean {
public:
  std::int32_t id { 0 };
  static void init(const char* element) {
    Bean::setBeanFieldData<Rec<N>>(element, { Bean::field("id", &Rec<N>::id) });
  }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string, not an error.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds a list with one row. The name must end in "_list", because its last five characters are
// cut off to get the row's element: "war_grade_list" wraps one "war_grade" row holding the id.
std::string list(const std::string& name, int id = 1) {
  const std::string element = name.substr(0, name.size() - 5);
  return "<" + name + "><" + element + "><id>" + std::to_string(id) + "</id></" + element + "></" +
         name + ">";
}

class TableDispatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Both stores are static, so they are emptied before the record types are registered, and the
    // registration is added before GameData::init().
    GameData::reset();
    TableDispatch::reset();
    GameData::addRegistration("test", [] {
      Rec<0>::init("war_grade");
      Rec<1>::init("war_reward");
      Rec<2>::init("equipModel");
      Rec<3>::init("equipRandomTable");
      Rec<4>::init("equipGradeNum");
      Rec<5>::init("enhanceModel");
      Rec<6>::init("gachaModel");
      Rec<7>::init("poolCardModel");
    });
    GameData::init();
  }
  void TearDown() override {
    // The recorded setters capture this, so they must be dropped before the fixture is destroyed.
    TableDispatch::reset();
    GameData::reset();
    engine::Console::clear();
  }

  // A setter for every list of the key that notes the list's name.
  void recordAll(const std::string& key) {
    // The key must be a row of the table, since the result of find() is used unchecked. Each
    // setter owns a copy of its list's name.
    for (const auto& l : TableDispatch::find(key)->lists)
      TableDispatch::setSetter(key, l.name, [this, name = std::string(l.name)](const BeanList&) {
        fed.push_back(name);
      });
  }

  // List names in the order their setters ran.
  std::vector<std::string> fed;
};

TEST_F(TableDispatchTest, ListsGoToTheirSettersInRowOrderAndAbsentOptionalsAreSkipped) {
  // Six of the lists an equip text must carry. equipGradeNum_list is required too, but each equip
  // case adds it itself to vary its place in the text.
  const std::string equipRequired =
      list("equipModel_list") + list("enhanceModel_list") + "<equipMaterialModel_list/>" +
      "<smithModel_list/><smithLevelModel_list/><produceSlotCost_list/>";
  struct Case {
    const char* key;
    std::string text;
    std::vector<std::string> expected;
  };
  // The expected names follow the table's order, not the text's: the second war case sends rewards
  // before grades and still expects grades first. The first one leaves the rewards out and must
  // succeed all the same.
  const std::vector<Case> cases = {
    { "war", "<r>" + list("war_grade_list") + "</r>", { "war_grade_list" } },
    { "war",
      "<r>" + list("war_reward_list") + list("war_grade_list") + "</r>",
      { "war_grade_list", "war_reward_list" } },
    { "equip",
      "<r>" + equipRequired + list("equipGradeNum_list") + "</r>",
      { "equipModel_list", "enhanceModel_list", "equipGradeNum_list" } },
    { "equip",
      "<r>" + list("equipGradeNum_list") + list("equipRandomTable_list") + equipRequired + "</r>",
      { "equipModel_list", "enhanceModel_list", "equipRandomTable_list", "equipGradeNum_list" } },
    { "gacha",
      "<r>" + list("gachaModel_list") +
          "<gachaMileageModel_list/><heroMileageModel_list/><heroMileagePointModel_list/></r>",
      { "gachaModel_list" } },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TableDispatch::reset();
    recordAll(c.key);
    // Cleared after recordAll(), because registering a setter can call it at once with rows kept
    // from an earlier table.
    fed.clear();
    EXPECT_TRUE(ModelLoader::procModel(std::string(c.key), c.text));
    // Lists of unregistered record types never reach a setter.
    EXPECT_EQ(fed, c.expected);
  }
}

TEST_F(TableDispatchTest, TextLackingARequiredListFeedsNoStore) {
  recordAll("equip");
  // Only equipGradeNum_list is absent. The equipModel and enhanceModel rows are complete, yet they
  // must not be fed either, so the check for required lists has to come before the first setter
  // runs.
  const std::string noGradeNum = "<r>" + list("equipModel_list") + list("enhanceModel_list") +
                                 "<equipMaterialModel_list/><smithModel_list/>"
                                 "<smithLevelModel_list/><produceSlotCost_list/></r>";
  EXPECT_FALSE(ModelLoader::procModel(std::string("equip"), noGradeNum));
  EXPECT_FALSE(ModelLoader::procModel(std::string("equip"), "not xml"));
  EXPECT_TRUE(fed.empty());
}

TEST_F(TableDispatchTest, KeysAreExactAndUnknownKeysAreOnlyDecoded) {
  recordAll("war");
  const std::string text = "<r>" + list("war_grade_list") + "</r>";
  // A key that matches no row is no error: the text decodes, the call returns true and the setters
  // of "war" stay untouched. No key at all behaves the same.
  EXPECT_TRUE(ModelLoader::procModel(std::string("War"), text));
  EXPECT_TRUE(ModelLoader::procModel(std::nullopt, text));
  EXPECT_TRUE(fed.empty());
  // Registration is strict where loading is not: an unknown key, or a list name the key's row
  // lacks, is refused with false.
  EXPECT_FALSE(TableDispatch::setSetter("War", "war_grade_list", [](const BeanList&) {}));
  EXPECT_FALSE(TableDispatch::setSetter("war", "war_list", [](const BeanList&) {}));
}

TEST_F(TableDispatchTest, SetterRegisteredAfterItsTableArrivedGetsTheLatestRows) {
  std::vector<int> grades;
  std::vector<int> rewards;
  // The first text holds grade 1 and reward 5, the second grade 2 and no rewards. No setter exists
  // yet, so the rows must be kept until one registers.
  ModelLoader::procModel(std::string("war"),
                         "<r>" + list("war_grade_list", 1) + list("war_reward_list", 5) + "</r>");
  ModelLoader::procModel(std::string("war"), "<r>" + list("war_grade_list", 2) + "</r>");

  TableDispatch::addSetter<Rec<0>>(
      "war", "war_grade_list",
      [&](const std::vector<std::shared_ptr<Rec<0>>>& rows) { grades.push_back(rows.at(0)->id); });
  // Registering delivers the kept rows at once, and just the latest: 2, not 1 and then 2.
  EXPECT_EQ(grades, (std::vector<int> { 2 }));
  TableDispatch::addSetter<Rec<1>>(
      "war", "war_reward_list",
      [&](const std::vector<std::shared_ptr<Rec<1>>>& rows) { rewards.push_back(rows.at(0)->id); });
  EXPECT_TRUE(rewards.empty()) << "the latest table had no reward list";

  // With both setters in place a new table reaches them directly, adding grade 3 and reward 6.
  ModelLoader::procModel(std::string("war"),
                         "<r>" + list("war_grade_list", 3) + list("war_reward_list", 6) + "</r>");
  EXPECT_EQ(grades, (std::vector<int> { 2, 3 }));
  EXPECT_EQ(rewards, (std::vector<int> { 6 }));
}

// The sample world the stand-in server serves: every table key is listed
// once, in table order, and every text carries its required lists.
TEST(MasterTableFixtures, EveryTableKeyHasAListEntryAndACompleteText) {
  // This test has no fixture, so it empties the static registry itself, before and after.
  GameData::reset();
  // V alone is registered, for List.xml. The table texts need no record types here, as
  // missingList() goes by the element names found.
  GameData::addRegistration("v", [] { V::init(); });
  GameData::init();
  const std::filesystem::path folder = testkit::masterTableFolder();
  const GameData::Answer list = GameData::read(readFile(folder / ".." / "List.xml"));
  ASSERT_TRUE(list.ok);
  ASSERT_TRUE(list.fieldsOk);
  const auto entries = list.data.getList<V>("v_list");
  ASSERT_TRUE(entries);

  std::vector<std::string> keys;
  for (const auto& v : *entries) {
    keys.push_back(v->key);
    EXPECT_FALSE(v->value.empty()) << v->key;
  }
  std::vector<std::string> expected;
  for (const auto& row : TableDispatch::table()) expected.emplace_back(row.key);
  // Comparing whole vectors catches a missing, repeated or misplaced key in one step.
  EXPECT_EQ(keys, expected);
  // Adding or removing a table row means changing this count along with the sample files.
  EXPECT_EQ(expected.size(), 38u);

  for (const auto& row : TableDispatch::table()) {
    SCOPED_TRACE(std::string(row.key));
    // Each table's text is found by its key, so a new row needs a file of the same name.
    const std::string text = readFile(folder / (std::string(row.key) + ".xml"));
    const GameData::Answer answer = GameData::read(text);
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(TableDispatch::missingList(row, answer.elementNames), std::nullopt);
    EXPECT_TRUE(ModelLoader::procModel(std::string(row.key), text));
  }
  GameData::reset();
}

}  // namespace
