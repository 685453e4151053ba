/*
 * Keeps one path for the whole process, CLIENT_TESTING_DIR until setTestingFolder() replaces it;
 * callers get copies, which later changes don't touch.
 */
#include "testing/TestingFolder.h"

#include <utility>

namespace testkit {
namespace {

std::filesystem::path& folder() {
  static std::filesystem::path current { CLIENT_TESTING_DIR };
  return current;
}

}  // namespace

std::filesystem::path testingFolder() {
  return folder();
}

void setTestingFolder(std::filesystem::path to) {
  folder() = std::move(to);
}

}  // namespace testkit
