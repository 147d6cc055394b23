#include "InputTestSupport.h"

namespace simtest {
namespace {

using InputKeyboard = InputTest;

constexpr LPARAM kAlt = LPARAM{1} << 29;
constexpr LPARAM kWasDown = LPARAM{1} << 30;
constexpr LPARAM kUp = static_cast<LPARAM>(DWORD{1} << 31);

TEST_F(InputKeyboard, KeysGoToTheFocusWithRepeatAndTransitionBits) {
  HWND a = Create("A");
  HWND edit = Create("Edit", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, 0, a);
  SetFocus(edit);
  ClearLog();
  sim::KeyDown(VK_SHIFT);
  sim::KeyDown(VK_SHIFT);  // held: the keyboard repeats
  sim::KeyUp(VK_SHIFT);
  sim::KeyDown(VK_MENU);
  sim::KeyPress('A');
  sim::KeyUp(VK_MENU);
  struct Expected {
    const char* line;
    WPARAM vk;
    LPARAM lParam;
  };
  const Expected expected[] = {
      {"Edit WM_KEYDOWN", VK_SHIFT, 1},
      {"Edit WM_KEYDOWN", VK_SHIFT, 1 | kWasDown},
      {"Edit WM_KEYUP", VK_SHIFT, 1 | kWasDown | kUp},
      {"Edit WM_SYSKEYDOWN", VK_MENU, 1 | kAlt},
      {"Edit WM_SYSKEYDOWN", 'A', 1 | kAlt},
      {"Edit WM_SYSKEYUP", 'A', 1 | kAlt | kWasDown | kUp},
      {"Edit WM_SYSKEYUP", VK_MENU, 1 | kWasDown | kUp},
  };
  std::vector<std::string> lines = Seen({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
  std::vector<Delivered> keys;
  for (const Delivered& d : Log())
    if (d.msg >= WM_KEYDOWN && d.msg <= WM_SYSKEYUP) keys.push_back(d);
  ASSERT_EQ(keys.size(), std::size(expected));
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i], expected[i].line);
    EXPECT_EQ(keys[i].wParam, expected[i].vk);
    EXPECT_EQ(keys[i].lParam, expected[i].lParam);
  }
}

TEST_F(InputKeyboard, WithoutFocusTheActiveWindowGetsSystemKeysAndWithoutItNobody) {
  HWND a = Create("A");
  SetActiveWindow(a);
  SetFocus(nullptr);
  ClearLog();
  sim::KeyPress(VK_CONTROL);
  EXPECT_EQ(Seen({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}), Lines({"A WM_SYSKEYDOWN", "A WM_SYSKEYUP"}));

  SetActiveWindow(nullptr);
  ClearLog();
  sim::KeyDown(VK_CONTROL);
  EXPECT_TRUE(Log().empty());
  EXPECT_LT(GetKeyState(VK_CONTROL), 0) << "the key is down all the same";
  sim::KeyUp(VK_CONTROL);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

}  // namespace
}  // namespace simtest
