/*
 * Turns the text of a server answer into a Response and shows its errors. read collects the
 * envelope parts and records into an Answer, and procXml then either marks the Response as a
 * server error or moves the records into it; chkErrorMsg and chkErrorMsgDefence test that status
 * afterwards. Record classes have to be registered through init before read, because elements of
 * unknown classes are passed over. Popups and the shop are reached through hooks, which may be
 * unset.
 */
#include "protocol/GameData.h"

#include "engine/core/OrderedMap.h"
#include "protocol/ProtocolHooks.h"
#include "shell/Game.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"

namespace {

// Built on first use, so a registration made during static initialisation finds the map ready.
engine::OrderedMap<std::string, std::function<void()>>& registrations() {
  static engine::OrderedMap<std::string, std::function<void()>> r;
  return r;
}

constexpr std::string_view kListSuffix = "_list";

std::string localText(std::string_view key) {
  return L::get(key).value_or(std::string());
}

// Without the hook the text is only logged and onClose never runs.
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

// Gives a bad answer the same status as an error sent by the server, so chkErrorMsg handles both,
// and drops any records so that none are used by mistake.
void markUnreadable(Response& res, const std::string& why) {
  Log::e("[Comm #" + std::to_string(res.id) + " error] unreadable answer: " + why);
  res.status = Response::kServerError;
  res.error_code = Response::kUnreadableAnswer;
  res.message = StartupHooks::get().builtInText(Response::kUnreadableAnswerText);
  res.data.reset();
}

// Opens the shop on `popupTab`, or switches the open purchase popup to
// `openTab`.
void openPayPopup(int openTab, int popupTab) {
  ProtocolHooks& hooks = ProtocolHooks::get();
  if (hooks.openPayPopupTab) {
    // An empty callback means there is no open popup to switch, and the code goes on to load a new
    // one.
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

void GameData::addRegistration(std::string subsystem, std::function<void()> registerRecords) {
  registrations().set(std::move(subsystem), std::move(registerRecords));
}

void GameData::init() {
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

namespace {

using Token = engine::xml::Reader::Token;

// The class of an element's records: "card" for <card> and <card_list>.
// Null when the element is no registered record.
const BeanClass* recordClass(std::string_view element, bool& isList) {
  std::string_view name = element;
  // The size must be strictly greater, so an element named just "_list" is not taken for a list of
  // a class with an empty name.
  isList = name.size() > kListSuffix.size() && name.ends_with(kListSuffix);
  if (isList) name.remove_suffix(kListSuffix.size());
  return Bean::findClass(name);
}

// Entries go under their element's name ("card", "card_list").
void addEntry(ResponseData& data, std::string_view element, ResponseData::Value value) {
  if (!data.add(std::string(element), std::move(value)))
    Log::w("[GameData] element " + std::string(element) + " repeated; the first one is kept");
}

// One record from the reader standing on its start; the reader ends past
// its end. A class with its own setData reads its row as a parsed element.
BeanPtr readRecord(engine::xml::Reader& reader, std::string_view text, const BeanClass& cls,
                   bool& fieldsOk) {
  BeanPtr record = cls.create();
  if (!cls.ownSetData) {
    if (!Bean::fillFields(*record, cls, reader)) fieldsOk = false;
    return record;
  }
  // Remember where the start tag begins, then skip the element: the text between the two offsets
  // is the whole row, tags included, which can be parsed as a document of its own.
  const std::size_t begin = reader.tokenOffset();
  reader.skip();
  if (reader.token() == Token::Error) return record;
  const auto row = engine::xml::Document::parse(text.substr(begin, reader.offset() - begin));
  if (!Bean::decodeAs(*record, cls, row.root())) fieldsOk = false;
  return record;
}

// The envelope's own children, the first "message" and the first
// "server_error_code": true when `name` is one of them, now taken, its
// attribute "type" and text read through `type()` and `text()`.
template <class Type, class Text>
bool takeEnvelopePart(GameData::Answer& a, std::string_view name, Type type, Text text) {
  // messageType doubles as the "already taken" mark, so a second "message" falls through to the
  // record lookup. The type is read before the text because reading the text moves the one-pass
  // reader beyond the start tag and its attributes.
  if (name == "message" && !a.messageType) {
    a.messageType = std::string(type());
    a.message = text();
    return true;
  }
  if (name == "server_error_code" && !a.serverErrorCode) {
    a.serverErrorCode = std::string(text());
    return true;
  }
  return false;
}

// The whole answer in one pass; false when the reader fails (the caller
// then asks the document parser).
bool readInOnePass(std::string_view text, GameData::Answer& a) {
  engine::xml::Reader reader(text);
  if (reader.next() != Token::Start) return false;
  // Must be read while the reader still stands on the root's start tag.
  a.event = reader.attribute("event");
  // Each branch below consumes its child through to the end tag, so an End seen by this loop
  // belongs to the root.
  for (Token t = reader.next(); t != Token::End; t = reader.next()) {
    if (t == Token::Error) return false;
    if (t != Token::Start) continue;
    const std::string_view name = reader.name();
    a.elementNames.emplace_back(name);
    if (takeEnvelopePart(
            a, name, [&] { return reader.attribute("type"); }, [&] { return reader.innerText(); }))
      continue;
    bool isList = false;
    const BeanClass* cls = recordClass(name, isList);
    if (!cls) {
      // Passing over the whole subtree keeps its inner elements from being read as children of the
      // root.
      reader.skip();
      continue;
    }
    if (!isList) {
      addEntry(a.data, name, readRecord(reader, text, *cls, a.fieldsOk));
      continue;
    }
    BeanList list;
    // Each start tag inside the list is decoded as a row of the list's class, whatever the row's
    // own name; text between rows is ignored.
    for (Token r = reader.next(); r != Token::End; r = reader.next()) {
      if (r == Token::Error) return false;
      if (r == Token::Start) list.push_back(readRecord(reader, text, *cls, a.fieldsOk));
    }
    addEntry(a.data, name, std::move(list));
  }
  // What follows the document element must be well-formed too.
  for (Token t = reader.next(); t != Token::Done; t = reader.next()) {
    if (t == Token::Error) return false;
    if (t == Token::Start) reader.skip();
  }
  return true;
}

// The same from a parsed document.
void readDocument(engine::xml::Node root, GameData::Answer& a) {
  a.event = engine::xml::attribute(root, "event");
  for (engine::xml::Node node : engine::xml::elements(root)) {
    const std::string_view name = node.name();
    a.elementNames.emplace_back(name);
    if (takeEnvelopePart(
            a, name, [&] { return engine::xml::attribute(node, "type"); },
            [&] { return engine::xml::innerText(node); }))
      continue;
    bool isList = false;
    const BeanClass* cls = recordClass(name, isList);
    if (!cls) continue;
    if (isList)
      addEntry(a.data, name, GameData::makeBeanListFromXML(node, *cls, &a.fieldsOk));
    else
      addEntry(a.data, name, GameData::makeBeanFromXML(node, *cls, &a.fieldsOk));
  }
}

}  // namespace

GameData::Answer GameData::read(std::string_view text) {
  Answer answer;
  if (readInOnePass(text, answer)) {
    answer.ok = true;
    return answer;
  }
  // The failed pass may have left names, records and envelope parts behind; without a fresh Answer
  // the second reading would repeat the names and meet records already added.
  answer = Answer {};
  const engine::xml::Document document = engine::xml::Document::parse(text);
  if (!document.ok()) {
    answer.error = document.error();
    answer.errorOffset = document.errorOffset();
    return answer;
  }
  readDocument(document.root(), answer);
  answer.ok = true;
  return answer;
}

int GameData::GetServerErrorCode(Response& res, const Answer& answer) {
  // The result -1 stands both for an absent code and for one that is no number; only the latter is
  // logged.
  if (!answer.serverErrorCode) return -1;
  const std::string& text = *answer.serverErrorCode;
  auto code = engine::numbers::parseInt(text);
  if (!code) {
    Log::e("[Comm #" + std::to_string(res.id) + " error] server_error_code \"" + text +
           "\" is not a number");
    return -1;
  }
  return *code;
}

void GameData::procXml(Response& res, Answer& answer) {
  ProtocolHooks& hooks = ProtocolHooks::get();
  // The event marker is handed on before the message test, so it is delivered even when the answer
  // turns out to be an error.
  if (hooks.isPlayerLoaded && hooks.isPlayerLoaded() && hooks.chkEvent)
    hooks.chkEvent(answer.event);

  if (answer.messageType) {
    auto type = engine::numbers::parseInt(*answer.messageType);
    if (!type) {
      markUnreadable(res, "message type \"" + *answer.messageType + "\" is not a number");
      // Replaces the built-in text set by markUnreadable with the server's own, while the
      // unreadable-answer code stays.
      res.message = answer.message;
      return;
    }
    // Type 1 is no error: its text is not copied and the records are used. Type 5, for instance,
    // sets error_code 5 and returns before the records are moved, and chkErrorMsg later offers the
    // silver shop for it.
    if (*type != 1) {
      res.status = Response::kServerError;
      res.error_code = *type;
      res.message = answer.message;
      return;
    }
  }
  // A field that did not parse kept its initial value and was logged, as an
  // absent field would be; the rest of the answer is good.
  res.data = std::move(answer.data);
  // Both the records and the names are moved out, so the caller must not read them from the Answer
  // after this.
  res.elementNames = std::move(answer.elementNames);
}

BeanList GameData::makeBeanListFromXML(engine::xml::Node element, const BeanClass& cls, bool* ok) {
  BeanList list;
  for (engine::xml::Node row : engine::xml::elements(element))
    list.push_back(makeBeanFromXML(row, cls, ok));
  return list;
}

BeanPtr GameData::makeBeanFromXML(engine::xml::Node element, const BeanClass& cls, bool* ok) {
  BeanPtr record = cls.create();
  // decodeAs stands first so that it runs even when ok is null. The flag is only ever cleared, so
  // one flag set to true beforehand can cover a whole list of rows.
  if (!Bean::decodeAs(*record, cls, element) && ok) *ok = false;
  return record;
}

// The return value depends on the status alone: with openPopup false an error still gives true,
// but nothing is shown and the callback is not run.
bool GameData::chkErrorMsg(Response& res, std::optional<std::string> msgTitle, bool openPopup,
                           std::function<void()> errorMessageBoxCallback) {
  if (res.status != Response::kServerError) return false;
  if (!openPopup) return true;
  const std::string text = L::restoreLineBreaks(res.GetLocaleMessage());
  // A title from the caller overrides the choice by code: the result is a "Base" popup even for
  // codes 5 to 7, with no shop offered.
  if (msgTitle && !msgTitle->empty()) {
    showBase(*msgTitle, text, std::move(errorMessageBoxCallback));
    return true;
  }
  const std::string header = localText("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER");
  // The callback is passed on only for codes 3 and 8; codes 5, 6 and 7 put a shop shortcut in its
  // place, and the rest get an empty action.
  switch (res.error_code) {
    case 3:
      showBase(localText("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"), text,
               std::move(errorMessageBoxCallback));
      break;
    case 5:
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
      showDecision(header, text, {});
      break;
  }
  return true;
}

// The title argument is accepted but not used; the header is the same for every code.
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
  // The two numbers serve different popups: an open one is switched to tab 3, a newly loaded one
  // receives 2.
  openPayPopup(3, 2);
}

void GameData::openPayPopupAp() {
  openPayPopup(4, 4);
}

void GameData::openPayPopupDia() {
  // Tested first, and it returns even when no web shop hook is set, so the in-game popup is not
  // opened in this mode.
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
