// Windows of both widths: a window whose class was registered with the wide
// call gets the text of its messages in UTF-16, a narrow one in the narrow
// code page, whichever call sends them. The tests need no driver, so the
// Windows test program runs them against the system as well; the ones with
// text beyond ASCII for a narrow procedure need the simulated platform's
// UTF-8 code page and run only there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Win32Sources.h"

namespace {

using Wide = std::basic_string<WCHAR>;

Wide Units(std::initializer_list<unsigned> units) {
  Wide text;
  for (unsigned unit : units) text += static_cast<WCHAR>(unit);
  return text;
}

// "Grüße 中 😀": two- and three-byte letters and one outside the BMP (a pair).
const Wide kNonAscii = Units({'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x4E2D, ' ', 0xD83D, 0xDE00});
const std::string kNonAsciiUtf8 =
    "Gr\xC3\xBC\xC3\x9F"
    "e \xE4\xB8\xAD \xF0\x9F\x98\x80";
const Wide kWideClass = Units({'W', 'i', 'd', 'e', 'T', 'e', 's', 't'});
const Wide kNarrowClassW = Units({'N', 'a', 'r', 'r', 'o', 'w', 'T', 'e', 's', 't'});

// What the procedures of the test windows saw, in their own width.
struct Seen {
  std::vector<Wide> wide;  // "message text" of a Unicode procedure
  std::vector<std::string> narrow;
  std::vector<UINT> messages;  // WM_USER and above
} seen;

Wide WideOf(UINT msg, LPARAM lParam) {
  if (msg == WM_NCCREATE || msg == WM_CREATE) return reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName;
  return reinterpret_cast<LPCWSTR>(lParam);
}

std::string NarrowOf(UINT msg, LPARAM lParam) {
  if (msg == WM_NCCREATE || msg == WM_CREATE) return reinterpret_cast<const CREATESTRUCT*>(lParam)->lpszName;
  return reinterpret_cast<LPCSTR>(lParam);
}

LRESULT CALLBACK WideProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE || msg == WM_CREATE || msg == WM_SETTEXT) seen.wide.push_back(WideOf(msg, lParam));
  if (msg >= WM_USER) {
    seen.messages.push_back(msg);
    return static_cast<LRESULT>(wParam + lParam);
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK NarrowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE || msg == WM_CREATE || msg == WM_SETTEXT) seen.narrow.push_back(NarrowOf(msg, lParam));
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Below a narrow window's own procedure: a wide one that passes everything on.
WNDPROC below = nullptr;
LRESULT CALLBACK WideSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETTEXT) seen.wide.push_back(WideOf(msg, lParam));
  return CallWindowProcW(below, hwnd, msg, wParam, lParam);
}

Wide TextOf(HWND h) {
  const int length = GetWindowTextLengthW(h);
  Wide text(static_cast<std::size_t>(length) + 1, WCHAR{});
  text.resize(static_cast<std::size_t>(GetWindowTextW(h, text.data(), length + 1)));
  return text;
}

std::string NarrowTextOf(HWND h) {
  const int length = GetWindowTextLength(h);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(h, text.data(), length + 1)));
  return text;
}

class WideWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXW wide{};
    wide.cbSize = sizeof wide;
    wide.lpfnWndProc = WideProc;
    wide.hInstance = GetModuleHandleW(nullptr);
    wide.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wide.lpszClassName = kWideClass.c_str();
    if (RegisterClassExW(&wide) == 0) {
      ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }
    WNDCLASSEX narrow{};
    narrow.cbSize = sizeof narrow;
    narrow.lpfnWndProc = NarrowProc;
    narrow.hInstance = GetModuleHandleW(nullptr);
    narrow.lpszClassName = "NarrowTest";
    if (RegisterClassEx(&narrow) == 0) {
      ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }
    seen = Seen{};
  }
  void TearDown() override {
    for (HWND h : windows_)
      if (IsWindow(h)) DestroyWindow(h);
  }
  // Message-only: the tests need no display.
  HWND Window(const Wide& className, const Wide& name) {
    HWND h = CreateWindowExW(0, className.c_str(), name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(h, nullptr);
    windows_.push_back(h);
    return h;
  }

 private:
  std::vector<HWND> windows_;
};

