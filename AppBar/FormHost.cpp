// What TAppBar asks of its owner: the form answers for its window; a window
// that is no form's answers for itself.
#include "AppBar/AppBar.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"

namespace appbar {

using namespace forms;

bool TAppBar::FrameTakesCaption() const {
  if (Form() == nullptr) return (FFormFrame.style & WS_CAPTION) != 0;
  return Form()->BorderStyle() != TFormBorderStyle::bsNone;
}

bool TAppBar::FrameIsToolWindow() const {
  if (Form() == nullptr) return (FFormFrame.exStyle & WS_EX_TOOLWINDOW) != 0;
  const TFormBorderStyle style = Form()->BorderStyle();
  return style == TFormBorderStyle::bsToolWindow || style == TFormBorderStyle::bsSizeToolWin;
}

bool TAppBar::IsEmptySpot(POINT screen) const {
  if (Form() == nullptr) return WindowFromPoint(screen) == FormHandle();
  return Form()->ControlAtPos(Form()->ScreenToClient(screen)) == nullptr;
}

bool TAppBar::IsMainWindow() const {
  return Form() != nullptr && Application != nullptr && Application->MainForm() == Form();
}

void TAppBar::ShowTaskButton(bool show) {
  if (Form() == nullptr) {
    // A window that is no form's has a button of its own, as its styles say:
    // an unowned window has one unless it is a tool window, and any window
    // with WS_EX_APPWINDOW has one.
    DWORD exStyle = GetExStyle() & ~static_cast<DWORD>(WS_EX_APPWINDOW);
    const bool toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
    if (show && (toolWindow || GetWindow(FormHandle(), GW_OWNER) != nullptr)) exStyle |= WS_EX_APPWINDOW;
    if (!show && !toolWindow) exStyle |= WS_EX_TOOLWINDOW;
    if (exStyle != GetExStyle()) SetExStyle(exStyle);
    return;
  }
  if (Application == nullptr) return;
  // Before the main form shows, the application's button is not ours to change.
  const TForm* mainForm = Application->MainForm();
  if (mainForm == nullptr || !mainForm->Visible()) return;
  // Showing the hidden application window must not activate it: the form
  // the user just undocked stays the active window.
  ShowWindow(Application->Handle(), show ? SW_SHOWNA : SW_HIDE);
}

TWindowState TAppBar::WindowState() const {
  if (Form() != nullptr) return Form()->WindowState();
  if (IsIconic(FormHandle())) return TWindowState::wsMinimized;
  return IsZoomed(FormHandle()) ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

void TAppBar::SetWindowState(TWindowState state) {
  if (Form() != nullptr) {
    Form()->SetWindowState(state);
    return;
  }
  if (state == WindowState()) return;
  static constexpr int kCommands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
  ShowWindow(FormHandle(), kCommands[static_cast<int>(state)]);
}

void TAppBar::ReportException() {
  if (Application != nullptr) ApplicationHandleException(this);
}

}  // namespace appbar
