/*
 * Gives a reward (a type word, an id and an amount) its text form, its name and description, the
 * player's owned count and its picture. parse and getRewardString convert the text form, init and
 * setData read an XML element, and install offers these answers to the top panel and the level-up
 * effect. The type word decides what the numbers mean: for some types the amount selects a kind
 * and is no quantity. Data owned by other subsystems is asked through RewardHooks. The picture
 * code first works out what to show and then requests it, so an unknown reward ends without a
 * request.
 */
#include "rewards/RewardItem.h"

#include <array>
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
#include "rewards/RewardTable.h"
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

RewardItem::RewardItem(std::string typeWord, std::int32_t rewardId, std::int32_t rewardAmount)
    : type(std::move(typeWord)), id(rewardId), amount(rewardAmount) {}

// Text that can't be parsed leaves the members at their defaults and logs a warning; callers that
// must react to the error use parse itself.
RewardItem::RewardItem(std::optional<std::string_view> reward) {
  RewardParse r = parse(reward);
  if (r.reward) {
    *this = std::move(*r.reward);
  } else {
    // Reading through the optional is valid here because parse reports an error only for text that
    // exists; an absent or empty one gives a default reward.
    engine::Console::warning("reward text \"" + std::string(*reward) + "\": " + r.error);
  }
}

// Reads a letter, an id, a star and an amount. With the letter at position 0 and "12*30" behind
// it, the star is at 3, the id is the two characters from position 1, and the amount is what
// follows the star. A result holds either a reward or an error text.
RewardParse RewardItem::parse(std::optional<std::string_view> reward) {
  RewardParse result;
  RewardItem item;
  if (!reward || reward->empty()) {
    result.reward = std::move(item);
    return result;
  }
  const std::string_view text = *reward;
  // A letter the table doesn't know is no error: the type stays unset and the numbers are still
  // read.
  if (auto word = wordOf(text[0])) item.type = std::string(*word);
  const std::size_t star = text.find('*');
  // A text without a star gives the type alone, and id and amount keep their defaults.
  if (star == std::string_view::npos) {
    result.reward = std::move(item);
    return result;
  }
  // Must come before the id is cut out: with the star at 0, the length star - 1 would wrap round
  // to the largest size and take in the rest of the text.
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

// The element's "type" is bound to the plain string typeText, not to the optional type; setData
// carries it over.
void RewardItem::init() {
  Bean::setBeanFieldData<RewardItem>("reward_item", { Bean::field("type", &RewardItem::typeText),
                                                      Bean::field("id", &RewardItem::id),
                                                      Bean::field("amount", &RewardItem::amount) });
}

// Connects this subsystem to the rest of the program: the bean registration, the component types
// and the hooks through which the top panel and the level-up effect ask about rewards. The hooks
// build a short-lived RewardItem for each question, so they hold no state.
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
  // Passing true with no text widget chooses the small icon and writes no count.
  TopPanel::hooks.setRewardImageNew = [](engine::RawImage* image, const TopPanel::Item& item) {
    RewardItem(item.type, item.id, item.amount).setRewardImageNew(image, true, nullptr);
  };
  LevelupEffectNew::hooks.rewardName = [](const std::string& word, int rewardId, int rewardAmount) {
    return RewardItem(word, rewardId, rewardAmount).getName();
  };
}

// typeText is cleared first so that a word from an earlier read can't pass for this one. type
// changes only when the element has a "type" child; without one it keeps its value, even though
// typeText is now empty.
bool RewardItem::setData(engine::xml::Node element) {
  typeText.clear();
  const bool ok = Bean::setData(element);
  if (element.child("type")) type = typeText;
  return ok;
}

// Writes the form that parse reads: a letter, then for id 12 and amount 30 the text "12*30".
std::string RewardItem::getRewardString() const {
  std::string out;
  if (type) out = letterOf(*type);
  out += std::to_string(id);
  out += '*';
  out += std::to_string(amount);
  return out;
}

// The returned view points at the one character inside the table's row. It has no terminating
// zero, so it must be used with its length, and it lasts only as long as the row. Empty means that
// the word is unknown or has no letter.
std::string_view RewardItem::letterOf(std::string_view typeWord) {
  const RewardType* t = RewardTable::find(typeWord);
  if (!t || t->letter == '\0') return {};
  return std::string_view(&t->letter, 1);
}

