#pragma once
// The answer envelope and the record decoder: reads the fatal error code,
// the event-list marker and the error message of an answer, decodes every
// other child element into a record or a list of records, and holds the
// error test every answer handler runs first (chkErrorMsg) with its popups
// and shop shortcuts.
//
// The registry is open: each subsystem adds one registration function that
// calls the static init() of its record classes, and GameData::init runs
// them all, so later subsystems add records without touching this code:
//
//   GameData::addRegistration("cards", [] { Card::init(); CardModel::init(); });

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Xml.h"
#include "protocol/Bean.h"
#include "protocol/Response.h"

class GameData {
public:
  // --- Registry ---
  // Adds (or, under a name already added, replaces) a subsystem's record
  // registration. Registrations run in the order first added.
  static void addRegistration(std::string subsystem, std::function<void()> registerRecords);
  // Forgets the registry and runs every registration. Safe to call again
  // (the battle test tool runs it when it is the first scene).
  static void init();
  // Fills the record registry slot of the root object's start-up.
  static void installStartupHooks();

  // --- Envelope ---
  // What one reading of an answer's text finds: the envelope's parts and
  // the records of every registered child of the root.
  struct Answer {
    bool ok { false };  // well-formed XML with a document element
    std::string error;  // why not, and the byte offset where
    std::size_t errorOffset { 0 };
    std::string event;  // the root's "event" attribute
    // The root's first child "message": its "type" attribute (present
    // exactly when there is a message) and its text.
    std::optional<std::string> messageType;
    std::string message;
    // The text of the root's first child "server_error_code".
    std::optional<std::string> serverErrorCode;
    // The names of the root's child elements, in document order.
    std::vector<std::string> elementNames;
    ResponseData data;
    // False when some field did not parse (logged; the rows stay decoded).
    bool fieldsOk { true };
  };
  // Reads the text in one pass, decoding records as it goes; texts the
  // one-pass reader does not take (a DOCTYPE, say) go through the
  // document parser, so both accept the same answers.
  static Answer read(std::string_view text);

  // The integer of the root's first child "server_error_code"; -1 when
  // there is none (or it is no number, which is logged).
  static int GetServerErrorCode(Response& res, const Answer& answer);
  // The envelope step of a good transport answer: the event marker, the
  // "message" test (status 4), then the records into res.data.
  static void procXml(Response& res, Answer& answer);

  // --- Decoding helpers ---
  // One record of the class per child element.
  static BeanList makeBeanListFromXML(engine::xml::Node element, const BeanClass& cls,
                                      bool* ok = nullptr);
  static BeanPtr makeBeanFromXML(engine::xml::Node element, const BeanClass& cls,
                                 bool* ok = nullptr);
  // The list of the element's first child named T's element name + "_list";
  // none when there is no such child (or T is not registered).
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> makeBeanListFromXML(
      engine::xml::Node element, bool* ok = nullptr);
  // The record of the element's first child named T's element name; null
  // when there is none.
  template <class T>
  static std::shared_ptr<T> makeBeanFromXML(engine::xml::Node element, bool* ok = nullptr);

  // --- Server error test ---
  // True when the answer is a server error (status 4); shows it when
  // openPopup is set ("Base" or "Decision" by code).
  static bool chkErrorMsg(Response& res, std::optional<std::string> msgTitle = std::nullopt,
                          bool openPopup = true,
                          std::function<void()> errorMessageBoxCallback = {});
  // The battle form: one "Base" whose confirmation leaves the battle.
  static bool chkErrorMsgDefence(Response& res, std::optional<std::string> msgTitle = std::nullopt,
                                 bool openPopup = true);
  static void openPayPopupSilver();
  static void openPayPopupAp();
  static void openPayPopupDia();
  static void goStageBack();

  // Forgets the registrations and the registry (tests).
  static void reset();
};

// --- Implementation ---

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> GameData::makeBeanListFromXML(
    engine::xml::Node element, bool* ok) {
  const BeanClass* cls = Bean::classOf<T>();
  if (!cls) return std::nullopt;
  engine::xml::Node child = engine::xml::firstChild(element, cls->name + "_list");
  if (!child) return std::nullopt;
  std::vector<std::shared_ptr<T>> out;
  for (BeanPtr& b : makeBeanListFromXML(child, *cls, ok))
    out.push_back(std::static_pointer_cast<T>(std::move(b)));
  return out;
}

template <class T>
std::shared_ptr<T> GameData::makeBeanFromXML(engine::xml::Node element, bool* ok) {
  const BeanClass* cls = Bean::classOf<T>();
  if (!cls) return nullptr;
  engine::xml::Node child = engine::xml::firstChild(element, cls->name);
  if (!child) return nullptr;
  return std::static_pointer_cast<T>(makeBeanFromXML(child, *cls, ok));
}
