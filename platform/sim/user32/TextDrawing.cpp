// Text and focus cues as the window manager draws them, and the contexts a
// program asks for outside painting. Nothing reaches a screen: text is laid
// out to answer DrawText's measure, and focus rectangles stay on the context
// for the control that drew them to record.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/user32/AccessMarks.h"
#include "platform/sim/core/Desktop.h"
#include "platform/sim/gdi32/GdiObjects.h"
#include "platform/sim/core/TextEncoding.h"

namespace {

// The lines the text takes, each as shown.
std::vector<std::string> LayOut(const LOGFONT& font, const std::string& text, UINT format, LONG width) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    // DT_SINGLELINE keeps line breaks as they are.
    const size_t end = (format & DT_SINGLELINE) ? std::string::npos : text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
      lines.push_back(paragraph);
    } else {
      // Words go on a line while it fits; a word wider than the line stands alone.
      std::string line;
      size_t at = 0;
      do {
        const size_t blank = paragraph.find(' ', at);
        const std::string word = paragraph.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && sim::TextWidth(font, longer) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = longer;
        }
        at = blank == std::string::npos ? paragraph.size() + 1 : blank + 1;
      } while (at <= paragraph.size());
      lines.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

HDC GetDC(HWND hwnd) {
  if (hwnd && !sim::ValidWindow(hwnd)) return nullptr;
  return sim::GdiTable::Get().OpenDC(hwnd);
}

int ReleaseDC(HWND, HDC hdc) {
  sim::GdiTable& table = sim::GdiTable::Get();
  if (!table.FindDC(hdc)) return 0;
  table.CloseDC(hdc);
  return 1;
}

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!sim::GdiTable::Get().FindDC(hdc) || !text || !rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string shown = count < 0 ? std::string(text) : std::string(text, static_cast<size_t>(count));
  if (!(format & DT_NOPREFIX)) shown = sim::WithoutAccessMarks(shown);
  const LOGFONT font = sim::SelectedFont(hdc);
  const std::vector<std::string> lines = LayOut(font, shown, format, rect->right - rect->left);
  const LONG height = sim::LineHeight(font) * static_cast<LONG>(lines.size());
  if (format & DT_CALCRECT) {
    LONG widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, sim::TextWidth(font, line));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
  }
  return static_cast<int>(height);
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  if (!text) return DrawText(hdc, nullptr, count, rect, format);
  const std::u16string_view shown =
      count < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(count));
  const std::string narrow = sim::Utf8FromUtf16(shown).value_or(std::string());
  return DrawText(hdc, narrow.c_str(), static_cast<int>(narrow.size()), rect, format);
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  sim::DeviceContext* dc = sim::GdiTable::Get().FindDC(hdc);
  if (!dc || !rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& drawn = dc->focusRects;
  const auto same = std::find_if(drawn.begin(), drawn.end(), [&](const RECT& r) { return EqualRect(&r, rect); });
  if (same != drawn.end())
    drawn.erase(same);
  else
    drawn.push_back(*rect);
  return TRUE;
}
