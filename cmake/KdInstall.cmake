# The programs' install rules and the Debian package made from them. The data they need is
# installed by assets/. Installed, a program finds that data from its own directory, so an
# installation can be moved or staged (DESTDIR) as a whole.

set(kd_programs)
foreach(program kestledesk varnel ksprefs kdzephyl)
  if(TARGET ${program})
    list(APPEND kd_programs ${program})
  endif()
endforeach()
install(TARGETS ${kd_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# cpack -G DEB in the build directory makes kestledesk_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME kestledesk)
set(CPACK_PACKAGE_VENDOR "Kestledesk")
set(CPACK_PACKAGE_CONTACT "Kestledesk developers <kestledesk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop shell for X11 with its own retro look")
set(CPACK_PACKAGE_DESCRIPTION
  "Kestledesk replaces the desktop of an X session with a screen of its own: one icon per
drive, drawer windows full of icons, copying by drag and drop, renaming, and a small
information file beside each file for its icon, comment, default tool and flags. Three
preference programs (Varnel, KSPrefs, KDZephyl) change the look of gadgets, icons and
menus. A login session entry starts the desktop with a window manager for other
programs' windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the look draws with: Arial's metric twin and the bitmap "MS Sans Serif"; the MIME
# database GIO names files' content types from (the library itself comes through shlibdeps).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-wine, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openbox")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)
