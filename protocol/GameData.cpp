/*
 * Turns a server answer's XML into records and turns server errors into popups. Subsystems
 * register functions that declare their record classes, and init runs these. For each answer
 * procXml passes on the event, checks the message and lets xmlToData fill res.data; failures end
 * up in the response's status, code and message, which chkErrorMsg reads later. Popups and the
 * shop are reached through hooks, and an empty hook is tolerated.
 */
#include "protocol/GameData.h"

#include "engine/core/OrderedMap.h"
#include "protocol/ProtocolHooks.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"

namespace {

// A static inside the function is built at first use, so registering works whatever the order in
// which other statics are set up.
engine::OrderedMap<std::string, std::function<void()>>& registrations() {
  static engine::OrderedMap<std::string, std::function<void()>> r;
  return r;
}

constexpr std::string_view kListSuffix = "_list";

std::string localText(std::string_view key) {
  return L::get(key).value_or(std::string());
}

// Without the hook the text goes to the log and onClose is dropped without being called;
// showDecision treats onYes the same way.
void showBase(const std::string& title, const std::string& text, std::function<void()> onClose) {
  auto& show = StartupHooks::get().showBasePopup;
  if (!show) {
    Log::e("[GameData] no \"Base\" popup to show: " + title + " / " + text);
    return;
  }
  show(title, text, std::move(onClose));
}

void showDecision(const std::string& title, const std::string& text, std::function<void()> onYes) {
  auto& show = ProtocolHooks::get().showDecisionPopup;
  if (!show) {
    Log::e("[GameData] no \"Decision\" popup to show: " + title + " / " + text);
    return;
  }
  show(title, text, std::move(onYes));
}

// Dresses a decoding failure as a server error, so callers meet it through the same chkErrorMsg
// path. The data is dropped as a whole, so no handler reads half-decoded records.
void markUnreadable(Response& res, const std::string& why) {
  Log::e("[Comm #" + std::to_string(res.id) + " error] unreadable answer: " + why);
  res.status = Response::kServerError;
  res.error_code = Response::kUnreadableAnswer;
  res.message = std::string(Response::kUnreadableAnswerMessage);
  res.data.reset();
}

// Opens the shop on `popupTab`, or switches the open purchase popup to
// `openTab`.
void openPayPopup(int openTab, int popupTab) {
  ProtocolHooks& hooks = ProtocolHooks::get();
  if (hooks.openPayPopupTab) {
    if (auto callbackTab = hooks.openPayPopupTab()) {
      callbackTab(openTab);
      return;
    }
  }
  if (!hooks.loadPopupSimple) {
    Log::e("[GameData] no popup manager to open \"pay_new\"");
    return;
  }
  hooks.loadPopupSimple("pay_new", { std::any(popupTab) });
}

}  // namespace

// Only stores the function; the records are declared at the next init.
void GameData::addRegistration(std::string subsystem, std::function<void()> registerRecords) {
  registrations().set(std::move(subsystem), std::move(registerRecords));
}

void GameData::init() {
  // Cleared first so that init can run again: the registrations outlive it and declare every class
  // afresh.
  Bean::reset();
  for (auto& [name, registerRecords] : registrations())
    if (registerRecords) registerRecords();
}

void GameData::installStartupHooks() {
  StartupHooks::get().gameDataInit = [] { GameData::init(); };
}

void GameData::reset() {
  registrations() = {};
  Bean::reset();
}

// A missing element and one that is not a number both give -1, but only the second is logged.
int GameData::GetServerErrorCode(Response& res, const engine::xml::Document& document) {
  engine::xml::Node node = engine::xml::firstChild(document.root(), "server_error_code");
  if (!node) return -1;
  const std::string text = engine::xml::innerText(node);
  auto code = engine::numbers::parseInt(text);
  if (!code) {
    Log::e("[Comm #" + std::to_string(res.id) + " error] server_error_code \"" + text +
           "\" is not a number");
    return -1;
  }
  return *code;
}

void GameData::procXml(Response& res, const engine::xml::Document& document) {
  engine::xml::Node root = document.root();
  ProtocolHooks& hooks = ProtocolHooks::get();
  // Comes before the message check, so an answer that carries an error still delivers its event. A
  // missing isPlayerLoaded hook counts as no player.
  if (hooks.isPlayerLoaded && hooks.isPlayerLoaded() && hooks.chkEvent)
    hooks.chkEvent(std::string(engine::xml::attribute(root, "event")));

  if (engine::xml::Node message = engine::xml::firstChild(root, "message")) {
    const std::string_view typeText = engine::xml::attribute(message, "type");
    auto type = engine::numbers::parseInt(typeText);
    if (!type) {
      markUnreadable(res, "message type \"" + std::string(typeText) + "\" is not a number");
      // Must follow markUnreadable, which writes its own fixed message; the server's text replaces
      // that one.
      res.message = engine::xml::innerText(message);
      return;
    }
    // Type 1 lets decoding go on. Any other number becomes the error code and the records are not
    // read, so type 5 later leads chkErrorMsg to the silver shop question.
    if (*type != 1) {
      res.status = Response::kServerError;
      res.error_code = *type;
      res.message = engine::xml::innerText(message);
      return;
    }
  }
  if (!xmlToData(res, root)) markUnreadable(res, "a field did not parse");
}

