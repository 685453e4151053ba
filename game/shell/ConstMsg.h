#pragma once
// Texts every screen may use: the built-in Korean and Japanese tables for
// the time before the text table loads (title, sign-in, server choice,
// connection errors), grade and army-type names and feature tutorial lines
// filled from the text table after login, rich-text colour wrappers for
// names by grade, price texts of offers and a few small lookups.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ConstMsg {
public:
  using Table = std::unordered_map<std::string, std::string>;
  // A text the text table may lack: none in its slot then.
  using Text = std::optional<std::string>;

  // --- Built-in texts ---
  // The text of key from L_JP when the build's locale is "JP", else from
  // L_KO; "★★★" when the table lacks key. args replace "$0", "$1", ...
  // as in L::get, without the line-break and comma markers.
  static std::string getConstLocale(std::string_view key);
  static std::string getConstLocale(std::string_view key, const std::vector<std::string>& args);

  static const Table L_KO;
  static const Table L_JP;

  // --- Filled from the text table after login ---
  // Names of the card grades 1 to 6 (index grade - 1).
  static void setConstStrArray();
  // The tutorial lines of six features, looked up now.
  static void setTutoConstMsg();

  static std::vector<Text> txtGrade;
  // Army types in the order sword, horse, spear, archer, magic, shield, car.
  static std::vector<Text> txtArmyName;
  static std::map<int, std::vector<Text>> txtSynthesisTuto;
  static std::map<int, std::vector<Text>> txtRelationTuto;
  static std::vector<Text> txt_tower_tuto;
  static std::vector<Text> txt_pvp_tuto;
  static std::vector<Text> txt_infinite_tuto;
  static std::vector<Text> txt_search_tuto;

  // --- Colour wrappers: "<color=#rrggbb>" + text + "</color>" ---
  static std::string getCardNameByGrade(std::string_view text, int grade);
  static std::string getFlagCardNameByGrade(std::string_view text, int grade);
  static std::string getCardNameByGradeForCollection(std::string_view text, int grade);
  static std::string getDeployCardLevelColorByGrade(std::string_view text, int grade);
  static std::string getCardGradeNameColor(std::string_view text, int grade);
  static std::string getArymInfoCardGradeNameColor(std::string_view text, int grade);
  static std::string getCardGradeNameColorSkill(std::string_view text, int grade);
  static std::string getEquipGradeNameColor(std::string_view text, int grade);
  static std::string getGachaNameByGrade(std::string_view text, int grade);

  // --- Small lookups ---
  // "gacha_normal" .. "gacha_special" for grades 1 to 5; "" otherwise.
  static std::string getLocaleGradeImageName(int grade);
  // 1.0 for an unknown or empty army type.
  static float getSynthesisFactorByArmyType(std::string_view armyType);
  // Opens the error popup when no sign-in platform is linked.
  static void chkAndViewConn();
  static void setLocaleData();
  static std::unordered_map<std::string, std::string> localeDict;

  // --- Price text of an offer ---
  // What the price text needs of a purchasable offer.
  struct OfferPrice {
    std::string key;
    std::string ccode;
    std::string code;
    std::int32_t money { 0 };
    std::int32_t tier { 0 };
  };
  // What it needs of the price row of a tier.
  struct TierPrice {
    // The price with its currency sign, as the store shows it.
    std::string text;
    // The price in the client's currency.
    float amount { 0 };
  };
  // useCost below 0: no cost of the caller's own.
  static std::string getBuyMoney(const OfferPrice& offer, std::int32_t useCost);
  // For any offer record with the fields key, ccode, code, money and tier.
  template <class Offer>
  requires requires(const Offer& o) {
    o.key;
    o.ccode;
    o.code;
    o.money;
    o.tier;
  }
  static std::string getBuyMoney(const Offer& offer, std::int32_t useCost) {
    return getBuyMoney(OfferPrice { std::string(offer.key), std::string(offer.ccode),
                                    std::string(offer.code), static_cast<std::int32_t>(offer.money),
                                    static_cast<std::int32_t>(offer.tier) },
                       useCost);
  }

  // Filled by the stores that own the data; empty slots count as "no row".
  // The price row of a tier (the purchase catalogue).
  static std::function<std::optional<TierPrice>(std::int32_t tier)> findTierPrice;
  // The cost of the shop cost row of a type for a purchase count (the shop).
  static std::function<std::optional<std::int32_t>(std::int32_t costType, std::int32_t count)>
      findShopCost;
  // The current player's count of battle-key purchases (0 without a player).
  static std::function<std::int32_t()> playerBattleKeyBuyCount;

  // --- Constants ---
  static constexpr std::string_view textStarOne = "★";
  static constexpr std::string_view CARD_AWAKE_REQ_LEVEL_OK = "OK";
  static constexpr std::string_view kMissing = "★★★";
  static constexpr std::int32_t COST_TYPE_BATTLEKEY = 30000;

  // The terms of use and privacy policies are legal texts delivered with
  // the build as built-in text resources "Agreement/<name>" (agreement1,
  // agreementKO1, ...; assets/resources/Agreement). loadAgreementTexts fills
  // these from them at start-up (installStartupHooks); a missing resource
  // leaves its text empty and is logged.
  static void loadAgreementTexts();
  static std::string agreement1;
  static std::string agreement2;
  static std::string agreement3;
  static std::string agreementKO1;
  static std::string agreementKO1_1;
  static std::string agreementKO2;
  static std::string agreementJP1;
  static std::string agreementJP2;

  // Fills the root object's start-up slot for built-in texts.
  static void installStartupHooks();

  // Empties everything that is filled at run time and every slot (tests).
  static void reset();
};
