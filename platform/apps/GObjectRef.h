#pragma once
// Owning holders for what GLib hands out: one reference to a GObject, a GError, a string to
// g_free, a list of object references. Each lets go of what it holds when it goes.

#include <gio/gio.h>

#include <string>
#include <utility>

namespace platform {

// One reference to a GObject of type T (GAppInfo, GFile, GFileInfo, ...).
template <class T>
class GRef {
 public:
  GRef() = default;
  // Takes over a reference the caller owns ("transfer full" in GLib's words).
  explicit GRef(T* owned) : FObject(owned) {}
  ~GRef() { Reset(); }
  GRef(const GRef& other) : FObject(other.FObject) {
    if (FObject != nullptr) g_object_ref(FObject);
  }
  GRef& operator=(GRef other) {
    std::swap(FObject, other.FObject);
    return *this;
  }
  GRef(GRef&& other) noexcept : FObject(std::exchange(other.FObject, nullptr)) {}

  // A new reference to an object the caller does not own ("transfer none").
  static GRef Share(T* borrowed) {
    if (borrowed != nullptr) g_object_ref(borrowed);
    return GRef(borrowed);
  }

  T* Get() const { return FObject; }
  explicit operator bool() const { return FObject != nullptr; }
  void Reset() {
    if (FObject != nullptr) g_object_unref(FObject);
    FObject = nullptr;
  }

 private:
  T* FObject = nullptr;
};

// A GError filled by a call through Out(); empty while the call went well.
class GErrorHolder {
 public:
  GErrorHolder() = default;
  ~GErrorHolder() {
    if (FError != nullptr) g_error_free(FError);
  }
  GErrorHolder(const GErrorHolder&) = delete;
  GErrorHolder& operator=(const GErrorHolder&) = delete;

  GError** Out() { return &FError; }
  const GError* Get() const { return FError; }
  explicit operator bool() const { return FError != nullptr; }
  std::string Message() const { return FError != nullptr ? FError->message : ""; }

 private:
  GError* FError = nullptr;
};

// A string GLib allocated, as a std::string ("" for none); the original is freed.
inline std::string TakeGText(gchar* owned) {
  std::string text = owned != nullptr ? owned : "";
  g_free(owned);
  return text;
}

// The string GLib lends, as a std::string ("" for none).
inline std::string GText(const gchar* borrowed) { return borrowed != nullptr ? borrowed : ""; }

}  // namespace platform
