// A form designed at 96 DPI on a monitor of another DPI: made there or moved
// there, it takes the rectangle the system suggests and scales its controls
// and fonts; back at 96 DPI they are the design's values again.
#include <gtest/gtest.h>

#include "RectComparison.h"
#include "forms/FormsTestSupport.h"

using namespace appbar::forms;

namespace formstest {
namespace {

// The primary (96 DPI) with a 144-DPI monitor on its right.
class FormDpi : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    sim::AddMonitor(RECT{1024, 0, 2048, 768}, 144);
    sim::RunUntilIdle();
  }

  struct Expected {
    RECT form;
    RECT label1, check, label8;  // Left, Top, Width, Height as a RECT's four numbers
    int32_t fontHeight;
  };

  static RECT Bounds(const TControl& c) { return RECT{c.Left(), c.Top(), c.Width(), c.Height()}; }
  static RECT WindowBounds(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return RECT{r.left, r.top, r.right - r.left, r.bottom - r.top};
  }

  static void Check(TDemoForm& form, const Expected& e) {
    RECT window{};
    GetWindowRect(form.Handle(), &window);
    EXPECT_EQ(window, e.form);
    EXPECT_EQ(form.BoundsRect(), e.form);
    EXPECT_EQ(Bounds(*form.Label1), e.label1);
    EXPECT_EQ(WindowBounds(form.Label1->Handle()), e.label1) << "the child window is where its control says";
    EXPECT_EQ(Bounds(*form.AlwaysOnTopCheck), e.check);
    EXPECT_EQ(Bounds(*form.Label8), e.label8);
    EXPECT_EQ(form.Font().Height(), e.fontHeight);
    EXPECT_EQ(form.Label1->Font().Height(), e.fontHeight) << "a control with its parent's font follows it";
    EXPECT_TRUE(form.Label1->ParentFont());
    EXPECT_EQ(form.Label8->Font().Height(), e.fontHeight) << "a font of its own is scaled itself";
    EXPECT_FALSE(form.Label8->ParentFont());
    EXPECT_EQ(form.Label8->Font().Color(), clRed);
  }

  // The labels are as wide as their text in the form's font.
  static constexpr Expected kDesign{{240, 177, 562, 370}, {4, 50, 256, 13}, {4, 4, 97, 17}, {4, 28, 23, 13}, -11};
};

TEST_F(FormDpi, MovedToAScaledMonitorAndBackItScalesAndReturnsToItsDesign) {
  TDemoForm& form = ShowDemoForm();
  Check(form, kDesign);
  EXPECT_EQ(form.CurrentDpi(), 96);

  form.SetLeft(1100);
  EXPECT_EQ(form.CurrentDpi(), 144);
  // 1.5 times everything but the labels, which measure their text in the
  // scaled font; the window's top left corner stays where it was put.
  Check(form, {{1100, 177, 1583, 467}, {6, 75, 383, 20}, {6, 6, 146, 26}, {6, 42, 34, 20}, -17});
  EXPECT_EQ(form.ClientWidth(), 471) << "the client area is the design's at 144 DPI, the frame drawn at it";
  EXPECT_EQ(form.ClientHeight(), 249);

  form.SetLeft(240);
  EXPECT_EQ(form.CurrentDpi(), 96);
  Check(form, kDesign);
}

TEST_F(FormDpi, MadeOnAScaledMonitorItStartsScaled) {
  TDemoForm& form = ShowDemoForm([](TDemoForm& f) { f.SetLeft(1100); });
  EXPECT_EQ(GetDpiForWindow(form.Handle()), 144u);
  Check(form, {{1100, 177, 1583, 467}, {6, 75, 383, 20}, {6, 6, 146, 26}, {6, 42, 34, 20}, -17});
}

// A label is as wide as its text in the font it measures with; its window must
// draw in that same font, or the text runs past it or falls short. Each new
// window of a label (after a change of style) and each scaled font must reach
// the control.
TEST_F(FormDpi, LabelsDrawInTheFontTheyMeasureWith) {
  TDemoForm& form = ShowDemoForm();
  auto checkDrawnFonts = [&form](const char* when) {
    SCOPED_TRACE(when);
    for (TLabel* label : {form.Label1, form.Label6, form.Label8}) {
      SCOPED_TRACE(label->Name());
      const HWND window = label->Handle();
      EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0)), label->Font().Handle());
      InvalidateRect(window, nullptr, TRUE);
      sim::RunUntilIdle();
      const auto paint = sim::LastControlPaint(window);
      ASSERT_TRUE(paint.has_value());
      EXPECT_EQ(paint->font, label->Font().Handle()) << "it paints in that font";
    }
  };
  checkDrawnFonts("as made");

  form.Label1->SetShowAccelChar(false);
  form.Label6->SetWordWrap(true);
  form.Label8->SetShowAccelChar(false);
  checkDrawnFonts("made again with other styles");

  form.SetLeft(1100);
  ASSERT_EQ(form.CurrentDpi(), 144);
  checkDrawnFonts("at 144 DPI");

  form.Label8->Font().SetStyle(TFontStyles{TFontStyle::fsBold});
  form.Font().SetHeight(-16);
  checkDrawnFonts("with fonts changed");
}

// The size a text needs in a control's font, as the system measures it.
SIZE TextExtent(TControl& control, const std::string& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, control.Font().Handle());
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size;
}

