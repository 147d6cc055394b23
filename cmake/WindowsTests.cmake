# The Windows test program, forms_core_tests.exe: the framework core's tests
# that need no simulated-platform driver, and the check of our simulated Win32
# declarations against the system's headers. Included from tests/ in Windows
# builds; GoogleTest is built from Debian's source package with the same
# cross compiler, since no Windows build of it is packaged. Also the two
# probes the runs under Wine use.
include(${CMAKE_CURRENT_LIST_DIR}/Win32DeclarationList.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/HeaderChecks.cmake)
appbar_check_headers()

# A console program that prints a window's rectangle and styles, for the end
# to end run of the demo under Wine (scripts/wine-e2e.sh).
add_executable(window-probe ${CMAKE_CURRENT_SOURCE_DIR}/windows/probe/WindowProbe.cpp)
target_include_directories(window-probe PRIVATE ${PROJECT_SOURCE_DIR})

# A console program that saves a bar's settings under a registry key and to
# an INI file whose names are not ASCII, for the end to end run under Wine:
# once carrying the demo's manifest (the UTF-8 code page), once without it
# (the system's ANSI code page), under names of its own.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/unicode-settings.rc
     CONTENT "1 24 \"${PROJECT_SOURCE_DIR}/demo/appbar-demo.manifest\"\n")
add_executable(unicode-settings ${CMAKE_CURRENT_SOURCE_DIR}/windows/probe/UnicodeSettings.cpp
                                ${CMAKE_CURRENT_BINARY_DIR}/generated/unicode-settings.rc)
target_link_libraries(unicode-settings PRIVATE appbar)
add_executable(unicode-settings-ansi ${CMAKE_CURRENT_SOURCE_DIR}/windows/probe/UnicodeSettings.cpp)
target_compile_definitions(unicode-settings-ansi PRIVATE "APPBAR_PROBE_NAME_SUFFIX=\" ansi\"")
target_link_libraries(unicode-settings-ansi PRIVATE appbar)

appbar_own_targets(window-probe unicode-settings unicode-settings-ansi)

set(APPBAR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree for the Windows build")
if(NOT EXISTS ${APPBAR_GOOGLETEST_SOURCE}/CMakeLists.txt)
  # The probes above need no GoogleTest.
  message(WARNING "GoogleTest sources not found in ${APPBAR_GOOGLETEST_SOURCE} (Debian package googletest): "
                  "the Windows unit test program forms_core_tests.exe is skipped")
  return()
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
# With MSVC, the C runtime DLL every other target of the build uses.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${APPBAR_GOOGLETEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Third-party code: its warnings are not ours to fix.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

# tests/forms files that run without the simulated platform's drivers. The
# others (forms, controls, timers, menus, registry, INI files, window
# procedures) need sim:: drivers to make time pass, click or point files at a
# scratch folder.
set(APPBAR_FORMS_CORE_TEST_FILES
  ComponentTests.cpp
  ExceptionTests.cpp
  LayoutTests.cpp
  ListTests.cpp
  PropertyTests.cpp
  TestClasses.cpp
  Utf16Test.cpp)

file(GLOB APPBAR_SIMULATED_API_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/sim/api/*.h)
set(declaration_list ${CMAKE_CURRENT_BINARY_DIR}/generated/Win32DeclarationList.inc)
appbar_write_win32_declaration_list(${declaration_list} HEADERS ${APPBAR_SIMULATED_API_HEADERS})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${APPBAR_SIMULATED_API_HEADERS})

list(TRANSFORM APPBAR_FORMS_CORE_TEST_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/forms/)
file(GLOB windows_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp)
# The subclass chain's and the wide windows' tests run against the system's library too.
list(APPEND windows_test_sources ${CMAKE_CURRENT_SOURCE_DIR}/sim/SubclassChainTest.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/sim/WideWindowTest.cpp)
add_executable(forms_core_tests ${APPBAR_FORMS_CORE_TEST_FILES} ${windows_test_sources})
target_link_libraries(forms_core_tests PRIVATE forms gtest_main)
target_include_directories(forms_core_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/generated)
appbar_own_targets(forms_core_tests)
