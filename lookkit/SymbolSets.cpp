#include "lookkit/SymbolSets.h"

#include <optional>
#include <vector>

#include "lookkit/BitmapFile.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/SetDirectories.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/SysUtils.h"

tk::ImageList MenuSymbols(SymbolCellSize, SymbolCellSize);

namespace {

// The directories of a set, the user's before the installed one, whatever their letter case.
std::vector<std::string> SetDirectories(const std::string& basePath, std::string_view setName) {
  return FindSetDirectories(basePath, "env\\sys\\symbols", setName);
}

std::string SymbolFileName(std::string_view symbol) {
  return "wnd_" + std::string(symbol) + ".bmp";
}

// A symbol file centred in its cell, the cell filled with the file's bottom-left colour K,
// which is also the transparent colour while drawing and the mask colour of the list.
struct SymbolCell {
  tk::Bitmap Cell;
  tk::TColor Mask;
};

SymbolCell MakeCell(const tk::Bitmap& symbol) {
  const tk::TColor key = symbol.Pixel(0, symbol.Height() - 1);
  SymbolCell result{tk::Bitmap(SymbolCellSize, SymbolCellSize, key), key};
  result.Cell.Canvas().Draw((SymbolCellSize - symbol.Width()) / 2,
                            (SymbolCellSize - symbol.Height()) / 2, symbol, key);
  return result;
}

// Loads one symbol of a set from the first of its directories that has it; nothing when the
// file is missing or no readable bitmap.
std::optional<SymbolCell> LoadCell(const std::vector<std::string>& setDirs,
                                   std::string_view symbol) {
  std::string path;
  for (const std::string& dir : setDirs) {
    path = FindInSetDirectory(dir, SymbolFileName(symbol));
    if (platform::FileExists(path)) break;
  }
  try {
    const tk::Bitmap symbolImage = LoadBitmapFile(path);
    if (symbolImage.Empty()) return std::nullopt;
    return MakeCell(symbolImage);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// One short report of a set's gaps, naming the set, its directory and the missing files.
std::string GapsReport(std::string_view setName, const std::string& setDir,
                       const std::vector<std::string>& missing) {
  const std::string named = "The symbol set \"" + std::string(setName) + "\" (" + platform::ShownPath(setDir) + ")";
  const bool isDefault = tk::SameText(setName, DefaultSymbolSet);
  if (missing.size() == SymbolNames.size()) {
    return named + " is missing or holds no symbols; " +
           (isDefault ? std::string("the gadgets are left empty.")
                      : "the gadgets show \"" + std::string(DefaultSymbolSet) + "\" instead.");
  }
  std::string files;
  for (const std::string& file : missing) files += (files.empty() ? "" : ", ") + file;
  std::string message = named + " lacks " + std::to_string(missing.size()) + " of its " +
                        std::to_string(SymbolNames.size()) + " symbols: " + files + "; ";
  message += isDefault
                 ? "they are left empty."
                 : "they are taken from \"" + std::string(DefaultSymbolSet) +
                       "\" where it has them.";
  return message;
}

}  // namespace

void LoadSymbolSet(tk::ImageList& Images, std::string_view SetName) {
  const std::string setName(SetName.empty() ? DefaultSymbolSet : SetName);
  Images.SetSize(SymbolCellSize, SymbolCellSize);
  // The pointer file names the base directory; it cannot change in the middle of one load.
  // Before the desktop has ever run there is no pointer file, and the program's own directory
  // holds the sets, as it does for the preference programs.
  std::optional<std::string> basePath;
  std::string baseProblem;
  try {
    basePath = BasePathForPreferenceProgram();
  } catch (const std::runtime_error& e) {
    baseProblem = e.what();
  }
  const std::vector<std::string> setDirs =
      basePath ? SetDirectories(*basePath, setName) : std::vector<std::string>{std::string()};
  const std::vector<std::string> defaultDirs =
      basePath ? SetDirectories(*basePath, DefaultSymbolSet) : std::vector<std::string>{};
  std::vector<std::string> missing;
  for (std::string_view symbol : SymbolNames) {
    std::optional<SymbolCell> cell;
    if (basePath) {
      cell = LoadCell(setDirs, symbol);
      if (!cell) {
        missing.push_back(SymbolFileName(symbol));
        if (!tk::SameText(setName, DefaultSymbolSet)) cell = LoadCell(defaultDirs, symbol);
      }
    }
    if (cell) {
      Images.Add(cell->Cell, cell->Mask);
    } else {
      Images.Add(tk::Bitmap(SymbolCellSize, SymbolCellSize, tk::clBlack), tk::clBlack);
    }
  }
  MenuSymbols = tk::ImageList(SymbolCellSize, SymbolCellSize);
  MenuSymbols.AddImages(Images);
  if (baseProblem.empty() && missing.empty()) return;
  const ESymbolSetError error(
      baseProblem.empty() ? GapsReport(setName, setDirs.front(), missing)
                          : "The symbol set \"" + setName + "\" cannot be found: " + baseProblem);
  if (!tk::HasApp()) throw error;
  // Every form that is built loads the set: the user hears of its gaps once in a run.
  if (!tk::App().FirstTime("symbol set " + tk::LowerCase(setName))) return;
  tk::App().ShowException(error);
}
