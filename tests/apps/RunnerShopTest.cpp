// The runner in its own sample world: after the purchase errand the
// scripted player opens the item shop by the home page's shop button, waits
// for its list, buys the first goods it can pay with silver, taps through
// "cardget", presses the boutique button (past the tutorial by then, the
// boutique opens) and goes back to the home page; then it opens the forge
// by the home page's forge button, decomposes, produces and collects one
// step and leaves; each step traced.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

std::string runInOwnWorld(const fs::path& data) {
  const fs::path out = data.string() + ".out";
  const std::string command = std::string("'") + CLIENT_RUNNER + "' --data '" +
                              data.string() + "' > '" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove(out);
  return "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n" + text.str();
}

TEST(RunnerShopTest, AfterThePurchaseThePlayerBuysSilverGoodsAndLooksInTheBoutique) {
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-shop-" + std::to_string(getpid()));
  fs::remove_all(data);
  const std::string output = runInOwnWorld(data);
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  ASSERT_EQ(output.rfind("exit 0\n", 0), 0u) << output;
  const std::vector<std::string> steps {
    "purchase errand done",
    "tap btnShop for \"shop\"",
    "shop/ShopList",
    "shop page: 5 shops, tab 1 \"",
    "buy \"",
    " silver (",
    "shop_buy: press buy",
    "shop/doBuy?",
    "cardget: \"",
    "bought \"",
    "\"; press the boutique button",
    // Past the tutorial by then, the boutique opens.
    "page boutique shown",
    "back to page main",
    "shop errand done",
    // Then the forge, by the home page's forge button: two pieces
    // decomposed, one step produced, finished at once and collected.
    "forge: tap btnEquipForge for \"equip\"", "forge page shown on tab ", "decompose pieces ",
    "equip/doDecomposition?", "equip/doProduce?", "equip/doProduceImmediately?",
    "weapon slot 1 finished; collect", "collected: ", "forge errand done",
    "[runner] ended on page main (scene scMain)",
    "[summary] errand shop: done (bought \"",
    "[summary] errand forge: done (decomposed 2 pieces, produced and collected one step)",
  };
  std::size_t at = 0;
  for (const std::string& step : steps) {
    at = output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << output;
  }
  EXPECT_EQ(output.find("shop errand: "), std::string::npos) << "no step given up\n" << output;
  EXPECT_EQ(output.find("forge errand: "), std::string::npos) << "no step given up\n" << output;
}

}  // namespace
