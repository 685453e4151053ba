/*
 * Supplies texts to the screens from constant tables, from the loaded text table and from text
 * resources, and builds coloured names and price strings. The constant tables answer
 * getConstLocale at once, while the other texts are copied into static members that stay empty
 * until their loader runs: setConstStrArray, setTutoConstMsg or loadAgreementTexts. Prices rest on
 * data owned elsewhere, which getBuyMoney reaches through function slots that may be unset. This
 * state is static and shared by all callers, and reset empties it.
 */
#include "shell/ConstMsg.h"

#include <array>
#include <cmath>

#include "engine/io/Resources.h"
#include "protocol/Setting.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/StartupHooks.h"

// L_KO and L_JP hold the same keys. A key added to one belongs in the other too, because
// getConstLocale looks in a single table and does not fall back to the other language.
const ConstMsg::Table ConstMsg::L_KO {
  { "AgreementPopup_txtTitle", "약관 및 개인정보 처리방침" },
  { "AgreementPopup_txtTitleAgree1", "이용약관" },
  { "AgreementPopup_txtTitleAgree2", "개인정보 처리방침" },
  { "AgreementPopup_txtBtnAgree1Complete", "동의완료" },
  { "AgreementPopup_txtBtnAgree1", "동의하기" },
  { "AgreementPopup_txtBtnOk", "확인" },
  { "scTitle_SelectLoginButtonText", "계정 선택" },
  { "noticePopupTitle", "공지" },
  { "guestPopupDesc",
    "게스트로 로그인합니다. 게스트로 로그인할 시 게임을 삭제하거나 기기를 변경할 시 데이터가 "
    "보존되지 않습니다. 옵션에서 계정 연동이 가능합니다." },
  { "decisionPopupOk", "확인" },
  { "decisionPopupCancel", "취소" },
  { "serverRequestError",
    "서버접속을 할 수 없습니다.\n네트워크 연결을 확인해주세요.\n게임을 재시작합니다." },
  { "infoPopupTitle", "알림" },
  { "assetDownloadPopupDesc",
    "데이터로 다운로드 받을 시 추가 요금이 발생할 수 있습니다. WI-FI로 다운 받는 것을 "
    "권장합니다.\n(약 $0Bytes)" },
  { "newVersionPopupDesc", "새로운 버전이 나왔습니다.\n다운로드 페이지로 이동합니다." },
  { "textLoadingMsg", "클라이언트 정보를 가져오는 중입니다." },
  { "RetryAlertDetail", "서버 접속에 문제가 있습니다.\n재접속하시겠습니까?" },
  { "RetryAlertBtnRetry", "재시도" },
  { "RetryAlertBtnTitle", "타이틀로" },
  { "WarningCheckout", "지금은 점검중이에요" },
  { "WarningFailLogin", "계정 연결에 실패했어요." },
  { "WarningGamecenterLogin", "데이터 보존을 위해 게임센터 연동을 해주세요." },
  { "WarningGoogleplaySignout", "로그아웃 하시겠어요?" },
  { "ChangeServerButtonText", "서버 선택" },
  { "CheckLoginServerMsg", "점검중입니다." },
  { "SelectServerText", "선택하기" },
  { "invalidServerAnswer", "서버 응답을 읽을 수 없습니다." },
};

