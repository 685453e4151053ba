#pragma once
// The store stand-ins' memory of purchases that were paid for but not yet
// finished (confirmed or consumed). It lives in a JSON file in the data folder
// and is rewritten atomically on every change, so a purchase survives a crash
// or a restart and is offered to the game again, as a real store would.
// Entries carry receipts: nothing here ever writes one to the log.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LedgerEntry {
  std::string purchaseId;
  std::string productId;
  std::string data;  // the receipt or purchase data, a secret
};

class PurchaseLedger {
public:
  // Reads the file. A missing file is an empty ledger; a damaged one is logged,
  // kept aside under "<name>.damaged" and the ledger starts empty.
  explicit PurchaseLedger(std::filesystem::path file);

  const std::filesystem::path& file() const { return m_file; }
  const std::vector<LedgerEntry>& entries() const { return m_entries; }
  const LedgerEntry* find(std::string_view purchaseId) const;
  const LedgerEntry* findProduct(std::string_view productId) const;

  // Both write the file at once; false when it could not be written (the change
  // is still held in memory for this run).
  bool add(LedgerEntry entry);
  bool remove(std::string_view purchaseId);

  // A number that never repeats for this file, across restarts.
  std::int64_t nextSerial();

private:
  void load();
  bool save() const;

  std::filesystem::path m_file;
  std::vector<LedgerEntry> m_entries;
  std::int64_t m_nextSerial { 1 };
};

}  // namespace engine
