/*
 * Fills one static dictionary from the V records and answers typed lookups from it. Every getter
 * goes through getValueModel and parses the stored text on each call. Nothing parsed is cached, so
 * a new list takes effect at the next lookup.
 */
#include "protocol/Value.h"

#include "engine/io/Numbers.h"
#include "shell/L.h"
#include "shell/Log.h"

engine::OrderedMap<std::string, std::shared_ptr<V>> Value::valueDict;

void V::init() {
  Bean::setBeanFieldData<V>("v", { Bean::field("key", &V::key), Bean::field("value", &V::value),
                                   Bean::field("type", &V::type) });
}

void Value::setValueModel(const std::vector<std::shared_ptr<V>>& list) {
  valueDict.clear();
  // Null entries are skipped, so a stored record can be used without a further check.
  for (const auto& v : list)
    if (v) valueDict.set(v->key, v);
}

std::shared_ptr<V> Value::getValueModel(std::string_view key) {
  const auto* found = valueDict.get(std::string(key));
  return found ? *found : nullptr;
}

std::int32_t Value::getValueInt(std::string_view key) {
  auto v = getValueModel(key);
  if (!v) return 0;
  auto n = engine::numbers::parseInt(v->value);
  if (!n) {
    Log::w("Value is no integer", key, v->value);
    return 0;
  }
  return *n;
}

float Value::getValueFloat(std::string_view key) {
  auto v = getValueModel(key);
  if (!v) return 0;
  auto n = engine::numbers::parseFloat(v->value);
  if (!n) {
    Log::w("Value is no number", key, v->value);
    return 0;
  }
  return *n;
}

std::string Value::getValueString(std::string_view key) {
  auto v = getValueModel(key);
  if (!v) return {};
  // The text table is asked first, so a value that happens to be a text key comes back translated.
  if (auto text = L::get(v->value)) return *text;
  return v->value;
}