// Placeholders such as $0 in assetDownloadPopupDesc must survive translation, or the argument has
// no place to go.
const ConstMsg::Table ConstMsg::L_JP {
  { "AgreementPopup_txtTitle", "利用規約やPRIVACY POLICY" },
  { "AgreementPopup_txtTitleAgree1", "利用規約" },
  { "AgreementPopup_txtTitleAgree2", "PRIVACY POLICY" },
  { "AgreementPopup_txtBtnAgree1Complete", "同意完了" },
  { "AgreementPopup_txtBtnAgree1", "同意する" },
  { "AgreementPopup_txtBtnOk", "確認" },
  { "scTitle_SelectLoginButtonText", "アカウント" },
  { "noticePopupTitle", "お知らせ" },
  { "guestPopupDesc",
    "ゲストでログインします。\nゲストでログインすると、ゲームを削除するか、\n機種を変更する際、デー"
    "タが保存されません。\nオプションでアカウントを連携できます。" },
  { "decisionPopupOk", "確認" },
  { "decisionPopupCancel", "取消" },
  { "serverRequestError",
    "サーバーに接続できません。\nネットワーク連結を確認してください。\nゲームを再起動します。" },
  { "infoPopupTitle", "お知らせ" },
  { "assetDownloadPopupDesc",
    "ゲームデータのダウンロードを開始します。\n【ダウンロードサイズ：$0Bytes】\n※Wi-"
    "Fi接続でのダウンロードを推奨します。" },
  { "newVersionPopupDesc", "新しいバージョンが出ました。\nダウンロードページに移動します。" },
  { "textLoadingMsg", "クライアント情報をロードしています。" },
  { "RetryAlertDetail", "サーバーとの通信が切れました。\nリトライしますか？" },
  { "RetryAlertBtnRetry", "リトライ" },
  { "RetryAlertBtnTitle", "タイトルへ" },
  { "WarningCheckout", "メンテナンス中です。" },
  { "WarningFailLogin", "アカウント連携に失敗しました。 再試行しますか。" },
  { "WarningGamecenterLogin", "データの保存のためにはゲームセンターの連動をしてください。" },
  { "WarningGoogleplaySignout", "ログアウトしますか。" },
  { "ChangeServerButtonText", "サーバー選択" },
  { "CheckLoginServerMsg", "メンテナンス中です。" },
  { "SelectServerText", "選択する" },
  { "invalidServerAnswer", "サーバーの応答を読み取れません。" },
};

// These lists are empty until setConstStrArray or setTutoConstMsg has run, so an index is valid
// only after that. Even then a slot may hold no text and needs a test before it is read.
std::vector<ConstMsg::Text> ConstMsg::txtGrade;
std::vector<ConstMsg::Text> ConstMsg::txtArmyName;
// Keyed by tutorial step, 0 to 4 here and 0 to 2 in txtRelationTuto. Read them with find:
// operator[] would insert an empty list for an unknown step into the shared map.
std::map<int, std::vector<ConstMsg::Text>> ConstMsg::txtSynthesisTuto;
std::map<int, std::vector<ConstMsg::Text>> ConstMsg::txtRelationTuto;
std::vector<ConstMsg::Text> ConstMsg::txt_tower_tuto;
std::vector<ConstMsg::Text> ConstMsg::txt_pvp_tuto;
std::vector<ConstMsg::Text> ConstMsg::txt_infinite_tuto;
std::vector<ConstMsg::Text> ConstMsg::txt_search_tuto;
std::unordered_map<std::string, std::string> ConstMsg::localeDict;

// Calling an empty std::function throws, so getBuyMoney tests each of these slots before the call
// and treats an unset one as having no data.
std::function<std::optional<ConstMsg::TierPrice>(std::int32_t)> ConstMsg::findTierPrice;
std::function<std::optional<std::int32_t>(std::int32_t, std::int32_t)> ConstMsg::findShopCost;
std::function<std::int32_t()> ConstMsg::playerBattleKeyBuyCount;

std::string ConstMsg::agreement1;
std::string ConstMsg::agreement2;
std::string ConstMsg::agreement3;
std::string ConstMsg::agreementKO1;
std::string ConstMsg::agreementKO1_1;
std::string ConstMsg::agreementKO2;
std::string ConstMsg::agreementJP1;
std::string ConstMsg::agreementJP2;

