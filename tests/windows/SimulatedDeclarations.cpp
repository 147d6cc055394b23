// Our simulated platform's Win32 declarations, compiled for Windows. They are
// kept in a namespace of their own: this file never sees the system's headers,
// and the program links both measurements side by side.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "windows/DeclarationMeasures.h"

namespace simulated {
#include "platform/sim/api/Types.h"
#include "platform/sim/api/Kernel.h"
#include "platform/sim/api/User.h"
#include "platform/sim/api/Gdi.h"
#include "platform/sim/api/CommCtrl.h"
#include "platform/sim/api/Shell.h"
#include "platform/sim/api/ShellScaling.h"
#include "platform/sim/api/Registry.h"
#include "platform/sim/api/Profile.h"
}  // namespace simulated

namespace win32check {

Declarations SimulatedDeclarations() {
  using namespace simulated;
  Declarations declarations;
#include "Win32DeclarationList.inc"
  return declarations;
}

}  // namespace win32check
