/*
 * Gives each appbar test a fresh simulated desktop and helpers that read the shell's and window
 * manager's state. SetUp resets the desktop, points the registry and folders at scratch storage,
 * builds the application and installs a message spy that records every delivered message and, for
 * the form's window, each position it reaches. StartBar builds the form through NewForm, puts a
 * bar on it, shows the windows, runs the queue and empties every record. TearDown removes the spy,
 * clears bar handlers, destroys the application, then checks that no hooks remain and that no
 * exception was reported.
 */
#include "AppBarTestSupport.h"

#include <algorithm>

#include "AppBar/hooks/HookList.h"
#include "platform/forms/StandardClasses.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {

const MethodTable& THostForm::Methods() {
  // Built once; extends TForm's table so layouts can bind the bar's events to these handlers by
  // name.
  static const MethodTable table{TForm::Methods(),
                                 {
                                     PublishedMethod("BarNotify", &THostForm::BarNotify),
                                     PublishedMethod("BarDocked", &THostForm::BarDocked),
                                     PublishedMethod("BarDocking", &THostForm::BarDocking),
                                     PublishedMethod("BarSwitch", &THostForm::BarSwitch),
                                     PublishedMethod("BarHiding", &THostForm::BarHiding),
                                 }};
  return table;
}

TComponentClasses BarClasses() {
  TComponentClasses classes = StandardClasses();
  // Layouts naming TAppBar create the test subclass instead.
  classes.Register<TTestAppBar>("TAppBar");
  return classes;
}

void AppBarTest::SetUp() {
  // Reset first so no window, bar or timer from an earlier test remains.
  sim::ResetDesktop();
  // Settings a bar saves stay in this test: an in-memory registry and INI files
  // in a folder of its own.
  sim::UseRegistryFile({});
  scratch_ = std::make_unique<ScratchFolder>();
  sim::UseWindowsDirectory(scratch_->path() / "windows");
  sim::UseAppDataDirectory(scratch_->path() / "appdata");
  app = std::make_unique<TApplication>();
  // Exceptions reaching the application are recorded, and TearDown expects none.
  app->OnException =
      TExceptionEvent([this](TObject*, const std::exception& failure) { failures.push_back(failure.what()); });
  app->Initialize();
  // Sizeable windows keep at least the desktop's minimum tracking size (112
  // wide) unless they answer otherwise; the bar's strips are thinner than that.
  sim::SetSystemMetric(SM_CXMINTRACK, 0);
  sim::SetSystemMetric(SM_CYMINTRACK, 0);
  // Every message is recorded; moves are kept only for formWindow, which stays null until NewForm,
  // so nothing is recorded as a move before then.
  sim::SetMessageSpy([this](HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    delivered.emplace_back(hwnd, message);
    if (message == WM_WINDOWPOSCHANGED && hwnd == formWindow) {
      const auto& pos = *reinterpret_cast<const WINDOWPOS*>(lParam);
      moves.push_back({sim::Now(), RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy}});
    }
  });
}

namespace {
// The tests' handlers capture the test body's locals, which are gone by now,
// while the windows going with the application still deactivate their bars.
void ForgetBarEvents(TComponent& owner) {
  // Recurses through owned components, so bars on nested components are cleared too.
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    TComponent* component = owner.Components(i);
    if (auto* bar = dynamic_cast<TAppBar*>(component)) {
      bar->OnActivate = {};
      bar->OnDeactivate = {};
      bar->OnClick = {};
      bar->OnDblClick = {};
      bar->OnDocked = {};
      bar->OnDocking = {};
      bar->OnDockMove = {};
      bar->OnExitSizeMove = {};
      bar->OnHiding = {};
      bar->OnUnhiding = {};
      bar->OnFullScreenApp = {};
      bar->OnOtherAppBarPosChanged = {};
      bar->OnUnableToAutoHide = {};
      bar->OnWindowArrange = {};
    }
    ForgetBarEvents(*component);
  }
}
}  // namespace

