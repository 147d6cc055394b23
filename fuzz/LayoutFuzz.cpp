// A stored layout of any text: parsed, and read into a form with the
// framework's classes and TAppBar, then shown and run until idle. A fault in
// the layout is an EReadError (or another framework exception); nothing else
// may go wrong, and nothing may be left behind.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AppBar/AppBar.h"
#include "fuzz/FuzzCheck.h"
#include "platform/forms/Forms.h"
#include "platform/forms/LayoutSyntax.h"
#include "platform/forms/WndProcThunks.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace {

// Named as the demo's form, so its layout is a seed; its handlers, bound by
// the demo's names, do nothing.
class TFuzzForm : public TForm {
 public:
  TFuzzForm(TComponent* owner, std::string_view layout) : TForm(owner) { CreateFromLayout(layout, Classes()); }

  std::string_view ClassName() const override { return "TForm1"; }
  static const MethodTable& Methods() {
    static const MethodTable table{TForm::Methods(),
                                   {
                                       PublishedMethod("FormCreate", &TFuzzForm::Notify),
                                       PublishedMethod("DocktoLeft1Click", &TFuzzForm::Notify),
                                       PublishedMethod("DocktoTop1Click", &TFuzzForm::Notify),
                                       PublishedMethod("DocktoRight1Click", &TFuzzForm::Notify),
                                       PublishedMethod("DocktoBottom1Click", &TFuzzForm::Notify),
                                       PublishedMethod("Undock1Click", &TFuzzForm::Notify),
                                       PublishedMethod("AlwaysOnTopCheckClick", &TFuzzForm::Notify),
                                       PublishedMethod("AutoHideCheckClick", &TFuzzForm::Notify),
                                       PublishedMethod("SlidingCheckClick", &TFuzzForm::Notify),
                                       PublishedMethod("DontSlideCheckClick", &TFuzzForm::Notify),
                                       PublishedMethod("CloseAppBardemo1Click", &TFuzzForm::Notify),
                                       PublishedMethod("AppBar1Activate", &TFuzzForm::Notify),
                                       PublishedMethod("Timer1Timer", &TFuzzForm::Notify),
                                       PublishedMethod("AppBar1Unhiding", &TFuzzForm::Query),
                                       PublishedMethod("AppBar1Docked", &TFuzzForm::Docked),
                                       PublishedMethod("AppBar1Docking", &TFuzzForm::Docking),
                                   }};
    return table;
  }
  const MethodTable& PublishedMethods() const override { return Methods(); }

  void Notify(TObject*) {}
  void Query(TObject*, bool&) {}
  void Docked(TObject*, TAppBarPlacement) {}
  void Docking(TObject*, TAppBarPlacement&) {}

 private:
  static const TComponentClasses& Classes() {
    static const TComponentClasses classes = [] {
      TComponentClasses result = StandardClasses();
      result.Register<TAppBar>("TAppBar");
      return result;
    }();
    return classes;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    ParseLayout(text);
  } catch (const Exception&) {
    return 0;  // the form would refuse it the same way
  }

  sim::ResetDesktop();
  sim::UseRegistryFile({});  // settings a bar loads or saves stay in memory
  const std::size_t windows = sim::WindowCount();
  {
    TApplication application;
    application.OnException = TExceptionEvent([](TObject*, const std::exception&) {});
    application.Initialize();
    try {
      auto* form = new TFuzzForm(&application, text);
      form->Show();  // as the application shows its main form
      sim::RunUntilIdle();
      delete form;
    } catch (const Exception&) {
    }
  }
  FUZZ_CHECK(sim::WindowCount() == windows);
  FUZZ_CHECK(sim::TimerCount() == 0);
  FUZZ_CHECK(ObjectInstancesInUse() == 0);
  FUZZ_CHECK(sim::OpenRegistryKeyCount() == 0);
  return 0;
}
