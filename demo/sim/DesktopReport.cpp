/*
 * Turns a Query into the report line for the running form and the simulated desktop. ReportLine
 * switches on the topic, reads the matching window style, Win32 call or sim driver state, and
 * formats the answer. Topics that need the form's window go through FormWindow, which raises
 * CommandFailure when there is none. Other topics report "none" or "no" instead. Stored settings
 * are read from the registry and written back in the same dword:/hex: notation the scenario's
 * value command reads.
 */
#include "demo/sim/DesktopReport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "demo/Main.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace scenario {

namespace {

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// `topic` prefixes the failure message, as in "rect: the program is not running".
HWND FormWindow(TForm1* form, const char* topic) {
  if (form == nullptr || !form->HandleAllocated())
    throw CommandFailure(std::string(topic) + ": the program is not running");
  return form->Handle();
}

// "none" covers a missing form, a missing bar and any placement outside the five named ones.
std::string PlacementName(TForm1* form) {
  if (form == nullptr || form->AppBar1 == nullptr) return "none";
  switch (form->AppBar1->GetPlacement()) {
    case TAppBarPlacement::bpLeft: return "left";
    case TAppBarPlacement::bpTop: return "top";
    case TAppBarPlacement::bpRight: return "right";
    case TAppBarPlacement::bpBottom: return "bottom";
    case TAppBarPlacement::bpFloat: return "float";
    default: return "none";
  }
}

// Indexes 0 to 3 follow the left, top, right, bottom order that Edge reads; anything else reads
// "?".
const char* EdgeName(UINT edge) {
  static const char* const names[] = {"left", "top", "right", "bottom"};
  return edge < 4 ? names[edge] : "?";
}

// Writes each byte as two lowercase hex digits separated by commas: {0x1f, 0x00} gives "1f,00",
// and zero bytes give "".
std::string Hex(const BYTE* data, DWORD size) {
  std::string text;
  char digits[4];
  for (DWORD i = 0; i < size; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", data[i]);
    if (i > 0) text += ',';
    text += digits;
  }
  return text;
}

// The first query with a null buffer learns the size and type, and the second reads the data. A
// zero-size value skips the second read and reports empty data. A missing key and a missing value
// both read "missing".
std::string StoredValue(const std::string& name) {
  const std::string head = "value \"" + name + "\"";
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return head + " missing";
  DWORD type = 0;
  DWORD size = 0;
  LONG status = RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size);
  std::vector<BYTE> data(size);
  if (status == ERROR_SUCCESS && size > 0)
    status = RegQueryValueEx(key, name.c_str(), nullptr, &type, data.data(), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return head + " missing";
  char dword[16];
  switch (type) {
    case REG_DWORD: {
      DWORD value = 0;
      // DWORD bytes are stored little-endian: 40 00 00 00 prints as 00000040. At most four bytes
      // are read.
      for (DWORD i = 0; i < size && i < 4; ++i) value |= static_cast<DWORD>(data[i]) << (8 * i);
      std::snprintf(dword, sizeof dword, "%08lx", static_cast<unsigned long>(value));
      return head + "=dword:" + dword;
    }
    case REG_BINARY: return head + "=hex:" + Hex(data.data(), size);
    // The text runs up to the first NUL, or through the whole buffer if it has none.
    case REG_SZ: return head + "=\"" + std::string(data.begin(), std::find(data.begin(), data.end(), BYTE{0})) + "\"";
    // Any other type prints its number: hex(7):... for type 7.
    default: return head + "=hex(" + std::to_string(type) + "):" + Hex(data.data(), size);
  }
}

}  // namespace

// Returns the first component that is a check box whose caption matches exactly, including case.
TCheckBox& CheckBoxOf(TForm1& form, const std::string& caption) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* box = dynamic_cast<TCheckBox*>(form.Components(i));
    if (box != nullptr && box->Caption() == caption) return *box;
  }
  throw CommandFailure("the form has no check box \"" + caption + "\"");
}

