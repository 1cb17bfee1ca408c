#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

namespace tk {

// A string that never changes once made, in one pointer; copies share the text. The icons of
// one drawer all name the same few pictures and the same directory, so each holds a pointer to
// them instead of a copy. Assigning a new text replaces it for this holder only.
class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string text) {
    if (!text.empty()) FBox = new Box{std::move(text)};
  }
  SharedText(const char* text) : SharedText(std::string(text)) {}
  SharedText(std::string_view text) : SharedText(std::string(text)) {}
  SharedText(const SharedText& other) : FBox(other.FBox) {
    if (FBox != nullptr) FBox->Holders.fetch_add(1, std::memory_order_relaxed);
  }
  SharedText(SharedText&& other) noexcept : FBox(std::exchange(other.FBox, nullptr)) {}
  SharedText& operator=(SharedText other) noexcept {
    std::swap(FBox, other.FBox);
    return *this;
  }
  ~SharedText() {
    if (FBox != nullptr && FBox->Holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete FBox;
  }

  const std::string& Text() const { return FBox != nullptr ? FBox->Text : Empty(); }
  operator const std::string&() const { return Text(); }
  operator std::string_view() const { return Text(); }
  bool empty() const { return FBox == nullptr; }

  friend bool operator==(const SharedText& a, std::string_view b) { return a.Text() == b; }

 private:
  struct Box {
    const std::string Text;
    std::atomic<long> Holders{1};
  };

  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }

  Box* FBox = nullptr;
};

}  // namespace tk
