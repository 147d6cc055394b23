# The compile and link settings of the project's own libraries and programs.
# They are set on each target, not on the directory, so a project that takes
# AppBar in with add_subdirectory or FetchContent keeps its own settings, and
# none of these reach its targets or its other dependencies.
#
# appbar_own_targets(<target>...)
function(appbar_own_targets)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    # GCC and clang's own driver; MSVC and clang-cl take other flags.
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
      target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    endif()
    if(WIN32)
      # The sources are written against the lean headers without min/max.
      target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX STRICT)
      if(MINGW AND type STREQUAL "EXECUTABLE")
        # Windows programs run without the MinGW runtime DLLs beside them.
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
      endif()
    endif()
  endforeach()
endfunction()
