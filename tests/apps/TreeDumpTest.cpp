// The runner's tree dump writes a skeleton's data and its x mirror.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "apps/client/TreeDump.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

// Builds two objects that share one skeleton data and differ only in name and mirror flag, then
// searches the dumped text for each one's line.
TEST(TreeDumpTest, SkeletonsShowTheirDataAndTheirMirror) {
  engine::Engine::get().reset();
  engine::AnimModule::registerComponents();
  auto data = std::make_shared<engine::SkeletonData>("knight");
  for (const char* name : { "left", "right" }) {
    auto* s = engine::Object::create(name)->addComponent<engine::SkeletonAnimation>();
    s->setSkeletonData(data);
    // The string_view makes this compare characters; a bare const char* would compare addresses.
    // So "left" gets false and "right" true.
    s->setMirrorX(std::string_view(name) == "right");
  }
  std::ostringstream out;
  dumpTree(out);
  const std::string text = out.str();
  // The newline right after the closing quote matters: a " mirrored" suffix on the left line would
  // make this search fail.
  EXPECT_NE(text.find("left | SkeletonAnimation skeleton=\"knight\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("right | SkeletonAnimation skeleton=\"knight\" mirrored\n"),
            std::string::npos)
      << text;
  engine::Engine::get().reset();
}

}  // namespace
