/*
 * Turns a reward, which is a type word with an id and an amount, into its text form, name,
 * description, owned count and picture. The text form is a letter, the id, "*" and the amount, so
 * 50 Cash with id 0 is "g0*50". The type decides what the numbers mean: EquipRandom, for one,
 * keeps a table id in the amount. Each query compares the type word with the words it knows and
 * has a fallback for the rest. Picture methods first choose a folder, name and extension, then
 * request the image in one place. install() connects the class to the panels that reach it through
 * hooks.
 */
#include "rewards/RewardItem.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "campaign/StageModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Console.h"
#include "engine/io/Numbers.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/ImageItem.h"
#include "rewards/ItemCountControlPopup.h"
#include "rewards/ItemInfoPopup.h"
#include "rewards/ItemPicture.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardScreens.h"
#include "rewards/ScrollView.h"
#include "rewards/imgItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LevelupEffectNew.h"
#include "shell/Number.h"
#include "shell/SlotAudit.h"
#include "shell/SoundManager.h"
#include "shell/TopPanel.h"
#include "title/ImageLoader.h"

namespace {

// Pairs a type word with its letter in the text form. Case matters: 'c' is Card and 'C' is
// GachaCard. Both lookups take the first match, so a new entry needs a word and a letter that are
// not in the table yet.
struct Letter {
  std::string_view word;
  char letter;
};

// The single table for reading and writing the text form.
constexpr std::array<Letter, 37> kLetters { {
    { "AP", 'a' },
    { "BattlePoint", 'b' },
    { "Card", 'c' },
    { "CardChoiceTicket", 'M' },
    { "CardPiece", 'B' },
    { "Cash", 'g' },
    { "EnhanceFull", 'F' },
    { "EnhanceHalf", 'f' },
    { "Equip", 'E' },
    { "EquipMaterial", 'i' },
    { "EquipRandom", 'H' },
    { "EventAp", 'A' },
    { "EventPoint", 'j' },
    { "Exp", 'e' },
    { "GachaCard", 'C' },
    { "GachaPoint", 'P' },
    { "Gift", 'r' },
    { "GradeUpArmyItem", 'G' },
    { "InfiniteKey", 'I' },
    { "InfinitePoint", 't' },
    { "InstantTicket", 'k' },
    { "LevelupPiece", 'l' },
    { "LevelupPieceSelect", 'L' },
    { "LordPoint", 'R' },
    { "MagicPowder", 'o' },
    { "Medal", 'm' },
    { "Money", 'n' },
    { "PackageItem", 'V' },
    { "Point", 'p' },
    { "Puzzle", 'z' },
    { "Scroll", 'D' },
    { "Silver", 's' },
    { "SummonTicket", 'h' },
    { "Talent", 'x' },
    { "TowerMedal", 'w' },
    { "Vigor", 'v' },
    { "WhetStone", 'W' },
} };

}  // namespace

RewardItem::RewardItem(std::string typeWord, std::int32_t rewardId, std::int32_t rewardAmount)
    : type(std::move(typeWord)), id(rewardId), amount(rewardAmount) {}

// Bad text does not throw: it logs a warning and the reward keeps its default fields. Reading
// *reward in the warning is valid because parse() reports an error only for text that is present
// and not empty.
RewardItem::RewardItem(std::optional<std::string_view> reward) {
  RewardParse r = parse(reward);
  if (r.reward) {
    *this = std::move(*r.reward);
  } else {
    engine::Console::warning("reward text \"" + std::string(*reward) + "\": " + r.error);
  }
}

// Reads "B12*30" as CardPiece, id 12, amount 30: the star is at index 3, so the id is the two
// characters from index 1 and the amount is all that follows the star. The result holds either a
// reward or an error text.
RewardParse RewardItem::parse(std::optional<std::string_view> reward) {
  RewardParse result;
  RewardItem item;
  // Absent or empty text is a valid blank reward, not an error.
  if (!reward || reward->empty()) {
    result.reward = std::move(item);
    return result;
  }
  const std::string_view text = *reward;
  // An unknown letter is no error either: the type stays unset and the numbers are still read.
  if (auto word = wordOf(text[0])) item.type = std::string(*word);
  const std::size_t star = text.find('*');
  // Without a star only the letter counts, so "g50" gives Cash with the default id and amount.
  if (star == std::string_view::npos) {
    result.reward = std::move(item);
    return result;
  }
  // Must come before the id is cut out: with the star at 0, star - 1 would wrap round to a huge
  // length and the text after the star would be taken for the id.
  if (star == 0) {
    result.error = "no letter before \"*\"";
    return result;
  }
  const auto rewardId = engine::numbers::parseInt(text.substr(1, star - 1));
  const auto rewardAmount = engine::numbers::parseInt(text.substr(star + 1));
  if (!rewardId || !rewardAmount) {
    result.error = "id or amount is not a 32-bit integer";
    return result;
  }
  item.id = *rewardId;
  item.amount = *rewardAmount;
  result.reward = std::move(item);
  return result;
}

