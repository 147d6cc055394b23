#include "WindowTestSupport.h"
#include "platform/sim/drivers/ControlsDriver.h"

namespace simtest {
namespace {

constexpr int kBoxId = 7;

// A form with buttons on it, clicked with the messages the input subsystem
// delivers for a press and a release.
class Buttons : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_ = Create("Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {240, 177, 562, 370});
    SetActiveWindow(form_);
  }

  HWND Button(DWORD style, const char* text = "Auto hide", int id = kBoxId, RECT r = {106, 4, 185, 21}) {
    return CreateWindowEx(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, form_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  // Hit test and activation first, then the press, as for a real click.
  void Press(HWND button, POINT at = {5, 5}) {
    POINT screen = at;
    ClientToScreen(button, &screen);
    ASSERT_EQ(SendMessage(button, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTCLIENT);
    SendMessage(button, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(form_), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }
  // The release goes to whoever holds the capture, in its client coordinates.
  void Release(HWND button, POINT at = {5, 5}) { SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y)); }
  void Click(HWND button) {
    Press(button);
    Release(button);
  }

  // The notification codes the form got from `control`, in order.
  std::vector<WORD> Notifications(HWND control) const {
    std::vector<WORD> codes;
    for (const Delivered& d : Log())
      if (d.hwnd == form_ && d.msg == WM_COMMAND && reinterpret_cast<HWND>(d.lParam) == control) {
        EXPECT_EQ(LOWORD(d.wParam), static_cast<WORD>(GetWindowLongPtr(control, GWLP_ID)));
        codes.push_back(HIWORD(d.wParam));
      }
    return codes;
  }

  static LRESULT Check(HWND button) { return SendMessage(button, BM_GETCHECK, 0, 0); }

  HWND form_ = nullptr;
};

TEST_F(Buttons, AutoCheckBoxClickTakesFocusTogglesAndNotifiesOnce) {
  HWND box = Button(BS_AUTOCHECKBOX);
  LRESULT checkSeenByParent = -1;
  On(form_, WM_COMMAND, [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    checkSeenByParent = Check(box);
    return 0;
  });
  ClearLog();

  Press(box);
  EXPECT_EQ(GetCapture(), box);
  EXPECT_EQ(GetFocus(), box);
  EXPECT_EQ(Trace({WM_KILLFOCUS}), std::vector<std::string>{"Form WM_KILLFOCUS"}) << "the box takes the focus";
  EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
  EXPECT_TRUE(Notifications(box).empty()) << "nothing happens before the release";

  Release(box);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Check(box), BST_CHECKED);
  EXPECT_EQ(sim::ButtonCheck(box), BST_CHECKED);
  EXPECT_EQ(checkSeenByParent, BST_CHECKED) << "the box toggles before it tells its parent";
  EXPECT_EQ(Notifications(box), std::vector<WORD>{BN_CLICKED});

  Click(box);
  EXPECT_EQ(Check(box), BST_UNCHECKED);
  EXPECT_EQ(Notifications(box), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(Buttons, OnlyAPressAndReleaseInsideClicks) {
  HWND box = Button(BS_AUTOCHECKBOX);

  // Dragged off before the release: the box stops looking pushed and stays as it was.
  Press(box);
  SendMessage(box, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-3, 5));
  EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  Release(box, {-3, 5});
  EXPECT_EQ(GetCapture(), nullptr);

  // The capture taken away in the middle of the press.
  Press(box);
  SetCapture(form_);
  Release(box);

  // A release that no press here began.
  Release(box);

  EXPECT_EQ(Check(box), BST_UNCHECKED);
  EXPECT_TRUE(Notifications(box).empty());
}

TEST_F(Buttons, EachKindAdvancesItsCheckStateOnClicks) {
  struct Case {
    DWORD style;
    std::vector<LRESULT> checksAfterClicks;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
      {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},  // the program checks it itself
      {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
      {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
      {BS_AUTORADIOBUTTON, {BST_CHECKED, BST_CHECKED, BST_CHECKED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND button = Button(c.style | WS_GROUP);
    ClearLog();
    std::vector<LRESULT> seen;
    for (size_t i = 0; i < c.checksAfterClicks.size(); ++i) {
      SendMessage(button, BM_CLICK, 0, 0);
      seen.push_back(Check(button));
    }
    EXPECT_EQ(seen, c.checksAfterClicks);
    EXPECT_EQ(Notifications(button), std::vector<WORD>(c.checksAfterClicks.size(), BN_CLICKED));
    DestroyWindow(button);
  }
}

TEST_F(Buttons, SettingTheCheckDoesNotNotify) {
  HWND box = Button(BS_AUTOCHECKBOX);
  HWND threeState = Button(BS_AUTO3STATE, "Three", 8);
  HWND push = Button(BS_PUSHBUTTON, "Push", 9);
  ClearLog();

  SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Check(box), BST_CHECKED);
  SendMessage(box, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(Check(box), BST_CHECKED) << "a two-state box goes no further than checked";
  SendMessage(threeState, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(Check(threeState), BST_INDETERMINATE);
  SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Check(push), BST_UNCHECKED) << "push buttons hold no check";

  for (HWND button : {box, threeState, push}) EXPECT_TRUE(Notifications(button).empty());
}

TEST_F(Buttons, DisabledButtonsIgnoreClicks) {
  HWND box = Button(BS_AUTOCHECKBOX);
  EnableWindow(box, FALSE);
  ClearLog();
  SendMessage(box, BM_CLICK, 0, 0);
  SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Release(box);
  EXPECT_EQ(Check(box), BST_UNCHECKED);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(Notifications(box).empty());
}

TEST_F(Buttons, SpaceBarClicksTheFocusedButton) {
  HWND box = Button(BS_AUTOCHECKBOX);
  SetFocus(box);
  ClearLog();
  SendMessage(box, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  SendMessage(box, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(Check(box), BST_CHECKED);
  EXPECT_EQ(Notifications(box), std::vector<WORD>{BN_CLICKED});
}

TEST_F(Buttons, AutoRadioButtonsUncheckTheRestOfTheirGroupOnly) {
  HWND first = Button(BS_AUTORADIOBUTTON | WS_GROUP, "One", 1);
  HWND second = Button(BS_AUTORADIOBUTTON, "Two", 2);
  HWND third = Button(BS_AUTORADIOBUTTON, "Three", 3);
  HWND nextGroup = Button(BS_AUTORADIOBUTTON | WS_GROUP, "Other", 4);
  SendMessage(first, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(nextGroup, BM_SETCHECK, BST_CHECKED, 0);

  Click(second);

  EXPECT_EQ(Check(first), BST_UNCHECKED);
  EXPECT_EQ(Check(second), BST_CHECKED);
  EXPECT_EQ(Check(third), BST_UNCHECKED);
  EXPECT_EQ(Check(nextGroup), BST_CHECKED);
}

TEST_F(Buttons, AskTheirParentForColoursAsTheyPaint) {
  HWND box = Button(BS_AUTOCHECKBOX);
  HWND push = Button(BS_PUSHBUTTON, "Push", 9, {4, 30, 80, 53});
  sim::RunUntilIdle();

  std::optional<sim::ControlPaint> boxPaint = sim::LastControlPaint(box);
  ASSERT_TRUE(boxPaint);
  EXPECT_EQ(boxPaint->colorMessage, static_cast<UINT>(WM_CTLCOLORSTATIC)) << "drawn on the form's background";
  EXPECT_EQ(boxPaint->textColor, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(boxPaint->brush, GetSysColorBrush(COLOR_3DFACE));
  ASSERT_TRUE(sim::LastControlPaint(push));
  EXPECT_EQ(sim::LastControlPaint(push)->colorMessage, static_cast<UINT>(WM_CTLCOLORBTN));

  SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  sim::RunUntilIdle();
  EXPECT_EQ(sim::LastControlPaint(box)->count, boxPaint->count + 1) << "a new check state is painted";
}

}  // namespace
}  // namespace simtest