// {0, 0, 64, 738} gives "0 0 64 738".
std::string RectText(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

std::string ReportLine(const Query& query, TForm1* form) {
  switch (query.topic) {
    case Topic::Placement: return "placement " + PlacementName(form);
    case Topic::Rect: {
      RECT r{};
      GetWindowRect(FormWindow(form, "rect"), &r);
      return "rect " + RectText(r);
    }
    case Topic::WorkArea: {
      // Monitor 0 means none was named, and the report gives the work area from SPI_GETWORKAREA. A
      // number N reports that monitor's rcWork.
      if (query.monitor == 0) {
        RECT r{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
        return "workarea " + RectText(r);
      }
      MONITORINFO info{};
      info.cbSize = sizeof info;
      if (!GetMonitorInfo(sim::MonitorByNumber(query.monitor), &info))
        throw CommandFailure("there is no monitor " + std::to_string(query.monitor));
      return "workarea " + std::to_string(query.monitor) + " " + RectText(info.rcWork);
    }
    case Topic::Monitor:
      return "monitor " + std::to_string(sim::MonitorNumber(
                              MonitorFromWindow(FormWindow(form, "monitor"), MONITOR_DEFAULTTONEAREST)));
    case Topic::Dpi: return "dpi " + std::to_string(GetDpiForWindow(FormWindow(form, "dpi")));
    case Topic::Caption:
      return std::string("caption ") +
             YesNo((GetWindowLong(FormWindow(form, "caption"), GWL_STYLE) & WS_CAPTION) == WS_CAPTION);
    case Topic::ToolWindow:
      return std::string("toolwindow ") +
             YesNo((GetWindowLong(FormWindow(form, "toolwindow"), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0);
    case Topic::TopMost:
      return std::string("topmost ") +
             YesNo((GetWindowLong(FormWindow(form, "topmost"), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    case Topic::TaskButton: {
      // Every window here but the shell's own belongs to the program.
      bool shown = false;
      // Reports yes when any button other than the taskbar window's own is listed, and only while
      // the form exists.
      for (HWND button : sim::TaskbarButtons()) shown = shown || button != sim::TaskbarWindow();
      return std::string("taskbutton ") + YesNo(shown && form != nullptr);
    }
    case Topic::Registered: {
      bool registered = false;
      if (form != nullptr && form->HandleAllocated()) {
        // Matches the form's handle against the shell's registered bars.
        for (const sim::AppBar& bar : sim::RegisteredBars()) registered = registered || bar.hwnd == form->Handle();
      }
      return std::string("registered ") + YesNo(registered);
    }
    case Topic::AutoHide: {
      // The edge of the bar's own monitor.
      const bool holds =
          form != nullptr && form->HandleAllocated() &&
          sim::AutoHideBar(query.edge, MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONEAREST)) == form->Handle();
      return std::string("autohide ") + EdgeName(query.edge) + " " + YesNo(holds);
    }
    case Topic::CheckBox: {
      // The result is discarded; the call is there to raise the failure before CheckBoxOf
      // dereferences the form.
      FormWindow(form, "checkbox");  // only to say the program is not running
      // What the box's window shows, as a person sees it.
      const bool checked = SendMessage(CheckBoxOf(*form, query.name).Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
      return "checkbox \"" + query.name + "\" " + (checked ? "checked" : "unchecked");
    }
    case Topic::Value: return StoredValue(query.name);
    case Topic::Running: return std::string("running ") + YesNo(form != nullptr);
    case Topic::Frames: {
      // Writes one "frame TIME L T R B" line per step of the last slide, joined by newlines;
      // "frames none" when no slide is recorded.
      const std::vector<sim::SlideFrame> frames = sim::LastSlideFrames(FormWindow(form, "frames"));
      if (frames.empty()) return "frames none";
      std::string lines;
      for (const sim::SlideFrame& frame : frames)
        lines += (lines.empty() ? "" : "\n") + std::string("frame ") + std::to_string(frame.time) + " " +
                 RectText(frame.rect);
      return lines;
    }
    case Topic::Focus: {
      // Names the form when its own window has the focus, otherwise the first component window
      // that has it. Focus anywhere else reads "focus none".
      HWND focus = GetFocus();
      if (form == nullptr || focus == nullptr) return "focus none";
      if (focus == form->Handle()) return "focus " + form->Name();
      for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TWinControl*>(form->Components(i));
        if (control != nullptr && control->HandleAllocated() && control->Handle() == focus)
          return "focus " + control->Name();
      }
      return "focus none";
    }
    case Topic::Error: {
      const auto& shown = sim::MessageBoxes();
      // Only the most recent message box is reported, in quotes.
      return shown.empty() ? "error none" : "error \"" + shown.back() + "\"";
    }
  }
  // Reached only for a topic value no case names.
  return "";
}

}  // namespace scenario