namespace {

using Keys = std::initializer_list<std::string_view>;

// Keeps one slot per key in the order given, also when the text table lacks the key. Skipping a
// missing text would shift the later ones, and callers find texts by position.
std::vector<ConstMsg::Text> lookUp(Keys keys) {
  std::vector<ConstMsg::Text> texts;
  texts.reserve(keys.size());
  for (auto key : keys) texts.push_back(L::get(key));
  return texts;
}

// Colours of grades 1 to 6; an empty entry means the wrapper has no colour
// of its own for that grade.
using GradeColours = std::array<std::string_view, 6>;

// The colour goes in without its "#", which the tag already supplies, and the text is inserted
// unchanged, so tags within it stay active.
std::string wrap(std::string_view text, std::string_view colour) {
  std::string out = "<color=#";
  out += colour;
  out += '>';
  out += text;
  out += "</color>";
  return out;
}

// Grades outside a wrapper's table take `fallback`.
std::string wrapByGrade(std::string_view text, int grade, const GradeColours& colours,
                        std::string_view fallback) {
  // The fallback stands unless the grade is 1 to 6 and its entry has a colour. The range test
  // comes first, as it keeps colours[grade - 1] inside the array: grade 3 reads index 2, while 0
  // or 7 never reaches the lookup.
  std::string_view colour = fallback;
  if (grade >= 1 && grade <= 6 && !colours[grade - 1].empty()) colour = colours[grade - 1];
  return wrap(text, colour);
}

}  // namespace

std::string ConstMsg::getConstLocale(std::string_view key) {
  // The locale is read on each call, so a change takes effect with the next text. The match is
  // exact: "jp" or an empty locale selects the Korean table.
  const Table& table = Setting::locale == "JP" ? L_JP : L_KO;
  // The map is keyed by std::string without transparent lookup, hence the temporary string. An
  // unknown key yields the visible kMissing marker, not an empty label.
  const auto it = table.find(std::string(key));
  return it == table.end() ? std::string(kMissing) : it->second;
}

std::string ConstMsg::getConstLocale(std::string_view key, const std::vector<std::string>& args) {
  // Replacement works on the text already chosen for the locale: with the argument "12M",
  // "$0Bytes" in assetDownloadPopupDesc becomes "12MBytes". For an unknown key the marker itself
  // passes through here.
  return L::replaceArgs(getConstLocale(key), args);
}

void ConstMsg::setConstStrArray() {
  // Position is meaning here: the third key, GRADE_RARE_NAME, lands at index 2 and names grade 3.
  // The texts are copied, so run this again after the text table or its language changes.
  txtGrade = lookUp(
      { "ID_COMMON_CONST_MSG_GRADE_NORMAL_NAME", "ID_COMMON_CONST_MSG_GRADE_NORMAL_PLUS_NAME",
        "ID_COMMON_CONST_MSG_GRADE_RARE_NAME", "ID_COMMON_CONST_MSG_GRADE_RARE_PLUS_NAME",
        "ID_COMMON_CONST_MSG_GRADE_SPECIAL_NAME", "ID_COMMON_CONST_MSG_GRADE_SPECIAL_PLUS_NAME" });
  txtArmyName = lookUp(
      { "ID_COMMON_CONST_MSG_ARMY_TYPE_SWORD_NAME", "ID_COMMON_CONST_MSG_ARMY_TYPE_HORSE_NAME",
        "ID_COMMON_CONST_MSG_ARMY_TYPE_SPEAR_NAME", "ID_COMMON_CONST_MSG_ARMY_TYPE_ARCHER_NAME",
        "ID_COMMON_CONST_MSG_ARMY_TYPE_MAGIC_NAME", "ID_COMMON_CONST_MSG_ARMY_TYPE_SHIELD_NAME",
        "ID_COMMON_CONST_MSG_ARMY_TYPE_CAR_NAME" });
}

