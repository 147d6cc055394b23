#include <cstring>

#include "WindowTestSupport.h"
#include "platform/sim/drivers/ControlsDriver.h"

namespace simtest {
namespace {

using Gdi = WindowTest;

LOGFONT FormFont() {
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  return lf;
}

TEST_F(Gdi, FontsAreCreatedDescribedAndDeletedOnce) {
  size_t before = sim::CreatedGdiObjectCount();
  LOGFONT wanted = FormFont();
  HFONT font = CreateFontIndirect(&wanted);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(sim::CreatedGdiObjectCount(), before + 1);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));

  LOGFONT got{};
  EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(GetObject(font, sizeof got, &got), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(got.lfHeight, -11);
  EXPECT_STREQ(got.lfFaceName, "MS Sans Serif");

  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(sim::CreatedGdiObjectCount(), before);
  EXPECT_FALSE(DeleteObject(font)) << "a handle is deleted once";
  EXPECT_EQ(GetObject(font, sizeof got, &got), 0);
  EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
}

TEST_F(Gdi, AFaceNameThatFillsItsFieldIsCutToFit) {
  LOGFONT wanted = FormFont();
  std::memset(wanted.lfFaceName, 'A', sizeof wanted.lfFaceName);  // no terminator
  HFONT font = CreateFontIndirect(&wanted);
  LOGFONT got{};
  GetObject(font, sizeof got, &got);
  EXPECT_EQ(std::strlen(got.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
  DeleteObject(font);
}

TEST_F(Gdi, StockObjectsAreSharedAndOutliveDeletesAndResets) {
  HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), gui);
  EXPECT_TRUE(DeleteObject(gui)) << "deleting a stock object is allowed";
  sim::ResetDesktop();
  EXPECT_EQ(GetObjectType(gui), static_cast<DWORD>(OBJ_FONT)) << "and changes nothing";
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
  for (int missing : {-1, 9, DC_PEN + 1}) EXPECT_EQ(GetStockObject(missing), nullptr) << missing;
}

TEST_F(Gdi, ResetForgetsWhatProgramsMade) {
  LOGFONT wanted = FormFont();
  HFONT font = CreateFontIndirect(&wanted);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  sim::ResetDesktop();
  EXPECT_EQ(sim::CreatedGdiObjectCount(), 0u);
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(brush));
}

