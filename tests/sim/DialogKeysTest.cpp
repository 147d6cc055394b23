// The dialog manager's keys on a window holding controls, driven by real
// keyboard input through a message loop that asks IsDialogMessage first, and
// the keys DefWindowProc answers (Alt+F4, Shift+F10, the context menu key).
#include "InputTestSupport.h"
#include "platform/sim/drivers/ControlsDriver.h"

namespace simtest {
namespace {

class DialogKeys : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    form_ = Create("Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {240, 177, 562, 370});
    SetActiveWindow(form_);
  }

  HWND Control(const char* className, const char* text, DWORD style, int x) {
    return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, 4, 150, 17, form_, nullptr, nullptr,
                          nullptr);
  }
  HWND Box(const char* text, DWORD style = WS_TABSTOP, int x = 0) {
    return Control("BUTTON", text, BS_3STATE | style, x);
  }

  // A program's loop that lets the dialog manager see its messages first.
  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessage(form_, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }
  void Press(std::initializer_list<int> keys) {
    for (int key : keys) sim::QueueKeyDown(key);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) sim::QueueKeyUp(*key);
    Pump();
  }

  HWND form_ = nullptr;
};

TEST_F(DialogKeys, TabStopsAreVisitedInZOrderRoundAndBackSkippingWhatCannotTakeTheFocus) {
  HWND a = Box("A");
  HWND disabled = Box("B", WS_TABSTOP | WS_DISABLED);
  HWND noStop = Box("C", 0);
  HWND hidden = Box("D");
  ShowWindow(hidden, SW_HIDE);
  HWND e = Box("E");
  ASSERT_TRUE(disabled && noStop);
  struct Case {
    HWND from;
    BOOL previous;
    HWND expected;
  };
  const Case cases[] = {
      {nullptr, FALSE, a}, {a, FALSE, e}, {e, FALSE, a},  // round again at the end
      {nullptr, TRUE, e},  {e, TRUE, a},  {a, TRUE, e},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << names_[c.from] << (c.previous ? " back" : " on"));
    EXPECT_EQ(GetNextDlgTabItem(form_, c.from, c.previous), c.expected);
  }
  EXPECT_EQ(GetNextDlgTabItem(form_, a, FALSE), e);
  DestroyWindow(e);
  EXPECT_EQ(GetNextDlgTabItem(form_, a, FALSE), a) << "the only one left answers itself";
}

TEST_F(DialogKeys, GroupsRunFromOneWithWsGroupToTheNextAndGoRound) {
  HWND a = Box("A", WS_GROUP, 0);
  HWND b = Box("B", 0, 60);
  HWND c = Box("C", 0, 120);
  HWND label = Control("STATIC", "L", WS_GROUP, 180);
  HWND d = Box("D", 0, 240);
  struct Case {
    HWND from;
    BOOL previous;
    HWND expected;
  };
  const Case cases[] = {
      {a, FALSE, b}, {b, FALSE, c}, {c, FALSE, a}, {a, TRUE, c}, {d, FALSE, label}, {label, TRUE, d},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << names_[k.from] << (k.previous ? " back" : " on"));
    EXPECT_EQ(GetNextDlgGroupItem(form_, k.from, k.previous), k.expected);
  }
}

