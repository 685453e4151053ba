#pragma once
// A sample record for trying the JSON converter.

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Json.h"

class JsonClass {
public:
  JsonClass() = default;
  // With `isSample` set, every member gets a sample value.
  explicit JsonClass(bool isSample);

  // Logs every member, one line each.
  void Print() const;

  std::int32_t i { 0 };
  float f { 0 };
  bool b { false };
  engine::Vec3 v;
  std::string str;
  std::vector<std::int32_t> iArray;
  std::vector<std::int32_t> iList;

  static auto jsonFields() {
    return std::tuple {
      engine::jsonField("i", &JsonClass::i),        engine::jsonField("f", &JsonClass::f),
      engine::jsonField("b", &JsonClass::b),        engine::jsonField("v", &JsonClass::v),
      engine::jsonField("str", &JsonClass::str),    engine::jsonField("iArray", &JsonClass::iArray),
      engine::jsonField("iList", &JsonClass::iList)
    };
  }
};
