#pragma once
// The master-data dispatch table: which table keys exist, which list
// elements each key's text carries (required or optional), and which store
// operation receives each list, in which order. The stores belong to the
// feature subsystems, so each owner registers its operations here when it
// lands:
//
//   TableDispatch::addSetter<CardModel>("card", "cardModel_list",
//       [](const std::vector<std::shared_ptr<CardModel>>& list) { CardData::setModel(list); });
//
// A table dispatched before its owner registered is held (its latest
// decoded form) and handed over the moment the setter registers, so the
// order in which subsystems start does not matter.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Response.h"

class TableDispatch {
public:
  using Setter = std::function<void(const BeanList& list)>;

  struct ListSpec {
    std::string_view name;
    bool optional { false };
  };
  struct Row {
    std::string_view key;
    // The loader's handler of the key, named in log lines.
    std::string_view handler;
    std::vector<ListSpec> lists;
  };

  // The 37 rows, in case order. Built on first use, never changed.
  static const std::vector<Row>& table();
  // Exact, case-sensitive; null for a key that is not a table key.
  static const Row* find(std::string_view key);

  // The first required list of the row missing from the names of the
  // table text's root children; none when every required list is there.
  // Judged on the element names, so a list whose record type is not
  // registered yet still counts.
  static std::optional<std::string> missingList(const Row& row,
                                                const std::vector<std::string>& elements);

  // Hands each list of the decoded table to its setter, in the row's order.
  // An optional list that is absent is skipped (its store keeps its rows);
  // a list without a setter yet is kept for the setter to come.
  static void dispatch(const Row& row, std::shared_ptr<const ResponseData> data);

  // Registers (or replaces) the operation of one list of one table. False,
  // logged, when the key or list is not in the table.
  static bool setSetter(std::string_view key, std::string_view listName, Setter setter);
  // The same for an operation over typed rows (rows of another class are
  // left out).
  template <class T, class F>
  static bool addSetter(std::string_view key, std::string_view listName, F setter) {
    return setSetter(key, listName, [setter = std::move(setter)](const BeanList& list) {
      std::vector<std::shared_ptr<T>> rows;
      rows.reserve(list.size());
      for (const BeanPtr& b : list)
        if (auto t = std::dynamic_pointer_cast<T>(b)) rows.push_back(std::move(t));
      setter(rows);
    });
  }
  static bool hasSetter(std::string_view key, std::string_view listName);

  // Forgets every setter and held table (tests).
  static void reset();
};
