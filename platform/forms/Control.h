/// @file
/// TControl and TWinControl: the visible parts of a form.
/// A TControl sits in a parent's client area with bounds, a caption, a font, a
/// colour, a popup menu and a click event. A TWinControl is a real window: it
/// is made when its handle is first needed (or when its parent's window is
/// made), its messages reach WndProc through a procedure instance, and a
/// system class (BUTTON, STATIC) keeps doing the defaults through the class's
/// own procedure. Failures inside WndProc go to the application's exception
/// handler, never back into the system's message dispatch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Win32.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Component.h"
#include "platform/forms/DrawingObjects.h"
#include "platform/forms/Events.h"
#include "platform/forms/Font.h"
#include "platform/forms/Message.h"
#include "platform/forms/ObjectInstance.h"

namespace appbar::forms {

class TPopupMenu;
class TWinControl;

/// A visible part of a form, placed in a parent's client area; owned (and freed) by its owner.
class TControl : public TComponent {
 public:
  /// A control without a parent: at 0,0 with no size, visible, enabled, in clBtnFace, and following
  /// its parent's font once it has one.
  explicit TControl(TComponent* owner);
  /// Leaves the parent's controls.
  ~TControl() override;

  std::string_view ClassName() const override { return "TControl"; }
  /// Name, Tag, Left, Top, Width, Height; each control class publishes the rest itself.
  static const PropertyTable& Properties();
  /// The table of the object's actual class.
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  /// The windowed control that contains this one; null for none.
  TWinControl* Parent() const noexcept { return FParent; }
  /// Leaves the old parent's controls and joins the new one's (null: none).
  virtual void SetParent(TWinControl* parent);

  /// Bounds in the parent's client area; for a form, its outer rectangle on the screen.
  /// In pixels at the window's DPI: a form designed at 96 DPI is scaled to its monitor's.
  ///@{
  int32_t Left() const noexcept { return FLeft; }
  int32_t Top() const noexcept { return FTop; }
  int32_t Width() const noexcept { return FWidth; }
  int32_t Height() const noexcept { return FHeight; }
  ///@}
  /// Each moves or sizes the control through SetBounds.
  ///@{
  void SetLeft(int32_t value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int32_t value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int32_t value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int32_t value) { SetBounds(FLeft, FTop, FWidth, value); }
  ///@}
  /// Sets all four bounds; a windowed control moves its window and keeps what the window took.
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  /// The bounds as a rectangle.
  RECT BoundsRect() const noexcept { return RECT{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }

  /// The caption: a form's title, a control's text (UTF-8).
  ///@{
  const std::string& Caption() const noexcept { return FCaption; }
  void SetCaption(std::string_view value);
  ///@}
  /// Whether the control is shown; true at first.
  ///@{
  bool Visible() const noexcept { return FVisible; }
  void SetVisible(bool value);
  ///@}
  /// SetVisible(true) and SetVisible(false).
  ///@{
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  ///@}
  /// Whether the control takes input; true at first.
  ///@{
  bool Enabled() const noexcept { return FEnabled; }
  void SetEnabled(bool value);
  ///@}
  /// The background colour; clBtnFace at first.
  ///@{
  TColor Color() const noexcept { return FColor; }
  void SetColor(TColor value);
  ///@}
  /// The control's font; changing it clears ParentFont.
  TFont& Font() const noexcept { return *FFont; }
  /// While True the font follows the parent's; changing the font itself clears it.
  ///@{
  bool ParentFont() const noexcept { return FParentFont; }
  void SetParentFont(bool value);
  ///@}
  /// The menu a right click on the control opens; without one, its parent's.
  ///@{
  TPopupMenu* PopupMenu() const noexcept { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* value);
  ///@}

  /// Fired when the control is clicked (by Click), with the control as sender.
  TNotifyEvent OnClick;

  /// The parent, which contains the control in a stored layout.
  TComponent* GetParentComponent() const override;
  /// A layout places a control in the control that contains it.
  void SetParentComponent(TComponent* parent) override;

 protected:
  /// Fires OnClick.
  virtual void Click();

  /// What a windowed control carries over to its window; nothing here.
  ///@{
  virtual void TextChanged() {}
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  virtual void ColorChanged() {}
  virtual void FontChanged() {}
  ///@}

  /// Forgets a popup menu that goes, then passes the news on.
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TWinControl;

  void FontObjectChanged();
  // Takes the parent's font when ParentFont is set.
  void AdoptParentFont();

  TWinControl* FParent = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::string FCaption;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clBtnFace;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FAdoptingParentFont = false;
  TPopupMenu* FPopupMenu = nullptr;
};

/// What a control's window is made with.
struct TCreateParams {
  /// The window class name.
  std::string WinClassName;
  /// A class the framework registers for the control (a form's), as opposed
  /// to one the system provides (BUTTON, STATIC).
  bool OwnClass = false;
  /// The window class style, for a class the framework registers.
  UINT ClassStyle = 0;
  /// The window text.
  std::string Caption;
  /// The window style and extended style.
  ///@{
  DWORD Style = 0;
  DWORD ExStyle = 0;
  ///@}
  /// The window's position and size, in pixels.
  ///@{
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  ///@}
  /// The parent window; null for a top-level window.
  HWND WndParent = nullptr;
  /// The creation parameter passed to the window (lpParam).
  LPVOID Param = nullptr;
};

/// A control that is a window of its own, and the container of child controls.
class TWinControl : public TControl {
 public:
  /// A control whose window is not made yet.
  explicit TWinControl(TComponent* owner);
  /// Destroys the window (its children's windows go with it); the child
  /// controls stay with their owner, parentless.
  ~TWinControl() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TWinControl"; }

