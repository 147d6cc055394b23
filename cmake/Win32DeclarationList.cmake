# Reads the simulated platform's Win32 declarations (platform/sim/api/*.h) and
# writes them out as a list of checks, so a test built against the system's
# real headers can compare every constant, type and structure we declare
# without anyone keeping a second list by hand.
#
# The output holds one line for each declaration:
#   APPBAR_CONSTANT(NAME)   object-like #define with a value, wrapped in #ifdef
#                           so a name the real headers lack is reported, not a
#                           build break (APPBAR_MISSING_CONSTANT(NAME) then)
#   APPBAR_TYPE(NAME)       typedef or handle type
#   APPBAR_STRUCT(NAME)     structure, by the first name its typedef gives
#   APPBAR_FIELD(NAME, f)   each of its fields (none for a structure that
#                           extends another, as offsetof cannot reach them)
#
# Types named after ABSENT_FROM_SYSTEM are ones the system's headers do not
# declare at all; where APPBAR_SYSTEM_HEADERS is defined they come out as
# APPBAR_ABSENT_TYPE(NAME), since C++ cannot ask whether a type exists.
#
# appbar_write_win32_declaration_list(<output> HEADERS <h>... [ABSENT_FROM_SYSTEM <type>...])
function(appbar_write_win32_declaration_list output)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;ABSENT_FROM_SYSTEM")
  set(body "")
  # Function-like macros, so an alias of one (MAKEINTRESOURCE) is not taken for a value.
  set(function_macros "")
  foreach(header IN LISTS arg_HEADERS)
    file(STRINGS "${header}" defines REGEX "^#define [A-Za-z_0-9]+\\(")
    foreach(define IN LISTS defines)
      string(REGEX REPLACE "^#define ([A-Za-z_0-9]+)\\(.*" "\\1" name "${define}")
      list(APPEND function_macros "${name}")
    endforeach()
  endforeach()

  foreach(header IN LISTS arg_HEADERS)
    file(READ "${header}" text)
    # Keep CMake's list syntax away from the C text: ';' and brackets would
    # split or join lines.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<lbracket>" text "${text}")
    string(REPLACE "]" "<rbracket>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    set(struct "")
    set(fields "")
    foreach(line IN LISTS lines)
      if(struct STREQUAL "" AND line MATCHES "^typedef struct [A-Za-z_0-9]+ {")
        set(struct "<open>")
        set(fields "")
      elseif(struct STREQUAL "" AND line MATCHES "^typedef struct [A-Za-z_0-9]+ : public [A-Za-z_0-9]+ {")
        # A structure extending another: its size and alignment are compared,
        # its fields not, since offsetof is not defined across a base class.
        set(struct "<derived>")
        set(fields "")
      elseif(NOT struct STREQUAL "")
        if(line MATCHES "^} *([A-Za-z_][A-Za-z_0-9]*)")
          string(APPEND body "APPBAR_STRUCT(${CMAKE_MATCH_1})\n")
          if(struct STREQUAL "<derived>")
            set(fields "")
          endif()
          foreach(field IN LISTS fields)
            string(APPEND body "APPBAR_FIELD(${CMAKE_MATCH_1}, ${field})\n")
          endforeach()
          set(struct "")
        elseif(line MATCHES "^ +[A-Za-z_][A-Za-z_0-9 ]*[ *]([A-Za-z_][A-Za-z_0-9]*)(<lbracket>[^<]*<rbracket>)?<semicolon>")
          list(APPEND fields "${CMAKE_MATCH_1}")
        endif()
      elseif(line MATCHES "^#define ([A-Za-z_][A-Za-z_0-9]*)[ \t]+([^ \t].*)$")
        # Object-like macros with a value only: function-like ones have '('
        # right after the name, and empty ones (WINAPI) carry no value.
        set(name "${CMAKE_MATCH_1}")
        set(value "${CMAKE_MATCH_2}")
        if(NOT name MATCHES "^SIM_" AND NOT value IN_LIST function_macros)
          string(APPEND body "#ifdef ${name}\nAPPBAR_CONSTANT(${name})\n#else\nAPPBAR_MISSING_CONSTANT(${name})\n#endif\n")
        endif()
      elseif(line MATCHES "^typedef [^(]*[ *]([A-Za-z_][A-Za-z_0-9]*)<semicolon>$")
        if(CMAKE_MATCH_1 IN_LIST arg_ABSENT_FROM_SYSTEM)
          string(APPEND body "#ifdef APPBAR_SYSTEM_HEADERS\nAPPBAR_ABSENT_TYPE(${CMAKE_MATCH_1})\n#else\n"
                             "APPBAR_TYPE(${CMAKE_MATCH_1})\n#endif\n")
        else()
          string(APPEND body "APPBAR_TYPE(${CMAKE_MATCH_1})\n")
        endif()
      elseif(line MATCHES "^typedef [^(]*\\([A-Z]* *\\* *([A-Za-z_][A-Za-z_0-9]*)\\)\\(")
        string(APPEND body "APPBAR_TYPE(${CMAKE_MATCH_1})\n")
      elseif(line MATCHES "^SIM_DECLARE_HANDLE\\(([A-Za-z_][A-Za-z_0-9]*)\\)")
        string(APPEND body "APPBAR_TYPE(${CMAKE_MATCH_1})\n")
      endif()
    endforeach()
  endforeach()
  string(REPLACE "<semicolon>" ";" body "${body}")

  set(content "// Generated from the simulated platform's declarations; do not edit.\n${body}")
  # Rewrite only on change, so reconfiguring does not rebuild the test.
  if(EXISTS "${output}")
    file(READ "${output}" previous)
    if(previous STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${output}" "${content}")
endfunction()
