# Build speed: a shared compiler cache and a fast linker, each used when installed.
#
# Compiled objects are reused through ccache when it is installed: every build tree of every
# checkout on the machine (worktrees, fresh clones, CI's clean clone) shares one cache outside
# the checkout, so an object compiled once is not compiled again. Without ccache the build
# runs as before; a cold cache only costs time.
#
# Paths are made relative to the checkout (base_dir) and the working directory is left out of
# the hash, so two checkouts of the same sources give the same keys. The sloppiness lets
# precompiled headers (included with -include, as CMake does) be cached too. ccache's check of
# headers newer than the compile stays on: a header that changed while its includer compiled
# (a checkout during a build) would otherwise store the old object under the new header's key.
#
# Depend mode keys every object on the contents of the headers the compiler's dependency output
# names, and never on preprocessed text. The preprocessed text cannot stand for a precompiled
# header: it leaves out what only changes the header's checksum, which the .gch records and a
# file including the header again compares (a changed comment then gives redefinition errors),
# and it sees a stale .gch in the build tree instead of the headers themselves.
option(KD_CCACHE "Compile through ccache when it is installed" ON)
find_program(KD_CCACHE_PROGRAM ccache)
if(KD_CCACHE AND KD_CCACHE_PROGRAM)
  if(DEFINED ENV{CCACHE_DIR})
    set(kd_ccache_dir $ENV{CCACHE_DIR})
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(kd_ccache_dir $ENV{XDG_CACHE_HOME}/kestledesk-ccache)
  else()
    set(kd_ccache_dir $ENV{HOME}/.cache/kestledesk-ccache)
  endif()
  set(KD_CCACHE_DIR ${kd_ccache_dir} CACHE PATH "Where the compiler cache keeps its objects")
  set(launcher ${CMAKE_COMMAND} -E env
    CCACHE_DIR=${KD_CCACHE_DIR}
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    CCACHE_NOHASHDIR=1
    CCACHE_DEPEND=1
    CCACHE_PCH_EXTSUM=1
    CCACHE_MAXSIZE=8G
    CCACHE_SLOPPINESS=pch_defines,time_macros
    ${KD_CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  message(STATUS "Compiler cache: ${KD_CCACHE_PROGRAM} in ${KD_CCACHE_DIR}")
endif()

# Linking the test programs with sanitizers takes seconds each with the default linker; mold
# takes a fraction of that. Used when installed, for every kind of build.
option(KD_MOLD "Link with mold when it is installed" ON)
find_program(KD_MOLD_PROGRAM mold)
if(KD_MOLD AND KD_MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()
