/*
 * Draws the simulated screen as a list of text rows, one character per cell, with a legend
 * appended after the picture rows. Scale turns virtual-screen pixels into cells. ScreenPicture
 * paints in layers, each overwriting the last: monitors first (':' for the whole monitor, '.' for
 * its work area), then windows from the bottom of the z-order up, then the open menu's 'M' and
 * finally the mouse's '@'. Each layer adds its lines to the legend as it goes.
 */
#include "demo/sim/ScreenPicture.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "demo/sim/DesktopReport.h"
#include "demo/sim/ShownWindows.h"
#include "platform/sim/drivers/Driver.h"

namespace scenario {

namespace {

// Virtual-screen pixels to character cells; a window keeps at least one cell
// so a bar hidden behind its edge still shows.
struct Scale {
  // Pixels per cell across and down.
  double x = 1, y = 1;
  LONG originX = 0, originY = 0;  // the virtual screen's top left
  int columns = 0, rows = 0;
  // Floors the left and top and ceils the right and bottom, so any cell the rectangle touches
  // counts. With x = 10, pixels 25 to 31 give cells 2 and 3. The clamps keep at least one cell
  // inside the canvas, so indexing canvas[top][left] is always in range.
  RECT Cells(const RECT& r) const {
    RECT c{static_cast<LONG>(std::floor((r.left - originX) / x)), static_cast<LONG>(std::floor((r.top - originY) / y)),
           static_cast<LONG>(std::ceil((r.right - originX) / x)),
           static_cast<LONG>(std::ceil((r.bottom - originY) / y))};
    c.left = std::clamp<LONG>(c.left, 0, columns - 1);
    c.top = std::clamp<LONG>(c.top, 0, rows - 1);
    c.right = std::clamp<LONG>(c.right, c.left + 1, columns);
    c.bottom = std::clamp<LONG>(c.bottom, c.top + 1, rows);
    return c;
  }
  // Rounded to the nearest cell edge, for areas that tile the screen.
  RECT Area(const RECT& r) const {
    RECT c{static_cast<LONG>(std::lround((r.left - originX) / x)),
           static_cast<LONG>(std::lround((r.top - originY) / y)),
           static_cast<LONG>(std::lround((r.right - originX) / x)),
           static_cast<LONG>(std::lround((r.bottom - originY) / y))};
    // Unlike Cells, an area may clamp to nothing (right == left), and then Fill draws no cells.
    c.left = std::clamp<LONG>(c.left, 0, columns);
    c.top = std::clamp<LONG>(c.top, 0, rows);
    c.right = std::clamp<LONG>(c.right, c.left, columns);
    c.bottom = std::clamp<LONG>(c.bottom, c.top, rows);
    return c;
  }
};

void Fill(std::vector<std::string>& canvas, const RECT& c, char mark) {
  for (LONG y = c.top; y < c.bottom; ++y)
    for (LONG x = c.left; x < c.right; ++x) canvas[y][x] = mark;
}

// Draws '+' corners, '-' top and bottom edges and '|' side edges, and blanks the inside so the
// window hides whatever lower layers drew there.
void DrawWindow(std::vector<std::string>& canvas, const RECT& c, const std::string& label) {
  for (LONG y = c.top; y < c.bottom; ++y) {
    for (LONG x = c.left; x < c.right; ++x) {
      const bool edgeX = x == c.left || x == c.right - 1;
      const bool edgeY = y == c.top || y == c.bottom - 1;
      canvas[y][x] = edgeX && edgeY ? '+' : edgeY ? '-' : edgeX ? '|' : ' ';
    }
  }
  // The label on the top border, or down a window one cell wide.
  const LONG width = c.right - c.left;
  if (width >= 3) {
    // Leaves the two corner cells free; a window 10 cells wide shows at most 8 characters of its
    // label.
    const std::string text = label.substr(0, static_cast<size_t>(width - 2));
    std::copy(text.begin(), text.end(), canvas[c.top].begin() + c.left + 1);
  } else {
    // Writes the label down the left column, only between the top and bottom border rows.
    for (size_t i = 0; i < label.size() && c.top + 1 + static_cast<LONG>(i) < c.bottom - 1; ++i)
      canvas[c.top + 1 + i][c.left] = label[i];
  }
}

}  // namespace

void TerminalSize(int& columns, int& rows) {
  columns = 80;
  rows = 24;
  winsize size{};
  // Keeps 80 x 24 unless standard output is a terminal that reports more than 20 columns and 10
  // rows.
  if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20 && size.ws_row > 10) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
}

