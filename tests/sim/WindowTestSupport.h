// A small window class for window-manager tests: every window records the
// messages it gets, and a test can hook any message of any window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/drivers/Driver.h"

namespace simtest {

struct Delivered {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Lets a test answer a message itself; returning nullopt falls through to DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

std::string MessageName(UINT msg);

inline RECT WindowRectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Create(const char* name, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT r = {100, 100, 300, 250},
              DWORD exStyle = 0, HWND parent = nullptr) {
    return CreateOfClass("SimTestWindow", name, style, r, exStyle, parent);
  }
  // A window of another class whose procedure is Proc, named for the traces.
  HWND CreateOfClass(const char* className, const char* name, DWORD style, RECT r, DWORD exStyle = 0,
                     HWND parent = nullptr);
  void On(HWND hwnd, UINT msg, Handler handler) { handlers_[{hwnd, msg}] = std::move(handler); }

  // The recorded messages of the given kinds, in order, as "name MSG" lines.
  std::vector<std::string> Trace(std::initializer_list<UINT> kinds) const { return Trace(kinds, MessageName); }
  std::vector<std::string> Trace(std::initializer_list<UINT> kinds, std::string (*messageName)(UINT)) const;
  void ClearLog() { log_.clear(); }
  const std::vector<Delivered>& Log() const { return log_; }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  std::map<HWND, std::string> names_;
  std::map<std::pair<HWND, UINT>, Handler> handlers_;
  std::vector<Delivered> log_;
};

}  // namespace simtest
