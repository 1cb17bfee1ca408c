#pragma once

namespace tk {

// Starts reading the font configuration (fontconfig's files and caches: tens of milliseconds)
// on a thread of its own, so that a program's first text finds it ready instead of waiting for
// it. Without this call the configuration is read at the first text. Called on the
// user-interface thread, before any text is measured or drawn; later calls do nothing.
void StartLoadingFonts();

}  // namespace tk
