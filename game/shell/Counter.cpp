/*
 * Keeps one running number per name; std::less<> lets find() take the view directly, so only new
 * names are copied.
 */
#include "shell/Counter.h"

std::unique_ptr<Counter> Counter::instance;

std::int32_t Counter::next(std::string_view name) {
  if (!instance) instance = std::make_unique<Counter>();
  return instance->getNext(name);
}

std::int32_t Counter::getNext(std::string_view name) {
  auto it = dict.find(name);
  if (it == dict.end()) it = dict.emplace(std::string(name), 0).first;
  return ++it->second;
}
