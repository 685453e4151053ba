#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace detail {

thread_local CloneContext* t_cloneContext = nullptr;

}  // namespace detail

namespace {

struct SlotTable {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> free;
};

SlotTable& slots() {
  // Never destroyed: objects kept by statics (a template's retired copies)
  // may be deleted after it would be torn down.
  static SlotTable* table = new SlotTable();
  return *table;
}

}  // namespace

Tracked::Tracked() {
  auto& s = slots();
  if (!s.free.empty()) {
    m_index = s.free.back();
    s.free.pop_back();
  } else {
    m_index = static_cast<std::uint32_t>(s.generations.size());
    s.generations.push_back(0);
    // The free list can never hold more slots than exist: sized with the
    // table, an object's destruction never allocates.
    if (s.free.capacity() < s.generations.capacity()) s.free.reserve(s.generations.capacity());
    detail::g_generations = { s.generations.data(), s.generations.size() };
  }
  m_generation = s.generations[m_index];
}

Tracked::~Tracked() {
  auto& s = slots();
  ++s.generations[m_index];
  s.free.push_back(m_index);
}

void Tracked::renewIdentity() {
  auto& s = slots();
  m_generation = ++s.generations[m_index];
}

}  // namespace engine
