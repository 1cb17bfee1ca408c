#pragma once
// Where the build put the programs and where the test sources lie. The paths are compiled into
// one small source file only, so that the test files themselves are the same in every checkout
// and a second clone's build finds them in the compiler cache.
//
// The test files name them through the macros KD_BIN_DIR, KD_TEST_SOURCE_DIR and the program
// macros (KD_VARNEL, ...), which the build defines as calls of these functions.

#include <string>

namespace kdtest {

// The folder of the built programs and their data (env/, Tools/).
const char* BuildBinDir();
// The folder of the test sources (tests/).
const char* BuildTestSourceDir();
// The folder the build keeps the test programs in.
const char* BuildTestProgramDir();

// The built program of that name in the programs' folder.
inline std::string BuiltProgram(const std::string& name) {
  return std::string(BuildBinDir()) + "/" + name;
}

}  // namespace kdtest