// The bean field "type" is bound to the plain string typeText, not to the optional type; setData()
// carries the word over afterwards.
void RewardItem::init() {
  Bean::setBeanFieldData<RewardItem>("reward_item", { Bean::field("type", &RewardItem::typeText),
                                                      Bean::field("id", &RewardItem::id),
                                                      Bean::field("amount", &RewardItem::amount) });
}

// Registers the bean fields and the component types of the reward screens, then fills the hooks
// through which TopPanel and LevelupEffectNew use rewards. Each hook builds a temporary RewardItem
// from the word, id and amount it is given.
void RewardItem::install() {
  SlotAudit::markInstalled("rewards");
  GameData::addRegistration("rewards", [] { RewardItem::init(); });
  ItemSlot::registerType();
  ItemInfoPopup::registerType();
  RewardScreens::registerTypes();
  ImageItem::registerType();
  ItemCountControlPopup::registerType();
  ScrollView::registerType();
  imgItem::registerType();
  TopPanel::hooks.GetPlayerItemCount = [](const TopPanel::Item& item) {
    return RewardItem(item.type, item.id, item.amount).GetPlayerItemCount();
  };
  // Passing true selects the small picture, and the null text target means that no amount is
  // written.
  TopPanel::hooks.setRewardImageNew = [](engine::RawImage* image, const TopPanel::Item& item) {
    RewardItem(item.type, item.id, item.amount).setRewardImageNew(image, true, nullptr);
  };
  LevelupEffectNew::hooks.rewardName = [](const std::string& word, int rewardId, int rewardAmount) {
    return RewardItem(word, rewardId, rewardAmount).getName();
  };
}

// typeText is cleared first so that a word from an earlier element cannot be taken for this one's.
// An element without a "type" child leaves type as it was. The word is copied whether or not the
// base call succeeds, and the base call's result is returned.
bool RewardItem::setData(engine::xml::Node element) {
  typeText.clear();
  const bool ok = Bean::setData(element);
  if (element.child("type")) type = typeText;
  return ok;
}

// The inverse of parse() for words in the table: CardPiece, 12 and 30 give "B12*30". A missing or
// unknown type adds no letter, so the text then starts with the id.
std::string RewardItem::getRewardString() const {
  std::string out;
  if (type) out = letterOf(*type);
  out += std::to_string(id);
  out += '*';
  out += std::to_string(amount);
  return out;
}

// The returned view covers the one character inside the static table. It stays valid for the whole
// run but has no terminating zero, so it must not be used as a C string. An unknown word gives an
// empty view.
std::string_view RewardItem::letterOf(std::string_view typeWord) {
  for (const Letter& l : kLetters)
    if (l.word == typeWord) return std::string_view(&l.letter, 1);
  return {};
}

std::optional<std::string_view> RewardItem::wordOf(char letter) {
  for (const Letter& l : kLetters)
    if (l.letter == letter) return l.word;
  return std::nullopt;
}

// --- Names, descriptions and owned counts ---

