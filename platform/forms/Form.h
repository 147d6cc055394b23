/// @class appbar::forms::TForm
/// TForm: a top-level window with its controls, read from its stored layout
/// while it is constructed. A form class derives from TForm, names its class,
/// publishes its handlers and the fields that point at its components, and
/// reads its layout from its constructor:
/// @code
///   TForm1::TForm1(TComponent* owner) : TForm(owner) { CreateFromLayout(kLayout, classes); }
/// @endcode
/// Its window is made on first use, owned by the application's hidden main
/// window, so a form has no taskbar button of its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/forms/ComponentClasses.h"
#include "platform/forms/Control.h"
#include "platform/forms/EnumType.h"
#include "platform/forms/PublishedFields.h"
#include "platform/forms/Set.h"

namespace appbar::forms {

/// The frames a form may have: none, single, sizeable, dialog, and the two tool-window frames.
enum class TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
/// The names of the border styles, as layouts write them.
///@{
inline constexpr std::string_view FormBorderStyleNames[] = {"bsNone",   "bsSingle",     "bsSizeable",
                                                            "bsDialog", "bsToolWindow", "bsSizeToolWin"};
inline constexpr EnumType FormBorderStyleType{"TFormBorderStyle", FormBorderStyleNames};
///@}

/// The buttons of a form's caption: system menu, minimise, maximise.
enum class TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize };
/// The names of the border icons, as layouts write them.
///@{
inline constexpr std::string_view BorderIconNames[] = {"biSystemMenu", "biMinimize", "biMaximize"};
inline constexpr EnumType BorderIconType{"TBorderIcon", BorderIconNames};
///@}
/// A form's set of caption buttons.
using TBorderIcons = TSet<TBorderIcon>;

/// How a form's window is shown: normal, minimised or maximised.
enum class TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
/// The names of the window states, as layouts write them.
///@{
inline constexpr std::string_view WindowStateNames[] = {"wsNormal", "wsMinimized", "wsMaximized"};
inline constexpr EnumType WindowStateType{"TWindowState", WindowStateNames};
///@}

/// A form's kind: normal, multiple-document frame, or always on top.
/// fsMDIChild is named for the stored values' sake; document windows are not provided.
enum class TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
/// The names of the form styles, as layouts write them.
///@{
inline constexpr std::string_view FormStyleNames[] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
inline constexpr EnumType FormStyleType{"TFormStyle", FormStyleNames};
///@}

/// The DPI layouts are designed at: their positions, sizes and font heights are pixels at 96 DPI.
inline constexpr int32_t kDesignPixelsPerInch = 96;

class TForm : public TWinControl {
 public:
  /// The framework's form defaults; a form class then reads its layout.
  /// A hidden form of 320 by 240 pixels with a font of its own, owned (and freed) by owner.
  explicit TForm(TComponent* owner);
  /// Marks every component as being destroyed, destroys the window, then
  /// frees the components, last created first.
  ~TForm() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TForm"; }
  /// The published properties of TControl, and BorderIcons, BorderStyle, AutoScroll, Caption, ClientHeight,
  /// ClientWidth, Color, Enabled, ParentFont, Font, FormStyle, PixelsPerInch, PopupMenu, Visible,
  /// WindowState, OnCreate and TextHeight.
  static const PropertyTable& Properties();
  /// The table of the object's actual class.
  const PropertyTable& PublishedProperties() const override { return Properties(); }
  /// The fields a form class binds to its layout's components (none here).
  static const FieldTable& Fields();
  /// The table of the object's actual class.
  virtual const FieldTable& PublishedFields() const { return Fields(); }

