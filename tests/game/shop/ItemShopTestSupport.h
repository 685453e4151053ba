/*
 * Builds the input the shop and costume tests run on, in two ways. Shops and goods are written as
 * XML text, which a test wraps in a server answer and decodes, so reading the records is exercised
 * too. Costumes and sale lines are made directly as records and linked by id: a sale line names
 * its costume, and the costume names its character. For messages, a probe puts its own toast
 * object in the game's place and reads back what is playing and what waits.
 */
#pragma once
// What the item shop and boutique tests share: makers of shop, goods and
// costume records as the server writes them, and the toast queue.

#include <memory>
#include <string>
#include <vector>

#include "cards/CardHooks.h"
#include "engine/ui/Text.h"
#include "shell/Volatile.h"
#include "shop/CostumeData.h"
#include "shop/ShopRecords.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace shoptest {

using playertest::decode;

// A "shop" element with its goods.
inline std::string shopXml(int id, int idx, const std::string& type, const std::string& items = "",
                           int level = 3, int exp = 150, int prev = 100, int next = 300) {
  // By default the experience is 150 between 100 and 300, so a shop is partway through its level.
  // Texts go in unescaped and must be valid XML.
  std::string out = "<shop><id>" + std::to_string(id) + "</id><idx>" + std::to_string(idx) +
                    "</idx><name>Shop " + std::to_string(id) + "</name><type>" + type +
                    "</type><level>" + std::to_string(level) + "</level><exp>" +
                    std::to_string(exp) + "</exp><prev_exp>" + std::to_string(prev) +
                    "</prev_exp><next_exp>" + std::to_string(next) +
                    "</next_exp><new_item>New goods</new_item>";
  // A shop without goods has no item_list element at all, not an empty one.
  if (!items.empty()) out += "<item_list>" + items + "</item_list>";
  return out + "</shop>";
}

// The idx comes before the shop item id here, the reverse of their order in the XML. Both are
// plain numbers, so swapping them would compile.
inline std::string itemXml(int idx, int shopItemId, int count, int unlimited = 0,
                           const std::string& reward = "s0*100", const std::string& cost = "s0*50",
                           int permanent = 0) {
  return "<item><shop_item_id>" + std::to_string(shopItemId) + "</shop_item_id><idx>" +
         std::to_string(idx) + "</idx><count>" + std::to_string(count) +
         "</count><is_permanent>" + std::to_string(permanent) + "</is_permanent><name>Goods " +
         std::to_string(shopItemId) + "</name><reward>" + reward + "</reward><cost>" + cost +
         "</cost><maxcount>5</maxcount><is_unlimited>" + std::to_string(unlimited) +
         "</is_unlimited></item>";
}

// Sets the first bonus alone; a test that needs another fills it in afterwards.
inline std::shared_ptr<CostumeModel> costume(int id, int charId, const std::string& bonus1 = "",
                                             int value1 = 0) {
  auto c = std::make_shared<CostumeModel>();
  c->cos_id = id;
  c->cos_char_id = charId;
  c->cos_name = "Costume " + std::to_string(id);
  c->cos_image = "cos_" + std::to_string(id);
  c->cos_bonus1 = bonus1;
  c->value1 = value1;
  return c;
}

// A sale line selling costume cosId for 300 silver.
inline std::shared_ptr<CostumeShopModel> saleLine(int id, int cosId) {
  auto l = std::make_shared<CostumeShopModel>();
  l->id = id;
  // The reward text is the line's sole link to its costume: costume 3 becomes u3*1. The sale
  // window is left untouched.
  l->cos_reward = "u" + std::to_string(cosId) + "*1";
  l->cos_price = "s0*300";
  return l;
}

// The toasts shown and queued, oldest first.
class ToastProbe {
public:
  // The text part is attached before the toast is registered, so it is complete when the first
  // message arrives. The objects hang under the canvas, and the probe keeps a plain pointer to
  // them.
  explicit ToastProbe(engine::Object* canvas) {
    engine::Object* t = engine::Object::create("volatile", canvas);
    toast = t->addComponent<Volatile>();
    toast->volatileMsg = engine::Object::create("txt_msg", t)->addComponent<engine::Text>();
    GameView::registerVolatile(toast);
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    // The playing message is no longer in the queue, so it is read from the text part and put
    // first.
    if (toast->isPlay) out.push_back(toast->volatileMsg->text());
    out.insert(out.end(), toast->queueList.begin(), toast->queueList.end());
    return out;
  }
  Volatile* toast { nullptr };
};

}  // namespace shoptest
