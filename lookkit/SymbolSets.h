#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/ImageList.h"

// Symbol sets: directories of ten gadget bitmaps under "env\sys\symbols\" in the base
// directory, one file "wnd_<name>.bmp" per symbol. Forms refer to the symbols by index.
enum TSymbolIndex {
  symClose,      // close gadget
  symDepth,      // depth gadget
  symResize,     // sizing gadget
  symLeft,       // scroller arrows
  symRight,
  symUp,
  symDown,
  symCheck,      // ticked check boxes, the menu check mark
  symCycle,      // cycle gadgets
  symMenuCheck,  // loaded with every set, shown nowhere
};

inline constexpr std::array<std::string_view, 10> SymbolNames = {
    "close", "depth", "resize", "left", "right", "up", "down", "cb", "cycle", "menucheck"};

// The set every installation has, and the one used when a name is empty.
inline constexpr std::string_view DefaultSymbolSet = "classic_set";
// The side of the square cell each symbol is centred in.
inline constexpr int SymbolCellSize = 21;

// A copy of the last set loaded, from which the menu draws its check mark.
extern tk::ImageList MenuSymbols;

// Some symbols of a set could not be loaded; what() lists them for the user.
class ESymbolSetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces the content of Images with the ten symbols of the set SetName (DefaultSymbolSet
// when empty), each centred in a 21 x 21 cell whose background and mask colour is the colour
// of the file's bottom-left pixel, and makes MenuSymbols a copy of them.
//
// A symbol the set lacks, or whose file is no readable bitmap, takes the image of the default
// set when that has it, else an empty (fully masked) cell, so the indices never move. Such
// problems do not stop the form being built: once all ten are loaded they are reported in one
// ESymbolSetError, shown in the application's error box (thrown when there is no application).
void LoadSymbolSet(tk::ImageList& Images, std::string_view SetName);