namespace {

std::string constant(const std::string& key) {
  return Value::getValueString(key);
}

std::string text(const std::string& key, int arg) {
  return L::get(key, { std::to_string(arg) }).value_or("");
}

std::string cardName(int cardId) {
  auto model = CardData::getModel(cardId);
  return model ? model->GetName1() : std::string();
}

// Calls a hook that may not be filled. An empty slot gives the empty value of the hook's return
// type, "" for names and 0 for counts, where calling it directly would throw
// std::bad_function_call.
template <class F, class... A>
auto slot(const F& f, A... args) -> decltype(f(args...)) {
  if (!f) return {};
  return f(args...);
}

// Only ids 0, 2 and 3 have texts; any other id, 1 included, gives the empty string.
std::string gachaPointText(int id, bool name) {
  switch (id) {
    case 0:
      return constant(name ? "ValueGachaPointName" : "ValueGachaPointDesc");
    case 2:
      return constant(name ? "ValueGachaPointSkillName" : "ValueGachaPointSkillDesc");
    case 3:
      return constant(name ? "ValueGachaPointRewardName" : "ValueGachaPointRewardDesc");
    default:
      return {};
  }
}

std::string scrollText(int id, bool name) {
  switch (id) {
    case 1:
      return constant(name ? "ValueAtkScrollName" : "ValueAtkScrollDesc");
    case 2:
      return constant(name ? "ValueDefScrollName" : "ValueDefScrollDesc");
    case 3:
      return constant(name ? "ValueSupportScrollName" : "ValueSupportScrollDesc");
    default:
      // An unknown id has no name, but its description falls back to the support scroll's.
      return name ? std::string() : constant("ValueSupportScrollDesc");
  }
}

// The amount is the kind of ticket here, not a count. 3 to 5 go into the key unchanged, while 34
// to 36 become skill tickets 1 to 3: 35 gives "ValueSummonTicketSkill2Name". Any other amount uses
// the general ticket text.
std::string summonTicketText(int amount, bool name) {
  const char* end = name ? "Name" : "Desc";
  if (amount >= 3 && amount <= 5)
    return constant("ValueSummonTicketArmy" + std::to_string(amount) + end);
  if (amount >= 34 && amount <= 36)
    return constant("ValueSummonTicketSkill" + std::to_string(amount - 33) + end);
  return constant(std::string("ValueSummonTicket") + end);
}

// An unfilled hook and a player without a gacha record look the same to callers: no value.
std::optional<PlayerData::GachaPoints> gacha() {
  const auto& f = PlayerData::hooks.playerGacha;
  return f ? f() : std::nullopt;
}

}  // namespace

// Words without a case, such as "Vigor" or "EventAp", have no name and give the empty string, as
// does a reward without a type.
std::string RewardItem::getName() const {
  if (!type) return {};
  const std::string& w = *type;
  if (w == "AP") return constant("ValueApName");
  if (w == "BattlePoint") return constant("ValueBattlePointName");
  if (w == "Card") return cardName(id);
  if (w == "CardChoiceTicket") return constant("ValueCardChoiceTicket");
  if (w == "CardPiece") return cardName(id) + " " + constant("ValueCardPieceName");
  if (w == "Cash") return constant("ValueCashName");
  if (w == "Equip") return slot(RewardHooks::get().equipName, id);
  if (w == "EquipMaterial") return slot(RewardHooks::get().equipMaterialName, id);
  // The table id is in the amount for this type; the id field is not read.
  if (w == "EquipRandom") return slot(RewardHooks::get().randomTableName, amount);
  if (w == "EventPoint") return constant("ValueEventPointName");
  if (w == "Exp") return constant("ValueExpName");
  if (w == "GachaPoint") return gachaPointText(id, true);
  if (w == "Gift") return slot(RewardHooks::get().giftName, id);
  if (w == "GradeUpArmyItem") return constant("ValueGradeUpArmyItemName");
  if (w == "InstantTicket") return constant("ValueInstantTicketName");
  // The pieces are told apart by id, 1 to 7, and the selectable ones below by amount, 1 to 3.
  // Outside those ranges no constant is asked for and the name is empty.
  if (w == "LevelupPiece")
    return id >= 1 && id <= 7 ? constant("ValueLevelUpPiece" + std::to_string(id)) : std::string();
  if (w == "LevelupPieceSelect")
    return amount >= 1 && amount <= 3 ? constant("ValueLevelUpPieceSelect" + std::to_string(amount))
                                      : std::string();
  if (w == "LordPoint") return constant("ValueLordPointName");
  // No server constant names the powder; the battle results' reward slot
  // names it by this text, and so does every other screen.
  if (w == "MagicPowder") return L::get("ID_PAGE_MIX_MSG_MAGIC_POWDER_NAME").value_or("");
  if (w == "Medal") return constant("ValueMedalName");
  if (w == "PackageItem") return constant("ValuePackageTitle" + std::to_string(id));
  if (w == "Point") return constant("ValuePointName");
  if (w == "Scroll") return scrollText(id, true);
  if (w == "Silver") return constant("ValueSilverName");
  if (w == "SummonTicket") return summonTicketText(amount, true);
  if (w == "Talent") return constant("ValueTalentName");
  if (w == "TowerMedal") return constant("ValueTowerMedalName");
  return {};
}