  /// The caption's buttons; all three at first. A change makes the window again.
  ///@{
  TBorderIcons BorderIcons() const noexcept { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons value);
  ///@}
  /// The frame; bsSizeable at first. A change makes the window again.
  ///@{
  TFormBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value);
  ///@}
  /// Kept for layouts: the form shows no scroll bars.
  ///@{
  bool AutoScroll() const noexcept { return FAutoScroll; }
  void SetAutoScroll(bool value) { FAutoScroll = value; }
  ///@}
  /// The form's kind; fsNormal at first. fsStayOnTop makes the window topmost; a change to or from
  /// fsMDIForm makes the window again.
  ///@{
  TFormStyle FormStyle() const noexcept { return FFormStyle; }
  /// fsMDIChild is refused (EComponentError).
  void SetFormStyle(TFormStyle value);
  ///@}
  /// How the window is shown; a visible form's window takes a new state at once, a hidden one when shown.
  ///@{
  TWindowState WindowState() const noexcept { return FWindowState; }
  void SetWindowState(TWindowState value);
  ///@}
  /// The design basis of the layout's positions and font; kept, not scaled by:
  /// a layout is designed at 96 DPI.
  int32_t PixelsPerInch() const noexcept { return FPixelsPerInch; }
  /// The DPI the form's controls and fonts are drawn at now: its window's.
  int32_t CurrentDpi() const noexcept { return FCurrentDpi; }
  /// Sets the design basis, as a layout does.
  void SetPixelsPerInch(int32_t value) { FPixelsPerInch = value; }
  /// Kept for layouts: the text height the layout was designed with; the form makes no use of it.
  ///@{
  int32_t TextHeight() const noexcept { return FTextHeight; }
  void SetTextHeight(int32_t value) { FTextHeight = value; }
  ///@}

  /// The MDI client window of an fsMDIForm whose window exists, else null.
  HWND ClientHandle() const noexcept { return FClientHandle; }

  /// Of the auto-sized one-line labels on the form (those that take the width
  /// of their text in the font the system gives): whether a window `width`
  /// wide shows them all whole, and the width that shows them with as much
  /// room after the widest as the layout leaves before its leftmost control
  /// (0 without such labels). In pixels at the form's DPI.
  ///@{
  bool HoldsLabels(int32_t width);
  int32_t WidthForLabels();
  ///@}

  /// Shows the form and brings it to the front.
  void Show();
  /// Closing the main form ends the application; any other form is hidden.
  void Close();

  /// Fired once the layout is read and the fields bound, with the form as sender; a failure there
  /// goes to the application's exception handler.
  TNotifyEvent OnCreate;

 protected:
  /// Reads the form's stored layout (the form's own properties, then its
  /// components in order, each created owned by the form and placed in the
  /// control that contains it), binds the published fields, runs OnCreate (a
  /// failure there goes to the application's exception handler and creation
  /// goes on) and shows the form when its layout made it visible.
  void CreateFromLayout(std::string_view layout, const TComponentClasses& classes);

  /// Loading ends: a form whose labels, measured in the font the system gave,
  /// reach past its client area widens to hold them.
  void Loaded() override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void WndProc(TMessage& message) override;
  SIZE NonClientSize() const override;
  void VisibleChanged() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // The window styles the border settings give.
  void FrameStyles(DWORD& style, DWORD& exStyle) const;
  int ShowCommand() const noexcept;
  void BindPublishedFields();
  // A form that cuts a label widens to WidthForLabels; never narrows.
  void WidenForLabels();
  // The right edge of the widest such label (0 without one) and the layout's margin.
  struct LabelReach {
    int32_t Right = 0;
    int32_t Margin = 0;
  };
  LabelReach ReachOfLabels() const;
  // The window's frame width at the form's DPI.
  int32_t FrameWidth();
  void FitClientWindow();
  // WM_NEXTDLGCTL, as a dialog box answers it: the focus goes to `control`,
  // or to the next (previous) control of the tab order after the focused one.
  void FocusNextControl(HWND control, bool previous);
  // Scales the controls and fonts from the DPI in force to `dpi`, then puts
  // the form at `bounds` (FormScaling.cpp).
  void ChangeDpi(int32_t dpi, const RECT& bounds);
  // Takes the DPI of a window just made, scaling the form's size too.
  void FollowWindowDpi();

  TBorderIcons FBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  bool FAutoScroll = true;
  TFormStyle FFormStyle = TFormStyle::fsNormal;
  TWindowState FWindowState = TWindowState::wsNormal;
  int32_t FPixelsPerInch = kDesignPixelsPerInch;
  int32_t FTextHeight = 13;
  int32_t FCurrentDpi = kDesignPixelsPerInch;
  HWND FClientHandle = nullptr;
};

}  // namespace appbar::forms
