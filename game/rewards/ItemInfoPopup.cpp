/*
 * Shows the picture, name and description of a single reward. On each enable it clears the old
 * content, takes a RewardItem from the popup's first argument and lets fill choose by type where
 * the art and texts come from: the reward table, text constants, hooks or card data. Pictures are
 * requested through ItemPicture, while texts are set directly. Whatever fill finds, Build ends by
 * reporting loading complete.
 */
#include "rewards/ItemInfoPopup.h"

#include <any>
#include <string>

#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Value.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardTable.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

std::string constant(const std::string& key) {
  return Value::getValueString(key);
}

// Turns every backslash-n pair into a line break.
std::string lineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The pair is two characters in the data, so the four characters a, backslash, n, b become
    // three. A backslash at the very end, or before another letter, is kept.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// For summon tickets the amount selects the text. 3 to 5 use kArmy and 34 to 36 use kSkill, so 4
// gives index 1 of the first and 35 index 1 of the second; any other amount gets the general text.
std::string summonDesc(int amount) {
  if ((amount >= 3 && amount <= 5) || (amount >= 34 && amount <= 36)) {
    static const char* const kArmy[] = { "ValueSummonTicketArmy3Desc", "ValueSummonTicketArmy4Desc",
                                         "ValueSummonTicketArmy5Desc" };
    static const char* const kSkill[] = { "ValueSummonTicketSkill1Desc",
                                          "ValueSummonTicketSkill2Desc",
                                          "ValueSummonTicketSkill3Desc" };
    return constant(amount <= 5 ? kArmy[amount - 3] : kSkill[amount - 34]);
  }
  return constant("ValueSummonTicketDesc");
}

}  // namespace

void ItemInfoPopup::registerType() {
  engine::ComponentRegistry::add<ItemInfoPopup>("ItemInfoPopup")
      .child("imgItem", &ItemInfoPopup::imgItem, "imgItem")
      .child("textName", &ItemInfoPopup::textName, "textName")
      .child("textDetail", &ItemInfoPopup::textDetail, "textDetail");
  engine::UiActions::add<ItemInfoPopup>("onClose", &ItemInfoPopup::onClose);
}

void ItemInfoPopup::onEnable() {
  onStart();
  // Runs before the arguments are read because it also resets item; the other way round it would
  // throw away the reward just received.
  Clear();
  if (const Popup* popup = basePopup.get(); popup && popup->getData() && popup->getData()->data) {
    const GameView::Args& args = *popup->getData()->data;
    if (!args.empty())
      if (const auto* r = std::any_cast<RewardItem>(&args[0])) item = *r;
  }
  Build();
}

void ItemInfoPopup::onStart() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
}

void ItemInfoPopup::Clear() {
  engine::setEnabled(imgItem, false);
  engine::setText(textName, "");
  engine::setText(textDetail, "");
  item.reset();
}

void ItemInfoPopup::Build() {
  // Every road reports loading complete: a popup with nothing to wait for
  // shows at once instead of after the loading wait gives up.
  if (item && item->type && !fill(*item)) {
    Clear();
  }
  TextureLoader::loadComplete();
}

