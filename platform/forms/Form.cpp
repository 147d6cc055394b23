#include "platform/forms/Form.h"

#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Label.h"
#include "platform/forms/LayoutReader.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

namespace {
constexpr int32_t kDefaultWidth = 320;
constexpr int32_t kDefaultHeight = 240;
// Where MDI document windows would start their command ids.
constexpr UINT kFirstDocumentWindowId = 0xFF00;
}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetParentFont(false);
  SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
}

TForm::~TForm() {
  Destroying();
  DestroyHandle();
  DestroyComponents();
}

const PropertyTable& TForm::Properties() {
  static const PropertyTable table{
      TControl::Properties(),
      {
          Property::Set("BorderIcons", BorderIconType,
                        TBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize},
                        &TForm::BorderIcons, &TForm::SetBorderIcons),
          Property::Enumeration("BorderStyle", FormBorderStyleType, TFormBorderStyle::bsSizeable, &TForm::BorderStyle,
                                &TForm::SetBorderStyle),
          Property::Boolean("AutoScroll", true, &TForm::AutoScroll, &TForm::SetAutoScroll),
          Property::String("Caption", "", &TControl::Caption, &TControl::SetCaption),
          Property::Integer("ClientHeight", NoDefault, &TWinControl::ClientHeight, &TWinControl::SetClientHeight),
          Property::Integer("ClientWidth", NoDefault, &TWinControl::ClientWidth, &TWinControl::SetClientWidth),
          Property::Color("Color", clBtnFace, &TControl::Color, &TControl::SetColor),
          Property::Boolean("Enabled", true, &TControl::Enabled, &TControl::SetEnabled),
          Property::Boolean("ParentFont", false, &TControl::ParentFont, &TControl::SetParentFont),
          Property::Object("Font", &TControl::Font),
          Property::Enumeration("FormStyle", FormStyleType, TFormStyle::fsNormal, &TForm::FormStyle,
                                &TForm::SetFormStyle),
          Property::Integer("PixelsPerInch", NoDefault, &TForm::PixelsPerInch, &TForm::SetPixelsPerInch),
          Property::Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
          Property::Boolean("Visible", false, &TControl::Visible, &TControl::SetVisible),
          Property::Enumeration("WindowState", WindowStateType, TWindowState::wsNormal, &TForm::WindowState,
                                &TForm::SetWindowState),
          Property::Event("OnCreate", &TForm::OnCreate),
          Property::Integer("TextHeight", NoDefault, &TForm::TextHeight, &TForm::SetTextHeight),
      }};
  return table;
}

const FieldTable& TForm::Fields() {
  static const FieldTable table{};
  return table;
}

void TForm::CreateFromLayout(std::string_view layout, const TComponentClasses& classes) {
  ReadLayout(*this, layout, classes);
  BindPublishedFields();
  if (OnCreate) {
    try {
      OnCreate(this);
    } catch (...) {
      ApplicationHandleException(this);
    }
  }
  if (Visible()) VisibleChanged();
}

// Here, not in each form class: the framework measures the labels in the font
// the system gives, which a layout designed at one font cannot foresee, and
// the form reaches its own size before anything else on it (an appbar's
// stored settings, its Loaded coming after the form's) records or moves it.
void TForm::Loaded() {
  TWinControl::Loaded();
  WidenForLabels();
}

TForm::LabelReach TForm::ReachOfLabels() const {
  int32_t margin = -1;
  LabelReach reach;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* control = Controls(i);
    if (!control->Visible()) continue;
    if (margin < 0 || control->Left() < margin) margin = control->Left();
    // A wrapping label keeps its width and takes more lines instead.
    const auto* label = dynamic_cast<const TLabel*>(control);
    if (label != nullptr && label->AutoSize() && !label->WordWrap())
      reach.Right = std::max(reach.Right, label->Left() + label->Width());
  }
  reach.Margin = std::max(margin, 0);
  return reach;
}

