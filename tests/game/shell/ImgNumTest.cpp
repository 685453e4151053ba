/*
 * Checks that a digit group switches on the images whose object names read as the given number and
 * switches the others off. makeDigits builds the group with one image per name, and shown lists
 * the enabled ones for comparison.
 */
#include "shell/ImgNum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace {

// A digit group: its own image and one child image per name.
ImgNum* makeDigits(engine::Object* parent, const std::string& name,
                   const std::vector<std::string>& children) {
  auto* o = engine::Object::create(name, parent);
  o->addComponent<engine::Image>();
  for (const auto& c : children) engine::Object::create(c, o)->addComponent<engine::Image>();
  return o->addComponent<ImgNum>();
}

// Names of the enabled images under the group.
std::vector<std::string> shown(const ImgNum& digits) {
  std::vector<std::string> out;
  for (auto* image : digits.object()->getComponentsInChildren<engine::Image>(true))
    if (image->enabled()) out.push_back(image->object()->name());
  return out;
}

class ImgNumTest : public ::testing::Test {
protected:
  void SetUp() override { engine::Engine::reset(); }
  void TearDown() override { engine::Engine::reset(); }
};

TEST_F(ImgNumTest, ShowsOnlyTheChildrenNamedByTheNumber) {
  // Names are compared as numbers and not as strings, so 7 lights both children named "7" and also
  // "07". The names come back in the order the children were created, and the expected list
  // depends on that order.
  auto* digits = makeDigits(nullptr, "digits", { "0", "7", "7", "8", "x", "07" });
  digits->viewNum(7);
  EXPECT_EQ(shown(*digits), (std::vector<std::string> { "7", "7", "07" }));
  digits->viewNum(0);
  EXPECT_EQ(shown(*digits), (std::vector<std::string> { "0" })) << "a name that is no number "
                                                                   "never matches";
  digits->clear();
  EXPECT_TRUE(shown(*digits).empty());
}

}  // namespace
