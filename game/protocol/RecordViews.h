#pragma once
// Typed views of decoded answer parts, for the login takers, table setters
// and answer handlers: the records of one class in a list (records of any
// other class are skipped), or one record.

#include <memory>
#include <variant>
#include <vector>

#include "protocol/Response.h"

template <class T>
std::vector<std::shared_ptr<T>> rowsOf(const BeanList& list) {
  std::vector<std::shared_ptr<T>> rows;
  for (const BeanPtr& b : list)
    if (auto t = std::dynamic_pointer_cast<T>(b)) rows.push_back(std::move(t));
  return rows;
}

// A part that is no list gives no rows.
template <class T>
std::vector<std::shared_ptr<T>> rowsOf(const ResponseData::Value& part) {
  const auto* list = std::get_if<BeanList>(&part);
  return list ? rowsOf<T>(*list) : std::vector<std::shared_ptr<T>> {};
}

// Null when the part is no record of the class.
template <class T>
std::shared_ptr<T> recordOf(const ResponseData::Value& part) {
  const auto* one = std::get_if<BeanPtr>(&part);
  return one ? std::dynamic_pointer_cast<T>(*one) : nullptr;
}
