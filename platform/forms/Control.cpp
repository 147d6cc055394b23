/*
 * TControl holds bounds, caption, visibility, enabled state, colour, font and popup menu as
 * fields, and calls a virtual hook when one changes. TWinControl backs a control with a system
 * window that HandleNeeded makes on demand. It subclasses that window so messages pass through
 * FObjectInstance to MainWndProc, then WndProc, then the window class's own procedure. A parent
 * lists its children in FControls, and the windowed children that take the tab order in FTabList.
 * Making a parent's window makes its children's windows. Notifications and colour requests that
 * the system sends to the parent are routed back to the child control.
 */
#include "platform/forms/Control.h"

#include <algorithm>

#include "platform/Win32Sources.h"
#include "platform/forms/Application.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/FrameworkWindowClass.h"
#include "platform/forms/List.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

// ---- TControl ----------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {
  // The control owns the font, so the captured `this` lives as long as the font does.
  FFont->OnChange = [this] { FontObjectChanged(); };
}

// Leaving the parent's lists means the parent keeps no pointer to a freed control.
TControl::~TControl() {
  if (FParent != nullptr) FParent->RemoveControl(this);
}

// Bounds use NoDefault, so they are always written.
const PropertyTable& TControl::Properties() {
  static const PropertyTable table{TComponent::Properties(),
                                   {
                                       Property::Integer("Left", NoDefault, &TControl::Left, &TControl::SetLeft),
                                       Property::Integer("Top", NoDefault, &TControl::Top, &TControl::SetTop),
                                       Property::Integer("Width", NoDefault, &TControl::Width, &TControl::SetWidth),
                                       Property::Integer("Height", NoDefault, &TControl::Height, &TControl::SetHeight),
                                   }};
  return table;
}

// The loop walks up from the new parent. Placing A inside its own child B visits B and then A, and
// throws. The control leaves the old parent before joining the new one. It then takes the new
// parent's font if ParentFont is set.
void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  for (const TControl* container = parent; container != nullptr; container = container->FParent) {
    if (container == this) throw EComponentError("%s cannot be placed inside itself", {Name()});
  }
  if (FParent != nullptr) FParent->RemoveControl(this);
  FParent = nullptr;
  if (parent != nullptr) {
    parent->InsertControl(this);
    FParent = parent;
  }
  AdoptParentFont();
}

// Only the fields change here; TWinControl moves the window as well.
void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
}

// This setter, like the ones below, returns early on an equal value, so each hook fires only on a
// real change.
void TControl::SetCaption(std::string_view value) {
  if (value == FCaption) return;
  FCaption = value;
  TextChanged();
}

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  VisibleChanged();
}

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  EnabledChanged();
}

void TControl::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  ColorChanged();
}

void TControl::SetParentFont(bool value) {
  if (value == FParentFont) return;
  FParentFont = value;
  AdoptParentFont();
}

// Adopting raises FAdoptingParentFont for the length of the Assign call and lowers it even if
// Assign throws. Any OnChange that Assign raises therefore leaves ParentFont on.
void TControl::AdoptParentFont() {
  if (!FParentFont || FParent == nullptr) return;
  struct Adopting {
    bool& flag;
    explicit Adopting(bool& f) : flag(f) { flag = true; }
    ~Adopting() { flag = false; }
  } adopting(FAdoptingParentFont);
  FFont->Assign(FParent->Font());
}

void TControl::FontObjectChanged() {
  // A font of its own: the control no longer follows its parent's.
  if (!FAdoptingParentFont) FParentFont = false;
  // The hook runs for both adopted fonts and fonts set directly.
  FontChanged();
}

