#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace tk {

template <class Signature>
class Handler;

// An event handler as controls hold it: empty, or a callable, in one pointer. Copies share the
// callable instead of copying it, so the ten thousand icons of a big drawer, handed the same
// handlers, hold them once. The callable is never changed after it is stored; assigning a new
// one replaces the shared one for this holder only.
//
// Calling an empty handler throws std::bad_function_call, as an empty std::function does.
template <class R, class... Args>
class Handler<R(Args...)> {
 public:
  Handler() = default;
  Handler(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Handler> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
  Handler(F&& f) {
    std::function<R(Args...)> function(std::forward<F>(f));
    if (function) FBox = new Box{std::move(function)};
  }
  Handler(const Handler& other) : FBox(other.FBox) { Retain(); }
  Handler(Handler&& other) noexcept : FBox(std::exchange(other.FBox, nullptr)) {}
  Handler& operator=(Handler other) noexcept {
    std::swap(FBox, other.FBox);
    return *this;
  }
  ~Handler() { Release(); }

  explicit operator bool() const { return FBox != nullptr; }
  friend bool operator==(const Handler& h, std::nullptr_t) { return h.FBox == nullptr; }

  R operator()(Args... args) const {
    if (FBox == nullptr) throw std::bad_function_call();
    return FBox->Function(std::forward<Args>(args)...);
  }

 private:
  struct Box {
    const std::function<R(Args...)> Function;
    // Copies may travel between threads with the objects holding them.
    std::atomic<long> Holders{1};
  };

  void Retain() const {
    if (FBox != nullptr) FBox->Holders.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() {
    if (FBox != nullptr && FBox->Holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete FBox;
  }

  Box* FBox = nullptr;
};

}  // namespace tk
