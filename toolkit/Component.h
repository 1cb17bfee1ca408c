#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tk {

// The base of everything a form holds: controls, menus, timers.
//
// Ownership rule, modelled here and nowhere else: a component made with an owner is freed by
// that owner, newest first, when the owner is freed; a component freed earlier leaves its
// owner's list. Every component is freed through Free(), which first lets it detach itself
// (BeforeDestruction) while it is still whole. Components without an owner are held in an
// Owned<T>, whose deleter calls Free().
class Component {
 public:
  explicit Component(Component* owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  std::string Name;
  int Tag = 0;

  Component* Owner() const { return FOwner; }
  // The components this one owns, in creation order.
  const std::vector<Component*>& Components() const { return FComponents; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  // The owned component of that name (letter case ignored), or nullptr.
  Component* FindComponent(std::string_view name) const;

  // Frees the component and everything it owns.
  void Free();
  // True from the start of Free() on: handlers must not be raised any more.
  bool Destroying() const { return FDestroying; }

  // A token that expires when the component is destroyed (see Ref). It is made when first
  // asked for: most components are never observed, and ten thousand icons need none.
  std::weak_ptr<const int> AliveToken() const;

 protected:
  // Runs at the start of Free(), while the whole object still exists.
  virtual void BeforeDestruction() {}

 private:
  void FreeOwned();

  Component* FOwner;
  std::vector<Component*> FComponents;
  mutable std::shared_ptr<const int> FAlive;
  bool FDestroying = false;
};

// An observer of a component that knows whether the component still exists: Get() gives
// nullptr once it has been freed. Nested loops and deferred work hold these.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : FPtr(p), FAlive(p ? p->AliveToken() : std::weak_ptr<const int>{}) {}

  T* Get() const { return FAlive.expired() ? nullptr : FPtr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  T* FPtr = nullptr;
  std::weak_ptr<const int> FAlive;
};

struct ComponentDeleter {
  void operator()(Component* c) const { c->Free(); }
};

// A component without an owner, freed (through Free) when the holder goes away.
template <class T>
using Owned = std::unique_ptr<T, ComponentDeleter>;

// Makes a component owned by owner, which will free it; returns an observer.
// A null owner is refused, since nothing would free the component.
template <class T, class... Args>
T* New(Component* owner, Args&&... args) {
  if (owner == nullptr) throw std::invalid_argument("tk::New needs an owner");
  return new T(owner, std::forward<Args>(args)...);
}

// Makes a component without an owner.
template <class T, class... Args>
Owned<T> Make(Args&&... args) {
  return Owned<T>(new T(nullptr, std::forward<Args>(args)...));
}

}  // namespace tk
