# cmake --install --prefix DIR: the libraries, their headers under
# DIR/include/appbar, and the CMake package that a program outside this tree
# takes them through:
#   find_package(AppBar CONFIG REQUIRED)
#   target_link_libraries(program PRIVATE AppBar::AppBar)
# A native package carries the simulated platform the libraries run on (and the
# driver headers its tests use); a Windows one links the system's libraries.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(APPBAR_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/appbar)
set(APPBAR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/AppBar)

set(appbar_installed_libraries appbar forms)
if(TARGET win32sim)
  list(APPEND appbar_installed_libraries win32sim appbar_sim_winmain)
endif()
# A Debug and a Release build install into one prefix side by side: the
# Debug libraries' names end in d, and the package has an export file for
# each configuration installed, which a consumer picks by its own.
set_target_properties(${appbar_installed_libraries} PROPERTIES DEBUG_POSTFIX d)
install(TARGETS ${appbar_installed_libraries} win32 EXPORT AppBarTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(FILES ${PROJECT_SOURCE_DIR}/platform/Win32.h DESTINATION ${APPBAR_INSTALL_INCLUDEDIR}/platform)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/forms/ DESTINATION ${APPBAR_INSTALL_INCLUDEDIR}/platform/forms
        FILES_MATCHING PATTERN "*.h")
# Not the headers only the component's own sources include.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/AppBar/ DESTINATION ${APPBAR_INSTALL_INCLUDEDIR}/AppBar
        FILES_MATCHING PATTERN "*.h" PATTERN "ScopedValue.h" EXCLUDE PATTERN "HookList.h" EXCLUDE)
install(FILES ${PROJECT_BINARY_DIR}/generated/include/AppBar/Version.h DESTINATION ${APPBAR_INSTALL_INCLUDEDIR}/AppBar)
if(TARGET win32sim)
  # The simulated Win32 declarations, <windows.h> and the drivers tests use; the other
  # folders of sim/ are its inside.
  foreach(folder api drivers include)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/sim/${folder}/
            DESTINATION ${APPBAR_INSTALL_INCLUDEDIR}/platform/sim/${folder} FILES_MATCHING PATTERN "*.h")
  endforeach()
endif()

install(EXPORT AppBarTargets NAMESPACE AppBar:: DESTINATION ${APPBAR_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/AppBarConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/AppBarConfig.cmake
                              INSTALL_DESTINATION ${APPBAR_INSTALL_CMAKEDIR})
# Same major version; the pointer size must match too, so an i686 package is
# not taken by an x86-64 build.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/AppBarConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/AppBarConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/AppBarConfigVersion.cmake
        DESTINATION ${APPBAR_INSTALL_CMAKEDIR})
