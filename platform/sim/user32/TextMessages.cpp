// The messages whose text a procedure of the other width reads differently:
// what a narrow call sends to a Unicode window (or a wide call to a narrow
// one) is converted on the way in and its answer on the way out, so every
// procedure sees text of its own width. Narrow text is UTF-8.
#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/core/TextEncoding.h"

namespace {

template <typename Char>
using CreateStructOf = std::conditional_t<std::is_same_v<Char, char>, CREATESTRUCT, CREATESTRUCTW>;

template <typename To, typename From>
std::basic_string<To> Converted(std::basic_string_view<From> text) {
  if constexpr (std::is_same_v<To, char>)
    return sim::Utf8FromUtf16(text).value_or(std::string());
  else
    return sim::Utf16FromUtf8(text).value_or(std::u16string());
}

// A name of CREATESTRUCT in the other width, kept in `store`; a number in
// place of a name (MAKEINTRESOURCE) stays as it is.
template <typename To, typename From>
const To* NameFor(const From* name, std::basic_string<To>& store) {
  if (IS_INTRESOURCE(name)) return reinterpret_cast<const To*>(name);
  store = Converted<To>(std::basic_string_view<From>(name));
  return store.c_str();
}

// How much of `text` fits in `room` units without splitting a character.
template <typename Char>
std::size_t Fitting(std::basic_string_view<Char> text, std::size_t room) {
  std::size_t n = std::min(text.size(), room);
  if (n == text.size()) return n;
  if constexpr (std::is_same_v<Char, char>) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  } else {
    if (n > 0 && text[n] >= 0xDC00 && text[n] <= 0xDFFF) --n;
  }
  return n;
}

// The procedure's whole text in its own width, asked for with room for `units`.
template <typename Own>
std::basic_string<Own> TextOf(WNDPROC proc, HWND hwnd, std::size_t units) {
  std::vector<Own> buffer(units + 1, Own{});
  const LRESULT got = proc(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return std::basic_string<Own>(buffer.data(), static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, units)));
}

// Sends a message of the sender's width (From) to a procedure of the other (To).
template <typename From, typename To>
LRESULT Translated(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CreateStructOf<From>*>(lParam);
      if (!cs) break;
      std::basic_string<To> name, className;
      CreateStructOf<To> converted{
          cs->lpCreateParams, cs->hInstance, cs->hMenu, cs->hwndParent, cs->cy, cs->cx, cs->y, cs->x,
          cs->style,          nullptr,       nullptr,   cs->dwExStyle};
      converted.lpszName = NameFor(cs->lpszName, name);
      converted.lpszClass = NameFor(cs->lpszClass, className);
      return proc(hwnd, msg, wParam, reinterpret_cast<LPARAM>(&converted));
    }
    case WM_SETTEXT: {
      if (!lParam) break;
      const std::basic_string<To> text = Converted<To>(std::basic_string_view<From>(reinterpret_cast<From*>(lParam)));
      return proc(hwnd, msg, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<From*>(lParam);
      if (!buffer || wParam == 0) break;
      // A UTF-16 unit takes up to three bytes of UTF-8, and a byte never
      // makes more than one unit.
      const std::size_t room = std::is_same_v<To, char> ? wParam * 3 : wParam;
      const std::basic_string<From> text = Converted<From>(std::basic_string_view<To>(TextOf<To>(proc, hwnd, room)));
      const std::size_t n = Fitting(std::basic_string_view<From>(text), wParam - 1);
      std::copy_n(text.data(), n, buffer);
      buffer[n] = From{};
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      // Counted exactly in the sender's width, from the text itself.
      const LRESULT own = proc(hwnd, msg, wParam, lParam);
      if (own <= 0) return own;
      return static_cast<LRESULT>(
          Converted<From>(std::basic_string_view<To>(TextOf<To>(proc, hwnd, static_cast<std::size_t>(own)))).size());
    }
    default: break;
  }
  return proc(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace sim {

LRESULT CallProcedure(WNDPROC proc, bool procWide, bool senderWide, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (procWide == senderWide) return proc(hwnd, msg, wParam, lParam);
  return senderWide ? Translated<WCHAR, char>(proc, hwnd, msg, wParam, lParam)
                    : Translated<char, WCHAR>(proc, hwnd, msg, wParam, lParam);
}

}  // namespace sim
