#include "AppBar/AppBar.h"

#include "platform/forms/Form.h"
#include "platform/forms/PropertyTable.h"

namespace appbar {

using namespace forms;

TAppBar::TAppBar(TComponent* owner) : TAppBarAppHookComponent(owner) { Start(); }

TAppBar::TAppBar(HWND window) : TAppBarAppHookComponent(window) { Start(); }

void TAppBar::Start() {
  // In this order, so the destructor can free them the other way round.
  FDocking = std::make_unique<TAppBarDocking>(*this);
  FFloatRestrictions = std::make_unique<TAppBarFloatRestrictions>([this] { ApplyFloatRestrictions(); });
  FSizing = std::make_unique<TAppBarSizing>();
  FSliding = std::make_unique<TAppBarSliding>();
  FRegistrySaver = std::make_unique<TAppBarRegistrySaver>(*this);
  // What the bar changes of the form's frame, to give back when it goes first.
  FFormFrame = TFormFrame{GetStyle() & kFrameStyles, GetExStyle() & kFrameExStyles, GetTopMost()};
  SetTopMost(kDefaults.alwaysOnTop);
  TakeFloatRect();
  if (Designing()) return;
  FShell.RegisterAppBar();
  // A form laid out for a larger screen or a lower DPI starts within reach,
  // as a restored one does.
  FFloatRectToFit = true;
  RefreshPlacement();
  // Handled as the start and end of a move once the message loop runs, after
  // the stored properties and settings are in: the placement then in force is
  // recorded and applied again.
  PostMessage(FormHandle(), WM_ENTERSIZEMOVE, 0, 0);
  PostMessage(FormHandle(), WM_EXITSIZEMOVE, 0, 0);
}

TAppBar::~TAppBar() {
  KillTimer(UtilityWnd(), kAutoHideTimerId);
  // A bar deleted while its form lives on leaves the desk as it found it. The
  // form's own end unregisters it from the window's WM_DESTROY.
  if (!Designing() && (Form() == nullptr || !Form()->ComponentState().Contains(TComponentStateFlag::csDestroying)) &&
      IsWindow(FormHandle())) {
    try {
      GiveBackTheDesk();
    } catch (...) {
      // A destructor may not throw; the form stays where it is.
    }
  }
  FRegistrySaver.reset();
  FSliding.reset();
  FSizing.reset();
  FFloatRestrictions.reset();
  FDocking.reset();
}

const PropertyTable& TAppBar::Properties() {
  static const PropertyTable table{
      TComponent::Properties(),
      {
          Property::Set("AllowedEdges", AppBarPlacementType, EdgesOf(kDefaults.allowed), &TAppBar::AllowedEdges),
          Property::Boolean("AlwaysOnTop", kDefaults.alwaysOnTop, &TAppBar::AlwaysOnTop, &TAppBar::SetAlwaysOnTop),
          Property::Boolean("AutoHide", kDefaults.autoHide, &TAppBar::FAutoHide, &TAppBar::SetAutoHide),
          Property::Object("Docking", &TAppBar::FDocking),
          Property::Boolean("DontSlideOnTaskBarWhenAutoHide", kDefaults.hideWithinWorkArea,
                            &TAppBar::DontSlideOnTaskBarWhenAutoHide),
          Property::Object("FloatRestrictions", &TAppBar::FFloatRestrictions),
          Property::Enumeration("LastDockingPlace", AppBarPlacementType, TAppBarPlacement::bpTop,
                                &TAppBar::LastDockingPlace),
          Property::Enumeration("Placement", AppBarPlacementType, PlacementOf(kDefaults.placement),
                                &TAppBar::GetPlacement, &TAppBar::SetPlacement),
          Property::Object("RegistrySaver", &TAppBar::FRegistrySaver),
          Property::Object("Sizing", &TAppBar::FSizing),
          Property::Object("Sliding", &TAppBar::FSliding),
          Property::Enumeration("TaskIcon", AppBarShowBehaviorType, ShowBehaviorOf(kDefaults.taskbarButton),
                                &TAppBar::FTaskIcon, &TAppBar::SetTaskIcon),
          Property::Enumeration("TitleBar", AppBarShowBehaviorType, ShowBehaviorOf(kDefaults.caption),
                                &TAppBar::FTitleBar, &TAppBar::SetTitleBar),
          Property::Event("OnActivate", &TAppBar::OnActivate),
          Property::Event("OnClick", &TAppBar::OnClick),
          Property::Event("OnDblClick", &TAppBar::OnDblClick),
          Property::Event("OnDeactivate", &TAppBar::OnDeactivate),
          Property::Event("OnDocked", &TAppBar::OnDocked),
          Property::Event("OnDocking", &TAppBar::OnDocking),
          Property::Event("OnDockMove", &TAppBar::OnDockMove),
          Property::Event("OnExitSizeMove", &TAppBar::OnExitSizeMove),
          Property::Event("OnFullScreenApp", &TAppBar::OnFullScreenApp),
          Property::Event("OnOtherAppBarPosChanged", &TAppBar::OnOtherAppBarPosChanged),
          Property::Event("OnUnableToAutoHide", &TAppBar::OnUnableToAutoHide),
          Property::Event("OnWindowArrange", &TAppBar::OnWindowArrange),
          Property::Event("OnHiding", &TAppBar::OnHiding),
          Property::Event("OnUnhiding", &TAppBar::OnUnhiding),
      }};
  return table;
}

void TAppBar::Loaded() {
  TAppBarAppHookComponent::Loaded();
  // The form ended its loading first and may have widened to hold its
  // labels: the bar floats at that size unless the store says otherwise.
  // That size, too, starts within reach.
  if (!Designing() && GetPlacement() == TAppBarPlacement::bpFloat && !IsZoomed(FormHandle()) &&
      !IsIconic(FormHandle())) {
    TakeFloatRect();
    FFloatRectToFit = true;
  }
  FRegistrySaver->LoadSettings();
}

void TAppBar::SetTaskIcon(TAppBarShowBehavior value) {
  if (value == FTaskIcon) return;
  FTaskIcon = value;
  RefreshPlacement();
}

void TAppBar::GiveBackTheDesk() {
  FShell.ReleaseAutoHideSlot(Desk());
  FShell.UnregisterAppBar();  // the shell gives the strip back to the work area
  TOwnMove own(*this);
  SetStyle((GetStyle() & ~kFrameStyles) | FFormFrame.style);
  SetExStyle((GetExStyle() & ~kFrameExStyles) | FFormFrame.exStyle);
  SetTopMost(FFormFrame.topMost);
  if ((IsSideEdge(FPlacement) || IsEndEdge(FPlacement)) && !IsZoomed(FormHandle()) && !IsIconic(FormHandle())) {
    // Docked or hidden at an edge, the form floats again where it last did,
    // within reach of the work area the strip no longer takes.
    FitFloatRect(true);
    SetBarRect(BoundFloatRect(TAppBarDesk::OfRect(FFloatRect), FFloatRect));
  } else {
    FrameChanged();
  }
  // An ordinary window again, the main form has its taskbar button.
  if (IsMainWindow()) ShowTaskButton(true);
}

}  // namespace appbar
