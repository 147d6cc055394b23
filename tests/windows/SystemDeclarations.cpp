// The same declarations as the system's own headers give them.
#include "platform/Win32Sources.h"

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "windows/DeclarationMeasures.h"

#define APPBAR_SYSTEM_HEADERS

namespace win32check {

Declarations SystemDeclarations() {
  Declarations declarations;
#include "Win32DeclarationList.inc"
  return declarations;
}

}  // namespace win32check