TEST_F(WideWindowTest, AUnicodeWindowGetsItsTextInUtf16AndGivesItBackWhole) {
  HWND h = Window(kWideClass, kNonAscii);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(IsWindowUnicode(h));
  EXPECT_EQ(seen.wide, (std::vector<Wide>{kNonAscii, kNonAscii})) << "the name at WM_NCCREATE and WM_CREATE";
  EXPECT_EQ(GetWindowTextLengthW(h), static_cast<int>(kNonAscii.size()));
  EXPECT_EQ(TextOf(h), kNonAscii);

  const Wide other = Units({0x41F, 0x440, 0x438, 0x432, 0x435, 0x442});  // "Привет"
  seen.wide.clear();
  ASSERT_TRUE(SetWindowTextW(h, other.c_str()));
  EXPECT_EQ(seen.wide, (std::vector<Wide>{other}));
  EXPECT_EQ(TextOf(h), other);

  // A narrow call reaches the procedure in UTF-16 too.
  seen.wide.clear();
  ASSERT_TRUE(SetWindowText(h, "Plain"));
  EXPECT_EQ(seen.wide, (std::vector<Wide>{Units({'P', 'l', 'a', 'i', 'n'})}));
  EXPECT_EQ(NarrowTextOf(h), "Plain");
}

TEST_F(WideWindowTest, ANarrowWindowGetsItsTextNarrowFromTheWideCalls) {
  const Wide name = Units({'N', 'a', 'm', 'e'});
  HWND h = Window(kNarrowClassW, name);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(IsWindowUnicode(h));
  EXPECT_EQ(seen.narrow, (std::vector<std::string>{"Name", "Name"}));
  EXPECT_EQ(TextOf(h), name);
  EXPECT_EQ(GetWindowTextLengthW(h), 4);

  seen.narrow.clear();
  ASSERT_TRUE(SetWindowTextW(h, Units({'N', 'e', 'w'}).c_str()));
  EXPECT_EQ(seen.narrow, (std::vector<std::string>{"New"}));
  EXPECT_EQ(NarrowTextOf(h), "New");
}

TEST_F(WideWindowTest, TheProcedureSlotSetWideMakesTheWindowUnicode) {
  HWND h = Window(kNarrowClassW, Units({'x'}));
  below = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WideSubclass)));
  ASSERT_NE(below, nullptr);
  EXPECT_TRUE(IsWindowUnicode(h));

  // The wide subclass sees UTF-16; the narrow procedure below it, reached
  // through CallWindowProcW, sees the same text narrow.
  seen = Seen{};
  ASSERT_TRUE(SetWindowText(h, "Both"));
  EXPECT_EQ(seen.wide, (std::vector<Wide>{Units({'B', 'o', 't', 'h'})}));
  EXPECT_EQ(seen.narrow, (std::vector<std::string>{"Both"}));
  EXPECT_EQ(TextOf(h), Units({'B', 'o', 't', 'h'}));

  SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(below));
  EXPECT_FALSE(IsWindowUnicode(h));
}

LRESULT CALLBACK PassingSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

TEST_F(WideWindowTest, AUnicodeWindowKeepsItsTextThroughASubclassChain) {
  HWND h = Window(kWideClass, Wide());
  ASSERT_TRUE(SetWindowSubclass(h, PassingSubclass, 1, 0));
  seen.wide.clear();
  ASSERT_TRUE(SetWindowTextW(h, kNonAscii.c_str()));
  EXPECT_EQ(seen.wide, (std::vector<Wide>{kNonAscii}));
  EXPECT_EQ(TextOf(h), kNonAscii);
  ASSERT_TRUE(RemoveWindowSubclass(h, PassingSubclass, 1));
  EXPECT_TRUE(IsWindowUnicode(h));
  EXPECT_EQ(TextOf(h), kNonAscii);
}