std::vector<std::string> ScreenPicture(int columns, int rows) {
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  Scale scale;
  scale.originX = GetSystemMetrics(SM_XVIRTUALSCREEN);
  scale.originY = GetSystemMetrics(SM_YVIRTUALSCREEN);
  // At least 10 columns and 5 rows, so the scale divisions below never divide by zero.
  scale.columns = std::max(columns, 10);
  scale.rows = std::max(rows, 5);
  // A 1920-pixel-wide screen over 80 columns gives 24 pixels per cell.
  scale.x = static_cast<double>(width) / scale.columns;
  scale.y = static_cast<double>(height) / scale.rows;

  // No monitor shows blank; of a monitor, what is outside its work area is
  // what bars keep for themselves.
  std::vector<std::string> canvas(scale.rows, std::string(scale.columns, ' '));
  const std::vector<HMONITOR> monitors = sim::DisplayMonitors();
  std::vector<std::string> legend;
  for (HMONITOR monitor : monitors) {
    MONITORINFOEX info{};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read stays blank and gets no legend line.
    if (!GetMonitorInfo(monitor, &info)) continue;
    // The work area is filled over the monitor, so only the strips that bars keep still show ':'.
    Fill(canvas, scale.Area(info.rcMonitor), ':');
    Fill(canvas, scale.Area(info.rcWork), '.');
    const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    if (monitors.size() == 1) {
      legend.push_back("screen " + std::to_string(width) + " x " + std::to_string(height) + ", work area " +
                       RectText(info.rcWork) + " (':' is kept by bars)");
    } else {
      legend.push_back("monitor " + std::to_string(sim::MonitorNumber(monitor)) + (primary ? " (primary)" : "") + ": " +
                       RectText(info.rcMonitor) + ", work area " + RectText(info.rcWork));
    }
  }
  legend.push_back("  one character ~ " + std::to_string(std::lround(scale.x)) + " x " +
                   std::to_string(std::lround(scale.y)) + " px" + (monitors.size() > 1 ? "; ':' is kept by bars" : ""));

  // Bottom first, so a window higher in the z-order overwrites the ones beneath it.
  for (const auto& [hwnd, r] : ShownWindowsBottomFirst()) {
    const bool taskbar = hwnd == sim::TaskbarWindow();
    std::string label = taskbar ? "taskbar" : sim::TextOf(hwnd);
    // A window with no text is labelled with its class name.
    if (label.empty()) label = sim::ClassOf(hwnd);
    DrawWindow(canvas, scale.Cells(r), label);
    const LONG exStyle = GetWindowLong(hwnd, GWL_EXSTYLE);
    legend.push_back("  " + label + ": " + RectText(r) + ((exStyle & WS_EX_TOPMOST) ? ", on top" : "") +
                     (hwnd == GetForegroundWindow() ? ", active" : ""));
  }

  if (auto menu = sim::OpenMenu()) {
    std::string items;
    for (const sim::MenuEntry& entry : menu->items) {
      if (entry.separator) continue;
      std::string caption;
      // Drops '&' mnemonic markers, so "&Close" is listed as "Close".
      for (char c : entry.caption)
        if (c != '&') caption += c;
      items += (items.empty() ? "" : " | ") + caption;
    }
    // A one-pixel rectangle makes Cells pick the single cell that holds the point.
    const RECT at = scale.Cells(RECT{menu->position.x, menu->position.y, menu->position.x + 1, menu->position.y + 1});
    canvas[at.top][at.left] = 'M';
    legend.push_back("  popup menu at M: " + items);
  }

  POINT cursor{};
  GetCursorPos(&cursor);
  const RECT at = scale.Cells(RECT{cursor.x, cursor.y, cursor.x + 1, cursor.y + 1});
  // Drawn last, so the pointer shows above windows and the menu mark.
  canvas[at.top][at.left] = '@';
  legend.push_back("  mouse at @: " + std::to_string(cursor.x) + " " + std::to_string(cursor.y));

  // The legend rows follow the picture rows in the same vector.
  canvas.insert(canvas.end(), legend.begin(), legend.end());
  return canvas;
}

}  // namespace scenario