// The link to the old menu is dropped and one to the new menu is made. Freeing the menu then
// reaches Notification, which clears FPopupMenu.
void TControl::SetPopupMenu(TPopupMenu* value) {
  if (value == FPopupMenu) return;
  if (FPopupMenu != nullptr) RemoveFreeNotification(FPopupMenu);
  FPopupMenu = value;
  if (FPopupMenu != nullptr) FPopupMenu->FreeNotification(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// A null container detaches the control. A container that is not a TWinControl throws.
void TControl::SetParentComponent(TComponent* parent) {
  auto* container = dynamic_cast<TWinControl*>(parent);
  if (parent != nullptr && container == nullptr) {
    throw EComponentError("control %s cannot be placed in %s, a %s", {Name(), parent->Name(), parent->ClassName()});
  }
  SetParent(container);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
  TComponent::Notification(component, operation);
}

// ---- TWinControl ---------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner)
    : TControl(owner), FObjectInstance([this](TMessage& message) { MainWndProc(message); }) {}

// The windows go first. Children are only unlinked, not deleted, because their owner frees them.
// Clearing their parent pointer keeps their own destructors from calling back into this control.
TWinControl::~TWinControl() {
  DestroyHandle();
  for (TControl* control : FControls) control->FParent = nullptr;
  FControls.clear();
  FTabList.clear();
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

// The parent's CreateWnd makes this control's window as well, so the check after it avoids making
// a second window.
void TWinControl::HandleNeeded() {
  if (FHandle != nullptr) return;
  if (Parent() != nullptr && !Parent()->HandleAllocated()) {
    // Making the parent's window makes this one's too.
    Parent()->HandleNeeded();
    if (FHandle != nullptr) return;
  }
  CreateWnd();
}

// The default is a visible, clipped child window. WndParent is null when the parent has no window
// yet, which CreateWnd refuses.
void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = Caption();
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (FTabStop) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  params.WndParent = Parent() != nullptr ? Parent()->FHandle : nullptr;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  const std::string name = Name().empty() ? std::string(ClassName()) : Name();
  // The check applies only to windows with WS_CHILD. A top-level style may legitimately have no
  // parent window.
  if ((params.Style & WS_CHILD) != 0 && params.WndParent == nullptr) {
    throw Exception("Control '%s' has no parent window", {name});
  }
  if (params.OwnClass) RegisterFrameworkWindowClass(params.WinClassName, params.ClassStyle);
  HWND handle =
      CreateWindowExW(params.ExStyle, ToUtf16(params.WinClassName).c_str(), ToUtf16Replacing(params.Caption).c_str(),
                      params.Style, params.X, params.Y, params.Width, params.Height, params.WndParent, nullptr,
                      GetModuleHandle(nullptr), params.Param);
  // A failed creation leaves FHandle null, so a later HandleNeeded tries again.
  if (handle == nullptr) throw EOutOfResources("Cannot create the window of %s", {name});
  FHandle = handle;
  // The class's procedure stays the default handler; everything else comes here.
  FDefWndProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC));
  SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FObjectInstance.Proc()));
  SendMessage(handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  // Reading the bounds back makes the fields hold the bounds the window actually took.
  ReadBoundsFromWindow();
  // The keyboard moves the focus in the windows' z-order, and new windows go
  // to the bottom of it: the controls of the tab order first, in that order,
  // so they come first and together. By index: a child's window may be
  // refused after others were made.
  for (size_t i = 0; i < FTabList.size(); ++i) FTabList[i]->HandleNeeded();
  // This pass makes the windowed children that are outside the tab order. HandleNeeded returns at
  // once for those the first loop already made.
  for (size_t i = 0; i < FControls.size(); ++i) {
    if (auto* child = dynamic_cast<TWinControl*>(FControls[i])) child->HandleNeeded();
  }
}

// The tab list's windows are stacked from the top in list order: the first at HWND_TOP, each next
// one just below the previous one. Controls without a window are skipped.
void TWinControl::ArrangeTabOrder() {
  HWND after = HWND_TOP;
  for (TWinControl* control : FTabList) {
    if (control->FHandle == nullptr) continue;
    SetWindowPos(control->FHandle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = control->FHandle;
  }
}

// DestroyWindow also destroys the child windows. ForgetDestroyedWindows then clears every handle
// in the subtree that no longer names a window.
void TWinControl::DestroyHandle() {
  if (FHandle == nullptr) return;
  DestroyWindow(FHandle);
  ForgetDestroyedWindows();
}

void TWinControl::ForgetDestroyedWindows() {
  if (FHandle != nullptr && !IsWindow(FHandle)) {
    FHandle = nullptr;
    FDefWndProc = nullptr;
  }
  for (TControl* control : FControls) {
    if (auto* child = dynamic_cast<TWinControl*>(control)) child->ForgetDestroyedWindows();
  }
}

// Nothing happens without a window, since one is made on demand later. FRecreating is raised only
// while the old window is destroyed.
void TWinControl::RecreateWnd() {
  if (FHandle == nullptr) return;
  FRecreating = true;
  DestroyHandle();
  FRecreating = false;
  HandleNeeded();
}

TControl* TWinControl::Controls(int index) const {
  CheckListIndex(index, ControlCount());
  return FControls[static_cast<size_t>(index)];
}

// The answer is the first child in FControls order whose bounds hold the point. Hidden children
// are always skipped, and disabled ones unless allowDisabled is set.
TControl* TWinControl::ControlAtPos(POINT clientPoint, bool allowDisabled) const {
  for (TControl* control : FControls) {
    if (!control->Visible() || (!control->Enabled() && !allowDisabled)) continue;
    const RECT bounds = control->BoundsRect();
    if (PtInRect(&bounds, clientPoint)) return control;
  }
  return nullptr;
}

// Handle() makes the window if it does not exist yet.
POINT TWinControl::ClientToScreen(POINT point) {
  ::ClientToScreen(Handle(), &point);
  return point;
}

POINT TWinControl::ScreenToClient(POINT point) {
  ::ScreenToClient(Handle(), &point);
  return point;
}

// With a window, the client rectangle starts at 0,0, so its right edge is the width. Without one,
// the width is estimated from the bounds minus NonClientSize.
int32_t TWinControl::ClientWidth() const {
  if (FHandle != nullptr) {
    RECT client{};
    GetClientRect(FHandle, &client);
    return client.right;
  }
  return Width() - NonClientSize().cx;
}

int32_t TWinControl::ClientHeight() const {
  if (FHandle != nullptr) {
    RECT client{};
    GetClientRect(FHandle, &client);
    return client.bottom;
  }
  return Height() - NonClientSize().cy;
}

// Only the client part changes; the frame keeps its size. With Width 200, ClientWidth 184 and
// value 300, the call is SetWidth(316).
void TWinControl::SetClientWidth(int32_t value) { SetWidth(Width() - ClientWidth() + value); }

void TWinControl::SetClientHeight(int32_t value) { SetHeight(Height() - ClientHeight() + value); }

// Answers -1 without a parent, or when the control is not in the parent's tab list.
int32_t TWinControl::TabOrder() const noexcept {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->FTabList;
  const auto found = std::find(list.begin(), list.end(), this);
  return found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
}

// The target is clamped to the last position: in a list of 3, a value of 10 gives 2. Erasing first
// leaves size - 1 entries, so inserting at the clamped target stays in range. The z-order is
// rearranged only when the parent has a window and the position really changed.
void TWinControl::SetTabOrder(int32_t value) {
  const int32_t current = TabOrder();
  if (current < 0 || value < 0) return;
  auto& list = Parent()->FTabList;
  const auto target = std::min<size_t>(static_cast<size_t>(value), list.size() - 1);
  list.erase(list.begin() + current);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(target), this);
  if (Parent()->FHandle != nullptr && static_cast<size_t>(current) != target) Parent()->ArrangeTabOrder();
}

