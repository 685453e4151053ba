/*
 * Decodes shops and their goods from XML records into Bean objects and answers lookups on them.
 * Each init() binds element names to members, and setData relies on that binding for the shop and
 * its item rows. The goods sit in a map keyed by idx, which setData refills, setOne updates one
 * entry at a time and the getters read. Names and descriptions pass through the text table when
 * they are read, so the records keep the raw key or text.
 */
#include "shop/ShopRecords.h"

#include <algorithm>

#include "shell/L.h"

namespace {

std::string localised(const std::string& keyOrText) {
  return L::get(keyOrText).value_or(keyOrText);
}

}  // namespace

std::string ShopItem::GetName() const { return localised(name); }
std::string ShopItem::GetDesc() const { return localised(desc); }

void ShopItem::init() {
  using F = ShopItem;
  Bean::setBeanFieldData<F>(
      "item", { Bean::field("shop_item_id", &F::shop_item_id), Bean::field("idx", &F::idx),
                Bean::field("exp", &F::exp), Bean::field("count", &F::count),
                Bean::field("is_permanent", &F::is_permanent), Bean::field("name", &F::name),
                Bean::field("desc", &F::desc), Bean::field("reward", &F::reward),
                Bean::field("cost", &F::cost), Bean::field("maxcount", &F::maxcount),
                Bean::field("is_unlimited", &F::is_unlimited) });
}

bool Shop::setData(engine::xml::Node element) {
  // The result covers the shop's own fields only; a row that fails to decode does not change it.
  const bool ok = Bean::setData(element);
  const engine::xml::Node list = engine::xml::firstChild(element, "item_list");
  const BeanClass* itemClass = Bean::classOf<ShopItem>();
  // Checked before the clear, so a record that carries fields but no goods leaves the earlier
  // goods in place.
  if (!list || !itemClass || engine::xml::elements(list).empty()) return ok;
  items.clear();
  for (engine::xml::Node row : engine::xml::elements(list)) {
    if (std::string_view(row.name()) != "item") continue;
    auto item = std::make_shared<ShopItem>();
    Bean::decodeAs(*item, *itemClass, row);
    // The idx is read before the assignment empties item, since std::move alone moves nothing. Of
    // two rows with the same idx the later one stays.
    items[item->idx] = std::move(item);
  }
  return ok;
}

void Shop::mergeLevel(const Shop& newShop) {
  level = newShop.level;
  exp = newShop.exp;
  prev_exp = newShop.prev_exp;
  next_exp = newShop.next_exp;
}

void Shop::setOne(std::shared_ptr<ShopItem> item) {
  // Adds an offer or replaces the one with the same idx; null is ignored.
  if (item) items[item->idx] = std::move(item);
}

std::shared_ptr<ShopItem> Shop::getItemOne(std::int32_t itemIdx) const {
  const auto it = items.find(itemIdx);
  return it == items.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<ShopItem>> Shop::getItemList() const {
  std::vector<std::shared_ptr<ShopItem>> out;
  out.reserve(items.size());
  // The list is new but the offers are shared, so a change made through it shows in the shop too.
  for (const auto& [key, item] : items) out.push_back(item);
  return out;
}

SHOP_TYPE Shop::getType() const {
  static const std::pair<const char*, SHOP_TYPE> kNames[] = {
    { "silver", SHOP_TYPE::silver },     { "cash", SHOP_TYPE::cash },
    { "tower", SHOP_TYPE::tower },       { "medal", SHOP_TYPE::medal },
    { "material", SHOP_TYPE::material }, { "gradeUpArmyItem", SHOP_TYPE::gradeUpArmyItem },
  };
  // The match is exact, upper and lower case included.
  for (const auto& [word, member] : kNames)
    if (type == word) return member;
  return SHOP_TYPE::unknown;
}

std::string Shop::GetName() const { return localised(name); }

void Shop::init() {
  using F = Shop;
  Bean::setBeanFieldData<F>(
      "shop", { Bean::field("id", &F::id), Bean::field("idx", &F::idx),
                Bean::field("name", &F::name), Bean::field("type", &F::type),
                Bean::field("type_id", &F::type_id), Bean::field("level", &F::level),
                Bean::field("exp", &F::exp), Bean::field("prev_exp", &F::prev_exp),
                Bean::field("next_exp", &F::next_exp), Bean::field("refresh_at", &F::refresh_at),
                Bean::field("new_item", &F::new_item), Bean::field("buy_count", &F::buy_count),
                Bean::field("detail_link", &F::detail_link) });
}

void ShopCostModel::init() {
  using F = ShopCostModel;
  Bean::setBeanFieldData<F>("shopCostModel",
                            { Bean::field("id", &F::id), Bean::field("count", &F::count),
                              Bean::field("type", &F::type), Bean::field("cost", &F::cost) });
}
