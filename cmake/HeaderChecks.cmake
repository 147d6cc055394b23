# Public headers that must compile on their own, with nothing included before
# them, in C++17 and C++20 (and for Windows with and without UNICODE), with
# strict warnings, changing nothing in the program that includes them. Each
# set is compiled into an object library of its own, so the build itself
# fails when a header does not.
set(APPBAR_SELF_CONTAINED_HEADERS AppBar/BarOptions.h AppBar/DesktopBar.h)

function(appbar_check_headers)
  set(variants plain)
  if(WIN32)
    set(variants ansi unicode)
  endif()
  foreach(standard 17 20)
    foreach(variant IN LISTS variants)
      set(name header_checks_cxx${standard}_${variant})
      set(sources)
      foreach(header IN LISTS APPBAR_SELF_CONTAINED_HEADERS)
        string(MAKE_C_IDENTIFIER "${header}" id)
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}/${id}.cpp)
        # Twice, and beside names a program may well use for itself.
        file(CONFIGURE OUTPUT ${source}
             CONTENT "#include \"${header}\"\n#include \"${header}\"\nstruct Exception {};\nint min(int a, int b) { return a < b ? a : b; }\nstruct Window { void SubclassWindow(); };\n")
        list(APPEND sources ${source})
      endforeach()
      add_library(${name} OBJECT ${sources})
      target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
      set_target_properties(${name} PROPERTIES CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
      target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
      if(variant STREQUAL unicode)
        target_compile_definitions(${name} PRIVATE UNICODE _UNICODE)
      endif()
    endforeach()
  endforeach()
endfunction()