TEST_F(WideWindowTest, TheWideMessageLoopDelivers) {
  HWND h = Window(kWideClass, Wide());
  MSG msg{};
  ASSERT_TRUE(PostMessageW(h, WM_USER + 1, 2, 3));
  ASSERT_TRUE(PostMessageW(h, WM_USER + 2, 4, 5));
  ASSERT_GT(GetMessageW(&msg, h, WM_USER, WM_USER + 10), 0);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(DispatchMessageW(&msg), 5);
  ASSERT_TRUE(PeekMessageW(&msg, h, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(DispatchMessageW(&msg), 9);
  EXPECT_FALSE(PeekMessageW(&msg, h, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(seen.messages, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  EXPECT_EQ(SendMessageW(h, WM_USER + 3, 6, 7), 13);

  PostQuitMessage(4);
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(WideWindowTest, AClassRegisteredWideIsFoundByItsWideName) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), kWideClass.c_str(), &info));
  EXPECT_EQ(info.lpfnWndProc, &WideProc);
  EXPECT_NE(info.hCursor, nullptr);
  WNDCLASSEXW scratch = info;
  const Wide scratchName = Units({'S', 'c', 'r', 'a', 't', 'c', 'h'});
  scratch.lpszClassName = scratchName.c_str();
  ASSERT_NE(RegisterClassExW(&scratch), 0);
  EXPECT_TRUE(UnregisterClassW(scratchName.c_str(), GetModuleHandleW(nullptr)));
  EXPECT_FALSE(GetClassInfoExW(GetModuleHandleW(nullptr), scratchName.c_str(), &info));
}

#ifndef _WIN32
// Beyond ASCII a narrow procedure needs the UTF-8 code page, which the
// simulated platform's narrow calls always have.
TEST_F(WideWindowTest, TextBeyondAsciiCrossesBetweenTheWidthsWhole) {
  HWND wide = Window(kWideClass, Wide());
  seen.wide.clear();
  ASSERT_TRUE(SetWindowText(wide, kNonAsciiUtf8.c_str()));
  EXPECT_EQ(seen.wide, (std::vector<Wide>{kNonAscii}));
  EXPECT_EQ(GetWindowTextLength(wide), static_cast<int>(kNonAsciiUtf8.size()));
  EXPECT_EQ(NarrowTextOf(wide), kNonAsciiUtf8);

  HWND narrow = Window(kNarrowClassW, kNonAscii);
  EXPECT_EQ(seen.narrow, (std::vector<std::string>{kNonAsciiUtf8, kNonAsciiUtf8}));
  EXPECT_EQ(GetWindowTextLengthW(narrow), static_cast<int>(kNonAscii.size()));
  EXPECT_EQ(TextOf(narrow), kNonAscii);

  // A buffer too small holds whole characters only, never half of one.
  struct Cut {
    HWND window;
    int room;  // in units of the call's width, with the terminator
    std::size_t expected;
  };
  for (const Cut& cut : {Cut{wide, 4, 2}, Cut{wide, 5, 4}, Cut{wide, 6, 4}, Cut{narrow, 10, 8}, Cut{narrow, 11, 10}}) {
    SCOPED_TRACE(cut.room);
    if (cut.window == wide) {
      std::string buffer(static_cast<std::size_t>(cut.room), '?');
      ASSERT_EQ(GetWindowText(wide, buffer.data(), cut.room), static_cast<int>(cut.expected));
      EXPECT_EQ(buffer.substr(0, cut.expected + 1), kNonAsciiUtf8.substr(0, cut.expected) + '\0');
    } else {
      Wide buffer(static_cast<std::size_t>(cut.room), WCHAR{'?'});
      ASSERT_EQ(GetWindowTextW(narrow, buffer.data(), cut.room), static_cast<int>(cut.expected));
      EXPECT_EQ(buffer.substr(0, cut.expected + 1), kNonAscii.substr(0, cut.expected) + WCHAR{});
    }
  }
}
#endif

}  // namespace
