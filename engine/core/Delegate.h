#pragma once
// Callbacks with identity. A delegate bound to (object, member function)
// equals any other bound to the same member function of the same object, so
// code can remove "this->onTick" without keeping the delegate it added.
// When the object is tracked (a component or scene object), a destroyed
// target makes the delegate inert: calling it does nothing.
//
//   Delegate<void()> d = Delegate<void()>::bind(this, &Page::onTick);
//   Delegate<void(int)> l { [](int v) { ... } };      // unique identity
//   Delegate<void(int)> t { token, [](int v) { ... } }; // equal per token
//
// Copies of a delegate are equal to it. Main thread only.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {

namespace detail {
std::uint64_t nextDelegateToken();
}

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
  Delegate() = default;

  // A lambda or function object; equal only to its own copies.
  template <class F>
  requires(std::is_invocable_r_v<R, F&, Args...> &&
           !std::is_same_v<std::remove_cvref_t<F>, Delegate>) Delegate(F&& f)
      : m_call(std::forward<F>(f)), m_token(detail::nextDelegateToken()) {}

  // A lambda whose identity is `token`: two delegates with the same token
  // are equal, whatever they call.
  template <class F>
  requires std::is_invocable_r_v<R, F&, Args...> Delegate(const void* token, F&& f)
      : m_call(std::forward<F>(f)), m_identity(token), m_token(kExplicitToken) {}

  // A lambda that belongs to a tracked owner: skipped once the owner is gone.
  template <class F>
  requires std::is_invocable_r_v<R, F&, Args...>
  static Delegate owned(Tracked* owner, const void* token, F&& f) {
    Delegate d(token, std::forward<F>(f));
    d.m_target = owner;
    return d;
  }

  // A member function of an object.
  template <class C, class M>
  static Delegate bind(C* object, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= kMethodBytes, "member function pointer too large");
    Delegate d;
    if constexpr (std::is_base_of_v<Tracked, C>) {
      d.m_target = object;
      d.m_invoke = [](void* target, const Delegate& self, Args... args) -> R {
        M m;
        std::memcpy(&m, self.m_method.data(), sizeof(M));
        return (static_cast<C*>(static_cast<Tracked*>(target))->*m)(std::forward<Args>(args)...);
      };
    } else {
      d.m_identity = object;
      d.m_invoke = [](void* target, const Delegate& self, Args... args) -> R {
        M m;
        std::memcpy(&m, self.m_method.data(), sizeof(M));
        return (static_cast<C*>(target)->*m)(std::forward<Args>(args)...);
      };
    }
    d.m_methodType = &typeid(M);
    std::memcpy(d.m_method.data(), &method, sizeof(M));
    return d;
  }

  // A free function; equal per function.
  static Delegate bind(R (*function)(Args...)) {
    using F = R (*)(Args...);
    Delegate d;
    d.m_invoke = [](void*, const Delegate& self, Args... args) -> R {
      F f;
      std::memcpy(&f, self.m_method.data(), sizeof(F));
      return f(std::forward<Args>(args)...);
    };
    d.m_methodType = &typeid(F);
    std::memcpy(d.m_method.data(), &function, sizeof(F));
    return d;
  }

  // Something to call, and a target that (if tracked) is still there.
  bool callable() const {
    if (m_target.address() && !m_target.alive()) return false;
    return m_invoke != nullptr || static_cast<bool>(m_call);
  }
  explicit operator bool() const { return callable(); }

  // Calls it; with no live target returns R{} (nothing for void).
  R operator()(Args... args) const {
    if (!callable()) {
      if constexpr (std::is_void_v<R>)
        return;
      else
        return R {};
    }
    if (m_invoke) {
      void* target =
          m_target.address() ? static_cast<void*>(m_target.get()) : const_cast<void*>(m_identity);
      return m_invoke(target, *this, std::forward<Args>(args)...);
    }
    return m_call(std::forward<Args>(args)...);
  }

  bool operator==(const Delegate& o) const {
    if (empty() || o.empty()) return empty() && o.empty();
    if (m_methodType || o.m_methodType) {
      return m_methodType && o.m_methodType && *m_methodType == *o.m_methodType &&
             identity() == o.identity() &&
             std::memcmp(m_method.data(), o.m_method.data(), kMethodBytes) == 0;
    }
    if (m_token == kExplicitToken || o.m_token == kExplicitToken)
      return m_token == o.m_token && m_identity == o.m_identity;
    return m_token == o.m_token;
  }

  bool empty() const { return !m_invoke && !m_call; }
  void reset() { *this = Delegate(); }

private:
  static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
  static constexpr std::uint64_t kExplicitToken = ~std::uint64_t(0);

  const void* identity() const { return m_target.address() ? m_target.address() : m_identity; }

  std::function<R(Args...)> m_call;
  R (*m_invoke)(void*, const Delegate&, Args...) { nullptr };
  Handle<Tracked> m_target;
  const void* m_identity { nullptr };
  const std::type_info* m_methodType { nullptr };
  std::array<unsigned char, kMethodBytes> m_method {};
  std::uint64_t m_token { 0 };
};

}  // namespace engine