void ConstMsg::setTutoConstMsg() {
  // Each assignment replaces the whole map or list, so a repeated call refreshes the lines and
  // does not add to them. Script 4 appears under steps 2 and 4, each time with a different second
  // line.
  txtSynthesisTuto = {
    { 0, lookUp({ "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_1", "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_2" }) },
    { 1, lookUp({ "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_3" }) },
    { 2, lookUp({ "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_4", "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_5" }) },
    { 3, lookUp({ "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_6" }) },
    { 4, lookUp({ "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_4", "ID_PAGE_SYNTHESIS_MSG_TUTO_SCRIPT_7" }) },
  };
  // Script 4 closes step 0 and is also the single line of step 1.
  txtRelationTuto = {
    { 0, lookUp({ "ID_PAGE_RELATION_MSG_TUTO_SCRIPT_1", "ID_PAGE_RELATION_MSG_TUTO_SCRIPT_2",
                  "ID_PAGE_RELATION_MSG_TUTO_SCRIPT_3", "ID_PAGE_RELATION_MSG_TUTO_SCRIPT_4" }) },
    { 1, lookUp({ "ID_PAGE_RELATION_MSG_TUTO_SCRIPT_4" }) },
    { 2, lookUp({ "ID_PAGE_RELATION_MSG_TUTO_SCRIPT_5" }) },
  };
  txt_tower_tuto = lookUp({ "ID_SCENE_TOWER_MSG_TUTO_SCRIPT_1", "ID_SCENE_TOWER_MSG_TUTO_SCRIPT_2",
                            "ID_SCENE_TOWER_MSG_TUTO_SCRIPT_3" });
  txt_pvp_tuto = lookUp(
      { "ID_SCENE_BATTLE_ROOM_MSG_TUTO_SCRIPT_1", "ID_SCENE_BATTLE_ROOM_MSG_TUTO_SCRIPT_2",
        "ID_SCENE_BATTLE_ROOM_MSG_TUTO_SCRIPT_3", "ID_SCENE_BATTLE_ROOM_MSG_TUTO_SCRIPT_4" });
  txt_infinite_tuto =
      lookUp({ "ID_SCENE_INFINITE_MSG_TUTO_SCRIPT_1", "ID_SCENE_INFINITE_MSG_TUTO_SCRIPT_2",
               "ID_SCENE_INFINITE_MSG_TUTO_SCRIPT_3" });
  txt_search_tuto =
      lookUp({ "ID_SCENE_SEARCH_MSG_TUTO_SCRIPT_1", "ID_SCENE_SEARCH_MSG_TUTO_SCRIPT_2",
               "ID_SCENE_SEARCH_MSG_TUTO_SCRIPT_3" });
}

// A grade outside a wrapper's table shows in the colour of grade 1, the
// plainest; callers hand these wrappers grades from the card and equipment
// records.
std::string ConstMsg::getCardNameByGrade(std::string_view text, int grade) {
  // Index 0 is grade 1. A list shorter than six would still compile, leaving empty entries at the
  // end that take the fallback colour.
  static constexpr GradeColours colours {
    "383838", "283806", "05236f", "56296e", "531515", "322d02"
  };
  return wrapByGrade(text, grade, colours, colours[0]);
}

std::string ConstMsg::getFlagCardNameByGrade(std::string_view text, int grade) {
  static constexpr GradeColours colours {
    "3f3f3f", "194403", "060f4e", "2c0549", "330202", "312701"
  };
  return wrapByGrade(text, grade, colours, colours[0]);
}

std::string ConstMsg::getCardNameByGradeForCollection(std::string_view text, int grade) {
  static constexpr GradeColours colours { "484848", "1f6515", "12487a", "593869", "892828", "" };
  return wrapByGrade(text, grade, colours, colours[0]);
}

std::string ConstMsg::getDeployCardLevelColorByGrade(std::string_view text, int grade) {
  static constexpr GradeColours colours { "dadada", "edffce", "cdfffa", "f4e2ff", "fed2d2", "" };
  return wrapByGrade(text, grade, colours, colours[0]);
}

std::string ConstMsg::getCardGradeNameColor(std::string_view text, int grade) {
  static constexpr GradeColours colours {
    "cccccc", "4492fb", "90d982", "ffca58", "ff5050", "ff5050"
  };
  return wrapByGrade(text, grade, colours, colours[0]);
}

