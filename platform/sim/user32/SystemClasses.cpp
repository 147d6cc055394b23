// The window classes the system provides to every program. They are put in
// place whenever the desktop is made or reset, so they exist before a program
// registers anything of its own.
#include "platform/sim/user32/Controls.h"
#include "platform/sim/core/Desktop.h"
#include "platform/sim/user32/MdiClient.h"

namespace sim {

namespace {
void AddSystemClass(Desktop& d, const char* name, UINT style, WNDPROC proc) {
  WindowClass c;
  c.name = name;
  c.style = style;
  c.proc = proc;
  c.info = WNDCLASSEX{};
  c.info.cbSize = sizeof(WNDCLASSEX);
  c.info.style = style;
  c.info.lpfnWndProc = proc;
  d.classes[ClassKey(name)] = c;
  d.procedureIsWide[proc] = false;
}
}  // namespace

// Takes the desktop being built rather than asking for it: this runs while the
// desktop itself is constructed.
void RegisterSystemClasses(Desktop& d) {
  AddSystemClass(d, "Button", CS_DBLCLKS | CS_VREDRAW | CS_HREDRAW | CS_PARENTDC, ButtonWindowProc);
  AddSystemClass(d, "Static", CS_DBLCLKS | CS_PARENTDC, StaticWindowProc);
  AddSystemClass(d, "MDIClient", 0, MdiClientWindowProc);
}

}  // namespace sim
