# End-to-end checks across the programs of a session: the desktop with Varnel, KSPrefs and
# KDZephyl on Xvfb, driven with xdotool and checked from pictures of the screen, which are kept
# in cross_program_shots/<mode>/ of the build tree. Included by this folder's CMakeLists.txt.
foreach(program kestledesk varnel ksprefs kdzephyl)
  if(NOT TARGET ${program})
    return()
  endif()
endforeach()
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  return()
endif()
foreach(wm none openbox)
  set(mode ${wm})
  if(wm STREQUAL "none")
    set(mode bare)
  endif()
  add_test(NAME e2e.${mode}.cross_program
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_session.sh --wm ${wm} --
                   ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/cross_program_e2e.py
                   $<TARGET_FILE_DIR:kestledesk>
                   ${CMAKE_CURRENT_BINARY_DIR}/cross_program_shots/${mode})
  set_tests_properties(e2e.${mode}.cross_program PROPERTIES
    LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 240
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endforeach()
