/*
 * Reads GetManagedObjects' answer in two passes. The first records each drive's CanPowerOff and
 * keeps each object that has both a Block and a Filesystem interface. The second turns each kept
 * block into a Medium, reading its properties through Properties, which lets missing or mistyped
 * values fall back to defaults. The drive table must be complete before the second pass, since a
 * block can come before its drive in the answer.
 */
#include "platform/media/ManagedObjects.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::media {
namespace {

constexpr const char* kBlock = "org.freedesktop.UDisks2.Block";
constexpr const char* kFilesystem = "org.freedesktop.UDisks2.Filesystem";
constexpr const char* kDrive = "org.freedesktop.UDisks2.Drive";
constexpr const char* kLoop = "org.freedesktop.UDisks2.Loop";

// Lets a unique_ptr unref its GVariant when it goes.
struct VariantFree {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
// One reference to a GVariant.
using Variant = std::unique_ptr<GVariant, VariantFree>;

// g_variant_get_child_value hands out a new reference, which the Variant takes over.
Variant Child(GVariant* parent, gsize index) { return Variant(g_variant_get_child_value(parent, index)); }

// One interface's properties, looked up by name; each getter takes a default for a property
// that is missing or of another type than the service documents.
class Properties {
 public:
  // The dictionary is borrowed: whatever owns it must outlive this Properties. A null dictionary
  // is allowed and makes every getter return its default.
  explicit Properties(GVariant* dict) : FDict(dict) {}

  std::optional<guint32> Uint(const char* name) const {
    guint32 value = 0;
    // A property of another type than "u" fails the lookup just as a missing one does.
    if (FDict == nullptr || !g_variant_lookup(FDict, name, "u", &value)) return std::nullopt;
    return value;
  }
  bool Bool(const char* name) const {
    gboolean value = FALSE;
    return FDict != nullptr && g_variant_lookup(FDict, name, "b", &value) && value;
  }
  std::string Text(const char* name, const char* type) const {
    const gchar* value = nullptr;
    // type is "&s" for strings or "&o" for object paths; the "&" forms borrow the dictionary's
    // text, copied before returning.
    if (FDict == nullptr || !g_variant_lookup(FDict, name, type, &value)) return {};
    return value;
  }
  // A byte string property ("ay"), which the service ends with a NUL.
  std::string Bytes(const char* name) const {
    const Variant value = Lookup(name, G_VARIANT_TYPE_BYTESTRING);
    return value ? g_variant_get_bytestring(value.get()) : "";
  }
  std::vector<std::string> ByteStrings(const char* name) const {
    std::vector<std::string> texts;
    const Variant value = Lookup(name, G_VARIANT_TYPE_BYTESTRING_ARRAY);
    for (gsize i = 0; value && i < g_variant_n_children(value.get()); ++i) {
      std::string text = g_variant_get_bytestring(Child(value.get(), i).get());
      // Empty entries are left out, so MountPoints only holds real paths.
      if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
  }

 private:
  Variant Lookup(const char* name, const GVariantType* type) const {
    // g_variant_lookup_value gives null both for a missing property and for one of another type.
    return Variant(FDict == nullptr ? nullptr : g_variant_lookup_value(FDict, name, type));
  }

  GVariant* FDict;
};

// The interfaces of one object, each with its property dictionary.
std::map<std::string, Variant> InterfacesOf(GVariant* interfaces) {
  std::map<std::string, Variant> found;
  for (gsize i = 0; i < g_variant_n_children(interfaces); ++i) {
    const Variant entry = Child(interfaces, i);
    const Variant name = Child(entry.get(), 0);
    found[g_variant_get_string(name.get(), nullptr)] = Child(entry.get(), 1);
  }
  return found;
}

}  // namespace

std::vector<Medium> MediaOf(GVariant* managedObjects, uid_t uid) {
  std::vector<Medium> media;
  // Any other shape of answer yields no media rather than a partial list.
  if (managedObjects == nullptr ||
      !g_variant_is_of_type(managedObjects, G_VARIANT_TYPE("(a{oa{sa{sv}}})")))
    return media;
  const Variant objects = Child(managedObjects, 0);
  std::map<std::string, bool> drivesOff;  // drive object -> can power off
  std::vector<std::pair<std::string, std::map<std::string, Variant>>> blocks;
  for (gsize i = 0; i < g_variant_n_children(objects.get()); ++i) {
    const Variant entry = Child(objects.get(), i);
    const Variant path = Child(entry.get(), 0);
    std::map<std::string, Variant> found = InterfacesOf(Child(entry.get(), 1).get());
    std::string object = g_variant_get_string(path.get(), nullptr);
    if (auto drive = found.find(kDrive); drive != found.end())
      drivesOff[object] = Properties(drive->second.get()).Bool("CanPowerOff");
    // Objects without a file system, such as a whole disk holding a partition table, are no media.
    if (found.contains(kBlock) && found.contains(kFilesystem))
      blocks.emplace_back(std::move(object), std::move(found));
  }
  for (const auto& [object, found] : blocks) {
    const Properties block(found.at(kBlock).get());
    if (block.Bool("HintIgnore")) continue;
    const auto loop = found.find(kLoop);
    // An empty optional never equals uid, so a loop device without SetupByUID counts as not the
    // user's.
    const bool usersLoop = loop != found.end() && Properties(loop->second.get()).Uint("SetupByUID") == uid;
    // A loop device root set up has HintSystem and SetupByUID 0: skipped for uid 1000, while one
    // uid 1000 set up passes despite its HintSystem.
    if (block.Bool("HintSystem") && !usersLoop) continue;
    Medium medium;
    medium.Object = object;
    medium.Device = block.Bytes("Device");
    medium.Label = block.Text("IdLabel", "&s");
    medium.MountPoints = Properties(found.at(kFilesystem).get()).ByteStrings("MountPoints");
    medium.Drive = block.Text("Drive", "&o");
    // A missing Drive property ends up as "/", like a loop device's; unless an object at "/" has a
    // Drive interface, that path is not in drivesOff, and CanPowerOff stays false.
    if (medium.Drive.empty()) medium.Drive = "/";
    if (auto drive = drivesOff.find(medium.Drive); drive != drivesOff.end())
      medium.CanPowerOff = drive->second;
    media.push_back(std::move(medium));
  }
  // Ties on Device fall back to the object path, so two reads of the same state give equal lists.
  std::sort(media.begin(), media.end(), [](const Medium& a, const Medium& b) {
    return a.Device != b.Device ? a.Device < b.Device : a.Object < b.Object;
  });
  return media;
}

}  // namespace platform::media
