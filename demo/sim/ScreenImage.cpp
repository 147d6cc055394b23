#include "demo/sim/ScreenImage.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo/sim/ShownWindows.h"
#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/drivers/Driver.h"

namespace scenario {

namespace {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct PatternRelease {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternRelease>;
struct FontOptionsRelease {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
using FontOptions = std::unique_ptr<cairo_font_options_t, FontOptionsRelease>;

constexpr const char* kFontFace = "DejaVu Sans";
// The system font's character height, for controls that were given no font.
constexpr double kSystemTextSize = 11;
constexpr int kCheckBoxSize = 13;
constexpr int kMenuItemHeight = 18;
constexpr int kMenuSeparatorHeight = 8;

COLORREF SystemColor(int index) { return GetSysColor(index); }

// What a control's text is drawn in: its own font's size and weight when the
// program gave it one.
struct TextStyle {
  double size = kSystemTextSize;
  bool bold = false;
  COLORREF color = 0;
  // The width the desktop measured the text at in the control's font, which
  // the picture's face is narrowed or widened to; 0 draws it as it comes.
  double measured = 0;
};

// The caption a person reads: "&x" shows as x, "&&" as "&".
std::string WithoutAccessMarks(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

bool IsClass(HWND hwnd, std::string_view name) {
  const std::string className = sim::ClassOf(hwnd);
  return std::equal(className.begin(), className.end(), name.begin(), name.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

RECT ClientOnScreen(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

RECT Inset(RECT r, LONG by) {
  InflateRect(&r, -by, -by);
  return r;
}

class Painter {
 public:
  explicit Painter(cairo_t* cairo) : FCairo(cairo) {}

  // While it lives, everything drawn stays inside the rectangle, as a child
  // window stays inside its parent's client area.
  class Clip {
   public:
    Clip(cairo_t* cairo, const RECT& r) : FCairo(cairo) {
      cairo_save(FCairo);
      cairo_rectangle(FCairo, r.left, r.top, std::max<LONG>(0, r.right - r.left), std::max<LONG>(0, r.bottom - r.top));
      cairo_clip(FCairo);
    }
    ~Clip() { cairo_restore(FCairo); }
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

   private:
    cairo_t* FCairo;
  };
  Clip ClipTo(const RECT& r) { return Clip(FCairo, r); }

  // While it lives, everything is drawn `dx`, `dy` pixels from where it is asked to be.
  class Shift {
   public:
    Shift(cairo_t* cairo, LONG dx, LONG dy) : FCairo(cairo) {
      cairo_save(FCairo);
      cairo_translate(FCairo, dx, dy);
    }
    ~Shift() { cairo_restore(FCairo); }
    Shift(const Shift&) = delete;
    Shift& operator=(const Shift&) = delete;

   private:
    cairo_t* FCairo;
  };
  Shift ShiftBy(LONG dx, LONG dy) { return Shift(FCairo, dx, dy); }

  void Fill(const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    SetColor(color);
    cairo_rectangle(FCairo, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(FCairo);
  }

  // A one-pixel border: lit from the top left, shaded at the bottom right.
  void Edge(const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    Fill({r.left, r.top, r.right, r.top + 1}, topLeft);
    Fill({r.left, r.top, r.left + 1, r.bottom}, topLeft);
    Fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  }

  // A button face standing out of the screen, or pressed into it.
  void Raised(const RECT& r, bool pressed = false) {
    Fill(r, SystemColor(COLOR_BTNFACE));
    if (pressed) {
      Edge(r, SystemColor(COLOR_3DDKSHADOW), SystemColor(COLOR_BTNHIGHLIGHT));
      Edge(Inset(r, 1), SystemColor(COLOR_BTNSHADOW), SystemColor(COLOR_3DLIGHT));
    } else {
      Edge(r, SystemColor(COLOR_3DLIGHT), SystemColor(COLOR_3DDKSHADOW));
      Edge(Inset(r, 1), SystemColor(COLOR_BTNHIGHLIGHT), SystemColor(COLOR_BTNSHADOW));
    }
  }

  void Gradient(const RECT& r, COLORREF from, COLORREF to) {
    Pattern pattern(cairo_pattern_create_linear(r.left, 0, r.right, 0));
    cairo_pattern_add_color_stop_rgb(pattern.get(), 0, Red(from), Green(from), Blue(from));
    cairo_pattern_add_color_stop_rgb(pattern.get(), 1, Red(to), Green(to), Blue(to));
    cairo_set_source(FCairo, pattern.get());
    cairo_rectangle(FCairo, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(FCairo);
  }

  double TextWidth(const std::string& text, const TextStyle& style) {
    Select(style);
    cairo_text_extents_t extents{};
    cairo_text_extents(FCairo, text.c_str(), &extents);
    return extents.x_advance;
  }

  // One line of text inside `box`, cut off at its edges: from its left side
  // (or centred, or from its right side), centred from top to bottom.
  enum class Align { Left, Centre, Right };
  void Text(const std::string& text, const RECT& box, const TextStyle& style, Align align = Align::Left) {
    if (text.empty() || box.right <= box.left || box.bottom <= box.top) return;
    cairo_save(FCairo);
    cairo_rectangle(FCairo, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(FCairo);
    Select(style);
    cairo_font_extents_t font{};
    cairo_font_extents(FCairo, &font);
    double width = TextWidth(text, style);
    // The text takes the room the desktop measured for it, so what fits there fits here.
    const double stretch = style.measured > 0 && width > 0 ? style.measured / width : 1;
    width *= stretch;
    double x = box.left;
    if (align == Align::Centre) x = (box.left + box.right - width) / 2;
    if (align == Align::Right) x = box.right - width;
    const double top = box.top + (box.bottom - box.top - (font.ascent + font.descent)) / 2;
    SetColor(style.color);
    cairo_translate(FCairo, x, top + font.ascent);
    cairo_scale(FCairo, stretch, 1);
    // Advances as measured, not rounded to whole pixels at the new scale.
    FontOptions unhinted(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(unhinted.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(FCairo, unhinted.get());
    cairo_move_to(FCairo, 0, 0);
    cairo_show_text(FCairo, text.c_str());
    cairo_restore(FCairo);
  }

  // The focus rectangle: a one-pixel line of alternate dots.
  void Dotted(const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    cairo_save(FCairo);
    const double dash = 1;
    cairo_set_dash(FCairo, &dash, 1, 0);
    cairo_rectangle(FCairo, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
    SetColor(color);
    cairo_set_line_width(FCairo, 1);
    cairo_stroke(FCairo);
    cairo_restore(FCairo);
  }

  // A line through pixel centres, `width` pixels wide.
  void Stroke(std::initializer_list<std::array<double, 2>> points, COLORREF color, double width) {
    cairo_new_path(FCairo);
    bool first = true;
    for (const auto& [x, y] : points) {
      if (first)
        cairo_move_to(FCairo, x + 0.5, y + 0.5);
      else
        cairo_line_to(FCairo, x + 0.5, y + 0.5);
      first = false;
    }
    SetColor(color);
    cairo_set_line_width(FCairo, width);
    cairo_stroke(FCairo);
  }

  // The arrow pointer with its tip at the hot spot: white, outlined in black.
  void Pointer(POINT at) {
    // Text leaves the pen where it ended; the arrow starts a path of its own.
    cairo_new_path(FCairo);
    static constexpr std::array<std::array<double, 2>, 7> kArrow{
        {{0, 0}, {0, 16}, {4, 12}, {7, 18}, {9, 17}, {6, 11}, {11, 11}}};
    for (const auto& [x, y] : kArrow) cairo_line_to(FCairo, at.x + x + 0.5, at.y + y + 0.5);
    cairo_close_path(FCairo);
    SetColor(RGB(255, 255, 255));
    cairo_fill_preserve(FCairo);
    SetColor(RGB(0, 0, 0));
    cairo_set_line_width(FCairo, 1);
    cairo_stroke(FCairo);
  }

 private:
  static double Red(COLORREF c) { return GetRValue(c) / 255.0; }
  static double Green(COLORREF c) { return GetGValue(c) / 255.0; }
  static double Blue(COLORREF c) { return GetBValue(c) / 255.0; }
  void SetColor(COLORREF c) { cairo_set_source_rgb(FCairo, Red(c), Green(c), Blue(c)); }
  void Select(const TextStyle& style) {
    cairo_select_font_face(FCairo, kFontFace, CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(FCairo, style.size);
  }

  cairo_t* FCairo;
};

// The width of a text in the font a control last painted with, as the desktop measures it.
double MeasuredWidth(HFONT font, const std::string& text) {
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return 0;
  HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// The control's text style: its font as it last painted, and its text colour;
// with `text`, the width the desktop measured it at.
TextStyle ControlTextStyle(HWND control, const std::string& text = {}) {
  TextStyle style;
  style.color = SystemColor(COLOR_BTNTEXT);
  const std::optional<sim::ControlPaint> paint = sim::LastControlPaint(control);
  if (!paint) return style;
  style.color = paint->textColor;
  LOGFONT font{};
  if (paint->font != nullptr && GetObject(paint->font, sizeof font, &font) == sizeof font) {
    // A negative height is the characters' own; a positive one includes the
    // space above them.
    if (font.lfHeight < 0) style.size = -font.lfHeight;
    if (font.lfHeight > 0) style.size = font.lfHeight * 0.8;
    style.bold = font.lfWeight >= FW_BOLD;
  }
  if (!text.empty()) style.measured = MeasuredWidth(paint->font, text);
  return style;
}

void DrawCheckBox(Painter& painter, HWND control, const RECT& r, const std::string& caption, bool leftText) {
  const LONG top = (r.top + r.bottom - kCheckBoxSize) / 2;
  const LONG boxLeft = leftText ? r.right - kCheckBoxSize : r.left;
  const RECT box{boxLeft, top, boxLeft + kCheckBoxSize, top + kCheckBoxSize};
  painter.Fill(box, SystemColor(COLOR_WINDOW));
  painter.Edge(box, SystemColor(COLOR_BTNSHADOW), SystemColor(COLOR_BTNHIGHLIGHT));
  painter.Edge(Inset(box, 1), SystemColor(COLOR_3DDKSHADOW), SystemColor(COLOR_3DLIGHT));
  const std::optional<UINT> check = sim::ButtonCheck(control);
  if (check && *check != BST_UNCHECKED) {
    const COLORREF mark = *check == BST_CHECKED ? SystemColor(COLOR_WINDOWTEXT) : SystemColor(COLOR_GRAYTEXT);
    const double x = box.left, y = box.top;
    painter.Stroke({{x + 3, y + 6}, {x + 5, y + 8}, {x + 9, y + 4}}, mark, 2);
  }
  const RECT text =
      leftText ? RECT{r.left, r.top, boxLeft - 4, r.bottom} : RECT{box.right + 4, r.top, r.right, r.bottom};
  painter.Text(caption, text, ControlTextStyle(control, caption),
               leftText ? Painter::Align::Right : Painter::Align::Left);
}

void DrawControl(Painter& painter, HWND control) {
  const RECT r = [&] {
    RECT window{};
    GetWindowRect(control, &window);
    return window;
  }();
  const LONG style = GetWindowLong(control, GWL_STYLE);
  const std::string text = sim::TextOf(control);
  const std::optional<sim::ControlPaint> paint = sim::LastControlPaint(control);
  if (paint && paint->backgroundMode == OPAQUE) painter.Fill(r, paint->backgroundColor);

  if (IsClass(control, "Button")) {
    const LONG type = style & BS_TYPEMASK;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
      DrawCheckBox(painter, control, r, WithoutAccessMarks(text), (style & BS_LEFTTEXT) != 0);
    } else {
      painter.Raised(r);
      painter.Text(WithoutAccessMarks(text), r, ControlTextStyle(control), Painter::Align::Centre);
    }
    if (paint && paint->focusRect) {
      RECT focus = *paint->focusRect;
      OffsetRect(&focus, r.left, r.top);
      painter.Dotted(focus, SystemColor(COLOR_BTNTEXT));
    }
  } else if (IsClass(control, "Static")) {
    const std::string shown = (style & SS_NOPREFIX) ? text : WithoutAccessMarks(text);
    const Painter::Align align = (style & SS_CENTER)  ? Painter::Align::Centre
                                 : (style & SS_RIGHT) ? Painter::Align::Right
                                                      : Painter::Align::Left;
    // Static text starts at the control's top, whatever its height.
    const RECT line{r.left, r.top, r.right, r.top + std::min<LONG>(r.bottom - r.top, 16)};
    painter.Text(shown, line, ControlTextStyle(control, shown), align);
  } else {
    painter.Edge(r, SystemColor(COLOR_BTNSHADOW), SystemColor(COLOR_BTNHIGHLIGHT));
    painter.Text(text, Inset(r, 2), ControlTextStyle(control));
  }
}

// The children of `parent`, bottom of the z-order first, each followed by its own.
void DrawChildren(Painter& painter, HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  std::reverse(children.begin(), children.end());
  for (HWND child : children) {
    if (!IsWindowVisible(child)) continue;
    DrawControl(painter, child);
    const Painter::Clip inside = painter.ClipTo(ClientOnScreen(child));
    DrawChildren(painter, child);
  }
}

void DrawCaptionButton(Painter& painter, const RECT& button, bool close) {
  painter.Raised(button);
  const LONG w = button.right - button.left, h = button.bottom - button.top;
  const double x = button.left, y = button.top;
  const COLORREF ink = SystemColor(COLOR_BTNTEXT);
  if (close) {
    painter.Stroke({{x + w / 4.0, y + h / 4.0}, {x + w * 3 / 4.0 - 1, y + h * 3 / 4.0 - 1}}, ink, 1.5);
    painter.Stroke({{x + w * 3 / 4.0 - 1, y + h / 4.0}, {x + w / 4.0, y + h * 3 / 4.0 - 1}}, ink, 1.5);
  } else {
    painter.Fill({button.left + w / 4, button.bottom - h / 3, button.left + w / 4 + w / 2, button.bottom - h / 3 + 2},
                 ink);
  }
}

// The window with its outer rectangle at `r`: where it is, or where a step of
// its slide put it, its frame and client area as thick as they are now.
void DrawWindow(Painter& painter, HWND hwnd, const RECT& r) {
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  const LONG exStyle = GetWindowLong(hwnd, GWL_EXSTYLE);
  RECT now{};
  GetWindowRect(hwnd, &now);
  const RECT nowClient = ClientOnScreen(hwnd);
  const RECT client{r.left + (nowClient.left - now.left), r.top + (nowClient.top - now.top),
                    r.right - (now.right - nowClient.right), r.bottom - (now.bottom - nowClient.bottom)};
  painter.Fill(r, SystemColor(COLOR_BTNFACE));
  const LONG frame = std::max<LONG>(0, client.left - r.left);
  if (frame >= 2) {
    painter.Edge(r, SystemColor(COLOR_3DLIGHT), SystemColor(COLOR_3DDKSHADOW));
    painter.Edge(Inset(r, 1), SystemColor(COLOR_BTNHIGHLIGHT), SystemColor(COLOR_BTNSHADOW));
  } else if (frame == 1) {
    painter.Edge(r, SystemColor(COLOR_WINDOWFRAME), SystemColor(COLOR_WINDOWFRAME));
  }

  if ((style & WS_CAPTION) == WS_CAPTION && client.top - r.top > frame) {
    const RECT caption{r.left + frame, r.top + frame, r.right - frame, client.top - 1};
    const bool active = hwnd == GetForegroundWindow();
    painter.Gradient(caption, SystemColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION),
                     SystemColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION));
    const LONG height = caption.bottom - caption.top;
    RECT button{caption.right - 2 - (height - 4), caption.top + 2, caption.right - 2, caption.bottom - 2};
    LONG textRight = button.left - 2;
    if (style & WS_SYSMENU) DrawCaptionButton(painter, button, true);
    if ((style & WS_MINIMIZEBOX) && !(exStyle & WS_EX_TOOLWINDOW)) {
      OffsetRect(&button, -(button.right - button.left) - 2, 0);
      DrawCaptionButton(painter, button, false);
      textRight = button.left - 2;
    }
    const TextStyle text{std::clamp(height * 0.6, 8.0, 14.0), true,
                         SystemColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT)};
    painter.Text(sim::TextOf(hwnd), {caption.left + 4, caption.top, textRight, caption.bottom}, text);
  }
  painter.Fill(client, SystemColor(COLOR_BTNFACE));
  const Painter::Clip inside = painter.ClipTo(client);
  // The controls keep their places in the client area.
  const Painter::Shift moved = painter.ShiftBy(client.left - nowClient.left, client.top - nowClient.top);
  DrawChildren(painter, hwnd);
}

// The taskbar: a Start button, then a button for each program that has one,
// along the bar or down it.
void DrawTaskbar(Painter& painter, const RECT& r) {
  painter.Raised(r);
  const bool across = r.right - r.left >= r.bottom - r.top;
  const TextStyle text{kSystemTextSize, false, SystemColor(COLOR_BTNTEXT)};
  RECT button = across ? RECT{r.left + 2, r.top + 3, r.left + 56, r.bottom - 3}
                       : RECT{r.left + 3, r.top + 2, r.right - 3, r.top + 24};
  painter.Raised(button);
  painter.Text("Start", button, {kSystemTextSize, true, SystemColor(COLOR_BTNTEXT)}, Painter::Align::Centre);
  const HWND foreground = GetForegroundWindow();
  for (HWND program : sim::TaskbarButtons()) {
    button = across ? RECT{button.right + 4, button.top, button.right + 164, button.bottom}
                    : RECT{button.left, button.bottom + 2, button.right, button.bottom + 24};
    const bool pressed = foreground != nullptr && (foreground == program || GetWindow(foreground, GW_OWNER) == program);
    painter.Raised(button, pressed);
    painter.Text(sim::TextOf(program), Inset(button, 4), text);
  }
}

// The open popup menu where TrackPopupMenu put it, kept on the screen.
void DrawMenu(Painter& painter, const sim::OpenMenuView& menu, const RECT& screen) {
  const TextStyle text{kSystemTextSize, false, SystemColor(COLOR_MENUTEXT)};
  double widest = 0;
  LONG height = 6;
  for (const sim::MenuEntry& entry : menu.items) {
    if (!entry.separator) widest = std::max(widest, painter.TextWidth(WithoutAccessMarks(entry.caption), text));
    height += entry.separator ? kMenuSeparatorHeight : kMenuItemHeight;
  }
  const LONG width = static_cast<LONG>(widest) + 44;
  POINT at = menu.position;
  if (menu.flags & TPM_RIGHTALIGN)
    at.x -= width;
  else if (menu.flags & TPM_CENTERALIGN)
    at.x -= width / 2;
  if (menu.flags & TPM_BOTTOMALIGN)
    at.y -= height;
  else if (menu.flags & TPM_VCENTERALIGN)
    at.y -= height / 2;
  at.x = std::clamp<LONG>(at.x, screen.left, std::max<LONG>(screen.left, screen.right - width));
  at.y = std::clamp<LONG>(at.y, screen.top, std::max<LONG>(screen.top, screen.bottom - height));

  const RECT frame{at.x, at.y, at.x + width, at.y + height};
  painter.Raised(frame);
  LONG y = frame.top + 3;
  for (const sim::MenuEntry& entry : menu.items) {
    if (entry.separator) {
      painter.Fill({frame.left + 4, y + 3, frame.right - 4, y + 4}, SystemColor(COLOR_BTNSHADOW));
      painter.Fill({frame.left + 4, y + 4, frame.right - 4, y + 5}, SystemColor(COLOR_BTNHIGHLIGHT));
      y += kMenuSeparatorHeight;
      continue;
    }
    const RECT item{frame.left + 3, y, frame.right - 3, y + kMenuItemHeight};
    if (entry.checked) {
      painter.Stroke({{item.left + 5.0, y + 9.0}, {item.left + 7.0, y + 11.0}, {item.left + 11.0, y + 7.0}}, text.color,
                     2);
    }
    TextStyle itemText = text;
    if (!entry.enabled) itemText.color = SystemColor(COLOR_GRAYTEXT);
    painter.Text(WithoutAccessMarks(entry.caption), {item.left + 18, item.top, item.right - 4, item.bottom}, itemText);
    y += kMenuItemHeight;
  }
}

// Cairo hands the PNG file over in pieces.
cairo_status_t AppendBytes(void* bytes, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string ScreenPng(const std::optional<ShownWindow>& moved) {
  // The whole virtual screen; what lies on no monitor stays black.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  Context cairo(cairo_create(surface.get()));
  cairo_translate(cairo.get(), -left, -top);
  Painter painter(cairo.get());

  for (HMONITOR monitor : sim::DisplayMonitors()) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfo(monitor, &info)) painter.Fill(info.rcMonitor, SystemColor(COLOR_BACKGROUND));
  }
  for (auto [hwnd, r] : ShownWindowsBottomFirst()) {
    if (moved && moved->hwnd == hwnd) r = moved->rect;
    if (hwnd == sim::TaskbarWindow())
      DrawTaskbar(painter, r);
    else
      DrawWindow(painter, hwnd, r);
  }
  if (const std::optional<sim::OpenMenuView> menu = sim::OpenMenu())
    DrawMenu(painter, *menu, RECT{left, top, left + width, top + height});
  POINT cursor{};
  GetCursorPos(&cursor);
  painter.Pointer(cursor);

  std::string png;
  cairo_status_t status = cairo_status(cairo.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &png);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cannot draw the screen: ") + cairo_status_to_string(status));
  return png;
}

void WritePicture(const std::filesystem::path& file, std::string_view png) {
  const sim::FileResult written = sim::ReplaceFileAtomically(file, png);
  if (!written) throw std::runtime_error("cannot write the picture " + file.string() + ": " + written.detail);
}

void WriteScreenImage(const std::filesystem::path& file) { WritePicture(file, ScreenPng()); }

}  // namespace scenario
