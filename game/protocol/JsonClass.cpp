/*
 * Fills a record with recognisable sample values and logs its members, so a converter round trip
 * can be compared by eye.
 */
#include "protocol/JsonClass.h"

#include "engine/io/Numbers.h"
#include "shell/Log.h"

JsonClass::JsonClass(bool isSample) {
  // Without the flag the members keep their in-class initial values, as with the default
  // constructor.
  if (!isSample) return;
  i = 10;
  f = 99.9f;
  b = true;
  v = { 39.56f, 21.2f, 6.4f };
  str = "JSON Test String";
  iArray = { 1, 1, 2, 3, 5, 8, 13, 21, 34 };
  // Steps by two, giving 0, 2, 4, 6, 8.
  for (int n = 0; n < 10; n += 2) iList.push_back(n);
}

void JsonClass::Print() const {
  using engine::numbers::formatFloat;
  Log::d("i = " + std::to_string(i));
  Log::d("f = " + formatFloat(f));
  Log::d(std::string("b = ") + (b ? "True" : "False"));
  Log::d("v = (" + formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ")");
  Log::d("str = " + str);
  for (std::size_t n = 0; n < iArray.size(); ++n)
    Log::d("iArray[" + std::to_string(n) + "] = " + std::to_string(iArray[n]));
  for (std::size_t n = 0; n < iList.size(); ++n)
    Log::d("iList[" + std::to_string(n) + "] = " + std::to_string(iList[n]));
}
