/*
 * Holds the purchases in memory and treats the JSON file as a full copy of them. The constructor
 * loads that file once, lookups scan the vector from the front, and add(), remove() and
 * nextSerial() change memory first and then have save() rewrite the whole file.
 */
#include "engine/platform/PurchaseLedger.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A missing member and one of another type both give an empty string, so load() needs one test for
// either; asking for the type first keeps get() from throwing.
std::string textMember(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The suffix goes after the whole name, so "a.json" becomes "a.json.damaged". A failed rename is
// ignored.
void setAside(const std::filesystem::path& file) {
  std::error_code ec;
  auto aside = file;
  aside += ".damaged";
  std::filesystem::rename(file, aside, ec);
}

}  // namespace

PurchaseLedger::PurchaseLedger(std::filesystem::path file) : m_file(std::move(file)) {
  load();
}

// The pointer leads into m_entries, so a later add() or remove() can leave it dangling.
const LedgerEntry* PurchaseLedger::find(std::string_view purchaseId) const {
  for (const auto& e : m_entries)
    if (e.purchaseId == purchaseId) return &e;
  return nullptr;
}

const LedgerEntry* PurchaseLedger::findProduct(std::string_view productId) const {
  for (const auto& e : m_entries)
    if (e.productId == productId) return &e;
  return nullptr;
}

// Ids are not compared: a second entry with the same id is kept too, find() gives the earlier one
// and remove() drops one per call.
bool PurchaseLedger::add(LedgerEntry entry) {
  m_entries.push_back(std::move(entry));
  return save();
}

bool PurchaseLedger::remove(std::string_view purchaseId) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [&](const LedgerEntry& e) { return e.purchaseId == purchaseId; });
  // An unknown id also gives false, and the file is left alone.
  if (it == m_entries.end()) return false;
  m_entries.erase(it);
  return save();
}

std::int64_t PurchaseLedger::nextSerial() {
  std::int64_t serial = m_nextSerial++;
  save();
  return serial;
}

void PurchaseLedger::load() {
  if (!files::exists(m_file)) return;
  auto text = files::readText(m_file);
  // With exceptions off, bad JSON parses to a discarded value; an unreadable file is given the
  // same value, so the next test catches both.
  Json root = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
  if (!root.is_object()) {
    Console::error("[ledger] " + m_file.filename().string() +
                   " is damaged; set aside, starting empty");
    setAside(m_file);
    return;
  }
  // A missing or non-integer serial leaves the default of 1, and a stored -5 is raised to 1.
  if (auto next = root.find("nextSerial"); next != root.end() && next->is_number_integer())
    m_nextSerial = std::max<std::int64_t>(1, next->get<std::int64_t>());
  auto list = root.find("purchases");
  if (list == root.end() || !list->is_array()) return;
  for (const auto& item : *list) {
    LedgerEntry e;
    // An item that is no object leaves the entry blank, so the test below skips it. Empty data
    // alone does not.
    if (item.is_object())
      e = { textMember(item, "purchaseId"), textMember(item, "productId"),
            textMember(item, "data") };
    if (e.purchaseId.empty() || e.productId.empty()) {
      Console::warning("[ledger] skipped an unreadable entry in " + m_file.filename().string());
      continue;
    }
    m_entries.push_back(std::move(e));
  }
}

bool PurchaseLedger::save() const {
  Json list = Json::array();
  for (const auto& e : m_entries)
    list.push_back(
        { { "purchaseId", e.purchaseId }, { "productId", e.productId }, { "data", e.data } });
  Json root = { { "nextSerial", m_nextSerial }, { "purchases", std::move(list) } };
  // The replace handler swaps invalid UTF-8 for a replacement character, where the default handler
  // would throw.
  if (files::writeAtomic(
          m_file, std::string_view(root.dump(2, ' ', false, Json::error_handler_t::replace))))
    return true;
  Console::error("[ledger] could not write " + m_file.string());
  return false;
}

}  // namespace engine
