# Public headers that must compile on their own, with nothing included before
# them, in C++17 and C++20 (and for Windows with and without UNICODE), with
# strict warnings, changing nothing in the program that includes them. Each
# set is compiled into an object library of its own, so the build itself
# fails when a header does not.
#
# The installed headers (cmake/Install.cmake): every header of platform/forms,
# AppBar and AppBar/hooks but the two only the component's sources include.
file(GLOB APPBAR_PUBLIC_HEADERS CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/platform/forms/*.h ${PROJECT_SOURCE_DIR}/AppBar/*.h ${PROJECT_SOURCE_DIR}/AppBar/hooks/*.h)
list(REMOVE_ITEM APPBAR_PUBLIC_HEADERS AppBar/ScopedValue.h AppBar/hooks/HookList.h)
list(PREPEND APPBAR_PUBLIC_HEADERS platform/Win32.h AppBar/Version.h)

# What a program around the headers may hold, each a case of the program check
# below, which includes <windows.h> before the component's header and after it:
# - own: the program defines NOMINMAX and has functions named min and max, a
#   class with a member named like a <windowsx.h> macro, and names the library
#   uses inside its namespaces (Exception, TList, Application, wsNormal), none
#   of which the headers may take from it or meet;
# - legacy: a program without NOMINMAX that uses the min and max macros of
#   <windows.h>, which the headers must neither trip over nor turn off. It
#   includes the standard headers the public headers use ahead of the macros:
#   the Windows SDK's C++ library is written to survive them, libstdc++ is not.
set(appbar_program_own [=[
#define NOMINMAX
@first@
@second@
int min(int a, int b) { return a < b ? a : b; }
int max(int a, int b) { return a < b ? b : a; }
struct Window {
  void SubclassWindow();
};
struct Exception {};
template <class T>
struct TList {};
int Application = 0;
enum WindowState { wsNormal, wsMinimized, wsMaximized };
int Larger(int a, int b) { return max(min(a, b), b); }
]=])
set(appbar_program_legacy [=[
@standard_headers@
@first@
// The Windows SDK's <windows.h> defines these for C++ unless NOMINMAX;
// mingw-w64's (whose C++ library defines NOMINMAX itself) and the simulated
// one do not, so the check brings them itself.
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
@second@
#ifdef WIN32_LEAN_AND_MEAN
#error "a public header changed the program's <windows.h> settings"
#endif
#if defined(_WIN32) && (defined(GET_X_LPARAM) || defined(ICC_STANDARD_CLASSES) || defined(CSIDL_APPDATA))
#error "a public header took in <windowsx.h>, <commctrl.h> or <shlobj.h>"
#endif
int Larger(int a, int b) { return max(min(a, b), b); }
]=])

set(appbar_standard_headers)
foreach(header IN LISTS APPBAR_PUBLIC_HEADERS)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^#include <[a-z_]+>")
    list(APPEND appbar_standard_headers ${includes})
  endif()
endforeach()
list(REMOVE_ITEM appbar_standard_headers "#include <windows.h>" "#include <shellapi.h>")
list(REMOVE_DUPLICATES appbar_standard_headers)
list(SORT appbar_standard_headers)
list(JOIN appbar_standard_headers "\n" appbar_standard_headers)

function(appbar_check_headers)
  set(cplusplus_17 201703)
  set(cplusplus_20 202002)
  set(variants plain)
  if(WIN32)
    set(variants ansi unicode)
  endif()
  foreach(standard 17 20)
    foreach(variant IN LISTS variants)
      set(name header_checks_cxx${standard}_${variant})
      set(sources)
      foreach(header IN LISTS APPBAR_PUBLIC_HEADERS)
        string(MAKE_C_IDENTIFIER "${header}" id)
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}/${id}.cpp)
        # Twice, and beside names a program may well use for itself.
        set(content "#include \"${header}\"\n#include \"${header}\"\nstruct Window { void SubclassWindow(); };\nstruct Exception {};\n")
        file(CONFIGURE OUTPUT ${source} CONTENT "${content}")
        list(APPEND sources ${source})
      endforeach()
      # A program including the component's header before <windows.h> and after it.
      foreach(flavour own legacy)
        foreach(order before after)
          set(component "#include \"AppBar/AppBar.h\"")
          set(system "#include <windows.h>")
          if(order STREQUAL before)
            set(first "${component}")
            set(second "${system}")
          else()
            set(first "${system}")
            set(second "${component}")
          endif()
          set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}/program_${flavour}_${order}.cpp)
          set(standard_headers "${appbar_standard_headers}")
          string(CONFIGURE "${appbar_program_${flavour}}" content @ONLY)
          # The standard asked for, which the libraries' usage requirements must not raise.
          string(APPEND content "static_assert(__cplusplus == ${cplusplus_${standard}}L);\n")
          file(CONFIGURE OUTPUT ${source} CONTENT "${content}")
          list(APPEND sources ${source})
        endforeach()
      endforeach()
      # What the headers' templates accept and refuse, in this standard too.
      list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/HeaderTemplateChecks.cpp)
      add_library(${name} OBJECT ${sources})
      # The libraries' usage requirements, as a program linking them gets them.
      target_link_libraries(${name} PRIVATE appbar)
      set_target_properties(${name} PROPERTIES CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
      target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
      if(variant STREQUAL unicode)
        target_compile_definitions(${name} PRIVATE UNICODE _UNICODE)
      endif()
    endforeach()
  endforeach()
endfunction()