// The style of an existing window is edited in place, with no need to recreate it.
void TWinControl::SetTabStop(bool value) {
  if (value == FTabStop) return;
  FTabStop = value;
  if (FHandle == nullptr) return;
  const auto style = static_cast<DWORD>(GetWindowLongPtr(FHandle, GWL_STYLE));
  SetWindowLongPtr(FHandle, GWL_STYLE,
                   static_cast<LONG_PTR>(value ? style | WS_TABSTOP : style & ~static_cast<DWORD>(WS_TABSTOP)));
}

bool TWinControl::Focused() const noexcept { return FHandle != nullptr && GetFocus() == FHandle; }

// This makes the window if needed before focusing it.
void TWinControl::SetFocus() { ::SetFocus(Handle()); }

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  // A window stays with the parent window it was made in: make a new one.
  DestroyHandle();
  TControl::SetParent(parent);
  // A new window is made at once only when the new parent already has one. Otherwise the child
  // waits for the parent's CreateWnd.
  if (parent != nullptr && parent->HandleAllocated()) HandleNeeded();
}

void TWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // A minimised window keeps where it goes back to; only the values change.
  if (FHandle == nullptr || IsIconic(FHandle)) {
    TControl::SetBounds(left, top, width, height);
    return;
  }
  // An unchanged rectangle sends no SetWindowPos.
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // What the window took, which its procedure may have limited.
  ReadBoundsFromWindow();
}

// GetWindowRect gives screen coordinates. A child window's rectangle is mapped into its parent's
// client coordinates, while a top-level window keeps screen coordinates. A minimised window is
// skipped, so the fields keep the place it is restored to.
void TWinControl::ReadBoundsFromWindow() {
  if (FHandle == nullptr || IsIconic(FHandle)) return;
  RECT bounds{};
  if (!GetWindowRect(FHandle, &bounds)) return;
  if ((GetWindowLongPtr(FHandle, GWL_STYLE) & WS_CHILD) != 0) {
    MapWindowPoints(nullptr, GetParent(FHandle), reinterpret_cast<POINT*>(&bounds), 2);
  }
  TControl::SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
}

// By default no notification is handled, so the message goes on to the default handling.
bool TWinControl::CommandNotify(WORD) { return false; }

// The text and background colours are set on the control's DC. The brush returned becomes the
// result of the WM_CTLCOLOR message.
HBRUSH TWinControl::ControlColors(HDC dc) {
  SetTextColor(dc, ColorToRGB(Font().Color()));
  SetBkColor(dc, ColorToRGB(Color()));
  return BackgroundBrush();
}

