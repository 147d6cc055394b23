/*
 * Tests of the simulated STATIC control. SetUp makes a visible overlapped form, and Label adds
 * child statics to it with a chosen style, rectangle and id. The tests check hit-testing and click
 * notification, the colours recorded from the parent's WM_CTLCOLORSTATIC answer, how text and font
 * are kept and repainted, and that the system classes exist on a fresh desktop. Paint records are
 * read through the sim driver, and only after sim::RunUntilIdle has pumped the queued paints.
 */
#include <cstring>

#include "WindowTestSupport.h"
#include "platform/sim/drivers/ControlsDriver.h"

namespace simtest {
namespace {

class Statics : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_ = Create("Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {240, 177, 562, 370});
  }

  // Width and height come from the rectangle: the default {4, 50, 261, 63} gives 257 by 13. The id
  // travels in the HMENU slot, as it does for every child window.
  HWND Label(const char* text, DWORD style = SS_LEFT, RECT r = {4, 50, 261, 63}, int id = 0) {
    return CreateWindowEx(0, "STATIC", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, form_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  // The client point (3, 3) lies inside every label these tests make, since the smallest is 23 by
  // 13. It is turned into screen coordinates because WindowFromPoint takes those.
  static POINT ScreenPointIn(HWND control) {
    POINT p{3, 3};
    ClientToScreen(control, &p);
    return p;
  }

  HWND form_ = nullptr;
};

TEST_F(Statics, ClicksFallThroughToTheParentUnlessTheLabelNotifies) {
  HWND plain = Label("Move this form to screen edges to dock form manually,");
  HWND notifying = Label("new!", SS_NOTIFY, {4, 28, 27, 41}, 5);

  // A static without SS_NOTIFY is transparent to hit-testing, so the point falls through to the
  // form beneath it.
  EXPECT_EQ(WindowFromPoint(ScreenPointIn(plain)), form_);
  EXPECT_EQ(WindowFromPoint(ScreenPointIn(notifying)), notifying);

  // This drops the creation traffic, so only what the two clicks caused is counted below.
  ClearLog();
  SendMessage(plain, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessage(notifying, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  std::vector<Delivered> commands;
  for (const Delivered& d : Log())
    if (d.msg == WM_COMMAND) commands.push_back(d);
  ASSERT_EQ(commands.size(), 1u) << "only the notifying label tells its parent";
  EXPECT_EQ(commands[0].hwnd, form_);
  // The low word carries the label's id, 5, and the high word carries the notification code.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(5, STN_CLICKED));
  EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), notifying);
}

TEST_F(Statics, RecordTheColoursTheirParentChose) {
  HWND red = Label("new!", SS_LEFT, {4, 28, 27, 41});
  HWND plain = Label("and used on next program restart.", SS_LEFT, {4, 112, 162, 125});
  HWND forgetful = Label("When the AppBar is hidden", SS_LEFT, {4, 132, 280, 145});
  // For plain the handler declines with nullopt, so the form's default answer applies. Red gets a
  // real brush. Forgetful sets its colours but returns 0.
  On(form_, WM_CTLCOLORSTATIC, [&](HWND, UINT, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    auto hdc = reinterpret_cast<HDC>(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    if (control == plain) return std::nullopt;
    SetTextColor(hdc, RGB(255, 0, 0));
    SetBkMode(hdc, TRANSPARENT);
    // Returning no brush means "not handled": the defaults replace the red.
    return control == red ? reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)) : 0;
  });
  EXPECT_FALSE(sim::ControlTextColor(red)) << "nothing is painted before the message loop runs";

  sim::RunUntilIdle();

  ASSERT_TRUE(sim::LastControlPaint(red));
  EXPECT_EQ(sim::ControlTextColor(red), RGB(255, 0, 0));
  EXPECT_EQ(sim::LastControlPaint(red)->backgroundMode, TRANSPARENT);
  EXPECT_EQ(sim::LastControlPaint(red)->brush, GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(sim::ControlTextColor(plain), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(sim::LastControlPaint(plain)->backgroundColor, GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(sim::ControlTextColor(forgetful), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(sim::OpenDeviceContextCount(), 0u) << "every paint gives its context back";
}

TEST_F(Statics, TextAndFontAreKeptAndRepainted) {
  HWND label = Label("&Undock");
  sim::RunUntilIdle();
  // This is the baseline after the first paint. The font change with redraw TRUE and the text
  // change together must add exactly one paint, so both wait for the next RunUntilIdle.
  unsigned paints = sim::LastControlPaint(label)->count;

  LOGFONT lf{};
  // A negative height asks for a character height of 11 rather than a cell height.
  lf.lfHeight = -11;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirect(&lf);
  SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SetWindowText(label, "Dock to &Bottom");
  sim::RunUntilIdle();

  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(label, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(sim::LastControlPaint(label)->font, font);
  EXPECT_EQ(sim::LastControlPaint(label)->count, paints + 1);
  char text[32];
  // 15 is the length of "Dock to &Bottom" without its terminator, which fits the 32-byte buffer.
  EXPECT_EQ(GetWindowText(label, text, sizeof text), 15);
  EXPECT_STREQ(text, "Dock to &Bottom");
  // The lookup matches the text with its '&' mnemonic markers removed, so the new caption is found
  // and the old one no longer is.
  EXPECT_EQ(sim::FindChildByText(form_, "Dock to Bottom"), label);
  EXPECT_EQ(sim::FindChildByText(form_, "Undock"), nullptr);

  DestroyWindow(label);
  // Destroying the window also drops its paint record.
  EXPECT_FALSE(sim::LastControlPaint(label));
  EXPECT_TRUE(DeleteObject(font)) << "a control does not own the font it is given";
}

TEST_F(Statics, SystemClassesComeWithEveryDesktop) {
  sim::ResetDesktop();
  for (const char* name : {"button", "STATIC"}) {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    // Class lookup ignores case, since "button" and "STATIC" are both found.
    EXPECT_TRUE(GetClassInfoEx(nullptr, name, &wc)) << name;
    EXPECT_NE(wc.lpfnWndProc, nullptr) << name;
  }
  HWND label = CreateWindowEx(0, "Static", "label", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  char name[16];
  GetClassName(label, name, sizeof name);
  // GetClassName gives back the spelling used at creation, not the spelling of the registered
  // class.
  EXPECT_STREQ(name, "Static");
  DestroyWindow(label);
}

}  // namespace
}  // namespace simtest
