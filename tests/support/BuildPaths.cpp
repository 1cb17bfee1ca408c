/*
 * Hands out the build's folders, compiled in as macros here, so only this file depends on them.
 */
#include "tests/support/BuildPaths.h"

namespace kdtest {

const char* BuildBinDir() { return KD_BUILD_BIN_DIR; }
const char* BuildTestSourceDir() { return KD_BUILD_TEST_SOURCE_DIR; }
const char* BuildTestProgramDir() { return KD_BUILD_TEST_PROGRAM_DIR; }

}  // namespace kdtest
