// Finding faces: fontconfig answers a family name with a font file, FreeType opens it. Resolved
// faces are kept for the life of the process, one per name, height and style.

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <future>
#include <iostream>
#include <map>
#include <set>
#include <tuple>

#include "toolkit/FontFace.h"
#include "toolkit/FontLibrary.h"

namespace tk {

namespace {

// The classic dialog face. Debian ships a free bitmap face of that family with Wine, outside
// fontconfig's search path; it is added to the configuration when present.
constexpr const char* MsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

std::string Lower(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return r;
}

// Families that fontconfig answers with a metric-compatible face of another name: that face
// is what was asked for, not a substitute.
std::string MetricAlias(const std::string& lowerName) {
  static const std::map<std::string, std::string> aliases = {
      {"arial", "liberation sans"},         {"helvetica", "liberation sans"},
      {"times new roman", "liberation serif"}, {"courier new", "liberation mono"},
  };
  auto found = aliases.find(lowerName);
  return found != aliases.end() ? found->second : std::string();
}

// FreeType and the font configuration, as the library takes them over.
struct FontConfiguration {
  std::shared_ptr<FT_LibraryRec_> Library;
  FcConfig* Config = nullptr;
};

FontConfiguration LoadConfiguration() {
  FontConfiguration loaded;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) loaded.Library.reset(library, FT_Done_FreeType);
  loaded.Config = FcInitLoadConfigAndFonts();
  std::error_code error;
  if (loaded.Config != nullptr && std::filesystem::is_regular_file(MsSansSerifFile, error)) {
    FcConfigAppFontAddFile(loaded.Config, reinterpret_cast<const FcChar8*>(MsSansSerifFile));
  }
  return loaded;
}

// The configuration StartLoadingFonts reads ahead. Only the loading thread touches fontconfig
// until the library takes the result; one never taken is freed at the program's end.
class EarlyLoad {
 public:
  static EarlyLoad& Instance() {
    static EarlyLoad load;
    return load;
  }
  ~EarlyLoad() {
    if (FLoad.valid()) {
      if (FcConfig* config = FLoad.get().Config) FcConfigDestroy(config);
    }
  }

  void Start() {
    if (!FLibraryMade && !FLoad.valid()) FLoad = std::async(std::launch::async, LoadConfiguration);
  }
  // The configuration read ahead, or read now when nobody started it.
  FontConfiguration Take() {
    FLibraryMade = true;
    return FLoad.valid() ? FLoad.get() : LoadConfiguration();
  }

 private:
  std::future<FontConfiguration> FLoad;
  bool FLibraryMade = false;
};

class FontLibrary {
 public:
  static FontLibrary& Instance() {
    static FontLibrary library;
    return library;
  }

  std::shared_ptr<const FontFace> Resolve(const std::string& requested, int height,
                                          FontStyle style) {
    const std::string name = requested.empty() ? "MS Sans Serif" : requested;
    const auto key = std::make_tuple(Lower(name), height, style);
    auto found = FFaces.find(key);
    if (found != FFaces.end()) return found->second;
    FontFace::Source source = Match(name, height, style);
    if (source.Substitute && FWarned.insert(Lower(name)).second) {
      std::cerr << "The font \"" << name << "\" is not installed; using "
                << (source.File.empty() ? std::string("no font at all")
                                        : "\"" + source.Family + "\" (" + source.File + ")")
                << " instead.\n";
    }
    auto face = std::make_shared<const FontFace>(std::move(source), height, style);
    FFaces.emplace(key, face);
    return face;
  }

 private:
  FontLibrary() {
    FontConfiguration loaded = EarlyLoad::Instance().Take();
    FLibrary = std::move(loaded.Library);
    FConfig = loaded.Config;
  }

  ~FontLibrary() {
    if (FConfig != nullptr) FcConfigDestroy(FConfig);
  }

  FontFace::Source Match(const std::string& name, int height, FontStyle style) {
    FontFace::Source source;
    source.Library = FLibrary;
    source.Substitute = true;
    if (FConfig == nullptr || !FLibrary) return source;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        style == FontStyle::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, height < 0 ? -height : (height > 0 ? height : 11));
    FcConfigSubstitute(FConfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(FConfig, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return source;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      source.File = reinterpret_cast<const char*>(file);
    }
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) source.Index = index;
    const std::string wanted = Lower(name);
    const std::string alias = MetricAlias(wanted);
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
      const std::string found = reinterpret_cast<const char*>(family);
      if (i == 0) source.Family = found;
      if (Lower(found) == wanted || (!alias.empty() && Lower(found) == alias)) {
        source.Substitute = false;
      }
    }
    FcPatternDestroy(match);
    if (source.File.empty()) source.Substitute = true;
    return source;
  }

  std::shared_ptr<FT_LibraryRec_> FLibrary;
  FcConfig* FConfig = nullptr;
  std::map<std::tuple<std::string, int, FontStyle>, std::shared_ptr<const FontFace>> FFaces;
  std::set<std::string> FWarned;
};

}  // namespace

void StartLoadingFonts() { EarlyLoad::Instance().Start(); }

std::shared_ptr<const FontFace> FontFace::Resolve(const std::string& name, int height,
                                                  FontStyle style) {
  return FontLibrary::Instance().Resolve(name, height, style);
}

}  // namespace tk