TEST_F(Gdi, PaintingContextsKeepWhatIsSetOnThem) {
  HWND w = Create("Window");
  size_t openBefore = sim::OpenDeviceContextCount();
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(w, &ps);
  ASSERT_NE(hdc, nullptr);
  EXPECT_EQ(GetTextColor(hdc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(hdc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(hdc), OPAQUE);

  EXPECT_EQ(SetTextColor(hdc, RGB(255, 0, 0)), RGB(0, 0, 0)) << "the previous colour comes back";
  EXPECT_EQ(GetTextColor(hdc), RGB(255, 0, 0));
  EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(hdc, 7), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetBkMode(hdc), TRANSPARENT);

  EndPaint(w, &ps);
  EXPECT_EQ(sim::OpenDeviceContextCount(), openBefore);
  EXPECT_EQ(SetTextColor(hdc, RGB(0, 0, 255)), CLR_INVALID) << "a released context is gone";
}

TEST_F(Gdi, AnObjectSelectedIntoAContextCannotBeDeleted) {
  HWND w = Create("Window");
  LOGFONT wanted = FormFont();
  HFONT font = CreateFontIndirect(&wanted);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(w, &ps);

  EXPECT_EQ(SelectObject(hdc, font), GetStockObject(SYSTEM_FONT)) << "a context starts with the system font";
  EXPECT_EQ(SelectObject(hdc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(hdc, GetStockObject(BLACK_BRUSH)), static_cast<HGDIOBJ>(brush));
  EXPECT_TRUE(DeleteObject(brush)) << "deselected, it can go";
  EXPECT_EQ(SelectObject(hdc, brush), nullptr) << "a deleted object cannot be selected";
  EXPECT_EQ(SelectObject(nullptr, font), nullptr);

  EndPaint(w, &ps);
  EXPECT_TRUE(DeleteObject(font)) << "the end of painting lets go of what was selected";
}

TEST_F(Gdi, SystemColoursAreTheClassicSchemeWithMatchingBrushes) {
  const std::pair<int, COLORREF> colours[] = {
      {COLOR_BTNFACE, RGB(212, 208, 200)}, {COLOR_WINDOW, RGB(255, 255, 255)},   {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
      {COLOR_HIGHLIGHT, RGB(10, 36, 106)}, {COLOR_GRAYTEXT, RGB(128, 128, 128)}, {COLOR_INFOBK, RGB(255, 255, 225)},
  };
  for (const auto& [index, rgb] : colours) {
    SCOPED_TRACE(index);
    EXPECT_EQ(GetSysColor(index), rgb);
    HBRUSH brush = GetSysColorBrush(index);
    EXPECT_EQ(GetSysColorBrush(index), brush);
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, rgb);
  }
  for (int missing : {-1, 25, COLOR_MENUBAR + 1}) {
    EXPECT_EQ(GetSysColor(missing), 0u) << missing;
    EXPECT_EQ(GetSysColorBrush(missing), nullptr) << missing;
  }
}

// A context on the screen with a font of the form's kind selected.
class FontContext {
 public:
  explicit FontContext(LONG height, const char* face = "MS Sans Serif") {
    LOGFONT wanted = FormFont();
    wanted.lfHeight = height;
    std::strcpy(wanted.lfFaceName, face);
    font_ = CreateFontIndirect(&wanted);
    dc_ = GetDC(nullptr);
    previous_ = SelectObject(dc_, font_);
  }
  ~FontContext() {
    SelectObject(dc_, previous_);
    ReleaseDC(nullptr, dc_);
    DeleteObject(font_);
  }
  HDC dc() const { return dc_; }

 private:
  HFONT font_;
  HDC dc_;
  HGDIOBJ previous_;
};

SIZE Extent(const char* text, LONG height, const char* face = "MS Sans Serif") {
  FontContext context(height, face);
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32(context.dc(), text, static_cast<int>(std::strlen(text)), &size));
  return size;
}

TEST_F(Gdi, TextIsMeasuredInTheSelectedFontsFaceAndHeight) {
  constexpr const char* kText = "Move this form to screen edges to dock form manually,";
  const SIZE design = Extent(kText, -11);
  EXPECT_EQ(design.cy, 13) << "the cell of an 8-point font at 96 DPI";
  EXPECT_GT(design.cx, 200);
  EXPECT_LT(Extent("iiii", -11).cx, Extent("MMMM", -11).cx) << "proportional";
  EXPECT_GT(Extent(kText, -11, "Segoe UI").cx, design.cx) << "a wider face";
  EXPECT_EQ(Extent(kText, -11, "No Such Face").cx, Extent(kText, -11, "Tahoma").cx) << "replaced by the UI face";
  const SIZE scaled = Extent(kText, -17);
  EXPECT_EQ(scaled.cy, 20);
  EXPECT_NE(scaled.cx, MulDiv(design.cx, 144, 96)) << "advances round at each height: not a multiple";
  EXPECT_EQ(Extent("", -11).cx, 0);
}

TEST_F(Gdi, DrawTextMeasuresLinesAndBreaksBetweenWords) {
  FontContext context(-11);
  HDC dc = context.dc();
  const SIZE one = Extent("one", -11);
  RECT r{10, 20, 10, 20};
  DrawText(dc, "&one", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(r.right - r.left, one.cx) << "the access mark does not show";
  r = RECT{0, 0, 0, 0};
  DrawText(dc, "&one", -1, &r, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_GT(r.right, one.cx);
  const SIZE two = Extent("one two", -11);
  r = RECT{0, 0, two.cx - 1, 0};
  EXPECT_EQ(DrawText(dc, "one two three", -1, &r, DT_CALCRECT | DT_WORDBREAK), 3 * one.cy);
  EXPECT_EQ(r.bottom, 3 * one.cy) << "a line for each word that does not fit beside another";
  r = RECT{0, 0, two.cx, 0};
  DrawText(dc, "one two three", -1, &r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(r.bottom, 2 * one.cy);
  EXPECT_EQ(r.right, two.cx);
}

}  // namespace
}  // namespace simtest
