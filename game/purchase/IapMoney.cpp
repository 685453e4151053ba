/*
 * Turns one price tier into display text for the current locale. getMoney picks the amount by
 * Setting::locale and getMoneyToString tests the same setting for the sign, so the two must keep
 * matching.
 */
#include "purchase/IapMoney.h"

#include <cmath>
#include <sstream>

#include "protocol/Setting.h"
#include "shell/Number.h"

void IapMoney::init() {
  Bean::setBeanFieldData<IapMoney>(
      "iapMoney", { Bean::field("tier", &IapMoney::tier), Bean::field("KRW", &IapMoney::KRW),
                    Bean::field("JPY", &IapMoney::JPY), Bean::field("USD", &IapMoney::USD) });
}

float IapMoney::getMoney() const {
  if (Setting::locale == "JP") return JPY;
  if (Setting::locale == "EN") return USD;
  return KRW;
}

std::string IapMoney::getMoneyToString() const {
  const float price = getMoney();
  const float whole = std::trunc(price);
  std::string text = Number::commaInt(static_cast<int>(whole));
  if (Setting::locale == "JP") return "\xC2\xA5 " + text;
  if (Setting::locale != "EN") return "\xE2\x82\xA9 " + text;
  // Yen and won drop their fraction. For dollars, 4.99 leaves about 0.98999977, which the stream's
  // default six digits print as 0.99, giving "$ 4.99"; a whole 5 gives "$ 5".
  const float fraction = price - whole;
  if (fraction > 0) {
    // The fraction's shortest decimal form, from its point on: 0.5 -> ".5".
    std::ostringstream out;
    out << fraction;
    const std::string digits = out.str();
    if (const auto dot = digits.find('.'); dot != std::string::npos) text += digits.substr(dot);
  }
  return "$ " + text;
}
