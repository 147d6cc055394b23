// The framework's UTF-8 text reaches the system through the wide calls: what
// a form, a control, the application or a menu item is given reads back
// whole with the system's W calls.
#include <gtest/gtest.h>

#include <string>

#include "forms/FormsTestSupport.h"
#include "platform/forms/Utf16.h"

using namespace appbar::forms;

namespace formstest {
namespace {

using UnicodeText = FormsTest;

// Two- and three-byte letters and one outside the BMP (a UTF-16 pair).
constexpr const char* kCaption =
    "Gr\xC3\xBC\xC3\x9F"
    "e \xE4\xB8\xAD \xF0\x9F\x98\x80";

WideString WindowTextOf(HWND h) {
  WideString text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, WCHAR{});
  text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

TEST_F(UnicodeText, CaptionsReadBackWholeThroughTheWideCalls) {
  auto* form = new TForm(app.get());
  form->SetCaption(kCaption);
  auto* box = new TCheckBox(form);
  box->SetParent(form);
  box->SetCaption(kCaption);
  form->Show();
  EXPECT_TRUE(IsWindowUnicode(form->Handle()));
  EXPECT_TRUE(IsWindowUnicode(box->Handle())) << "the framework sets its procedure wide";
  EXPECT_EQ(WindowTextOf(form->Handle()), ToUtf16(kCaption)) << "given at creation";
  EXPECT_EQ(WindowTextOf(box->Handle()), ToUtf16(kCaption));

  const std::string changed = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // "Привет"
  form->SetCaption(changed);
  box->SetCaption(changed);
  EXPECT_EQ(WindowTextOf(form->Handle()), ToUtf16(changed)) << "changed on a window that is there";
  EXPECT_EQ(WindowTextOf(box->Handle()), ToUtf16(changed));

  Application->SetTitle(kCaption);
  EXPECT_EQ(WindowTextOf(Application->Handle()), ToUtf16(kCaption));
}

TEST_F(UnicodeText, MenuItemsReadBackWholeThroughTheWideCalls) {
  auto* form = new TForm(app.get());
  auto* menu = new TPopupMenu(form);
  auto* item = new TMenuItem(form);
  item->SetCaption(kCaption);
  menu->Items().Add(item);
  WideString text(64, WCHAR{});
  text.resize(static_cast<size_t>(
      GetMenuStringW(menu->Handle(), 0, text.data(), static_cast<int>(text.size()), MF_BYPOSITION)));
  EXPECT_EQ(text, ToUtf16(kCaption));
}

}  // namespace
}  // namespace formstest