TEST_F(DialogKeys, TabMovesTheFocusShiftTabBackAndSpaceClicksTheFocusedBox) {
  HWND a = Box("Always on top");
  HWND b = Box("Auto hide");
  HWND c = Box("Sliding effect");
  SetFocus(form_);
  Press({VK_TAB});
  EXPECT_EQ(GetFocus(), a);
  Press({VK_TAB});
  Press({VK_TAB});
  EXPECT_EQ(GetFocus(), c);
  Press({VK_TAB});
  EXPECT_EQ(GetFocus(), a) << "round again";
  Press({VK_SHIFT, VK_TAB});
  EXPECT_EQ(GetFocus(), c);
  Press({VK_SHIFT, VK_TAB});
  EXPECT_EQ(GetFocus(), b);
  ClearLog();
  Press({VK_SPACE});
  ASSERT_EQ(Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(Of(WM_COMMAND)[0].hwnd, form_);
  EXPECT_EQ(HIWORD(Of(WM_COMMAND)[0].wParam), BN_CLICKED);
  EXPECT_EQ(Of(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(b));
}

TEST_F(DialogKeys, ArrowsAskTheWindowToFocusTheNextOfTheGroup) {
  HWND a = Box("A", WS_TABSTOP | WS_GROUP, 0);
  HWND b = Box("B", WS_TABSTOP, 60);
  Control("STATIC", "L", WS_GROUP, 120);
  SetFocus(a);
  ClearLog();
  Press({VK_RIGHT});
  Press({VK_DOWN});
  Press({VK_LEFT});
  std::vector<HWND> asked;
  for (const Delivered& d : Of(WM_NEXTDLGCTL, form_)) {
    EXPECT_EQ(LOWORD(d.lParam), TRUE) << "wParam names the control";
    asked.push_back(reinterpret_cast<HWND>(d.wParam));
  }
  EXPECT_EQ(asked, (std::vector<HWND>{b, b, b})) << "the window decides; a plain one does not move the focus";
  EXPECT_EQ(GetFocus(), a);
}

TEST_F(DialogKeys, TheFocusRectangleShowsOnceTheKeyboardIsUsed) {
  HWND a = Box("Always on top");
  Box("Auto hide");
  SetFocus(a);
  sim::RunUntilIdle();
  ASSERT_TRUE(sim::LastControlPaint(a));
  EXPECT_FALSE(sim::LastControlPaint(a)->focusRect) << "focused with the mouse's cues hidden";
  EXPECT_EQ(SendMessage(a, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, UISF_HIDEFOCUS);

  Press({VK_SHIFT, VK_TAB});
  Press({VK_SHIFT, VK_TAB});
  ASSERT_EQ(GetFocus(), a);
  sim::RunUntilIdle();
  EXPECT_EQ(SendMessage(form_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0u);
  std::optional<sim::ControlPaint> paint = sim::LastControlPaint(a);
  ASSERT_TRUE(paint && paint->focusRect);
  // Around the caption beside the box, in the box's font.
  SIZE text{};
  HDC dc = GetDC(a);
  GetTextExtentPoint32(dc, "Always on top", 13, &text);
  ReleaseDC(a, dc);
  EXPECT_EQ(paint->focusRect->left, 13 + 4 - 1);
  EXPECT_EQ(paint->focusRect->right - paint->focusRect->left, text.cx + 2);
  EXPECT_EQ(paint->focusRect->bottom - paint->focusRect->top, text.cy + 2);

  Press({VK_TAB});
  sim::RunUntilIdle();
  EXPECT_FALSE(sim::LastControlPaint(a)->focusRect) << "gone with the focus";
}

TEST_F(DialogKeys, TypingPostsCharactersWithTheirCase) {
  HWND box = Create("Field", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 50, 20}, 0, form_);
  SetFocus(box);
  ClearLog();
  Press({'H'});
  Press({VK_SHIFT, 'I'});
  Press({VK_SPACE});
  Press({VK_SHIFT, '1'});
  std::string typed;
  for (const Delivered& d : Of(WM_CHAR, box)) typed += static_cast<char>(d.wParam);
  EXPECT_EQ(typed, "hI !");
}

TEST_F(DialogKeys, KeysTheDefaultProcedureAnswers) {
  HWND box = Create("Field", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 50, 20}, 0, form_);
  SetFocus(box);
  struct Case {
    const char* what;
    std::vector<int> keys;
    UINT msg;
    HWND to;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Case cases[] = {
      {"Alt+F4 closes", {VK_MENU, VK_F4}, WM_SYSCOMMAND, form_, SC_CLOSE, 0},
      {"Alt+Space opens the window menu", {VK_MENU, VK_SPACE}, WM_SYSCOMMAND, form_, SC_KEYMENU, ' '},
      {"Shift+F10 asks for a menu", {VK_SHIFT, VK_F10}, WM_CONTEXTMENU, box, reinterpret_cast<WPARAM>(box), -1},
      {"so does the menu key", {VK_APPS}, WM_CONTEXTMENU, box, reinterpret_cast<WPARAM>(box), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    On(form_, WM_SYSCOMMAND, [](HWND, UINT, WPARAM, LPARAM) { return std::optional<LRESULT>(0); });
    ClearLog();
    for (int key : c.keys) sim::QueueKeyDown(key);
    for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) sim::QueueKeyUp(*key);
    Pump();
    const std::vector<Delivered> got = Of(c.msg, c.to);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, c.wParam);
    EXPECT_EQ(got[0].lParam, c.lParam);
  }
}

TEST_F(DialogKeys, AltSpaceOpensTheWindowMenuWhoseCommandsAreSystemCommands) {
  HWND plain = Create("Plain", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {10, 10, 200, 100});
  SetActiveWindow(plain);
  SetFocus(plain);
  ClearLog();
  Press({VK_MENU, VK_SPACE});
  const std::optional<sim::OpenMenuView> open = sim::OpenMenu();
  ASSERT_TRUE(open);
  EXPECT_EQ(open->owner, plain);
  EXPECT_EQ(open->menu, GetSystemMenu(plain, FALSE));
  std::vector<std::string> enabled;
  for (const sim::MenuEntry& entry : open->items)
    if (!entry.separator && entry.enabled) enabled.push_back(entry.caption);
  EXPECT_EQ(enabled, (std::vector<std::string>{"&Move", "&Close\tAlt+F4"})) << "what a fixed frame allows";
  ASSERT_TRUE(sim::ChooseMenuItem("Close"));
  On(plain, WM_SYSCOMMAND, [](HWND, UINT, WPARAM, LPARAM) { return std::optional<LRESULT>(0); });
  Pump();
  ASSERT_EQ(Of(WM_SYSCOMMAND, plain).size(), 2u);
  EXPECT_EQ(Of(WM_SYSCOMMAND, plain)[1].wParam, static_cast<WPARAM>(SC_CLOSE));
  EXPECT_EQ(Of(WM_COMMAND, plain).size(), 0u);
  const size_t menus = sim::MenuCount();
  DestroyWindow(plain);
  EXPECT_EQ(sim::MenuCount(), menus - 1) << "the window menu goes with its window";
}

}  // namespace
}  // namespace simtest
