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

TEST(RunnerShopTest, AfterThePurchaseThePlayerBuysSilverGoodsAndLooksInTheBoutique) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& output = run.output;
  const std::vector<std::string> steps {
    "purchase errand done",
    "tap btnShop for \"shop\"",
    "shop/ShopList",
    "shop page: 5 shops, tab 1 \"",
    "buy \"",
    " silver (",
    "tap the goods' buy button",
    "shop_buy shown",
    "tap shop_buy's buy button",
    "shop/doBuy?",
    "cardget: \"",
    "tap cardget's OK button",
    "bought \"",
    "tap the boutique button",
    // Past the tutorial by then, the boutique opens.
    "page boutique shown",
    "shop errand done",
    // Back home by the boutique's back button before the next errand.
    "tap page boutique's back button",
    "page main",
    // Then the forge, by the home page's forge button: two pieces
    // decomposed, one step produced, finished at once and collected.
    "forge: tap btnEquipForge for \"equip\"",
    "forge page shown on tab ",
    "decompose pieces ",
    "equip/doDecomposition?",
    "equip/doProduce?",
    "equip/doProduceImmediately?",
    "weapon slot 1 finished; collect",
    "collected: ",
    "forge errand done",
    "[runner] ended on page main (scene scMain)",
    "[summary] errand shop: done (bought \"",
    "[summary] errand forge: done (decomposed 2 pieces, produced and collected one step)",
  };
  std::string missing;
  EXPECT_NE(inOrder(output, steps, &missing), std::string::npos) << missing << "\n" << output;
  EXPECT_EQ(output.find("shop errand: "), std::string::npos) << "no step given up\n" << output;
  EXPECT_EQ(output.find("forge errand: "), std::string::npos) << "no step given up\n" << output;
}

}  // namespace
