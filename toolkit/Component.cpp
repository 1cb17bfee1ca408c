#include "toolkit/Component.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace tk {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

Component::Component(Component* owner) : FOwner(owner) {
  if (FOwner != nullptr) FOwner->FComponents.push_back(this);
}

Component::~Component() {
  FDestroying = true;
  FreeOwned();
  if (FOwner != nullptr) {
    // Components are mostly freed newest first (a parent frees its children from the last),
    // so the search from the end finds them at once and freeing them all stays linear.
    auto& list = FOwner->FComponents;
    if (const auto it = std::find(list.rbegin(), list.rend(), this); it != list.rend())
      list.erase(std::next(it).base());
  }
}

void Component::FreeOwned() {
  // Newest first, so that a component never outlives one made before it by the same owner.
  while (!FComponents.empty()) {
    Component* last = FComponents.back();
    FComponents.pop_back();
    last->FOwner = nullptr;
    last->Free();
  }
}

Component* Component::FindComponent(std::string_view name) const {
  for (Component* c : FComponents)
    if (SameName(c->Name, name)) return c;
  return nullptr;
}

std::weak_ptr<const int> Component::AliveToken() const {
  if (!FAlive) FAlive = std::make_shared<const int>(0);
  return FAlive;
}

void Component::Free() {
  if (FDestroying) return;
  FDestroying = true;
  BeforeDestruction();
  delete this;
}

}  // namespace tk
