// The form answering for its window: what TAppBar asks of its owner.
#include "AppBar/AppBar.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"

bool TAppBar::FrameTakesCaption() const { return Form()->BorderStyle() != bsNone; }

bool TAppBar::FrameIsToolWindow() const {
  const TFormBorderStyle style = Form()->BorderStyle();
  return style == bsToolWindow || style == bsSizeToolWin;
}

bool TAppBar::IsEmptySpot(POINT screen) const {
  return Form()->ControlAtPos(Form()->ScreenToClient(screen)) == nullptr;
}

bool TAppBar::IsMainWindow() const { return Application != nullptr && Application->MainForm() == Form(); }

void TAppBar::ShowTaskButton(bool show) {
  // Before the main form shows, the application's button is not ours to change.
  if (Application == nullptr) return;
  const TForm* mainForm = Application->MainForm();
  if (mainForm == nullptr || !mainForm->Visible()) return;
  // Showing the hidden application window must not activate it: the form
  // the user just undocked stays the active window.
  ShowWindow(Application->Handle(), show ? SW_SHOWNA : SW_HIDE);
}

TWindowState TAppBar::WindowState() const { return Form()->WindowState(); }

void TAppBar::SetWindowState(TWindowState state) { Form()->SetWindowState(state); }

void TAppBar::ReportException() { ApplicationHandleException(this); }
