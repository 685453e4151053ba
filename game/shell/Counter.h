#pragma once
// Running numbers by name: 1 on the first call for a name, then one more
// each call. The request queue numbers its requests under "comm".

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Counter {
public:
  // Makes the shared instance on first use.
  static std::int32_t next(std::string_view name);
  std::int32_t getNext(std::string_view name);

  static std::unique_ptr<Counter> instance;
  std::map<std::string, std::int32_t, std::less<>> dict;
};
