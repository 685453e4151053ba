#pragma once
// A hash map that remembers the order in which keys were first inserted.
// The stores keep their records in one of these so that every list they hand
// out comes in arrival order, and replacing a record keeps its place.
//
// Entries live in a node list (the order) indexed by a hash table whose keys
// refer to the keys inside the nodes, so each key is stored once. Lookup,
// insertion and erase are O(1) on average; iteration walks only live entries.
// References and iterators to an entry stay valid until that entry is erased,
// whatever else is inserted or erased. An erased key inserted again goes to
// the end.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class OrderedMap {
public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) insert(e.first, e.second);
  }
  OrderedMap(const OrderedMap& other) { copyFrom(other); }
  OrderedMap(OrderedMap&& other) noexcept { takeFrom(other); }
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      clear();
      copyFrom(other);
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&& other) noexcept {
    if (this != &other) {
      clear();
      takeFrom(other);
    }
    return *this;
  }
  ~OrderedMap() = default;

  size_type size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  void clear() {
    m_index.clear();
    m_entries.clear();
  }

  bool contains(const K& key) const { return m_index.find(key) != m_index.end(); }

  iterator find(const K& key) {
    auto it = m_index.find(key);
    return it == m_index.end() ? m_entries.end() : it->second;
  }
  const_iterator find(const K& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? m_entries.cend() : const_iterator(it->second);
  }

  // The value, or null when the key is absent: the form for code that cannot
  // be sure the key is there.
  V* get(const K& key) {
    auto it = find(key);
    return it == m_entries.end() ? nullptr : &it->second;
  }
  const V* get(const K& key) const {
    auto it = find(key);
    return it == m_entries.cend() ? nullptr : &it->second;
  }

  // The value of a key the caller knows is present; an absent key is a
  // programming error and throws std::out_of_range, as the standard maps do.
  V& at(const K& key) {
    if (V* v = get(key)) return *v;
    throw std::out_of_range("OrderedMap::at: key not present");
  }
  const V& at(const K& key) const {
    if (const V* v = get(key)) return *v;
    throw std::out_of_range("OrderedMap::at: key not present");
  }

  // The value of the key, appending a default-constructed one if absent.
  V& operator[](const K& key) {
    if (V* v = get(key)) return *v;
    return append(key, V {})->second;
  }

  // Inserts or replaces; a replaced value keeps the key's place.
  V& set(const K& key, V value) {
    if (V* v = get(key)) {
      *v = std::move(value);
      return *v;
    }
    return append(key, std::move(value))->second;
  }

  // Inserts only when the key is absent. The bool is true when it inserted;
  // the iterator points at the key's entry either way.
  std::pair<iterator, bool> insert(const K& key, V value) {
    auto it = find(key);
    if (it != m_entries.end()) return { it, false };
    return { append(key, std::move(value)), true };
  }

  // True when the key was present.
  bool erase(const K& key) {
    auto it = m_index.find(key);
    if (it == m_index.end()) return false;
    auto entry = it->second;
    m_index.erase(it);
    m_entries.erase(entry);
    return true;
  }

  // Erases the entry and returns the one after it, so a loop can erase as it
  // walks.
  iterator erase(const_iterator pos) {
    m_index.erase(m_index.find(pos->first));
    return m_entries.erase(pos);
  }

  // Erases every entry for which pred(key, value) holds; returns how many.
  template <class Pred>
  size_type eraseIf(Pred pred) {
    size_type erased = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      if (pred(std::as_const(it->first), it->second)) {
        it = erase(it);
        ++erased;
      } else {
        ++it;
      }
    }
    return erased;
  }

  // Copies of the keys and values in first-insertion order.
  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(size());
    for (const auto& e : m_entries) out.push_back(e.first);
    return out;
  }
  std::vector<V> values() const {
    std::vector<V> out;
    out.reserve(size());
    for (const auto& e : m_entries) out.push_back(e.second);
    return out;
  }

  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.end(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  const_iterator cbegin() const { return m_entries.cbegin(); }
  const_iterator cend() const { return m_entries.cend(); }

private:
  // The index refers to the key inside its node, which never moves.
  struct KeyRef {
    const K* key;
  };
  struct RefHash {
    using is_transparent = void;
    std::size_t operator()(const KeyRef& r) const { return Hash {}(*r.key); }
    std::size_t operator()(const K& k) const { return Hash {}(k); }
  };
  struct RefEqual {
    using is_transparent = void;
    bool operator()(const KeyRef& a, const KeyRef& b) const { return Equal {}(*a.key, *b.key); }
    bool operator()(const KeyRef& a, const K& b) const { return Equal {}(*a.key, b); }
    bool operator()(const K& a, const KeyRef& b) const { return Equal {}(a, *b.key); }
  };

  iterator append(const K& key, V value) {
    auto it = m_entries.emplace(m_entries.end(), key, std::move(value));
    m_index.emplace(KeyRef { &it->first }, it);
    return it;
  }

  void copyFrom(const OrderedMap& other) {
    for (const auto& e : other.m_entries) append(e.first, e.second);
  }

  // Moving the node list keeps its nodes where they are, so the moved index
  // still refers to live keys.
  void takeFrom(OrderedMap& other) noexcept {
    m_entries = std::move(other.m_entries);
    m_index = std::move(other.m_index);
    other.m_entries.clear();
    other.m_index.clear();
  }

  std::list<value_type> m_entries;
  std::unordered_map<KeyRef, iterator, RefHash, RefEqual> m_index;
};

}  // namespace engine
