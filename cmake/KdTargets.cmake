# Common compile settings and helpers shared by every target.

add_library(kd_options INTERFACE)
target_compile_options(kd_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(kd_options INTERFACE ${CMAKE_SOURCE_DIR})
if(KD_WERROR)
  target_compile_options(kd_options INTERFACE -Werror)
endif()
if(KD_SANITIZE)
  target_compile_options(kd_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kd_options INTERFACE -fsanitize=address,undefined)
endif()
if(KD_FUZZ)
  # Coverage for libFuzzer everywhere; only the fuzz targets link the fuzzer itself.
  target_compile_options(kd_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# kd_library(<name> DIRS <dir>... [DEPS <target>...])
# A static library made of every .cpp file in the given folders. New files
# are picked up at the next build without editing the list.
function(kd_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC kd_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kd_options ${ARG_DEPS})
  endif()
endfunction()

# kd_program(<name> DIRS <dir>... DEPS <target>...): a program in bin/.
function(kd_program name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE kd_options ${ARG_DEPS})
endfunction()