std::string ConstMsg::getArymInfoCardGradeNameColor(std::string_view text, int grade) {
  static constexpr GradeColours colours {
    "41403e", "47542a", "1a376d", "4c1c60", "470f0e", "470f0e"
  };
  // This wrapper has a fallback of its own: grade 0 or 7 gets 3f2515, while grade 1 gets 41403e.
  return wrapByGrade(text, grade, colours, "3f2515");
}

std::string ConstMsg::getCardGradeNameColorSkill(std::string_view text, int grade) {
  static constexpr GradeColours colours {
    "d9d9d9", "cfe07f", "82c9eb", "dca3f8", "ef8585", "9b2121"
  };
  return wrapByGrade(text, grade, colours, colours[0]);
}

std::string ConstMsg::getEquipGradeNameColor(std::string_view text, int /*grade*/) {
  // One colour serves every grade; the parameter keeps the call in line with the other wrappers.
  return wrap(text, "640000");
}

std::string ConstMsg::getGachaNameByGrade(std::string_view text, int /*grade*/) {
  return wrap(text, "d9d9d9");
}

std::string ConstMsg::getLocaleGradeImageName(int grade) {
  static constexpr std::array<std::string_view, 5> names { "gacha_normal", "gacha_snormal",
                                                           "gacha_rare", "gacha_srare",
                                                           "gacha_special" };
  // There are five names against six grades elsewhere in this class, so grade 6 gives an empty
  // name and callers must be ready for that.
  if (grade < 1 || grade > 5) return {};
  return std::string(names[grade - 1]);
}

float ConstMsg::getSynthesisFactorByArmyType(std::string_view armyType) {
  struct Factor {
    std::string_view type;
    float factor;
  };
  // Types are compared exactly, including case: "horse" gives 0.8, while "Horse" or "archer"
  // matches no row and ends at the neutral 1.0 below.
  static constexpr std::array<Factor, 7> factors { { { "sword", 1.0f },
                                                     { "horse", 0.8f },
                                                     { "spear", 1.0f },
                                                     { "bow", 1.0f },
                                                     { "magic", 0.9f },
                                                     { "shield", 0.9f },
                                                     { "car", 1.0f } } };
  for (const auto& f : factors)
    if (f.type == armyType) return f.factor;
  return 1.0f;
}

void ConstMsg::chkAndViewConn() {
  // Both an empty platform and the word "none" count as not linked; anything else returns before a
  // text is looked up.
  if (!Setting::platform.empty() && Setting::platform != "none") return;
  const auto& showBasePopup = StartupHooks::get().showBasePopup;
  const std::string title = L::get("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME").value_or("");
  const std::string text = L::get("ID_ID_POPUP_MSG_GOOGLE_CON_NONE_ERROR").value_or("");
  // The popup slot may still be unset, and calling it then would throw, so the message goes to the
  // log instead.
  if (!showBasePopup) {
    Log::w("chkAndViewConn: no popup service", title, text);
    return;
  }
  showBasePopup(title, text, nullptr);
}

void ConstMsg::setLocaleData() {
  // Clearing first leaves exactly the three entries below, whatever the dictionary held before.
  localeDict.clear();
  localeDict["ID_MAIN1"] = "한글";
  localeDict["ID_MAIN2"] = "AD아";
  localeDict["ID_MAIN3"] = "오로";
}