bool GameData::xmlToData(Response& res, engine::xml::Node root) {
  // Created before the loop, so an answer with no known element still ends with an empty data set
  // and not with none.
  res.data.emplace();
  bool ok = true;
  for (engine::xml::Node node : engine::xml::elements(root)) {
    std::string_view name = node.name();
    // "card_list" looks up the class "card" but is stored under its full name, so it can stand
    // beside a single "card". The strict comparison keeps an element named just "_list" from being
    // looked up under an empty name.
    const bool isList = name.size() > kListSuffix.size() && name.ends_with(kListSuffix);
    if (isList) name.remove_suffix(kListSuffix.size());
    const BeanClass* cls = Bean::findClass(name);
    // Elements without a registered class, such as "server_error_code", are passed over and do not
    // count as failures.
    if (!cls) continue;
    bool added = isList
                     ? res.data->add(std::string(node.name()), makeBeanListFromXML(node, *cls, &ok))
                     : res.data->add(std::string(name), makeBeanFromXML(node, *cls, &ok));
    if (!added)
      Log::w("[GameData] element " + std::string(node.name()) + " repeated; the first one is kept");
  }
  return ok;
}

BeanList GameData::makeBeanListFromXML(engine::xml::Node element, const BeanClass& cls, bool* ok) {
  BeanList list;
  for (engine::xml::Node row : engine::xml::elements(element))
    list.push_back(makeBeanFromXML(row, cls, ok));
  return list;
}

BeanPtr GameData::makeBeanFromXML(engine::xml::Node element, const BeanClass& cls, bool* ok) {
  BeanPtr record = cls.create();
  // The flag is only ever lowered, so a good record cannot hide an earlier bad one. The record is
  // returned either way, and procXml discards the data when the flag is down.
  if (!Bean::decodeAs(*record, cls, element) && ok) *ok = false;
  return record;
}

bool GameData::chkErrorMsg(Response& res, std::optional<std::string> msgTitle, bool openPopup,
                           std::function<void()> errorMessageBoxCallback) {
  // From here on the result is true whether or not a popup is shown, so true tells the caller to
  // stop. An empty title is treated like no title.
  if (res.status != Response::kServerError) return false;
  if (!openPopup) return true;
  const std::string text = L::restoreLineBreaks(res.GetLocaleMessage());
  if (msgTitle && !msgTitle->empty()) {
    showBase(*msgTitle, text, std::move(errorMessageBoxCallback));
    return true;
  }
  const std::string header = localText("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER");
  switch (res.error_code) {
    case 3:
      showBase(localText("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"), text,
               std::move(errorMessageBoxCallback));
      break;
    case 5:
      // Codes 5 to 7 offer the shop, so the yes button opens the matching purchase tab and the
      // caller's callback is not used.
      showDecision(header, text, &GameData::openPayPopupSilver);
      break;
    case 6:
      showDecision(header, text, &GameData::openPayPopupAp);
      break;
    case 7:
      showDecision(header, text, &GameData::openPayPopupDia);
      break;
    case 8:
      showDecision(header, text, std::move(errorMessageBoxCallback));
      break;
    default:
      // Other codes show the text with an empty action, so answering yes does nothing more.
      showDecision(header, text, {});
      break;
  }
  return true;
}

// The title argument is ignored: the header is fixed, and closing the popup leads back through
// goStageBack.
bool GameData::chkErrorMsgDefence(Response& res, std::optional<std::string>, bool openPopup) {
  if (res.status != Response::kServerError) return false;
  if (!openPopup) return true;
  const std::string text = L::restoreLineBreaks(res.GetLocaleMessage());
  Log::i("error code : " + std::to_string(res.error_code));
  showBase(localText("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER"), text, &GameData::goStageBack);
  return true;
}

void GameData::openPayPopupSilver() {
  if (Game::webMBGA) return;
  // An open popup and a newly opened one number their tabs differently: silver is 3 in the first
  // and 2 in the second.
  openPayPopup(3, 2);
}

void GameData::openPayPopupAp() {
  openPayPopup(4, 4);
}

void GameData::openPayPopupDia() {
  // Tested first, so this platform ends here even when no web shop hook is set, and the client's
  // own popup stays closed.
  if (Game::webNHN) {
    if (auto& web = ProtocolHooks::get().openWebShop) web();
    return;
  }
  if (Game::webMBGA) return;
  openPayPopup(4, 3);
}

void GameData::goStageBack() {
  Log::i("===========invalid result. go stage back");
  if (auto& back = ProtocolHooks::get().goStageBack) back();
}