// Labels laid out for one font keep no size of their own: each takes what its
// text needs in the font it has now, so no word is cut off, at any DPI. One
// made to wrap keeps its width and takes the lines it needs.
TEST_F(FormDpi, LabelsTakeTheSizeTheirTextNeedsAtEveryDpi) {
  TDemoForm& form = ShowDemoForm();
  auto* narrow = new TLabel(&form);  // sized for another font: cut off in this one
  narrow->SetParent(&form);
  narrow->SetCaption("Doubleclicking will restore previous AppBar placement.");
  narrow->SetBounds(4, 84, 240, 13);
  auto* wide = new TLabel(&form);  // in a wider face than the form's
  wide->SetParent(&form);
  wide->Font().SetName("Segoe UI");
  wide->SetCaption("Move this form to screen edges to dock form manually,");
  wide->SetBounds(4, 98, 257, 13);
  auto* wrapped = new TLabel(&form);
  wrapped->SetParent(&form);
  wrapped->SetWordWrap(true);
  wrapped->SetCaption("like to restore it with mouse, it will popup with 1 second delay :)");
  wrapped->SetBounds(4, 112, 200, 13);
  const std::vector<TLabel*> lines{form.Label1, form.Label6, form.Label8, narrow, wide};

  for (const int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    form.SetLeft(dpi == 96 ? 240 : 1100);
    ASSERT_EQ(form.CurrentDpi(), dpi);
    for (TLabel* label : lines) {
      SCOPED_TRACE(label->Caption());
      const SIZE text = TextExtent(*label, label->Caption());
      EXPECT_EQ(label->Width(), text.cx);
      EXPECT_EQ(label->Height(), text.cy);
      EXPECT_EQ(WindowBounds(label->Handle()).right, text.cx) << "its window too";
      EXPECT_LE(label->Left() + label->Width(), form.ClientWidth()) << "within the form";
    }
    EXPECT_EQ(wrapped->Width(), MulDiv(200, dpi, 96)) << "a wrapping label keeps its width";
    const SIZE line = TextExtent(*wrapped, wrapped->Caption());
    EXPECT_EQ(wrapped->Height(), 2 * line.cy) << "and takes the lines it wraps to";
  }
  EXPECT_GT(narrow->Width(), 240);
  EXPECT_GT(wide->Width(), 257);
}

// A form read from a layout given as text.
class TLayoutForm : public TForm {
 public:
  TLayoutForm(TComponent* owner, const std::string& layout) : TForm(owner) {
    CreateFromLayout(layout, StandardClasses());
  }
  std::string_view ClassName() const override { return "TLayoutForm"; }
};

std::string NarrowFormLayout(int left, const std::string& label) {
  return "object Form1: TLayoutForm\n  Left = " + std::to_string(left) +
         "\n  Top = 177\n  ClientHeight = 60\n  ClientWidth = 120\n  Font.Height = -11\n"
         "  Font.Name = 'MS Sans Serif'\n"
         "  object Check1: TCheckBox\n    Left = 4\n    Top = 4\n    Width = 60\n    Height = 17\n  end\n"
         "  object Label1: TLabel\n    Left = 12\n    Top = 28\n" +
         label + "  end\nend\n";
}

// A label whose text, in the font the system gives, is wider than the client
// area its layout was designed with: the form widens to show it whole, with
// the layout's margin (its leftmost control's) after it, made at either DPI.
// A label that wraps keeps its width instead.
TEST_F(FormDpi, AFormWidensToHoldItsLabelsAtEveryDpi) {
  struct Case {
    const char* name;
    std::string label;
    bool widens;
  };
  const Case cases[] = {
      {"a long caption", "    Caption = 'All AppBar''s settings will stored to a registry key, all in one line.'\n",
       true},
      {"a larger font", "    Caption = 'Still in one line'\n    ParentFont = False\n    Font.Height = -24\n", true},
      {"a wider face",
       "    Caption = 'Move this form to the screen edges'\n    ParentFont = False\n    Font.Name = 'System'\n", true},
      {"a wrapping label",
       "    Caption = 'All AppBar''s settings will stored to a registry key.'\n    WordWrap = True\n    Width = 90\n",
       false},
  };
  for (const Case& c : cases) {
    for (const int dpi : {96, 144}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " DPI");
      auto* form = new TLayoutForm(app.get(), NarrowFormLayout(dpi == 96 ? 240 : 1100, c.label));
      form->Show();
      sim::RunUntilIdle();
      ASSERT_EQ(form->CurrentDpi(), dpi);
      auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
      ASSERT_NE(label, nullptr);
      const int margin = MulDiv(4, dpi, 96);
      const int designed = MulDiv(120, dpi, 96);
      if (c.widens) {
        const SIZE text = TextExtent(*label, label->Caption());
        EXPECT_EQ(label->Width(), text.cx);
        EXPECT_GT(label->Left() + label->Width(), designed) << "wider than the layout's client area";
        EXPECT_LE(label->Left() + label->Width(), form->ClientWidth()) << "whole";
        // At its design's DPI it widens just enough for the margin after it;
        // made scaled, it keeps the scaled width where that holds the label.
        if (dpi == 96) {
          EXPECT_EQ(form->ClientWidth(), label->Left() + label->Width() + margin);
        }
      } else {
        EXPECT_EQ(form->ClientWidth(), designed);
      }
      RECT window{};
      GetWindowRect(form->Handle(), &window);
      EXPECT_EQ(window, form->BoundsRect()) << "the window has the form's size";
      delete form;
    }
  }
}

}  // namespace
}  // namespace formstest