std::string ConstMsg::getBuyMoney(const OfferPrice& offer, std::int32_t useCost) {
  std::int32_t amount = offer.money;
  // For this key the price depends on how often the player has bought already, so the shop's cost
  // for that count replaces offer.money. A missing row or a cost below 1 gives 0; it does not
  // return to offer.money.
  if (offer.key == "bp1") {
    const std::int32_t buys = playerBattleKeyBuyCount ? playerBattleKeyBuyCount() : 0;
    const auto cost = findShopCost ? findShopCost(COST_TYPE_BATTLEKEY, buys) : std::nullopt;
    amount = cost && *cost >= 1 ? *cost : 0;
  }
  // An unknown tier leaves the text empty, and that empty string is what the non-CASH returns then
  // pass on.
  const auto row = findTierPrice ? findTierPrice(offer.tier) : std::nullopt;
  std::string text = row ? row->text : std::string();

  // A caller's cost wins from 0 upwards. With money 500, useCost -1 shows 500, useCost 0 shows 0
  // and useCost 300 shows 300. The tier's row plays no part in this branch.
  if (offer.ccode == "CASH") return Number::commaInt(useCost >= 0 ? useCost : amount);
  // This guard protects the lines below: row->amount needs a row, and front() is undefined on an
  // empty code. Other currencies leave here with the store's own text.
  if (offer.ccode != "JPY" || !row || offer.code.empty()) return text;
  // The fraction is dropped, not rounded: 120.9 becomes 120, so a code starting with '2' shows
  // "コイン 120".
  const std::string yen = Number::commaInt(static_cast<int>(std::trunc(row->amount)));
  // Only the first character of the code picks the unit, so "2" and "25" read alike. An unlisted
  // one keeps the store's text.
  switch (offer.code.front()) {
    case '2':
      return "コイン " + yen;
    case '3':
      return yen + " pt";
    case '5':
      return yen + "モバコイン";
    default:
      return text;
  }
}

void ConstMsg::loadAgreementTexts() {
  struct Entry {
    std::string_view name;
    std::string* text;
  };
  // Pairs each resource name with the static string it fills. A new text needs a row here, a
  // larger array size and a place in the list in reset.
  const std::array<Entry, 8> entries { { { "agreement1", &agreement1 },
                                         { "agreement2", &agreement2 },
                                         { "agreement3", &agreement3 },
                                         { "agreementKO1", &agreementKO1 },
                                         { "agreementKO1_1", &agreementKO1_1 },
                                         { "agreementKO2", &agreementKO2 },
                                         { "agreementJP1", &agreementJP1 },
                                         { "agreementJP2", &agreementJP2 } } };
  for (const auto& e : entries) {
    const std::string path = "Agreement/" + std::string(e.name);
    const auto asset = engine::Resources::text(path);
    // A missing resource does not stop the loop. Its string is emptied as well, so a repeated load
    // cannot leave an older text behind.
    if (!asset) Log::w("agreement text missing", path);
    *e.text = asset ? asset->text() : std::string();
  }
}

void ConstMsg::installStartupHooks() {
  // The lambda picks the overload without arguments, since the bare name getConstLocale would be
  // ambiguous. It looks up the locale when called, not when installed.
  StartupHooks::get().constLocale = [](std::string_view key) { return getConstLocale(key); };
  // The agreement popup is the first thing a new player sees, before any
  // download: its texts come with the build.
  loadAgreementTexts();
}

void ConstMsg::reset() {
  // The constant tables need no clearing, and the constLocale hook in StartupHooks stays
  // installed.
  txtGrade.clear();
  txtArmyName.clear();
  txtSynthesisTuto.clear();
  txtRelationTuto.clear();
  txt_tower_tuto.clear();
  txt_pvp_tuto.clear();
  txt_infinite_tuto.clear();
  txt_search_tuto.clear();
  localeDict.clear();
  // Unset slots are a valid state: getBuyMoney then works with no tier row, no shop cost and a
  // purchase count of 0.
  findTierPrice = nullptr;
  findShopCost = nullptr;
  playerBattleKeyBuyCount = nullptr;
  // Clears the same eight strings that loadAgreementTexts fills; they stay empty until it runs
  // again.
  for (auto* text : { &agreement1, &agreement2, &agreement3, &agreementKO1, &agreementKO1_1,
                      &agreementKO2, &agreementJP1, &agreementJP2 })
    text->clear();
}
