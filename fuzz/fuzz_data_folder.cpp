// Reads outside bytes as the files the client keeps in its data folder: the
// purchase ledger and the pending notifications. Each is read, then changed
// once so that what was read is written back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/NotificationScheduler.h"
#include "engine/platform/PurchaseLedger.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  static const fs::path f = [] {
    fs::path p = fs::temp_directory_path() / ("fuzz_data_folder_" + std::to_string(getpid()));
    fs::create_directories(p);
    return p;
  }();
  return f;
}

void put(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::error_code ignored;
  fs::remove(fs::path(file.string() + ".damaged"), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path ledgerFile = folder() / "purchases.json";
  put(ledgerFile, data, size);
  {
    engine::PurchaseLedger ledger(ledgerFile);
    (void)ledger.nextSerial();
    for (const auto& entry : ledger.entries()) (void)ledger.find(entry.purchaseId);
  }
  const fs::path notificationsFile = folder() / "notifications.json";
  put(notificationsFile, data, size);
  {
    engine::LocalNotificationScheduler scheduler(notificationsFile);
    engine::LocalNotification one;
    one.id = 1;
    (void)scheduler.schedule(one);
  }
  return 0;
}