bool TWinControl::ShowContextMenu(const TMessage& message) {
  // In design mode no menu opens, and the message goes on to the default handling.
  if (ComponentState().Contains(TComponentStateFlag::csDesigning)) return false;
  POINT at{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  TPopupMenu* menu = nullptr;
  if (at.x == -1 && at.y == -1) {
    // From the keyboard: no point came with it, so the nearest menu opens at
    // the control's corner, where the eye is, not wherever the mouse was left.
    at = ClientToScreen(POINT{0, 0});
    // The walk from this control up through its parents takes the first popup menu it finds.
    for (TControl* control = this; control != nullptr && menu == nullptr; control = control->Parent())
      menu = control->PopupMenu();
  } else {
    const POINT client = ScreenToClient(at);
    RECT area{};
    GetClientRect(FHandle, &area);
    // Outside the client area the frame's own menu answers.
    if (!PtInRect(&area, client)) return false;
    // A child that lets the mouse through (a label) still has its own menu.
    if (TControl* child = ControlAtPos(client)) menu = child->PopupMenu();
  }
  // Both paths fall back to this control's own menu. Returning false hands the message to
  // DefaultHandler.
  if (menu == nullptr) menu = PopupMenu();
  if (menu == nullptr) return false;
  menu->Popup(at.x, at.y);
  return true;
}

// This hook and the three below touch the window only when it exists. CreateParams carries the
// current values into a window made later.
void TWinControl::TextChanged() {
  if (FHandle != nullptr) SetWindowTextW(FHandle, ToUtf16Replacing(Caption()).c_str());
}

void TWinControl::VisibleChanged() {
  // SW_SHOWNA shows the window without activating it.
  if (FHandle != nullptr) ShowWindow(FHandle, Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::EnabledChanged() {
  if (FHandle != nullptr) EnableWindow(FHandle, Enabled() ? TRUE : FALSE);
}

void TWinControl::ColorChanged() {
  if (FHandle != nullptr) InvalidateRect(FHandle, nullptr, TRUE);
}

// The font is resent with redraw on. Each child's AdoptParentFont returns at once unless that
// child follows its parent's font.
void TWinControl::FontChanged() {
  if (FHandle != nullptr) SendMessage(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
  for (TControl* control : FControls) control->AdoptParentFont();
}

// Every control goes into FControls. Only windowed controls that TakesTabOrder accepts join the
// end of the tab list.
void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed != nullptr && windowed->TakesTabOrder()) FTabList.push_back(windowed);
}

// std::erase removes every occurrence. A control missing from the tab list is left as it is.
void TWinControl::RemoveControl(TControl* control) {
  std::erase(FControls, control);
  std::erase(FTabList, control);
}

// Only direct children are searched, because WM_COMMAND and WM_CTLCOLOR come from the parent's own
// child windows.
TWinControl* TWinControl::FindChildWindow(HWND window) const {
  if (window == nullptr) return nullptr;
  for (TControl* control : FControls) {
    auto* child = dynamic_cast<TWinControl*>(control);
    if (child != nullptr && child->FHandle == window) return child;
  }
  return nullptr;
}

// Every exception, including ones not derived from std::exception, ends here. None passes back
// through the system's window procedure. WM_NCDESTROY is the window's last message, so clearing
// the handle afterwards lets a later Handle() make a new window.
void TWinControl::MainWndProc(TMessage& message) {
  try {
    WndProc(message);
  } catch (...) {
    ApplicationHandleException(this);
  }
  if (message.Msg == WM_NCDESTROY) {
    FHandle = nullptr;
    FDefWndProc = nullptr;
  }
}

// A handled case returns without calling DefaultHandler, and every other message falls through to
// it.
void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_COMMAND:
      // Notifications of the child windows go back to their controls.
      if (TWinControl* child = FindChildWindow(reinterpret_cast<HWND>(message.LParam))) {
        if (child->CommandNotify(HIWORD(message.WParam))) return;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      if (TWinControl* child = FindChildWindow(reinterpret_cast<HWND>(message.LParam))) {
        message.Result = reinterpret_cast<LRESULT>(child->ControlColors(reinterpret_cast<HDC>(message.WParam)));
        return;
      }
      break;
    case WM_CONTEXTMENU:
      if (ShowContextMenu(message)) return;
      break;
    case WM_WINDOWPOSCHANGED:
      // The default handling runs first, so the bounds read afterwards follow moves and resizes
      // made by the user or the system.
      DefaultHandler(message);
      ReadBoundsFromWindow();
      return;
    default: break;
  }
  DefaultHandler(message);
}

// FDefWndProc is the class procedure saved in CreateWnd, with DefWindowProcW as the fallback.
// Without a window, Result stays as it was.
void TWinControl::DefaultHandler(TMessage& message) {
  if (FHandle == nullptr) return;
  message.Result = FDefWndProc != nullptr
                       ? CallWindowProcW(FDefWndProc, FHandle, message.Msg, message.WParam, message.LParam)
                       : DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
}

}  // namespace appbar::forms
