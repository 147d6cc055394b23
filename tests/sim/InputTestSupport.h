// What the input and move/size loop tests share: the recording window class of
// WindowTest, a second one with CS_DBLCLKS, and traces that name the input
// messages.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "RectComparison.h"
#include "platform/sim/drivers/InputDriver.h"

namespace simtest {

inline std::string InputMessageName(UINT msg) {
  static const std::map<UINT, std::string> names = {
      {WM_NCHITTEST, "WM_NCHITTEST"},
      {WM_SETCURSOR, "WM_SETCURSOR"},
      {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
      {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
      {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
      {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
      {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
      {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
      {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"},
      {WM_NCRBUTTONUP, "WM_NCRBUTTONUP"},
      {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
      {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
      {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
      {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"},
      {WM_MOVING, "WM_MOVING"},
      {WM_SIZING, "WM_SIZING"},
  };
  auto it = names.find(msg);
  return it != names.end() ? it->second : MessageName(msg);
}

class InputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &WindowTest::Proc;
    wc.lpszClassName = "SimTestDoubleClicks";
    ASSERT_NE(RegisterClassEx(&wc), 0);
  }

  HWND CreateDoubleClicking(const char* name, DWORD style, RECT r) {
    return CreateOfClass("SimTestDoubleClicks", name, style, r);
  }

  // The recorded messages of the given kinds, in order, as "name MSG" lines.
  std::vector<std::string> Seen(std::initializer_list<UINT> kinds) const { return Trace(kinds, InputMessageName); }

  // The recorded messages of one kind, in order.
  std::vector<Delivered> Of(UINT msg, HWND hwnd = nullptr) const {
    std::vector<Delivered> out;
    for (const Delivered& d : Log())
      if (d.msg == msg && (!hwnd || d.hwnd == hwnd)) out.push_back(d);
    return out;
  }
};

inline std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
  return std::vector<std::string>(lines.begin(), lines.end());
}

inline bool SameRect(const RECT& a, const RECT& b) { return a == b; }

inline std::string Show(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

}  // namespace simtest
