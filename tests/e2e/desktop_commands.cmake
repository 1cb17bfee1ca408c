# End-to-end tests of the desktop's menu commands: kestledesk on Xvfb, driven with xdotool and
# checked from pictures of the screen and the files it makes. Included by this folder's
# CMakeLists.txt.
if(NOT TARGET kestledesk)
  return()
endif()
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  return()
endif()
foreach(wm none openbox)
  set(mode ${wm})
  if(wm STREQUAL "none")
    set(mode bare)
  endif()
  add_test(NAME e2e.${mode}.desktop_commands
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_session.sh --wm ${wm} --
                   ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/desktop_commands_e2e.py
                   $<TARGET_FILE:kestledesk>)
  set_tests_properties(e2e.${mode}.desktop_commands PROPERTIES
    LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
