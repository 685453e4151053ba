/*
 * Checks how PrefabLoader turns table keys into templates and places copies of them in the object
 * tree. Most failures must come back as null, because callers ask by key and a key may be unknown
 * or lack a template.
 */
#include "LoaderTestSupport.h"
#include "engine/core/Scene.h"
#include "title/PrefabLoader.h"

using namespace loadertest;

namespace {

class PrefabLoaderTest : public LoaderTest {};

TEST_F(PrefabLoaderTest, InitLoadsEveryTemplateOfTheTable) {
  engine::Resources::setRoot(kAssetResources);
  PrefabLoader::init();
  // The exact size makes a changed table fail here, so adding or dropping an entry means updating
  // this number.
  ASSERT_EQ(PrefabLoader::_prefab_data.size(), 15u);
  for (const auto& [key, path] : PrefabLoader::_prefab_data)
    EXPECT_TRUE(PrefabLoader::load(key)) << key << " at " << path;
  EXPECT_FALSE(PrefabLoader::load("no_such_slot"));
  EXPECT_FALSE(PrefabLoader::initPrefab("no_such_slot"));
  EXPECT_FALSE(PrefabLoader::getPrefabUi("no_such_slot", nullptr, -1));

  engine::Object* card = PrefabLoader::initPrefab("card_main");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->name(), "CharCard");
}

TEST_F(PrefabLoaderTest, PathWithoutTemplateStoresNothing) {
  PrefabLoader::save("UI/Slot/Nowhere", "ghost_slot");
  // The key is recorded even though its path has no template, so its presence in the map does not
  // mean that load will succeed.
  EXPECT_TRUE(PrefabLoader::_prefab_obj.contains("ghost_slot"));
  EXPECT_FALSE(PrefabLoader::load("ghost_slot"));
  EXPECT_FALSE(PrefabLoader::initPrefab("ghost_slot"));
}

TEST_F(PrefabLoaderTest, CopyUnderParentIsResetToOriginAndUnitScale) {
  PrefabLoader::init();  // the fixture root holds only an offset, scaled equipSlotNew
  engine::Object* parent = engine::Object::create("list");
  parent->setLocalScale({ 3, 3, 1 });
  // Takes sibling index 0, so a copy appended with index -1 must land at 1.
  engine::Object::create("first", parent);

  engine::Object* slot = PrefabLoader::getPrefabUi("equipSlotNew", parent, -1);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->parent(), parent);
  EXPECT_EQ(slot->siblingIndex(), 1);
  EXPECT_EQ(slot->localScale(), (engine::Vec3 { 1, 1, 1 }));
  EXPECT_EQ(slot->anchoredPosition(), (engine::Vec2 { 0, 0 }));
  EXPECT_EQ(slot->localPosition(), (engine::Vec3 { 0, 0, 0 }));
}

TEST_F(PrefabLoaderTest, CopyWithoutParentMovesAmongTopLevelObjects) {
  PrefabLoader::init();
  for (const char* name : { "r0", "r1", "r2", "r3" }) engine::Object::create(name);
  // Index 2 lies inside the list of top-level objects, so the copy has to be moved there and not
  // just left at the end.
  engine::Object* slot = PrefabLoader::getPrefabUi("equipSlotNew", nullptr, 2);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->parent(), nullptr);
  EXPECT_EQ(slot->siblingIndex(), 2);
  EXPECT_EQ(slot->localScale(), (engine::Vec3 { 1, 1, 1 }));
}

}  // namespace