std::optional<std::string_view> RewardItem::wordOf(char letter) {
  // Zero marks table rows without a letter, so it is turned away first; otherwise it would match
  // the first such row.
  if (letter == '\0') return std::nullopt;
  for (const RewardType& t : RewardTable::all())
    if (t.letter == letter) return t.word;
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

// Calls a hook, or gives the empty value of its result type when nobody has filled it: an empty
// string for names, 0 for counts. Callers therefore need no test of their own.
template <class F, class... A>
auto slot(const F& f, A... args) -> decltype(f(args...)) {
  if (!f) return {};
  return f(args...);
}

// The ids 0, 2 and 3 have texts; any other id, 1 included, gives an empty one.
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

// An unknown id has no name, but its description falls back to the support scroll's.
std::string scrollText(int id, bool name) {
  switch (id) {
    case 1:
      return constant(name ? "ValueAtkScrollName" : "ValueAtkScrollDesc");
    case 2:
      return constant(name ? "ValueDefScrollName" : "ValueDefScrollDesc");
    case 3:
      return constant(name ? "ValueSupportScrollName" : "ValueSupportScrollDesc");
    default:
      return name ? std::string() : constant("ValueSupportScrollDesc");
  }
}

// The amount selects the kind of ticket. Amount 4 asks for "ValueSummonTicketArmy4Name"; amount 35
// becomes 35 - 33 = 2 and asks for "ValueSummonTicketSkill2Name". Amounts outside both ranges use
// the general ticket text.
std::string summonTicketText(int amount, bool name) {
  const char* end = name ? "Name" : "Desc";
  if (amount >= 3 && amount <= 5)
    return constant("ValueSummonTicketArmy" + std::to_string(amount) + end);
  if (amount >= 34 && amount <= 36)
    return constant("ValueSummonTicketSkill" + std::to_string(amount - 33) + end);
  return constant(std::string("ValueSummonTicket") + end);
}

std::optional<PlayerData::GachaPoints> gacha() {
  const auto& f = PlayerData::hooks.playerGacha;
  return f ? f() : std::nullopt;
}

}  // namespace

// Words with constants of their own are answered from the table; the rest are built word by word,
// and an unknown word gives an empty name. EquipRandom, LevelupPieceSelect and SummonTicket are
// named by amount, since that is where they keep their kind.
std::string RewardItem::getName() const {
  if (!type) return {};
  const std::string& w = *type;
  if (const RewardType* t = RewardTable::find(w); t && t->own != RewardType::Own::none)
    return constant(std::string(t->nameKey));
  if (w == "Card") return cardName(id);
  if (w == "CardPiece") return cardName(id) + " " + constant("ValueCardPieceName");
  if (w == "Equip") return slot(RewardHooks::get().equipName, id);
  if (w == "EquipMaterial") return slot(RewardHooks::get().equipMaterialName, id);
  if (w == "EquipRandom") return slot(RewardHooks::get().randomTableName, amount);
  if (w == "GachaPoint") return gachaPointText(id, true);
  if (w == "Gift") return slot(RewardHooks::get().giftName, id);
  // The bounds keep ids without a constant from being looked up.
  if (w == "LevelupPiece")
    return id >= 1 && id <= 7 ? constant("ValueLevelUpPiece" + std::to_string(id)) : std::string();
  if (w == "LevelupPieceSelect")
    return amount >= 1 && amount <= 3 ? constant("ValueLevelUpPieceSelect" + std::to_string(amount))
                                      : std::string();
  // No server constant names the powder; the battle results' reward slot
  // names it by this caption, and so does every other screen.
  if (w == "MagicPowder") return RewardTable::caption(w);
  if (w == "PackageItem") return constant("ValuePackageTitle" + std::to_string(id));
  if (w == "Scroll") return scrollText(id, true);
  if (w == "SummonTicket") return summonTicketText(amount, true);
  return {};
}

// Here the table answers only for rows that have a description as well as a name, so a word with
// just a name constant goes on to the tests below. Point and Silver put the amount into the
// sentence itself.
std::string RewardItem::getDetail() const {
  if (!type) return {};
  const std::string& w = *type;
  if (const RewardType* t = RewardTable::find(w); t && t->own == RewardType::Own::nameAndDesc)
    return constant(std::string(t->descKey));
  if (w == "Card") return cardName(id);
  if (w == "CardPiece") return cardName(id) + constant("ValueCardPieceDesc");
  if (w == "EquipMaterial") return slot(RewardHooks::get().equipMaterialDesc, id);
  if (w == "EquipRandom") return slot(RewardHooks::get().randomTableDesc, amount);
  if (w == "GachaPoint") return gachaPointText(id, false);
  if (w == "Gift") return slot(RewardHooks::get().giftName, id);
  if (w == "LevelupPiece") return constant("ValueLevelUpPiece" + std::to_string(id) + "Desc");
  if (w == "Point") return text("ID_POPUP_VIP_MSG_REACH_REWARD_PLAY_POINT", amount);
  if (w == "Scroll") return scrollText(id, false);
  if (w == "Silver") return text("ID_POPUP_VIP_MSG_REACH_REWARD_SILVER", amount);
  if (w == "SummonTicket") return summonTicketText(amount, false);
  return {};
}