void AppBarTest::TearDown() {
  // The spy goes first so the application's destruction does not record into the fixture.
  sim::SetMessageSpy(nullptr);
  // Handlers are cleared before app is destroyed, since destruction still deactivates bars.
  ForgetBarEvents(*app);
  // The form belongs to the application, so the pointer is dropped before the application goes.
  form = nullptr;
  app.reset();
  EXPECT_EQ(HookList, nullptr) << "every bar unhooked";
  EXPECT_TRUE(failures.empty()) << "unexpected failure: " << failures.front();
  sim::ResetDesktop();
  sim::UseWindowsDirectory({});
  sim::UseAppDataDirectory({});
  scratch_.reset();
}

THostForm* AppBarTest::NewForm(const std::function<void(THostForm&)>& prepare) {
  app->CreateForm(form);
  form->SetName("Form1");
  form->SetBounds(kFloatRect.left, kFloatRect.top, kFloatRect.right - kFloatRect.left,
                  kFloatRect.bottom - kFloatRect.top);
  // Bounds are set before prepare, so prepare may override them; the handle is read only
  // afterwards.
  if (prepare) prepare(*form);
  formWindow = form->Handle();
  return form;
}

TTestAppBar* AppBarTest::StartBar(const std::function<void(THostForm&)>& prepare) {
  NewForm(prepare);
  auto* bar = new TTestAppBar(form);
  // As the message loop starts: the application's window (the taskbar
  // button) and the main form show, then the queue runs.
  ShowWindow(app->Handle(), SW_SHOW);
  form->Show();
  sim::RunUntilIdle();
  // Everything from startup is cleared so tests see only what follows.
  ClearCalls();
  ClearMoves();
  ClearDelivered();
  return bar;
}

std::vector<DWORD> AppBarTest::Sent() const {
  std::vector<DWORD> codes;
  for (const sim::AppBarCall& call : Calls()) {
    if (call.message != ABM_WINDOWPOSCHANGED) codes.push_back(call.message);
  }
  return codes;
}

std::optional<sim::ReservedStrip> Reservation(HWND hwnd) {
  for (const sim::AppBar& bar : sim::RegisteredBars()) {
    // An auto-hide bar of its edge reserves no strip, nor does a bar not yet positioned.
    if (bar.hwnd == hwnd && bar.positioned && sim::AutoHideBar(bar.edge) != hwnd) {
      return sim::ReservedStrip{hwnd, bar.edge, bar.rect};
    }
  }
  return std::nullopt;
}

bool IsRegistered(HWND hwnd) {
  const auto bars = sim::RegisteredBars();
  // Counts a bar whether or not it is positioned.
  return std::any_of(bars.begin(), bars.end(), [hwnd](const sim::AppBar& bar) { return bar.hwnd == hwnd; });
}

RECT WorkArea() {
  RECT area{};
  // Stays all zero if the call fails.
  SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

bool AppBarTest::HasTaskbarButton() const {
  const auto buttons = sim::TaskbarButtons();
  return std::find(buttons.begin(), buttons.end(), app->Handle()) != buttons.end();
}

RECT WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

HWND NewProgramWindow(const char* className, WNDPROC procedure, const RECT& rect) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.lpszClassName = className;
  RegisterClassEx(&wc);
  // WS_VISIBLE makes CreateWindowEx show the window with SW_SHOW before returning.
  HWND hwnd = CreateWindowEx(0, className, "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, GetModuleHandle(nullptr),
                             nullptr);
  // A failure is recorded but the null handle is still returned.
  EXPECT_NE(hwnd, nullptr);
  return hwnd;
}

std::vector<std::pair<HWND, UINT>> AppBarTest::Delivered(UINT message) const {
  std::vector<std::pair<HWND, UINT>> found;
  for (const auto& entry : delivered) {
    // Keeps the recorded order.
    if (entry.second == message) found.push_back(entry);
  }
  return found;
}

}  // namespace appbartest
