/*
 * Gives tests a scratch directory under the system's temporary folder, emptied on construction and
 * deleted on destruction.
 */
#pragma once
// A folder of its own for each test, removed when the test ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

struct TempFolder {
  TempFolder() {
    // Null outside a running test, so a TempFolder must be made within one. The process id keeps
    // parallel runs apart; two folders in the same test share one path.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("platform_") + std::to_string(::getpid()) + "_" +
                       info->test_suite_name() + "_" + info->name();
    // Names of parameterised tests contain slashes, which would otherwise turn into nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};