// Follows the pattern of getName() but covers fewer types. Card and Gift have no description of
// their own and return their name, while Point and Silver work the amount into the sentence.
std::string RewardItem::getDetail() const {
  if (!type) return {};
  const std::string& w = *type;
  if (w == "AP") return constant("ValueApDesc");
  if (w == "BattlePoint") return constant("ValueBattlePointDesc");
  if (w == "Card") return cardName(id);
  if (w == "CardPiece") return cardName(id) + constant("ValueCardPieceDesc");
  if (w == "Cash") return constant("ValueCashDesc");
  if (w == "EquipMaterial") return slot(RewardHooks::get().equipMaterialDesc, id);
  if (w == "EquipRandom") return slot(RewardHooks::get().randomTableDesc, amount);
  if (w == "GachaPoint") return gachaPointText(id, false);
  if (w == "Gift") return slot(RewardHooks::get().giftName, id);
  if (w == "GradeUpArmyItem") return constant("ValueGradeUpArmyItemDesc");
  if (w == "InstantTicket") return constant("ValueInstantTicketDesc");
  if (w == "LevelupPiece") return constant("ValueLevelUpPiece" + std::to_string(id) + "Desc");
  if (w == "LordPoint") return constant("ValueLordPointDesc");
  if (w == "Medal") return constant("ValueMedalDesc");
  if (w == "Point") return text("ID_POPUP_VIP_MSG_REACH_REWARD_PLAY_POINT", amount);
  if (w == "Scroll") return scrollText(id, false);
  if (w == "Silver") return text("ID_POPUP_VIP_MSG_REACH_REWARD_SILVER", amount);
  if (w == "SummonTicket") return summonTicketText(amount, false);
  if (w == "Talent") return constant("ValueTalentDesc");
  if (w == "TowerMedal") return constant("ValueTowerMedalDesc");
  return {};
}

// Counts what the player owns of this kind; the reward's own amount plays no part. Types kept in
// other stores are answered first, so they do not depend on the player record fetched further
// down. A missing record, an unfilled hook or a type without a case gives 0.
int RewardItem::GetPlayerItemCount() const {
  if (!type) return 0;
  const std::string& w = *type;
  // Whole cards and card pieces come from the same card record, one through getRealCount() and the
  // other from its piece field.
  if (w == "Card") {
    auto card = CardData::get(id, true);
    return card ? card->getRealCount() : 0;
  }
  if (w == "CardPiece") {
    auto card = CardData::get(id, true);
    return card ? card->piece : 0;
  }
  if (w == "BattlePoint") return slot(RewardHooks::get().warBattlePoint);
  if (w == "Equip") return slot(RewardHooks::get().equipCount, id);
  if (w == "EquipMaterial") return slot(RewardHooks::get().equipMaterialCount, id);
  if (w == "Gift") return slot(RewardHooks::get().giftCount, id);
  if (w == "GachaPoint") {
    auto g = gacha();
    return g ? g->gacha_point : 0;
  }
  // Play points are kept in the gacha record next to gacha_point, not in the player record.
  if (w == "Point") {
    auto g = gacha();
    return g ? g->point1 : 0;
  }
  // Both event currencies live in the player's event stage record; without one the count is 0.
  if (w == "EventAp" || w == "EventPoint") {
    auto e = PlayerData::getPlayerEventStage<PlayerEventStage>();
    if (!e) return 0;
    return w == "EventAp" ? e->event_ap : e->event_point;
  }
  // From here on each count is a field of the player record, so a single null test covers them
  // all.
  auto p = PlayerData::get();
  if (!p) return 0;
  if (w == "AP") return p->ap;
  if (w == "Cash") return p->cash;
  if (w == "EnhanceFull") return p->enhance_full;
  if (w == "EnhanceHalf") return p->enhance_half;
  if (w == "GradeUpArmyItem") return p->grade_up_army;
  if (w == "InfiniteKey") return p->infinite_key;
  if (w == "InfinitePoint") return p->infinite_point;
  if (w == "InstantTicket") return p->instant_ticket;
  // The player record has a separate field for each piece kind, and the id picks it. An id outside
  // 1 to 7 counts as none owned.
  if (w == "LevelupPiece") {
    switch (id) {
      case 1:
        return p->levelup_piece_sword;
      case 2:
        return p->levelup_piece_bow;
      case 3:
        return p->levelup_piece_spear;
      case 4:
        return p->levelup_piece_magic;
      case 5:
        return p->levelup_piece_shield;
      case 6:
        return p->levelup_piece_horse;
      case 7:
        return p->levelup_piece_car;
      default:
        return 0;
    }
  }
  if (w == "LordPoint") return p->lord_point;
  if (w == "MagicPowder") return p->powder;
  if (w == "Medal") return p->medal;
  if (w == "Scroll") {
    switch (id) {
      case 1:
        return p->atk_scroll;
      case 2:
        return p->def_scroll;
      case 3:
        return p->support_scroll;
      default:
        return 0;
    }
  }
  if (w == "Silver") return p->silver;
  if (w == "Talent") return p->talent;
  if (w == "TowerMedal") return p->tower_medal;
  if (w == "Vigor") return p->vigor;
  if (w == "WhetStone") return p->whetstone;
  return 0;
}