// True means the type is known, even when its row is missing and the fields stay blank from Clear.
// False means no branch knows the type. Build relies on r.type being set before it calls this,
// since it is read unchecked.
bool ItemInfoPopup::fill(const RewardItem& r) {
  const std::string& w = *r.type;
  const std::string id = std::to_string(r.id);
  const std::string amount = std::to_string(r.amount);
  auto picture = [this](const std::string& folder, const std::string& name, const char* ext) {
    ItemPicture::request(folder, name, &ImageLoader::procImgMain, imgItem.get(), ext);
  };
  auto texts = [this](const std::string& name, const std::string& desc) {
    engine::setText(textName, name);
    engine::setText(textDetail, desc);
  };
  auto tablePicture = [&] {
    // Takes folder, name and extension from the reward table; without an entry no picture is
    // requested.
    if (auto pic = RewardTable::pictureOf(r)) picture(pic->folder, pic->name, pic->ext.c_str());
  };
  // A type named by its constants shows its own picture and both of them;
  // experience has no picture here.
  if (const RewardType* t = RewardTable::find(w); t && !t->nameKey.empty()) {
    if (w != "Exp") tablePicture();
    texts(RewardTable::name(w), RewardTable::desc(w));
    return true;
  }
  if (w == "Puzzle") {
    if (auto puzzle = CollectionData::getPuzzle(r.id))
      picture("Puzzle", puzzle->image + "_" + amount, "jpg");
    return true;
  }
  if (w == "Gift") {
    const auto& slot = RewardHooks::get().giftModel;
    auto row = slot ? slot(r.id) : std::nullopt;
    // Without the hook or the row nothing is drawn, yet the type counts as handled.
    if (!row) return true;
    picture("Gift", row->image, "png");
    const auto& name = RewardHooks::get().giftName;
    texts(name ? name(r.id) : std::string(), row->desc);
    return true;
  }
  if (w == "Scroll") {
    static const char* const kNames[] = { "ValueAtkScrollName", "ValueDefScrollName",
                                          "ValueSupportScrollName" };
    static const char* const kDescs[] = { "ValueAtkScrollDesc", "ValueDefScrollDesc",
                                          "ValueSupportScrollDesc" };
    // Checked first because the id is used as an index: 1 to 3 become 0 to 2. Other ids show
    // neither picture nor text.
    if (r.id < 1 || r.id > 3) return true;
    tablePicture();
    texts(constant(kNames[r.id - 1]), constant(kDescs[r.id - 1]));
    return true;
  }
  if (w == "GachaPoint") {
    tablePicture();
    texts(r.getName(), r.getDetail());
    return true;
  }
  if (w == "SummonTicket") {
    tablePicture();
    texts(r.getName(), summonDesc(r.amount));
    return true;
  }
  if (w == "Equip") {
    const auto& slot = RewardHooks::get().equipModel;
    auto row = slot ? slot(r.id) : std::nullopt;
    if (!row) return true;
    picture("equip", row->image, "png");
    const auto& name = RewardHooks::get().equipName;
    // The description is optional in the row, and its line breaks are stored as backslash-n pairs.
    texts(name ? name(r.id) : std::string(), row->desc ? lineBreaks(*row->desc) : std::string());
    return true;
  }
  if (w == "LevelupPiece") {
    tablePicture();
    // The picture is requested for any id, but the texts only for 1 to 7: id 3 reads
    // ValueLevelUpPiece3 and ValueLevelUpPiece3Desc.
    if (r.id >= 1 && r.id <= 7)
      texts(constant("ValueLevelUpPiece" + id), constant("ValueLevelUpPiece" + id + "Desc"));
    return true;
  }
  if (w == "LevelupPieceSelect") {
    tablePicture();
    // The name depends on the amount, not the id. Outside 1 to 6 it is empty, while the shared
    // description still shows.
    texts(r.amount >= 1 && r.amount <= 6 ? constant("ValueLevelUpPieceSelect" + amount) : "",
          constant("ValueLevelUpPieceSelectDesc"));
    return true;
  }
  if (w == "EquipMaterial") {
    auto art = ItemPicture::materialArt(r.id);
    if (!art) return true;
    picture("COMMON", *art, "png");
    const auto& name = RewardHooks::get().equipMaterialName;
    const auto& desc = RewardHooks::get().equipMaterialDesc;
    texts(name ? name(r.id) : std::string(), desc ? desc(r.id) : std::string());
    return true;
  }
  if (w == "EquipRandom") {
    const auto& exists = RewardHooks::get().randomTableExists;
    // The amount names the random table here and is also the number in the picture name, so 2
    // gives EquipRandom2. It must exist before anything is shown.
    if (!exists || !exists(r.amount)) return true;
    picture("COMMON", "EquipRandom" + amount, "png");
    texts(r.getName(), r.getDetail());
    return true;
  }
  if (w == "PackageItem") {
    tablePicture();
    texts(constant("ValuePackageTitle" + id), constant("ValuePackageInfo" + id));
    return true;
  }
  if (w == "CardPiece") {
    auto model = CardData::getModel(r.id);
    auto art = ItemPicture::cardArt(r.id);
    // Needs both the card model for the name and the art for the picture; if either is missing the
    // popup stays blank rather than half filled.
    if (!model || !art) return true;
    picture("CardBase", *art, "png");
    const std::string name = model->GetName1();
    texts(name + " " + constant("ValueCardPieceName"), name + " " + constant("ValueCardPieceDesc"));
    return true;
  }
  // Lets Build clear the popup for a type that nothing above handles.
  return false;
}

void ItemInfoPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