int32_t TForm::FrameWidth() {
  if (!HandleAllocated()) return NonClientSize().cx;
  // The window's own styles, at the DPI the labels were measured at: a window
  // just made on a monitor of another DPI has its frame there already.
  RECT window{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&window, static_cast<DWORD>(GetWindowLongPtr(Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtr(Handle(), GWL_EXSTYLE)), static_cast<UINT>(FCurrentDpi));
  return window.right - window.left;
}

bool TForm::HoldsLabels(int32_t width) { return ReachOfLabels().Right <= width - FrameWidth(); }

int32_t TForm::WidthForLabels() {
  const LabelReach reach = ReachOfLabels();
  return reach.Right == 0 ? 0 : reach.Right + reach.Margin + FrameWidth();
}

void TForm::WidenForLabels() {
  // A maximised or minimised window is not at the size it returns to.
  if (FWindowState != TWindowState::wsNormal) return;
  if (HandleAllocated() && (IsZoomed(Handle()) || IsIconic(Handle()))) return;
  if (!HoldsLabels(Width())) SetWidth(WidthForLabels());
}

void TForm::BindPublishedFields() {
  for (const PublishedField& field : PublishedFields().Fields()) {
    TComponent* component = FindComponent(field.Name());
    if (component == nullptr) {
      throw EReadError("the layout of %s has no component %s for its field of that name", {ClassName(), field.Name()});
    }
    if (!field.Bind(*this, component)) {
      throw EReadError("component %s of class %s does not fit the field of that name of %s",
                       {field.Name(), component->ClassName(), ClassName()});
    }
  }
}

void TForm::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) {
    for (const PublishedField& field : PublishedFields().Fields()) field.Forget(*this, component);
  }
  TWinControl::Notification(component, operation);
}

void TForm::SetBorderIcons(TBorderIcons value) {
  if (value == FBorderIcons) return;
  FBorderIcons = value;
  RecreateWnd();
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  RecreateWnd();
}