// Tries the stores in turn. Cards, hook-owned goods, lottery points and event points come before
// the player record is fetched, so their counts don't depend on it. Whatever can't be found, be it
// a type, a record or an id, counts as 0.
int RewardItem::GetPlayerItemCount() const {
  if (!type) return 0;
  const std::string& w = *type;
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
  if (w == "Point") {
    auto g = gacha();
    return g ? g->point1 : 0;
  }
  // Both words read the same event stage record and differ only in the field.
  if (w == "EventAp" || w == "EventPoint") {
    auto e = PlayerData::getPlayerEventStage<PlayerEventStage>();
    if (!e) return 0;
    return w == "EventAp" ? e->event_ap : e->event_point;
  }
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
  if (w == "LevelupPiece") {
    // The ids follow the same 1 to 7 numbering under which RewardGrants hands out these pieces, so
    // the two lists must stay in step.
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

// Opens the popup that explains the reward. A puzzle, or a card whose model is missing, opens
// nothing and makes no sound; the click is played only once a popup is certain to be asked for.
void RewardItem::showRewardInfo() const {
  if (type && *type == "Puzzle") return;
  if (type && *type == "Card") {
    auto model = CardData::getModel(id);
    if (!model) return;
    SoundManager::playSound(SoundManager::kEffect, "click");
    // The card popup takes a Card, so a temporary one is built from the id. It goes in shared
    // ownership and so outlives this call; the model's type decides between the army and the
    // artifice popup.
    auto card = std::make_shared<Card>();
    card->card_id = id;
    card->link = 100;
    GameView::loadPopupSimple(model->type == "army" ? "CardInfo" : "artifice_info",
                              GameView::Args { std::any(card), std::any(1) });
    return;
  }
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The popup gets a copy of the reward, so it doesn't depend on this object staying alive. A
  // reward without a type comes here too.
  GameView::loadPopupSimple("item_info", GameView::Args { std::any(*this) });
}

// --- Pictures ---

namespace {

// The place of a picture to request. Wrapped in an optional, none means that there is nothing to
// request.
struct Pic {
  std::string folder, name, extension;
};

std::string localText(const char* key) {
  return L::get(key).value_or("");
}

// Without a picture the widget is left as it is; it is neither cleared nor hidden.
void show(const std::optional<Pic>& pic, engine::RawImage* target) {
  if (!pic) return;
  ItemPicture::request(pic->folder, pic->name, &ImageLoader::procImgMain, target, pic->extension);
}

// Requests a picture without a widget to put it in, so that a later request may find it loaded.
void loadOnly(const std::string& folder, const std::string& name, const std::string& ext) {
  ItemPicture::request(folder, name, &ImageLoader::procImgLoadOnly, nullptr, ext);
}

std::optional<Pic> common(std::string name, const char* ext) {
  return Pic { "COMMON", std::move(name), ext };
}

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

// The folder is the caller's choice because the same art name is asked for in two places: the
// large picture under "COMMON" and the small icon under "Equip".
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

// An unfilled hook counts as no table.
bool randomTableExists(int tableId) {
  const auto& f = RewardHooks::get().randomTableExists;
  return f && f(tableId);
}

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
// label; `handled` false leaves both widgets untouched, `keepText` the text.
struct Labelled {
  bool handled { false };
  std::optional<Pic> pic;
  std::string label;
  bool keepText { false };
};

std::optional<Pic> tablePic(const RewardItem& r) {
  auto pic = RewardTable::pictureOf(r);
  if (!pic) return std::nullopt;
  return Pic { pic->folder, pic->name, pic->ext };
}

bool oneOf(const std::string& w, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words)
    if (w == word) return true;
  return false;
}

// Works out the picture and the label together for setRewardImage, and for the picture-alone form
// built on it. Words not listed here, such as Equip or LevelupPiece, return the default value,
// whose handled is false. Labels put the amount on a second line, so AP with amount 5 reads "AP",
// then "x 5".
Labelled labelled(const RewardItem& r) {
  if (!r.type) return {};
  const std::string& w = *r.type;
  const std::string comma = "\nx " + Number::commaInt(r.amount);
  const std::string plain = "\nx " + std::to_string(r.amount);
  auto named = [](std::optional<Pic> pic, std::string label) {
    return Labelled { true, std::move(pic), std::move(label) };
  };
  // A master row that does not exist gives no picture and leaves the text.
  const Labelled missing { true, std::nullopt, {}, true };
  if (w == "AP") return named(tablePic(r), "AP" + comma);
  if (w == "Card" || w == "CardPiece") {
    auto pic = cardPic(r.id);
    if (!pic) return missing;
    return named(pic, cardName(r.id) + plain);
  }
  // These show a fixed 1: for the piece box and the summon ticket the amount tells the kind, and
  // printing it would read as a quantity.
  if (oneOf(w, { "CardChoiceTicket", "LevelupPieceSelect", "SummonTicket" }))
    return named(tablePic(r), "\nx 1");
  if (oneOf(w, { "Cash", "InfinitePoint", "InstantTicket", "Medal", "Silver", "TowerMedal" }))
    return named(tablePic(r), RewardTable::caption(w) + comma);
  if (oneOf(w, { "EventAp", "InfiniteKey" }))
    return named(tablePic(r), RewardTable::name(w) + comma);
  if (oneOf(w, { "GachaPoint", "PackageItem" })) return named(tablePic(r), r.getName() + comma);
  if (oneOf(w, { "GradeUpArmyItem", "LordPoint", "Point", "Talent" }))
    return named(tablePic(r), comma);
  if (w == "EquipMaterial") {
    auto pic = materialPic(r.id, "COMMON");
    if (!pic) return missing;
    return named(pic, slot(RewardHooks::get().equipMaterialName, r.id) + comma);
  }
  // The random table's id is in amount, which is why it is used for the check, the file name and
  // the table's name, and the count shown is 1.
  if (w == "EquipRandom") {
    if (!randomTableExists(r.amount)) return missing;
    return named(common("EquipRandom" + std::to_string(r.amount), "png"),
                 slot(RewardHooks::get().randomTableName, r.amount) + "\nx 1");
  }
  if (w == "Gift") {
    auto pic = giftPic(r.id);
    if (!pic) return missing;
    return named(pic, slot(RewardHooks::get().giftName, r.id) + plain);
  }
  if (w == "Scroll") {
    auto pic = tablePic(r);
    // Unlike a missing row, a scroll without a picture is handled with an empty label, so the text
    // widget is blanked.
    if (!pic) return named(std::nullopt, {});
    return named(pic, localText(scrollTextKey(r.id)) + comma);
  }
  return {};
}

// What setRewardImageNoText shows; `handled` false leaves the widget.
struct Plain {
  bool handled { false };
  std::optional<Pic> pic;
};

// The picture-alone form follows labelled except for the words dealt with first. BattlePoint and
// LevelupPiece have no label there but do have a table picture, so they are answered here.
Plain plainPicture(const RewardItem& r) {
  if (!r.type) return {};
  const std::string& w = *r.type;
  if (w == "BattlePoint" || w == "LevelupPiece") return { true, tablePic(r) };
  // Every lottery point shows the plain one here.
  if (w == "GachaPoint") return { true, tablePic(RewardItem(w, 0, r.amount)) };
  // Not handled by the picture-alone form.
  if (w == "CardChoiceTicket" || w == "Talent") return {};
  // Only the picture is used. For a missing row the reward counts as handled without a picture,
  // which show passes over.
  Labelled l = labelled(r);
  return { l.handled, l.pic };
}

}  // namespace

// Requests ahead of time the pictures a card or gift needs when shown: the art, the grade
// background and, for a card, its type icon. Other types request nothing, and a card or gift with
// a missing row requests none of its set.
void RewardItem::preLoadImage() const {
  if (!type) return;
  if (*type == "Card") {
    auto model = CardData::getModel(id);
    auto art = ItemPicture::cardArt(id);
    if (!model || !art) return;
    loadOnly("CardBase", *art, "png");
    loadOnly("CardGradeBG", std::to_string(model->grade), "jpg");
    // Cards other than army cards share the "skill" icon; an army type without an icon name is
    // left out.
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

// Draws the reward passed as item; the object it is called on isn't read. The text widget may be
// null, and it is left alone when the row is missing.
void RewardItem::setRewardImage(const RewardItem& item, engine::RawImage* img_reward,
                                engine::Text* txt_reward) const {
  Labelled l = labelled(item);
  if (!l.handled) return;
  show(l.pic, img_reward);
  if (txt_reward && !l.keepText) txt_reward->setText(l.label);
}

// Takes the reward from its argument too, and an unhandled word leaves the widget with the picture
// it had.
void RewardItem::setRewardImageNoText(const RewardItem& item, engine::RawImage* img_reward) const {
  Plain p = plainPicture(item);
  if (p.handled) show(p.pic, img_reward);
}

// Draws this very reward, with hasText choosing between two sets of pictures: true takes the small
// icon that goes with a count, false the large picture on its own. The picture and the count are
// decided separately, so a null txtAmount still gets the picture drawn.
void RewardItem::setRewardImageNew(engine::RawImage* imgReward, bool hasText,
                                   engine::Text* txtAmount) const {
  const char* small = "ResourcesSmall";
  const char* large = "ResourcesLarge";
  std::optional<Pic> pic;
  bool countShown = hasText;
  // Kept apart from amount because some types must show 1 whatever their amount says.
  int count = amount;
  bool rowMissing = false;
  // Picks folder and extension by size. A LevelupPiece with id 4 becomes "LevelupPiece4" in the
  // small or the large folder, both as png, while LordPoint is a png when small and a jpg when
  // large.
  auto icon = [&](std::string name, const char* smallExt, const char* largeExt) {
    return Pic { hasText ? small : large, std::move(name), hasText ? smallExt : largeExt };
  };
  if (type) {
    const std::string& w = *type;
    if (oneOf(w, { "AP", "Cash", "InstantTicket", "Silver", "TowerMedal" })) {
      // Without text these show their large picture of the common folder.
      pic = hasText ? Pic { small, w, "png" } : tablePic(*this);
    } else if (w == "Card" || w == "CardPiece" || w == "Gift") {
      // These show no count, even when hasText is true.
      pic = w == "Gift" ? giftPic(id) : cardPic(id);
      rowMissing = !pic;
      countShown = false;
    } else if (w == "Equip") {
      pic = equipPic(id);
      rowMissing = !pic;
    } else if (w == "EquipMaterial") {
      pic = materialPic(id, hasText ? "Equip" : "COMMON");
      rowMissing = !pic;
    } else if (w == "EquipRandom") {
      // amount is the table's id here, so it goes into the file name and is not printed; an
      // unknown table requests nothing.
      countShown = false;
      if (randomTableExists(amount))
        pic = icon("EquipRandom" + std::to_string(amount), "png", "png");
    } else if (w == "GachaPoint") {
      // The plain point has a different file name in each folder, while the ids 2 and 3 use one
      // key for both. Other ids request no picture.
      if (id == 0)
        pic = hasText ? Pic { small, "GachaPoint", "png" } : Pic { "COMMON", "gacha_point", "png" };
      else if (id == 2 || id == 3)
        pic = Pic { hasText ? small : "COMMON", ItemPicture::gachaPointKey(id), "png" };
    } else if (w == "GradeUpArmyItem" || w == "LordPoint") {
      pic = icon(w, "png", "jpg");
    } else if (w == "LevelupPiece" || w == "Scroll") {
      pic = icon(w + std::to_string(id), "png", "png");
    } else if (w == "LevelupPieceSelect") {
      // The kind of box doesn't alter the picture: the name is the bare word for all of them.
      pic = icon(w, "png", "png");
      count = 1;
    } else if (w == "PackageItem") {
      pic = icon(w + std::to_string(id), "png", "png");
      count = 1;
    } else {
      // Any other word is taken as the file name itself, so a new type needs no branch if its
      // icons bear its word in both folders.
      pic = icon(w, "png", "png");
    }
  }
  show(pic, imgReward);
  // A missing master row leaves the count as it was.
  if (!countShown || !txtAmount || rowMissing) return;
  txtAmount->setText("x" + Number::commaInt(count));
}

// The three words refused are ones for which setRewardImageNew writes no count. A reward without a
// type is allowed a text, in line with that method, which still writes its amount.
bool RewardItem::canHaveText() const {
  if (!type) return true;
  return *type != "Card" && *type != "Gift" && *type != "EquipRandom";
}
