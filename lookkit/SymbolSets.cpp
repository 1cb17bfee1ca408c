#include "lookkit/SymbolSets.h"

#include <optional>
#include <vector>

#include "lookkit/LookPrefs.h"
#include "platform/BaseDirectory.h"
#include "platform/Paths.h"
#include "toolkit/Application.h"
#include "toolkit/BmpReader.h"
#include "toolkit/Canvas.h"

tk::ImageList MenuSymbols(SymbolCellSize, SymbolCellSize);

namespace {

// Each symbol file is looked for in the base directory first, then among the installed sets,
// so that a user's set of an installed set's name may replace some of its symbols only.
std::string SymbolFile(const std::string& basePath, std::string_view setName,
                       std::string_view symbol) {
  std::string relative = "env\\sys\\symbols\\";
  relative += setName;
  relative += "\\wnd_";
  relative += symbol;
  relative += ".bmp";
  return platform::FindDataPath(basePath, relative);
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

// Loads one symbol file; on failure adds a line to problems and gives nothing.
std::optional<SymbolCell> LoadCell(const std::string& path, std::vector<std::string>& problems) {
  try {
    const std::string host = platform::HostPath(path);
    if (host.empty()) throw std::runtime_error("\"" + path + "\" lies on no drive");
    const tk::Bitmap symbol = tk::LoadBmpFile(host);
    if (symbol.Empty()) throw std::runtime_error("\"" + path + "\" has no pixels");
    return MakeCell(symbol);
  } catch (const std::runtime_error& e) {
    problems.emplace_back(e.what());
    return std::nullopt;
  }
}

}  // namespace

void LoadSymbolSet(tk::ImageList& Images, std::string_view SetName) {
  const std::string setName(SetName.empty() ? DefaultSymbolSet : SetName);
  Images.SetSize(SymbolCellSize, SymbolCellSize);

  std::vector<std::string> problems;
  // The pointer file names the base directory; it cannot change in the middle of one load.
  // Before the desktop has ever run there is no pointer file, and the program's own directory
  // holds the sets, as it does for the preference programs.
  std::optional<std::string> basePath;
  try {
    basePath = BasePathForPreferenceProgram();
  } catch (const std::runtime_error& e) {
    problems.emplace_back(e.what());
  }

  for (std::string_view symbol : SymbolNames) {
    std::optional<SymbolCell> cell;
    if (basePath) {
      cell = LoadCell(SymbolFile(*basePath, setName, symbol), problems);
      if (!cell && setName != DefaultSymbolSet)
        cell = LoadCell(SymbolFile(*basePath, DefaultSymbolSet, symbol), problems);
    }
    if (cell) {
      Images.Add(cell->Cell, cell->Mask);
    } else {
      Images.Add(tk::Bitmap(SymbolCellSize, SymbolCellSize, tk::clBlack), tk::clBlack);
    }
  }

  MenuSymbols = tk::ImageList(SymbolCellSize, SymbolCellSize);
  MenuSymbols.AddImages(Images);

  if (problems.empty()) return;
  std::string message = "The symbol set \"" + setName + "\" could not be loaded completely";
  message += setName == DefaultSymbolSet
                 ? "; the missing symbols are left empty:"
                 : "; missing symbols are taken from \"" + std::string(DefaultSymbolSet) +
                       "\" where it has them:";
  for (const std::string& problem : problems) message += "\n" + problem;
  const ESymbolSetError error(message);
  if (!tk::HasApp()) throw error;
  tk::App().ShowException(error);
}