void TForm::SetFormStyle(TFormStyle value) {
  if (value == FFormStyle) return;
  if (value == TFormStyle::fsMDIChild) {
    throw EComponentError("form %s cannot be an MDI child: document windows are not provided", {Name()});
  }
  const TFormStyle previous = FFormStyle;
  FFormStyle = value;
  if (!HandleAllocated()) return;
  if (previous == TFormStyle::fsMDIForm || value == TFormStyle::fsMDIForm) {
    RecreateWnd();
    return;
  }
  SetWindowPos(Handle(), value == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetWindowState(TWindowState value) {
  if (value == FWindowState) return;
  FWindowState = value;
  // A hidden form takes the state when it is shown.
  if (HandleAllocated() && IsWindowVisible(Handle()) && !ComponentState().Contains(TComponentStateFlag::csLoading)) {
    ShowWindow(Handle(), ShowCommand());
  }
}

int TForm::ShowCommand() const noexcept {
  switch (FWindowState) {
    case TWindowState::wsMinimized: return SW_SHOWMINIMIZED;
    case TWindowState::wsMaximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
  }
}

void TForm::Show() {
  SetVisible(true);
  if (HandleAllocated()) SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TForm::Close() {
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  Hide();
}

void TForm::VisibleChanged() {
  // A form being read is shown once its layout has been applied.
  if (ComponentState().Contains(TComponentStateFlag::csLoading)) return;
  if (Visible()) {
    if (!HandleAllocated()) {
      HandleNeeded();  // a visible form's new window is shown as it is made
      return;
    }
    ShowWindow(Handle(), ShowCommand());
  } else if (HandleAllocated()) {
    ShowWindow(Handle(), SW_HIDE);
  }
}

void TForm::FrameStyles(DWORD& style, DWORD& exStyle) const {
  style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  exStyle = 0;
  switch (FBorderStyle) {
    case TFormBorderStyle::bsNone: style |= WS_POPUP; break;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsToolWindow: style |= WS_CAPTION | WS_BORDER; break;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin: style |= WS_CAPTION | WS_THICKFRAME; break;
    case TFormBorderStyle::bsDialog:
      style |= WS_POPUP | WS_CAPTION;
      exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
  }
  if (FBorderStyle == TFormBorderStyle::bsToolWindow || FBorderStyle == TFormBorderStyle::bsSizeToolWin)
    exStyle |= WS_EX_TOOLWINDOW;
  // Dialogs and tool windows have no minimise or maximise boxes.
  if (FBorderStyle == TFormBorderStyle::bsNone || FBorderStyle == TFormBorderStyle::bsSingle ||
      FBorderStyle == TFormBorderStyle::bsSizeable) {
    if (FBorderIcons.Contains(TBorderIcon::biMinimize)) style |= WS_MINIMIZEBOX;
    if (FBorderIcons.Contains(TBorderIcon::biMaximize)) style |= WS_MAXIMIZEBOX;
  }
  if (FBorderIcons.Contains(TBorderIcon::biSystemMenu)) style |= WS_SYSMENU;
  if (FFormStyle == TFormStyle::fsStayOnTop) exStyle |= WS_EX_TOPMOST;
  if (!Enabled()) style |= WS_DISABLED;
}

SIZE TForm::NonClientSize() const {
  DWORD style = 0;
  DWORD exStyle = 0;
  FrameStyles(style, exStyle);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(FCurrentDpi));
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void TForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = std::string(ClassName());
  params.OwnClass = true;
  params.ClassStyle = CS_DBLCLKS;
  FrameStyles(params.Style, params.ExStyle);
  // Owned by the application's window, which holds the taskbar button.
  params.WndParent = Application != nullptr ? Application->Handle() : nullptr;
}

void TForm::CreateWnd() {
  TWinControl::CreateWnd();
  FollowWindowDpi();
  HWND handle = Handle();
  if (FFormStyle == TFormStyle::fsMDIForm) {
    CLIENTCREATESTRUCT client{nullptr, kFirstDocumentWindowId};
    RECT area{};
    GetClientRect(handle, &area);
    FClientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, ToUtf16("MDICLIENT").c_str(), nullptr,
                                    WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE, 0, 0, area.right,
                                    area.bottom, handle, nullptr, GetModuleHandle(nullptr), &client);
    if (FClientHandle == nullptr) throw EOutOfResources("Cannot create the MDI client window of %s", {Name()});
  }
  if (Visible() && !ComponentState().Contains(TComponentStateFlag::csLoading)) ShowWindow(handle, ShowCommand());
}

void TForm::FitClientWindow() {
  if (FClientHandle == nullptr) return;
  RECT area{};
  GetClientRect(Handle(), &area);
  MoveWindow(FClientHandle, 0, 0, area.right, area.bottom, TRUE);
}

void TForm::FocusNextControl(HWND control, bool previous) {
  if (control == nullptr) {
    HWND focus = GetFocus();
    control = GetNextDlgTabItem(Handle(), focus == Handle() ? nullptr : focus, previous ? TRUE : FALSE);
  }
  if (control != nullptr && IsChild(Handle(), control)) ::SetFocus(control);
}

void TForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      // Not the default, which would destroy the window under the form.
      Close();
      return;
    case WM_DESTROY:
      // The main window going while the program runs, destroyed by code or
      // with its form, ends the program as it would any Windows program; left
      // running, the program would make the form a new window on its next
      // use, or live on with nothing but its taskbar button. A window the
      // form replaces itself is no end.
      if (Application != nullptr && Application->Running() && Application->MainForm() == this && !Recreating()) {
        Application->Terminate();
      }
      break;
    case WM_SYSCOMMAND:
      if ((message.WParam & 0xFFF0) == SC_MINIMIZE && Application != nullptr && Application->MainForm() == this) {
        // The main form minimises the application, through its window, so
        // whoever watches that window sees the request.
        message.Result = SendMessage(Application->Handle(), WM_SYSCOMMAND, message.WParam, message.LParam);
        return;
      }
      break;
    case WM_SIZE:
      TWinControl::WndProc(message);
      if (IsWindowVisible(Handle())) {
        if (message.WParam == SIZE_MINIMIZED) {
          FWindowState = TWindowState::wsMinimized;
        } else if (message.WParam == SIZE_MAXIMIZED) {
          FWindowState = TWindowState::wsMaximized;
        } else if (message.WParam == SIZE_RESTORED) {
          FWindowState = TWindowState::wsNormal;
        }
      }
      FitClientWindow();
      return;
    case WM_DPICHANGED:
      // The window is at a new DPI already; the suggested rectangle is its place there.
      ChangeDpi(LOWORD(message.WParam), *reinterpret_cast<const RECT*>(message.LParam));
      message.Result = 0;
      return;
    case WM_ERASEBKGND: {
      RECT area{};
      GetClientRect(Handle(), &area);
      FillRect(reinterpret_cast<HDC>(message.WParam), &area, BackgroundBrush());
      message.Result = 1;
      return;
    }
    case WM_NEXTDLGCTL:
      // lParam set: wParam is the control; otherwise wParam set means backwards.
      FocusNextControl(LOWORD(message.LParam) != 0 ? reinterpret_cast<HWND>(message.WParam) : nullptr,
                       LOWORD(message.LParam) == 0 && message.WParam != 0);
      message.Result = 0;
      return;
    case WM_NCDESTROY: FClientHandle = nullptr; break;
    default: break;
  }
  TWinControl::WndProc(message);
}

}  // namespace appbar::forms
