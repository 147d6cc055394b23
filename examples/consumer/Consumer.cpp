// A form that docks to the top of the screen as an appbar. It watches its own
// window for a few seconds, then closes: the exit status is 0 once the window
// filled the top strip of the screen, 1 when it never did.
#include <cstdio>
#include <string_view>

#include "AppBar/AppBar.h"
#include "AppBar/Version.h"
#include "platform/forms/Forms.h"

#ifdef APPBAR_PACKAGE_VERSION
static_assert(std::string_view(APPBAR_VERSION_STRING) == APPBAR_PACKAGE_VERSION,
              "AppBar/Version.h does not say the version of the package it was installed with");
#endif

// The library's names live in its namespaces; the program takes in those it uses.
using appbar::TAppBar;
using appbar::TAppBarPlacement;
using appbar::forms::Application;
using appbar::forms::TApplication;
using appbar::forms::TComponent;
using appbar::forms::TForm;
using appbar::forms::TNotifyEvent;
using appbar::forms::TObject;
using appbar::forms::TTimer;

namespace {

constexpr uint16_t kBarHeight = 40;
constexpr uint32_t kCheckIntervalMs = 100;
constexpr int kChecks = 50;

class TConsumerForm : public TForm {
 public:
  explicit TConsumerForm(TComponent* owner) : TForm(owner) {
    SetCaption("AppBar consumer");
    SetBounds(200, 150, 320, 120);
    auto* bar = new TAppBar(this);
    bar->Docking().SetHeight(kBarHeight);
    bar->SetPlacement(TAppBarPlacement::bpTop);
    auto* timer = new TTimer(this);
    timer->SetInterval(kCheckIntervalMs);
    timer->SetOnTimer(TNotifyEvent([this](TObject*) { Check(); }));
  }
  std::string_view ClassName() const override { return "TConsumerForm"; }

  bool Docked = false;

 private:
  void Check() {
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    Docked =
        rect.left == 0 && rect.top == 0 && rect.right == GetSystemMetrics(SM_CXSCREEN) && rect.bottom == kBarHeight;
    if (Docked || ++FChecks == kChecks) {
      std::printf("%s: window %ld %ld %ld %ld\n", Docked ? "docked at the top" : "not docked", rect.left, rect.top,
                  rect.right, rect.bottom);
      Close();
    }
  }

  int FChecks = 0;
};

}  // namespace

int main() {
  bool docked = false;
  {
    std::printf("AppBar %s\n", APPBAR_VERSION_STRING);
    TApplication application;
    Application->Initialize();
    Application->SetTitle("AppBar consumer");
    TConsumerForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    docked = form->Docked;
  }
  std::fflush(stdout);
  return docked ? 0 : 1;
}