// Opens the detail popup that fits the reward. Puzzle opens nothing, Card opens a card popup
// chosen by the model's type, and everything else, a reward without a type included, goes to
// "item_info".
void RewardItem::showRewardInfo() const {
  if (type && *type == "Puzzle") return;
  if (type && *type == "Card") {
    auto model = CardData::getModel(id);
    // Tested before the sound, so a tap on a card without a model stays silent.
    if (!model) return;
    SoundManager::playSound(SoundManager::kEffect, "click");
    // A card made just for the popup, not the player's own record. The shared pointer inside the
    // std::any keeps it alive after this method returns, and the receiver has to cast to exactly
    // std::shared_ptr<Card>.
    auto card = std::make_shared<Card>();
    card->card_id = id;
    card->link = 100;
    GameView::loadPopupSimple(model->type == "army" ? "CardInfo" : "artifice_info",
                              GameView::Args { std::any(card), std::any(1) });
    return;
  }
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The std::any holds a copy of the reward, so the popup does not depend on this object living
  // on.
  GameView::loadPopupSimple("item_info", GameView::Args { std::any(*this) });
}

// --- Pictures ---

namespace {

// Names one image for ItemPicture::request. An empty optional of this type means that there is
// nothing to request.
struct Pic {
  std::string folder, name, extension;
};

std::string localText(const char* key) {
  return L::get(key).value_or("");
}

// Without a picture no request is made, so the target keeps what it shows now.
void show(const std::optional<Pic>& pic, engine::RawImage* target) {
  if (!pic) return;
  ItemPicture::request(pic->folder, pic->name, &ImageLoader::procImgMain, target, pic->extension);
}

// Requests an image without a widget to put it on: the target is null and the load-only handler
// takes the result.
void loadOnly(const std::string& folder, const std::string& name, const std::string& ext) {
  ItemPicture::request(folder, name, &ImageLoader::procImgLoadOnly, nullptr, ext);
}

std::optional<Pic> common(std::string name, const char* ext) {
  return Pic { "COMMON", std::move(name), ext };
}

// Gives no picture when the id has no art. The gift, material and equipment versions below work
// the same way, and callers use the empty result as their sign that the row is missing.
std::optional<Pic> cardPic(int id) {
  auto art = ItemPicture::cardArt(id);
  if (!art) return std::nullopt;
  return Pic { "CardBase", *art, "png" };
}

std::optional<Pic> giftPic(int id) {
  auto art = ItemPicture::giftArt(id);
  if (!art) return std::nullopt;
  return Pic { "Gift", *art, "png" };
}

// The caller chooses the folder because material art is requested from "COMMON" for large pictures
// and from "Equip" for small ones.
std::optional<Pic> materialPic(int id, const char* folder) {
  auto art = ItemPicture::materialArt(id);
  if (!art) return std::nullopt;
  return Pic { folder, *art, "png" };
}

std::optional<Pic> equipPic(int id) {
  auto art = ItemPicture::equipArt(id);
  if (!art) return std::nullopt;
  return Pic { "Equip", *art, "png" };
}

// An unfilled hook counts as "no such table", so no picture is requested for it.
bool randomTableExists(int tableId) {
  const auto& f = RewardHooks::get().randomTableExists;
  return f && f(tableId);
}

// Has to know each id for which ItemPicture::scrollKey returns a key, because labelled() passes
// this result on without testing it for null.
const char* scrollTextKey(int id) {
  switch (id) {
    case 1:
      return "ID_PAGE_MIX_MSG_SCROLL_NAME_ATK_SCROLL";
    case 2:
      return "ID_PAGE_MIX_MSG_SCROLL_NAME_DEF_SCROLL";
    case 3:
      return "ID_PAGE_MIX_MSG_SCROLL_NAME_SUPPORT_SCROLL";
    default:
      return nullptr;
  }
}

// What setRewardImage shows: the picture (none: nothing asked) and the
// label; `handled` false leaves both widgets untouched.
struct Labelled {
  bool handled { false };
  std::optional<Pic> pic;
  std::string label;
};

// Chooses picture and label together and has three outcomes: not handled, handled with a missing
// row, or a full result. Most labels show the amount with separators, but Card, CardPiece and Gift
// use the plain digits: Silver 1500 ends in "x 1,500" and Card 1500 in "x 1500". Both number forms
// are prepared up front, and the plain one also goes into picture names.
Labelled labelled(const RewardItem& r) {
  if (!r.type) return {};
  const std::string& w = *r.type;
  const std::string comma = Number::commaInt(r.amount);
  const std::string plain = std::to_string(r.amount);
  auto named = [](std::optional<Pic> pic, std::string label) {
    return Labelled { true, std::move(pic), std::move(label) };
  };
  // A row that does not exist gives no picture and the empty label.
  const Labelled missing { true, std::nullopt, {} };
  if (w == "AP") return named(common("ap", "jpg"), "AP\nx " + comma);
  if (w == "Card" || w == "CardPiece") {
    auto pic = cardPic(r.id);
    if (!pic) return missing;
    return named(pic, cardName(r.id) + "\nx " + plain);
  }
  if (w == "CardChoiceTicket") return named(common("icon_bg_fiveselect", "png"), "\nx 1");
  if (w == "Cash")
    return named(common("diamond", "jpg"),
                 localText("ID_DEFENCE_REWARD_MSG_REWARD_CASH") + "\nx " + comma);
  if (w == "EquipMaterial") {
    auto pic = materialPic(r.id, "COMMON");
    if (!pic) return missing;
    return named(pic, slot(RewardHooks::get().equipMaterialName, r.id) + "\nx " + comma);
  }
  // The amount is the table id, so it selects the picture and the name while the label shows a
  // fixed count of 1. With amount 4 the picture is "EquipRandom4".
  if (w == "EquipRandom") {
    if (!randomTableExists(r.amount)) return missing;
    return named(common("EquipRandom" + plain, "png"),
                 slot(RewardHooks::get().randomTableName, r.amount) + "\nx 1");
  }
  if (w == "EventAp")
    return named(common("event_ap", "png"), constant("ValueEventApName") + "\nx " + comma);
  if (w == "GachaPoint") {
    const char* key = ItemPicture::gachaPointKey(r.id);
    // An id without a picture key still gets its label; only the picture is left out.
    return named(key ? common(key, "jpg") : std::nullopt, r.getName() + "\nx " + comma);
  }
  if (w == "Gift") {
    auto pic = giftPic(r.id);
    if (!pic) return missing;
    return named(pic, slot(RewardHooks::get().giftName, r.id) + "\nx " + plain);
  }
  if (w == "GradeUpArmyItem")
    return named(Pic { "ResourcesLarge", "GradeUpArmyItem", "jpg" }, "\nx " + comma);
  if (w == "InfiniteKey")
    return named(common("infinitekey", "png"), constant("ValueInfiniteKeyName") + "\nx " + comma);
  if (w == "InfinitePoint")
    return named(common("infinitepoint", "jpg"),
                 localText("ID_PAGE_INFINITE_MSG_RANKING_INFINITEPOINT") + "\nx " + comma);
  if (w == "InstantTicket")
    return named(common("instant", "jpg"),
                 localText("ID_SLOT_ITEM_NAME_INSTANT_TICKET") + "\nx " + comma);
  if (w == "LevelupPieceSelect") return named(common("icon_levelup", "png"), "\nx 1");
  if (w == "LordPoint") return named(Pic { "ResourcesLarge", "LordPoint", "jpg" }, "\nx " + comma);
  if (w == "Medal")
    return named(common("medal", "jpg"),
                 localText("ID_COMMON_CONST_MSG_MEDAL_POINT") + "\nx " + comma);
  if (w == "PackageItem")
    return named(common("icon_package_item_" + std::to_string(r.id), "png"),
                 r.getName() + "\nx " + comma);
  if (w == "Point") return named(common("play_point", "jpg"), "\nx " + comma);
  if (w == "Scroll") {
    const char* key = ItemPicture::scrollKey(r.id);
    // Unlike gacha points, an unknown scroll id clears the label as well.
    if (!key) return named(std::nullopt, {});
    return named(common(key, "jpg"), localText(scrollTextKey(r.id)) + "\nx " + comma);
  }
  if (w == "Silver")
    return named(common("silver", "jpg"),
                 localText("ID_DEFENCE_REWARD_MSG_REWARD_SILVER") + "\nx " + comma);
  // The amount is again the kind of ticket, so it goes into the picture name and the label says 1.
  if (w == "SummonTicket") return named(common("summon_ticket_" + plain, "png"), "\nx 1");
  if (w == "Talent") return named(Pic { "ResourcesLarge", "icon_Talent", "jpg" }, "\nx " + comma);
  if (w == "TowerMedal")
    return named(common("tower_medal", "jpg"),
                 localText("ID_DEFENCE_TOWER_MSG_ITEM_SLOT_TOWER_POINT") + "\nx " + comma);
  // Words without a case here, such as "Equip", "Exp" and "MagicPowder", are not handled, and the
  // caller leaves its widgets alone.
  return {};
}

// What setRewardImageNoText shows; `handled` false leaves the widget.
struct Plain {
  bool handled { false };
  std::optional<Pic> pic;
};

// Reuses the choices of labelled() apart from the types tested first, so those tests must stay
// ahead of the fallback. BattlePoint and LevelupPiece are not handled there at all, and GachaPoint
// has one picture here whatever its id.
Plain plainPicture(const RewardItem& r) {
  if (!r.type) return {};
  const std::string& w = *r.type;
  if (w == "BattlePoint") return { true, common("battle_point", "png") };
  if (w == "GachaPoint") return { true, common("gacha_point", "jpg") };
  if (w == "LevelupPiece")
    return { true, common("icon_levelpiece_" + std::to_string(r.id), "png") };
  // Not handled by the picture-alone form.
  if (w == "CardChoiceTicket" || w == "Talent") return {};
  // The label is built as well and then dropped; only the picture is used.
  Labelled l = labelled(r);
  return { l.handled, l.pic };
}

}  // namespace

