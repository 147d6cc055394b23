// Subclass chains: several procedures on one window, run newest first, each
// removable at any time, the window's own procedure given back at the end.
// The tests need no driver, so the Windows test program runs them against
// the system's own library as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Win32Sources.h"

namespace {

constexpr UINT kAsk = WM_USER + 1;
constexpr UINT kNested = WM_USER + 2;

std::vector<std::string> ran;  // "name" each time a subclass sees kAsk or kNested

// A subclass named by its reference data (a C string); adds its id to what
// the rest of the chain answers, so the answer shows who passed it on.
LRESULT CALLBACK Adder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR name) {
  if (msg == kAsk || msg == kNested) {
    ran.push_back(reinterpret_cast<const char*>(name));
    return static_cast<LRESULT>(id) + DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// Leaves the chain while it handles kAsk, and still passes the message on.
LRESULT CALLBACK Leaver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  if (msg == kAsk) {
    ran.push_back("leaver");
    EXPECT_TRUE(RemoveWindowSubclass(hwnd, Leaver, id));
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// On kAsk sends kNested to its own window before passing kAsk on: the nested
// message runs the whole chain, and the outer one goes on where it was.
LRESULT CALLBACK Nester(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (msg == kAsk) {
    ran.push_back("nester");
    const LRESULT nested = SendMessage(hwnd, kNested, 0, 0);
    return nested * 1000 + DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

WNDPROC below = nullptr;  // what OldStyle passes on to
LRESULT CALLBACK OldStyle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(below, hwnd, msg, wParam, lParam);
}

int ncDestroySeen = 0;
LRESULT CALLBACK EndWatcher(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (msg == WM_NCDESTROY) ++ncDestroySeen;
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

DWORD_PTR Name(const char* name) { return reinterpret_cast<DWORD_PTR>(name); }
WNDPROC ProcOf(HWND h) { return reinterpret_cast<WNDPROC>(GetWindowLongPtr(h, GWLP_WNDPROC)); }

LRESULT CALLBACK OwnProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kAsk) return 5;
  if (msg == kNested) return 7;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class SubclassChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OwnProcedure;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "SubclassChainTest";
    if (RegisterClassEx(&wc) == 0) {
      ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }
    ran.clear();
  }
  void TearDown() override {
    for (HWND h : windows) {
      if (IsWindow(h)) DestroyWindow(h);
    }
  }
  HWND Window() {
    // Message-only: the tests need no display.
    HWND h = CreateWindowEx(0, "SubclassChainTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandle(nullptr),
                            nullptr);
    EXPECT_NE(h, nullptr);
    windows.push_back(h);
    return h;
  }

 private:
  std::vector<HWND> windows;
};

TEST_F(SubclassChainTest, NewestRunsFirstAndTheWindowsOwnProcedureLast) {
  HWND h = Window();
  ASSERT_TRUE(SetWindowSubclass(h, Adder, 10, Name("first")));
  ASSERT_TRUE(SetWindowSubclass(h, Adder, 100, Name("second")));
  EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 115);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));

  // The same procedure and id again only changes the reference data.
  ASSERT_TRUE(SetWindowSubclass(h, Adder, 10, Name("renamed")));
  ran.clear();
  EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 115);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "renamed"}));
}

TEST_F(SubclassChainTest, AnyOneLeavesInAnyOrderAndTheLastGivesTheSlotBack) {
  for (bool olderFirst : {true, false}) {
    SCOPED_TRACE(olderFirst ? "the older leaves first" : "the newer leaves first");
    HWND h = Window();
    const WNDPROC own = ProcOf(h);
    SetWindowSubclass(h, Adder, 10, Name("older"));
    SetWindowSubclass(h, Adder, 100, Name("newer"));
    EXPECT_NE(ProcOf(h), own);
    ASSERT_TRUE(RemoveWindowSubclass(h, Adder, olderFirst ? 10 : 100));
    EXPECT_FALSE(RemoveWindowSubclass(h, Adder, olderFirst ? 10 : 100)) << "gone already";
    EXPECT_EQ(SendMessage(h, kAsk, 0, 0), olderFirst ? 105 : 15);
    ASSERT_TRUE(RemoveWindowSubclass(h, Adder, olderFirst ? 100 : 10));
    EXPECT_EQ(ProcOf(h), own);
    EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 5);
    EXPECT_FALSE(RemoveWindowSubclass(h, Adder, 10));
  }
}

TEST_F(SubclassChainTest, ASubclassMayLeaveWhileItRuns) {
  HWND h = Window();
  const WNDPROC own = ProcOf(h);
  SetWindowSubclass(h, Adder, 10, Name("adder"));
  SetWindowSubclass(h, Leaver, 1, 0);
  EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 15) << "the message goes on down the chain";
  EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 15);
  EXPECT_EQ(ran, (std::vector<std::string>{"leaver", "adder", "adder"}));
  RemoveWindowSubclass(h, Adder, 10);
  EXPECT_EQ(ProcOf(h), own);

  // The only one, leaving while it runs: the slot comes back once it returns.
  SetWindowSubclass(h, Leaver, 1, 0);
  EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 5);
  EXPECT_EQ(ProcOf(h), own);
}

TEST_F(SubclassChainTest, AMessageSentFromWithinRunsTheWholeChain) {
  HWND h = Window();
  SetWindowSubclass(h, Adder, 10, Name("older"));
  SetWindowSubclass(h, Nester, 1, 0);
  SetWindowSubclass(h, Adder, 100, Name("newer"));
  // newer(100) + nester: nested (newer 100 + older 10 + 7) * 1000 + older 10 + 5
  EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 100 + 117 * 1000 + 15);
  EXPECT_EQ(ran, (std::vector<std::string>{"newer", "nester", "newer", "older", "older"}));
}

TEST_F(SubclassChainTest, AProcedureSetOverTheChainStaysWhenTheChainEnds) {
  HWND h = Window();
  const WNDPROC own = ProcOf(h);
  SetWindowSubclass(h, Adder, 10, Name("adder"));
  const WNDPROC chain = ProcOf(h);
  // A program subclassing the old way, on top: it passes on to the chain.
  below = reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OldStyle)));
  EXPECT_EQ(below, chain);
  const WNDPROC top = ProcOf(h);
  EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 15);
  EXPECT_NE(top, own);
  RemoveWindowSubclass(h, Adder, 10);
#ifndef _WIN32
  // Ours leaves the slot to whoever took it last, so the program's procedure
  // is not cut off. The documentation does not say; the library Wine brings
  // puts the window's own procedure back over the program's, so the run
  // against the system's library leaves this part out.
  EXPECT_EQ(ProcOf(h), top) << "the slot is the program's now";
  EXPECT_EQ(SendMessage(h, kAsk, 0, 0), 5) << "the emptied chain passes straight to the window's own procedure";
#endif
}

TEST_F(SubclassChainTest, BadArgumentsAndDestroyedWindows) {
  HWND h = Window();
  EXPECT_FALSE(SetWindowSubclass(nullptr, Adder, 1, 0));
  EXPECT_FALSE(SetWindowSubclass(h, nullptr, 1, 0));
  EXPECT_FALSE(RemoveWindowSubclass(h, Adder, 1)) << "never installed";

  ncDestroySeen = 0;
  SetWindowSubclass(h, EndWatcher, 1, 0);
  DestroyWindow(h);
  EXPECT_EQ(ncDestroySeen, 1) << "a subclass hears of its window's end";
}

}  // namespace
