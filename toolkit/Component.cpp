#include "toolkit/Component.h"

#include <algorithm>
#include <cctype>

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
    auto& list = FOwner->FComponents;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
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