// Requests in advance the images that make up a card or gift: its art, the background for its
// grade and, for a card, a type icon. Other types do nothing. All lookups come before the first
// request, so a missing row loads nothing rather than a part of the set.
void RewardItem::preLoadImage() const {
  if (!type) return;
  if (*type == "Card") {
    auto model = CardData::getModel(id);
    auto art = ItemPicture::cardArt(id);
    if (!model || !art) return;
    loadOnly("CardBase", *art, "png");
    loadOnly("CardGradeBG", std::to_string(model->grade), "jpg");
    // Army cards use the icon of their army type, all others the "skill" icon. An empty type name
    // would make a nameless request, so it is skipped.
    const std::string icon = model->type == "army" ? model->getArmyTypeStr() : "skill";
    if (!icon.empty()) loadOnly("COMMON", icon, "png");
  } else if (*type == "Gift") {
    auto art = ItemPicture::giftArt(id);
    auto grade = ItemPicture::giftGrade(id);
    if (!art || !grade) return;
    loadOnly("CardGradeBG", std::to_string(*grade), "jpg");
    loadOnly("Gift", *art, "png");
  }
}

// Draws the reward passed in, not this object. A type that is not handled changes neither widget,
// and a null text target is allowed.
void RewardItem::setRewardImage(const RewardItem& item, engine::RawImage* img_reward,
                                engine::Text* txt_reward) const {
  Labelled l = labelled(item);
  if (!l.handled) return;
  show(l.pic, img_reward);
  if (txt_reward) txt_reward->setText(l.label);
}

