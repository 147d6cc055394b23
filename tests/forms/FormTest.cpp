/*
 * Tests TForm through the demo form and plain forms made in code: reading a layout, OnCreate and
 * its failures, published fields, frame styles, window state, closing, bounds, recreating the
 * window, the MDI client window and the order of teardown. The helpers at the top read the real
 * window state, such as child Z order, window and client rectangles and style bits, so that each
 * test can set those values against the form's own properties. Forms made here are owned by the
 * fixture's application; tests that delete them check what the owner and the system keep.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "forms/FormsTestSupport.h"

using namespace appbar;
using namespace appbar::forms;

namespace formstest {
namespace {

using Forms = FormsTest;

// Walks only direct children, from the top of the Z order down, by GW_CHILD and then GW_HWNDNEXT.
std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

using Edges = std::array<LONG, 4>;

// Held in an array so that gtest can compare and print all four edges at once.
Edges EdgesOf(const RECT& r) { return Edges{r.left, r.top, r.right, r.bottom}; }

Edges WindowEdges(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return EdgesOf(r);
}

Edges ClientEdges(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return EdgesOf(r);
}

// Window styles fit in 32 bits, so the LONG_PTR from GetWindowLongPtr is narrowed.
DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)); }
DWORD ExStyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE)); }

// Components are listed in the order the layout declares them, menu items included right after
// their menu.
TEST_F(Forms, ReadsALayoutLikeTheDemosInOrderAndRunsOnCreateAfterIt) {
  TDemoForm& form = ShowDemoForm();

  std::vector<std::string> names;
  for (int i = 0; i < form.ComponentCount(); ++i) names.push_back(form.Components(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Label1", "Label6", "Label8", "AlwaysOnTopCheck", "AutoHideCheck",
                                             "SlidingCheck", "DontSlideCheck", "PopupMenu1", "DocktoLeft1",
                                             "DocktoTop1", "N1", "CloseAppBardemo1", "Timer1"}));
  // The controls are the form's child windows: those of the tab order on top,
  // in that order, so the keyboard goes along them; then the others, first
  // created on top.
  EXPECT_EQ(ChildWindows(form.Handle()),
            (std::vector<HWND>{form.AlwaysOnTopCheck->Handle(), form.AutoHideCheck->Handle(),
                               form.SlidingCheck->Handle(), form.DontSlideCheck->Handle(), form.Label1->Handle(),
                               form.Label6->Handle(), form.Label8->Handle()}));
  // Labels are made as Static windows and check boxes as Button windows.
  EXPECT_EQ(sim::ClassOf(form.Label1->Handle()), "Static");
  EXPECT_EQ(sim::ClassOf(form.AlwaysOnTopCheck->Handle()), "Button");
  EXPECT_EQ(sim::TextOf(form.DontSlideCheck->Handle()), "Don't slide on taskbar when Auto Hide");
  EXPECT_EQ(form.AlwaysOnTopCheck->Parent(), &form);
  // A menu item's parent is the menu's Items and not the form; Items holds the four items
  // DocktoLeft1, DocktoTop1, N1 and CloseAppBardemo1.
  EXPECT_EQ(form.DocktoTop1->Parent(), &form.PopupMenu1->Items());
  EXPECT_EQ(form.PopupMenu1->Items().Count(), 4);

  // The stored states are in force, yet no click handler ran: only OnCreate, once everything was loaded.
  EXPECT_EQ(form.Journal, std::vector<std::string>{"FormCreate Form1"});
  EXPECT_EQ(sim::ButtonCheck(form.AlwaysOnTopCheck->Handle()), UINT{BST_CHECKED});
  EXPECT_EQ(sim::ButtonCheck(form.AutoHideCheck->Handle()), UINT{BST_UNCHECKED});
  EXPECT_EQ(sim::ButtonCheck(form.SlidingCheck->Handle()), UINT{BST_CHECKED});
  EXPECT_FALSE(form.Timer1->Enabled());
  EXPECT_EQ(form.PopupMenu(), form.PopupMenu1);
  EXPECT_EQ(form.Label6->PopupMenu(), nullptr);
  // DontSlideCheck is the last of the four focusable check boxes.
  EXPECT_EQ(form.DontSlideCheck->TabOrder(), 3);

  // The client size was given; the frame of a sizeable captioned window adds 8 x 27.
  EXPECT_EQ(WindowEdges(form.Handle()), (Edges{240, 177, 562, 370}));
  // With the frame from the comment above, 314 + 8 = 322 wide and 166 + 27 = 193 high, so the
  // window ends at 240 + 322 = 562 and 177 + 193 = 370.
  EXPECT_EQ(ClientEdges(form.Handle()), (Edges{0, 0, 314, 166}));
  EXPECT_EQ(form.Width(), 322);
  EXPECT_EQ(form.ClientHeight(), 166);
  EXPECT_EQ(sim::TextOf(form.Handle()), "AppBar demo");
}

// The callback runs after FormCreate has been logged, with the handlers already bound, so only a
// real change of state, AutoHideCheck here, fires a handler.
TEST_F(Forms, OnCreateRunsWithTheHandlersBound) {
  TDemoForm& form = ShowDemoForm([](TDemoForm& f) {
    f.AlwaysOnTopCheck->SetChecked(true);  // the state it has: nothing happens
    f.AutoHideCheck->SetChecked(true);
  });
  EXPECT_EQ(form.Journal, (std::vector<std::string>{"FormCreate Form1", "AutoHideCheckClick AutoHideCheck"}));
}

// The callback's exception becomes a message box; the form is still shown and its published
// fields, such as Timer1, are still bound.
TEST_F(Forms, AFailureInOnCreateGoesToTheApplicationAndCreationGoesOn) {
  TDemoForm& form = ShowDemoForm([](TDemoForm&) { throw Exception("no settings today"); });
  EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"no settings today"});
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_NE(form.Timer1, nullptr);
}

// A form whose published field names a component its layout lacks, or one of another class.
template <bool NameMissing>
class TFieldForm : public TForm {
 public:
  // NameMissing true asks for a "Check1" the layout lacks; false binds the TCheckBox field to
  // Label1, a TLabel. Either way the constructor must throw EReadError.
  explicit TFieldForm(TComponent* owner) : TForm(owner) {
    CreateFromLayout("object Form1: TFieldForm\n  object Label1: TLabel\n  end\nend\n", StandardClasses());
  }
  std::string_view ClassName() const override { return "TFieldForm"; }
  // The table chains TForm's fields before this one, built once for each instantiation.
  static const FieldTable& Fields() {
    static const FieldTable table{TForm::Fields(),
                                  {PublishedField(NameMissing ? "Check1" : "Label1", &TFieldForm::Check1)}};
    return table;
  }
  const FieldTable& PublishedFields() const override { return Fields(); }
  TCheckBox* Check1 = nullptr;
};

TEST_F(Forms, APublishedFieldWithoutItsComponentFailsTheForm) {
  EXPECT_THROW(new TFieldForm<true>(app.get()), EReadError);
  EXPECT_THROW(new TFieldForm<false>(app.get()), EReadError);
  // No half-built form is left among the application's components after the throw.
  EXPECT_EQ(app->ComponentCount(), 0);
}

// Freeing a component sets its published field to null and removes it from the parent's controls,
// leaving 6 of the 7.
TEST_F(Forms, PublishedFieldsLetGoOfFreedComponents) {
  TDemoForm& form = ShowDemoForm();
  delete form.Label6;
  EXPECT_EQ(form.Label6, nullptr);
  EXPECT_EQ(form.ControlCount(), 6);
}

// Every bit in present and exPresent must be set in the style or extended style, and every bit in
// absent must be clear.
struct FrameCase {
  TFormBorderStyle border;
  TBorderIcons icons;
  DWORD present;
  DWORD absent;
  DWORD exPresent;
};

// A dialog ignores the minimize and maximize icons and takes a modal frame, tool windows get no
// minimize box even when asked, and bsNone is a captionless popup.
TEST_F(Forms, BorderStyleAndIconsMakeTheFrame) {
  const FrameCase cases[] = {
      {TFormBorderStyle::bsSizeable,
       {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize},
       WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
       WS_POPUP,
       0},
      {TFormBorderStyle::bsSizeable,
       {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize},
       WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX,
       WS_MAXIMIZEBOX,
       0},
      {TFormBorderStyle::bsSingle,
       {TBorderIcon::biSystemMenu},
       WS_CAPTION | WS_SYSMENU,
       WS_THICKFRAME | WS_MINIMIZEBOX,
       0},
      {TFormBorderStyle::bsNone, {}, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0},
      {TFormBorderStyle::bsDialog,
       {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize},
       WS_POPUP | WS_CAPTION | WS_SYSMENU,
       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
       WS_EX_DLGMODALFRAME},
      {TFormBorderStyle::bsToolWindow,
       {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize},
       WS_CAPTION,
       WS_THICKFRAME | WS_MINIMIZEBOX,
       WS_EX_TOOLWINDOW},
      {TFormBorderStyle::bsSizeToolWin, {TBorderIcon::biSystemMenu}, WS_CAPTION | WS_THICKFRAME, 0, WS_EX_TOOLWINDOW},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "border style " << static_cast<int>(c.border) << ", icons "
                                    << int{c.icons.Mask()});
    auto* form = new TForm(app.get());
    form->SetBorderStyle(c.border);
    form->SetBorderIcons(c.icons);
    form->SetClientWidth(200);
    form->SetClientHeight(100);
    // Asking for Handle makes the window here, before the form is shown.
    HWND window = form->Handle();
    EXPECT_EQ(StyleOf(window) & c.present, c.present);
    EXPECT_EQ(StyleOf(window) & c.absent, 0u);
    EXPECT_EQ(ExStyleOf(window) & c.exPresent, c.exPresent);
    // The client size asked before the window existed is the one it has.
    EXPECT_EQ(ClientEdges(window), (Edges{0, 0, 200, 100}));
    // Owned by the application's window, so no button of its own.
    EXPECT_EQ(GetWindow(window, GW_OWNER), app->Handle());
    form->Show();
    EXPECT_TRUE(IsWindowVisible(window));
    // The simulated taskbar lists no buttons at all.
    EXPECT_TRUE(sim::TaskbarButtons().empty());
    delete form;
  }
}

// A new border style destroys the old window and makes a new one that keeps the caption and the
// visibility.
TEST_F(Forms, ChangingTheBorderRemakesTheWindow) {
  auto* form = new TForm(app.get());
  form->SetCaption("bordered");
  form->Show();
  HWND before = form->Handle();
  form->SetBorderStyle(TFormBorderStyle::bsToolWindow);
  EXPECT_FALSE(IsWindow(before));
  EXPECT_NE(ExStyleOf(form->Handle()) & WS_EX_TOOLWINDOW, 0u);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(sim::TextOf(form->Handle()), "bordered");
}

// A window state set while the form is hidden is applied on Show; changes made through ShowWindow
// are read back through WindowState.
TEST_F(Forms, WindowStateFollowsTheSetterAndTheWindow) {
  auto* form = new TForm(app.get());
  form->SetWindowState(TWindowState::wsMaximized);  // hidden: taken when shown
  EXPECT_FALSE(form->HandleAllocated());
  form->Show();
  EXPECT_TRUE(IsZoomed(form->Handle()));
  form->SetWindowState(TWindowState::wsNormal);
  EXPECT_FALSE(IsZoomed(form->Handle()));
  ShowWindow(form->Handle(), SW_MINIMIZE);
  EXPECT_EQ(form->WindowState(), TWindowState::wsMinimized);
  ShowWindow(form->Handle(), SW_RESTORE);
  EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
  form->Hide();
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

// WM_CLOSE on a form that is not the main form only hides it: the window stays and the application
// goes on.
TEST_F(Forms, CloseHidesAFormThatIsNotTheMainForm) {
  auto* form = new TForm(app.get());
  form->Show();
  PostMessage(form->Handle(), WM_CLOSE, 0, 0);
  sim::RunUntilIdle();
  EXPECT_TRUE(IsWindow(form->Handle()));
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(app->Terminated());
}

// SetWidth keeps the left and top edges, so the right edge becomes 240 + 400 = 640; moving the
// window from outside updates all four properties.
TEST_F(Forms, BoundsFollowTheWindowAndPointsConvert) {
  TDemoForm& form = ShowDemoForm();
  form.SetWidth(400);
  EXPECT_EQ(WindowEdges(form.Handle()), (Edges{240, 177, 640, 370}));
  SetWindowPos(form.Handle(), nullptr, 10, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ((std::vector<int32_t>{form.Left(), form.Top(), form.Width(), form.Height()}),
            (std::vector<int32_t>{10, 20, 300, 200}));

  POINT client{7, 9};
  POINT screen = client;
  ClientToScreen(form.Handle(), &screen);
  EXPECT_EQ(form.ClientToScreen(client).x, screen.x);
  EXPECT_EQ(form.ClientToScreen(client).y, screen.y);
  EXPECT_EQ(form.ScreenToClient(screen).x, 7);
  EXPECT_EQ(form.ScreenToClient(screen).y, 9);
}

// Takes client coordinates. Label1 spans 4 to 260 across and 50 to 63 down, so (5, 55) hits it.
// Disabled controls count only when the second argument is true, and hidden ones never count.
TEST_F(Forms, ControlAtPosFindsEnabledVisibleChildren) {
  TDemoForm& form = ShowDemoForm();
  EXPECT_EQ(form.ControlAtPos(POINT{110, 10}), form.AutoHideCheck);
  EXPECT_EQ(form.ControlAtPos(POINT{5, 55}), form.Label1);
  EXPECT_EQ(form.ControlAtPos(POINT{300, 160}), nullptr);
  form.AutoHideCheck->SetEnabled(false);
  EXPECT_EQ(form.ControlAtPos(POINT{110, 10}), nullptr);
  EXPECT_EQ(form.ControlAtPos(POINT{110, 10}, true), form.AutoHideCheck);
  form.AutoHideCheck->SetVisible(false);
  EXPECT_EQ(form.ControlAtPos(POINT{110, 10}, true), nullptr);
}

// The new windows must keep the bounds (50, 60, 330, 200 gives edges 50, 60, 380, 260), the owner,
// the caption, all 7 child windows, the check state and Label8's font colour.
TEST_F(Forms, RecreateWndGivesANewHandleWithTheFormsState) {
  TDemoForm& form = ShowDemoForm();
  form.AutoHideCheck->SetChecked(true);
  form.Label8->Font().SetColor(clBlue);
  form.SetBounds(50, 60, 330, 200);
  HWND oldForm = form.Handle();
  HWND oldBox = form.AutoHideCheck->Handle();

  form.RecreateWnd();
  // Runs the messages queued by the recreation before the new windows are inspected.
  sim::RunUntilIdle();

  EXPECT_FALSE(IsWindow(oldForm));
  EXPECT_FALSE(IsWindow(oldBox));
  HWND window = form.Handle();
  EXPECT_NE(window, oldForm);
  EXPECT_EQ(WindowEdges(window), (Edges{50, 60, 380, 260}));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetWindow(window, GW_OWNER), app->Handle());
  EXPECT_EQ(sim::TextOf(window), "AppBar demo");
  EXPECT_EQ(ChildWindows(window).size(), 7u);
  EXPECT_EQ(GetParent(form.AutoHideCheck->Handle()), window);
  EXPECT_EQ(sim::ButtonCheck(form.AutoHideCheck->Handle()), UINT{BST_CHECKED});
  EXPECT_EQ(sim::ControlTextColor(form.Label8->Handle()), std::optional<COLORREF>(RGB(0, 0, 255)));
  // The form still works: its controls still reach their objects.
  sim::Click(PointIn(*form.AutoHideCheck).x, PointIn(*form.AutoHideCheck).y);
  EXPECT_FALSE(form.AutoHideCheck->Checked());
}

// ClientHandle is null until the style is fsMDIForm, and asking for fsMDIChild here throws. The
// MDI client window fills the form's client area and is made again by RecreateWnd. A client width
// of 250 leaves 246 inside the client, because its 2-pixel sunken edge takes 2 on each side.
TEST_F(Forms, AnMdiFormHasAClientWindowFillingItsClientArea) {
  auto* form = new TForm(app.get());
  EXPECT_EQ(form->ClientHandle(), nullptr);
  EXPECT_THROW(form->SetFormStyle(TFormStyle::fsMDIChild), EComponentError);
  form->SetFormStyle(TFormStyle::fsMDIForm);
  form->Show();
  HWND client = form->ClientHandle();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(sim::ClassOf(client), "MDIClient");
  EXPECT_EQ(GetParent(client), form->Handle());
  RECT area{};
  GetClientRect(form->Handle(), &area);
  MapWindowPoints(form->Handle(), nullptr, reinterpret_cast<POINT*>(&area), 2);
  EXPECT_EQ(WindowEdges(client), EdgesOf(area));
  form->SetClientWidth(250);
  EXPECT_EQ(ClientEdges(client)[2] + 4, 250) << "the client follows the form (less its 2-pixel sunken edge)";

  form->RecreateWnd();
  EXPECT_FALSE(IsWindow(client));
  EXPECT_NE(form->ClientHandle(), nullptr);
  EXPECT_EQ(GetParent(form->ClientHandle()), form->Handle());

  form->SetFormStyle(TFormStyle::fsNormal);
  EXPECT_EQ(form->ClientHandle(), nullptr);
}

// Subclasses its owner form's window and notes, as a hook component would,
// whether it had been marked as being destroyed when the window went.
class TWatcher : public TComponent {
 public:
  // Form.Handle() makes the form's window if it has none. FInstance turns WndProc into a window
  // procedure, and the procedure it replaces is kept so that every message can still be passed on.
  TWatcher(TForm& form, std::vector<std::string>& journal, std::string name)
      : TComponent(&form), FJournal(journal), FForm(form.Handle()), FInstance([this](TMessage& m) { WndProc(m); }) {
    SetName(name);
    FPrevious =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(FForm, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FInstance.Proc())));
  }
  // Checks the handle stored at construction, so it reports whether the form's window still
  // existed when this component was freed.
  ~TWatcher() override {
    FJournal.push_back(Name() + (IsWindow(FForm) ? " freed, window alive" : " freed, window gone"));
  }

 private:
  // Logs WM_DESTROY together with whether the owner had already marked this component, then passes
  // every message on to the previous procedure.
  void WndProc(TMessage& m) {
    if (m.Msg == WM_DESTROY) {
      FJournal.push_back(Name() + (ComponentState().Contains(TComponentStateFlag::csDestroying)
                                       ? " saw WM_DESTROY marked"
                                       : " saw WM_DESTROY"));
    }
    m.Result = CallWindowProc(FPrevious, FForm, m.Msg, m.WParam, m.LParam);
  }

  std::vector<std::string>& FJournal;
  HWND FForm;
  TObjectInstance FInstance;
  WNDPROC FPrevious = nullptr;
};

// Second subclassed last, so its procedure is outermost and sees WM_DESTROY first. Both are
// already marked at that point, and both are freed last-created first, only after the window is
// gone.
TEST_F(Forms, DestroyingAFormMarksItsComponentsThenDestroysTheWindowThenFreesThem) {
  std::vector<std::string> journal;
  auto* form = new TForm(app.get());
  new TWatcher(*form, journal, "First");
  new TWatcher(*form, journal, "Second");
  delete form;
  EXPECT_EQ(journal, (std::vector<std::string>{"Second saw WM_DESTROY marked", "First saw WM_DESTROY marked",
                                               "Second freed, window gone", "First freed, window gone"}));
}

}  // namespace
}  // namespace formstest
