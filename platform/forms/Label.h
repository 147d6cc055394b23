// TLabel: a line of text on a form, in its own font and colour (the demo's
// red "new!"). Its window is a STATIC of the system, which the mouse passes
// through to the form beneath; the text and background colours are handed out
// when the window asks its parent with WM_CTLCOLORSTATIC.
#pragma once

#include <string_view>

#include "platform/forms/Control.h"

class TLabel : public TWinControl {
 public:
  explicit TLabel(TComponent* owner);

  std::string_view ClassName() const override { return "TLabel"; }
  static const PropertyTable& Properties();
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  // Whether "&" marks an access letter (else it shows as it is).
  bool ShowAccelChar() const noexcept { return FShowAccelChar; }
  void SetShowAccelChar(bool value);

 protected:
  void CreateParams(TCreateParams& params) override;
  bool TakesTabOrder() const override { return false; }

 private:
  bool FShowAccelChar = true;
};
