#pragma once
// What the quest screens share for their widgets: numbered children found
// or made, rows made from a template object or a built-in row template,
// gauge widths that never divide by zero, and a button's enabled look.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2Data.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

namespace questui {

// The children prefix + "1" .. prefix + n below owner, made when missing.
std::vector<engine::ObjectHandle> numbered(engine::Object& owner, const std::string& prefix, int n);

// The T on each of those children, added (with its expected children)
// where missing.
template <class T>
std::vector<engine::Handle<T>> numberedWith(engine::Object& owner, const std::string& prefix,
                                            int n);

// The row component T of a copy of `source` (a template object or a
// built-in template) under parent, added when the copy lacks it; null when
// nothing can be copied.
template <class T>
T* makeRow(engine::Object* source, const std::shared_ptr<const engine::Template>& resource,
           engine::Object* parent);

// value / target as a fraction of full; 0 for a target or full of 0 or
// less, so an empty gauge is drawn instead of a NaN width.
float gaugeWidth(float value, float target, float full);

// A reward text's parts, split on ",".
std::vector<std::string> splitRewards(const std::string& text);

// A row's progress: the value capped at target, the gauge at that share
// of full, and the text "shown / target".
void showProgress(const engine::ObjectHandle& gauge, const engine::Handle<engine::Text>& text,
                  int value, int target, float full);
// The target a row measures a quest against: its table row's count, or the
// quest's own max_count when the table lacks the row.
int tableTarget(const Quest2& quest);

// Sets the width of the rectangle (its height stays).
void setWidth(const engine::ObjectHandle& rect, float width);
// The width read from the rectangle; 0 without one.
float widthOf(const engine::ObjectHandle& rect);

void setInteractable(const engine::Handle<engine::Button>& button, bool on);

// A quest reward's information, after a "click": a card as a preview
// (level 1, link 100) in "CardInfo" when its master row is an army, else in
// "artifice_info"; anything else in "item_info".
void showRewardInfo(const RewardItem& reward);

// Copies source (or instantiates resource) under parent; null when neither.
engine::Object* copyRow(engine::Object* source,
                        const std::shared_ptr<const engine::Template>& resource,
                        engine::Object* parent);
// Makes the expected children of a component added after loading.
void bindExpected(engine::Object& row);

template <class T>
T* makeRow(engine::Object* source, const std::shared_ptr<const engine::Template>& resource,
           engine::Object* parent) {
  engine::Object* o = copyRow(source, resource, parent);
  if (!o) return nullptr;
  T* row = o->getComponent<T>();
  if (!row) {
    row = o->addComponent<T>();
    bindExpected(*o);
  }
  return row;
}

// The row kept under `key` (made from `resource` when missing), put last
// under parent and shown; null when none can be made.
template <class T>
T* placeRow(std::map<int, engine::Handle<T>>& rows, int key,
            const std::shared_ptr<const engine::Template>& resource, engine::Object* parent) {
  T* row = rows[key].get();
  if (!row) {
    row = makeRow<T>(nullptr, resource, parent);
    if (!row) return nullptr;
    rows[key] = row;
  }
  row->object()->setParent(parent, false);
  row->object()->setAsLastSibling();
  row->object()->setActive(true);
  return row;
}

// Takes every kept row off its list: hidden and cleared under `keeper`,
// for the next build.
template <class T>
void detachRows(std::map<int, engine::Handle<T>>& rows, engine::Object* keeper) {
  for (auto& [key, row] : rows)
    if (T* r = row.get()) {
      r->object()->setActive(false);
      r->object()->setParent(keeper, false);
      r->Clear();
    }
}

template <class T>
std::vector<engine::Handle<T>> numberedWith(engine::Object& owner, const std::string& prefix,
                                            int n) {
  std::vector<engine::Handle<T>> out;
  for (const engine::ObjectHandle& child : numbered(owner, prefix, n)) {
    T* c = child->getComponent<T>();
    if (!c) {
      c = child->addComponent<T>();
      bindExpected(*child.get());
    }
    out.emplace_back(c);
  }
  return out;
}

}  // namespace questui
