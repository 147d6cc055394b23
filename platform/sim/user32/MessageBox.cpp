// Message boxes are not drawn: the text is recorded for tests and the driver,
// and printed so a person running the program sees it.
#include <cstdio>
#include <string>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/core/WideText.h"

int MessageBox(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT /*type*/) {
  std::string message = text ? text : "";
  sim::TheDesktop().messageBoxes.push_back(message);
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "Error", message.c_str());
  return IDOK;
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return MessageBox(owner, sim::NarrowArgument(text).get(), sim::NarrowArgument(caption).get(), type);
}