// Also draws the reward passed in and ignores this object's own fields.
void RewardItem::setRewardImageNoText(const RewardItem& item, engine::RawImage* img_reward) const {
  Plain p = plainPicture(item);
  if (p.handled) show(p.pic, img_reward);
}

// Draws this reward itself. hasText picks the small or the large picture and also whether the
// amount is written. Silver 1500 with text gives "ResourcesSmall", "Silver", "png" and "x1,500";
// without it, "COMMON", "silver", "jpg" and an untouched text.
void RewardItem::setRewardImageNew(engine::RawImage* imgReward, bool hasText,
                                   engine::Text* txtAmount) const {
  const char* small = "ResourcesSmall";
  const char* large = "ResourcesLarge";
  std::optional<Pic> pic;
  bool countShown = hasText;
  int count = amount;
  // Set when the id has no art, so that the text at the end is emptied instead of showing a count
  // for an unknown item.
  bool rowMissing = false;
  // Covers the types whose small and large pictures share one name and differ only in folder and,
  // for some, extension.
  auto icon = [&](std::string name, const char* smallExt, const char* largeExt) {
    return Pic { hasText ? small : large, std::move(name), hasText ? smallExt : largeExt };
  };
  if (type) {
    const std::string& w = *type;
    if (w == "AP" || w == "Cash" || w == "InstantTicket" || w == "Silver" || w == "TowerMedal") {
      // The large pictures of these types have other names than the type words. Each word in the
      // condition above needs an entry here, because at() throws for a missing one.
      static const std::unordered_map<std::string, std::string> kLarge {
        { "AP", "ap" },         { "Cash", "diamond" },           { "InstantTicket", "instant" },
        { "Silver", "silver" }, { "TowerMedal", "tower_medal" },
      };
      pic = hasText ? Pic { small, w, "png" } : Pic { "COMMON", kLarge.at(w), "jpg" };
    } else if (w == "Card" || w == "CardPiece" || w == "Gift") {
      // These have the same picture in both sizes and show no count, even when hasText is true.
      pic = w == "Gift" ? giftPic(id) : cardPic(id);
      rowMissing = !pic;
      countShown = false;
    } else if (w == "Equip") {
      pic = equipPic(id);
      rowMissing = !pic;
    } else if (w == "EquipMaterial") {
      // Material is the one type here whose row art is read from a different folder for each size.
      pic = materialPic(id, hasText ? "Equip" : "COMMON");
      rowMissing = !pic;
    } else if (w == "EquipRandom") {
      // The amount is the table id, so writing it as a count would be wrong. An unknown table
      // leaves the picture unset.
      countShown = false;
      if (randomTableExists(amount))
        pic = icon("EquipRandom" + std::to_string(amount), "png", "png");
    } else if (w == "GachaPoint") {
      // Ids other than 0, 2 and 3 request no picture, though the amount is still written. For 2
      // and 3 gachaPointKey has to return a key, since the result goes into a std::string
      // untested.
      if (id == 0)
        pic = hasText ? Pic { small, "GachaPoint", "png" } : Pic { "COMMON", "gacha_point", "png" };
      else if (id == 2 || id == 3)
        pic = Pic { hasText ? small : "COMMON", ItemPicture::gachaPointKey(id), "png" };
    } else if (w == "GradeUpArmyItem" || w == "LordPoint") {
      pic = icon(w, "png", "jpg");
    } else if (w == "LevelupPiece" || w == "Scroll") {
      pic = icon(w + std::to_string(id), "png", "png");
    } else if (w == "LevelupPieceSelect") {
      pic = icon(w, "png", "png");
      // The amount tells which selectable piece this is, so the count shown is 1.
      count = 1;
    } else if (w == "PackageItem") {
      pic = icon(w + std::to_string(id), "png", "png");
      // A package always shows as one, whatever its amount.
      count = 1;
    } else {
      // Any other word is itself the picture name, so "Vigor" asks for "Vigor.png" in the small or
      // large folder. A new type therefore needs images under its exact word or a branch of its
      // own.
      pic = icon(w, "png", "png");
    }
  }
  // Requested before the text test below, so a caller without a text target still gets the
  // picture.
  show(pic, imgReward);
  if (!countShown || !txtAmount) return;
  // Writing the empty string for a missing row also removes a count left by an earlier reward.
  txtAmount->setText(rowMissing ? std::string() : "x" + Number::commaInt(count));
}

// Looks at the type word alone: these three words give false, while any other word and a reward
// without a type give true. setRewardImageNew() writes no amount for the three either.
bool RewardItem::canHaveText() const {
  if (!type) return true;
  return *type != "Card" && *type != "Gift" && *type != "EquipRandom";
}