  /// The window, made on first use (with the parent's, when that has none).
  HWND Handle();
  /// Whether the window exists.
  bool HandleAllocated() const noexcept { return FHandle != nullptr; }
  /// Makes the window unless it exists (the parent's first); EOutOfResources when refused.
  void HandleNeeded();
  /// Destroys the window, if any; the control keeps its state for a later one.
  void DestroyHandle();
  /// Replaces the window by a new one with the control's state.
  void RecreateWnd();
  /// Inside RecreateWnd: the window being destroyed is to be replaced.
  bool Recreating() const noexcept { return FRecreating; }

  /// How many child controls this one contains.
  int ControlCount() const noexcept { return static_cast<int>(FControls.size()); }
  /// A child control by the order it joined; EListError outside 0 to ControlCount() - 1.
  TControl* Controls(int index) const;
  /// The visible child control at a point of the client area, enabled unless
  /// disabled ones are allowed; earlier children lie above later ones, as
  /// their windows do. Null when the point shows the control itself.
  TControl* ControlAtPos(POINT clientPoint, bool allowDisabled = false) const;

  /// A point converted between the client area and the screen (making the window).
  ///@{
  POINT ClientToScreen(POINT point);
  POINT ScreenToClient(POINT point);
  ///@}
  /// The client area's size in pixels: the window's, or the bounds less NonClientSize() before it exists.
  ///@{
  int32_t ClientWidth() const;
  int32_t ClientHeight() const;
  ///@}
  /// Resizes the control so the client area has that width or height.
  ///@{
  void SetClientWidth(int32_t value);
  void SetClientHeight(int32_t value);
  ///@}

  /// Position in the parent's tab order; -1 for a control outside one.
  int32_t TabOrder() const noexcept;
  /// Moves the control to that place in the parent's tab order (clamped to the last); nothing outside one.
  void SetTabOrder(int32_t value);
  /// Whether the Tab key stops at the control (WS_TABSTOP); false at first.
  ///@{
  bool TabStop() const noexcept { return FTabStop; }
  void SetTabStop(bool value);
  ///@}

  /// Whether the window has the keyboard focus.
  bool Focused() const noexcept;
  /// Gives the window the keyboard focus (making the window).
  void SetFocus();

  /// Joins the new parent; the window is made again there if that parent's window exists.
  void SetParent(TWinControl* parent) override;
  /// Moves the window too, keeping what it took; only the values change while it is minimised.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

 protected:
  /// Fills in how the window is made: caption, child style, visibility, enabled state, tab stop and bounds.
  virtual void CreateParams(TCreateParams& params);
  /// Makes the window from CreateParams, hands it to WndProc, gives it the
  /// font and makes the child controls' windows.
  virtual void CreateWnd();
  /// Every message of the window; what it does not handle goes to DefaultHandler.
  virtual void WndProc(TMessage& message);
  /// The window class's own procedure.
  void DefaultHandler(TMessage& message);

  /// The frame around the client area, for client sizes asked before the window exists.
  virtual SIZE NonClientSize() const { return SIZE{0, 0}; }
  /// Whether the control joins its parent's tab order.
  virtual bool TakesTabOrder() const { return true; }
  /// A notification the control's window sent its parent (WM_COMMAND), passed
  /// back to the control; true when handled.
  virtual bool CommandNotify(WORD code);
  /// The colours the control's window paints with, asked by WM_CTLCOLOR*.
  virtual HBRUSH ControlColors(HDC dc);
  /// Opens the popup menu a WM_CONTEXTMENU asks for; false when there is
  /// none, so the message goes on to the parent.
  bool ShowContextMenu(const TMessage& message);
  /// The brush of the control's colour.
  HBRUSH BackgroundBrush() { return FBrush.Handle(Color()); }

  /// Hand the changed caption, visibility, enabled state, colour or font to the window, when it exists.
  ///@{
  void TextChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void ColorChanged() override;
  void FontChanged() override;
  ///@}

 private:
  friend class TControl;

  void MainWndProc(TMessage& message);
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  TWinControl* FindChildWindow(HWND window) const;
  void ReadBoundsFromWindow();
  // Puts the windows of the tab order at the top of the z-order, in that order.
  void ArrangeTabOrder();
  // Drops the handles of windows that are gone (this one's and its children's).
  void ForgetDestroyedWindows();

  TObjectInstance FObjectInstance;
  HWND FHandle = nullptr;
  WNDPROC FDefWndProc = nullptr;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = false;
  bool FRecreating = false;
  TColorBrush FBrush;
};

}  // namespace appbar::forms
