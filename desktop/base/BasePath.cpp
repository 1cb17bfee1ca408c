/*
 * Defines the program's directory string that BasePath.h declares.
 */
#include "desktop/base/BasePath.h"

std::string BasePath;
