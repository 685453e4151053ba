#include "engine/platform/CommunityPlugin.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LocalCommunityPlugin, RecordsTheWidgetPositionAndOpensHomeOnlyWhenAvailable) {
  LocalCommunityPlugin plugin;
  plugin.setWidgetStartPosition(false, 60);
  EXPECT_TRUE(plugin.openHome());
  ASSERT_EQ(plugin.positions().size(), 1u);
  EXPECT_FALSE(plugin.positions()[0].left);
  EXPECT_EQ(plugin.positions()[0].y, 60);

  plugin.setAvailable(false);
  EXPECT_FALSE(plugin.openHome());
  EXPECT_EQ(plugin.homeOpened(), 1);
}
