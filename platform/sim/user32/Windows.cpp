// Window creation and destruction, window longs, text and the window tree.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/sim/core/Desktop.h"

namespace {

bool IsOverlapped(DWORD style) { return (style & (WS_POPUP | WS_CHILD)) == 0; }

POINT DefaultPosition() {
  // Cascade new overlapped windows the way a desktop does.
  int n = static_cast<int>(sim::TheDesktop().topLevel.size() % 10);
  // The offset steps 26 pixels per existing top-level window and wraps every ten: with 13
  // top-level windows, n is 3 and the new window goes to (78, 78).
  return POINT{26 * n, 26 * n};
}

// Sends WM_DESTROY parent first, then to each child, so a parent's handler still finds its
// children in the tree.
void SendDestroy(HWND hwnd) {
  sim::Desktop& d = sim::TheDesktop();
  if (!d.Find(hwnd)) return;
  sim::Deliver(hwnd, WM_DESTROY, 0, 0);
  // Looked up again because the WM_DESTROY handler may have freed the window, leaving the earlier
  // pointer dangling.
  sim::Window* w = d.Find(hwnd);
  if (!w) return;
  // Copied so that handlers which add or remove children cannot invalidate the loop.
  std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (sim::Window* cw = d.Find(c)) cw->destroying = true;
    SendDestroy(c);
  }
}

// Frees a window and its children, telling each with WM_NCDESTROY when `notify`.
void FreeWindow(HWND hwnd, bool notify = true) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = d.Find(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  // Children are freed before their parent, so WM_NCDESTROY runs bottom-up, the reverse of the
  // WM_DESTROY order in SendDestroy.
  for (HWND c : children) FreeWindow(c, notify);
  if (notify) sim::Deliver(hwnd, WM_NCDESTROY, 0, 0);
  // The WM_NCDESTROY handler may already have freed this window, so the pointer is fetched again.
  w = d.Find(hwnd);
  if (!w) return;
  // Timers and posted messages addressed to this handle are dropped so none is delivered after the
  // window is gone.
  d.timers.erase(std::remove_if(d.timers.begin(), d.timers.end(), [&](const sim::Timer& t) { return t.hwnd == hwnd; }),
                 d.timers.end());
  d.posted.erase(
      std::remove_if(d.posted.begin(), d.posted.end(), [&](const sim::QueuedMessage& q) { return q.msg.hwnd == hwnd; }),
      d.posted.end());
  // Desktop-wide references are cleared so active, focus and capture never name an erased window.
  if (d.active == hwnd) d.active = nullptr;
  if (d.focus == hwnd) d.focus = nullptr;
  if (d.capture == hwnd) d.capture = nullptr;
  // Done while w still refers to the stored Window, before Erase removes the entry.
  sim::RemoveFromZOrder(*w);
  d.windows.Erase(hwnd);
  // Listeners are copied so one that adds or removes listeners cannot disturb the loop; they run
  // after Erase, so Find(hwnd) already returns null for them.
  for (auto& listener : std::vector<sim::WindowDestroyedListener>(d.destroyedListeners)) listener(hwnd);
}

// The whole subtree is marked, so a DestroyWindow on any of these windows from inside a handler
// returns TRUE at once.
void MarkDestroying(sim::Window& w) {
  sim::Desktop& d = sim::TheDesktop();
  w.destroying = true;
  for (HWND c : w.children)
    if (sim::Window* cw = d.Find(c)) MarkDestroying(*cw);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  sim::Desktop& d = sim::TheDesktop();
  // An unknown class fails before any desktop state is touched.
  const sim::WindowClass* cls = sim::FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // HWND_MESSAGE gives a window with no parent and no place in the z-order, whose dpi stays at the
  // Window default.
  bool messageOnly = parent == HWND_MESSAGE;
  if (messageOnly) parent = nullptr;
  // Checked after HWND_MESSAGE is cleared, so a message-only WS_CHILD window fails here too.
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  if (parent && !sim::ValidWindow(parent)) return nullptr;

  // Overlapped windows always get a caption and sibling clipping, whatever style was asked for.
  if (IsOverlapped(style)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  // Only x is tested: CW_USEDEFAULT in x replaces y as well, whatever y held.
  if (x == CW_USEDEFAULT) {
    POINT p = IsOverlapped(style) ? DefaultPosition() : POINT{0, 0};
    x = p.x;
    y = p.y;
  }
  if (width == CW_USEDEFAULT) {
    if (IsOverlapped(style)) {
      // Three quarters of the screen: on 1024 x 768 this gives 768 x 576. Height is defaulted only
      // when width is CW_USEDEFAULT.
      width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
      height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    } else {
      width = height = 0;
    }
  }

  auto owned = std::make_unique<sim::Window>();
  sim::Window& w = *owned;
  w.handle = d.NewHandle();
  w.className = cls->name;
  w.classStyle = cls->style;
  w.proc = cls->proc;
  w.unicode = cls->unicode;
  // WS_VISIBLE is held back and applied by ShowWindow at the end, once every creation message has
  // run.
  w.style = style & ~WS_VISIBLE;
  w.exStyle = exStyle;
  // Negative sizes clamp to zero: x 10 with width -5 gives right 10.
  w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  // A top-level window starts at the DPI of the monitor it is made on; a child at its parent's.
  if (style & WS_CHILD) {
    w.dpi = sim::DpiOf(d.Require(parent));
    w.uiState = d.Require(parent).uiState;  // a control shows the cues its window shows
  } else if (!messageOnly) {
    w.dpi = sim::MonitorOfRect(w.rect).dpi;
  }
  // Needs dpi set first, since the frame depends on it.
  w.frame = sim::FrameFor(w.style, w.exStyle, w.dpi);
  w.instance = instance;
  // Zero-filled bytes sized by the class, read and written by offset through the window longs.
  w.extra.assign(static_cast<size_t>(cls->windowExtraBytes), 0);
  w.messageOnly = messageOnly;
  // For a child the menu argument becomes its id; a top-level window with a parent is owned by
  // that parent's top-level window, not by the parent itself.
  if (style & WS_CHILD) {
    w.parent = parent;
    w.id = reinterpret_cast<LONG_PTR>(menu);
  } else if (parent) {
    w.owner = d.TopLevelOf(parent);
  }
  HWND hwnd = w.handle;
  // Ownership moves to the desktop's table; w still names the same object.
  d.windows.Insert(hwnd, std::move(owned));
  if (w.parent)
    d.Require(w.parent).children.push_back(hwnd);  // new children start at the bottom
  else if (!messageOnly)
    sim::PlaceInZOrder(w, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);

  // The CREATESTRUCT carries the caller's style including WS_VISIBLE and the defaulted position
  // and size.
  CREATESTRUCT cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                  windowName, className, exStyle};
  if (!(style & WS_CHILD)) {
    // Top-level windows get WM_GETMINMAXINFO before WM_NCCREATE; the filled structure is not used
    // afterwards here.
    MINMAXINFO mmi = sim::DefaultMinMaxInfo(w);
    sim::Deliver(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  // A zero result frees the window with WM_NCDESTROY only; no WM_DESTROY is sent.
  if (!sim::Deliver(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    FreeWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  sim::RecalcFrame(hwnd);
  // A -1 result goes through DestroyWindow, so both WM_DESTROY and WM_NCDESTROY are sent.
  if (sim::Deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Every later step re-checks because any handler may destroy the window; these failures return
  // null without setting an error.
  sim::Window* created = d.Find(hwnd);
  if (!created) return nullptr;
  RECT client;
  GetClientRect(hwnd, &client);
  // The client rect starts at (0, 0), so right and bottom are the client width and height.
  sim::Deliver(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  created = d.Find(hwnd);
  if (!created) return nullptr;
  RECT outer = created->rect;
  // WM_MOVE carries the client origin: outer left 100 with a frame left of 8 reports 108.
  sim::Deliver(hwnd, WM_MOVE, 0, MAKELPARAM(outer.left + created->frame.left, outer.top + created->frame.top));
  // Children show with SW_SHOWNA so creating one never takes activation.
  if ((style & WS_VISIBLE) && d.Find(hwnd)) ShowWindow(hwnd, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  return d.Find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;  // already on its way out
  // Marking comes before any message so reentrant DestroyWindow calls stop at the check above.
  MarkDestroying(*w);

  // Owned windows are collected first and destroyed before their owner; only top-level windows are
  // searched since only they get owners.
  std::vector<HWND> ownedWindows;
  for (HWND h : d.topLevel)
    if (sim::Window* o = d.Find(h); o && o->owner == hwnd) ownedWindows.push_back(h);
  for (HWND h : ownedWindows) DestroyWindow(h);

  // Hidden while still whole, before any destroy message reaches it.
  if ((w = d.Find(hwnd)) && (w->style & WS_VISIBLE))
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  // Activation moves on only when the dying window is top-level and active.
  if (d.Find(hwnd) && !d.Find(hwnd)->parent && d.active == hwnd) sim::ActivateNextAfter(hwnd);
  if (d.Find(hwnd)) sim::DropFocusAndCapture(hwnd);
  // WM_DESTROY goes out parent-first, then FreeWindow sends WM_NCDESTROY child-first; TRUE is
  // returned even if a handler freed the window on the way.
  SendDestroy(hwnd);
  FreeWindow(hwnd);
  return TRUE;
}

namespace sim {
// Frees the window and its subtree with no WM_DESTROY or WM_NCDESTROY, though destroyed-listeners
// still run.
void DiscardWindow(HWND hwnd) {
  if (Window* w = TheDesktop().Find(hwnd)) MarkDestroying(*w);
  FreeWindow(hwnd, false);
}
}  // namespace sim

BOOL IsWindow(HWND hwnd) { return sim::TheDesktop().Find(hwnd) != nullptr; }

// Walks the parent chain, so grandchildren count; a window is not its own child and owned windows
// never count.
BOOL IsChild(HWND parent, HWND hwnd) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = d.Find(hwnd);
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = d.Find(w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return nullptr;
  // Children report their parent, popups their owner, and overlapped windows null even when owned.
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(child);
  if (!w) return nullptr;
  if (newParent && !sim::ValidWindow(newParent)) return nullptr;
  // A window inside its own subtree would make the tree a cycle.
  if (newParent == child || IsChild(child, newParent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND old = w->parent;
  // The screen position is kept: screen left 300 under a parent whose client starts at 100 becomes
  // 200. The style is left as is.
  RECT screen = d.ScreenRect(*w);
  sim::RemoveFromZOrder(*w);
  w->parent = newParent;
  if (newParent) {
    RECT pc = d.ClientScreenRect(d.Require(newParent));
    OffsetRect(&screen, -pc.left, -pc.top);
    d.Require(newParent).children.push_back(child);
  } else {
    sim::PlaceInZOrder(*w, HWND_TOP);
  }
  w->rect = screen;
  // The desktop handle stands in when the window had no parent.
  return old ? old : GetDesktopWindow();
}

HWND GetDesktopWindow() {
  // The desktop is drawn by nobody here; a fixed handle stands for it.
  return reinterpret_cast<HWND>(sim::kDesktopWindowHandle);  // below every handle NewHandle gives
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_OWNER) return w->owner;
  // Gives the front of the children list; GW_OWNER and GW_CHILD need no sibling search.
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  std::vector<HWND>& siblings = d.SiblingsOf(*w);
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  // A window missing from its sibling list gives null without an error; an unknown cmd is only
  // rejected after this search.
  if (it == siblings.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return (it + 1) == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    // Top-level windows report the desktop handle as parent.
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT: return d.TopLevelOf(hwnd);
    // Follows owners upward from the top-level window until one has no owner or is not found.
    case GA_ROOTOWNER: {
      HWND root = d.TopLevelOf(hwnd);
      while (sim::Window* r = d.Find(root)) {
        if (!r->owner) break;
        root = r->owner;
      }
      return root;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    // Passing through LONG sign-extends on 64-bit, so a style with the top bit set reads back
    // negative.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return w->id;
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // Children report their parent, everything else its owner.
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    default:
      // The whole LONG_PTR must fit: with 8 extra bytes on 64-bit only offset 0 is valid, offset 4
      // fails. memcpy allows unaligned offsets.
      if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
        LONG_PTR value;
        std::memcpy(&value, w->extra.data() + index, sizeof value);
        return value;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

namespace sim {
// Records the width along with the procedure and returns the one it replaces.
WNDPROC SetProcedure(Window& w, WNDPROC proc, bool wide) {
  w.unicode = wide;
  return std::exchange(w.proc, proc);
}
}  // namespace sim

namespace {
// SetWindowLongPtr and SetWindowLongPtrW, which differ only in the width of
// the procedure they set.
LONG_PTR SetLong(bool wide, HWND hwnd, int index, LONG_PTR value) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return 0;
  LONG_PTR previous = 0;
  switch (index) {
    case GWLP_WNDPROC: {
      const auto proc = reinterpret_cast<WNDPROC>(value);
      // Each procedure's width is remembered so CallWindowProc can later convert for it; a null
      // procedure is not recorded.
      if (proc) d.procedureIsWide[proc] = wide;
      return reinterpret_cast<LONG_PTR>(sim::SetProcedure(*w, proc, wide));
    }
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DWORD old = index == GWL_STYLE ? w->style : w->exStyle;
      // The WM_STYLECHANGING handler may edit styleNew, and the edited value is what gets stored.
      STYLESTRUCT ss{old, static_cast<DWORD>(value)};
      sim::Deliver(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      // The handler may have destroyed the window.
      if (!(w = d.Find(hwnd))) return 0;
      if (index == GWL_STYLE) {
        w->style = ss.styleNew;
      } else {
        // Only the z-order calls move a window in or out of the topmost band.
        w->exStyle = (ss.styleNew & ~static_cast<DWORD>(WS_EX_TOPMOST)) | (w->exStyle & WS_EX_TOPMOST);
      }
      sim::Deliver(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      // Returned through LONG, so the old style sign-extends like the getter's.
      return static_cast<LONG>(old);
    }
    case GWLP_USERDATA:
      previous = w->userData;
      w->userData = value;
      return previous;
    case GWLP_ID:
      previous = w->id;
      w->id = value;
      return previous;
    case GWLP_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWLP_HWNDPARENT:
      // A child's parent cannot change through this slot, only a non-child's owner.
      if (w->style & WS_CHILD) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      previous = reinterpret_cast<LONG_PTR>(w->owner);
      // The owner becomes the top-level window of the given one, as in CreateWindowEx.
      w->owner = d.TopLevelOf(reinterpret_cast<HWND>(value));
      return previous;
    default:
      // Same bounds as reading; the old bytes come back as the previous value.
      if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
        std::memcpy(&previous, w->extra.data() + index, sizeof previous);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return previous;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}
}  // namespace

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) { return SetLong(false, hwnd, index, value); }

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) { return SetLong(true, hwnd, index, value); }

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return GetWindowLongPtr(hwnd, index); }

BOOL IsWindowUnicode(HWND hwnd) {
  const sim::Window* w = sim::ValidWindow(hwnd);
  return w && w->unicode;
}

namespace {
// Win64 has no 32-bit access to pointer-sized slots; the 32-bit build does.
bool PointerSlot(int index) {
  // Only 64-bit builds reject these four slots for the 32-bit calls; on 32-bit every index passes.
  return sizeof(void*) > 4 &&
         (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT || index == GWLP_USERDATA);
}
}  // namespace

LONG GetWindowLong(HWND hwnd, int index) {
  if (PointerSlot(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  if (PointerSlot(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // Styles go through DWORD so they are zero-extended; other values sign-extend.
  if (index == GWL_STYLE || index == GWL_EXSTYLE)
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

namespace {
// A procedure not known as either width takes what it is given.
LRESULT CallProcFrom(bool wide, WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null procedure answers 0 without a call.
  if (!proc) return 0;
  const auto& known = sim::TheDesktop().procedureIsWide;
  const auto it = known.find(proc);
  // A recorded width is the procedure's own; an unrecorded one is treated as the caller's, so no
  // conversion happens.
  return sim::CallProcedure(proc, it == known.end() ? wide : it->second, wide, hwnd, msg, wParam, lParam);
}
}  // namespace

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallProcFrom(false, proc, hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallProcFrom(true, proc, hwnd, msg, wParam, lParam);
}

namespace {
// The window text calls of both widths, which differ only in the text's.
template <typename Char>
BOOL SetText(HWND hwnd, const Char* text) {
  if (!sim::ValidWindow(hwnd)) return FALSE;
  constexpr bool wide = sizeof(Char) > 1;
  // The window's own WM_SETTEXT handling stores the text; any nonzero result counts as success.
  return sim::DeliverAs(wide, hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

template <typename Char>
int GetText(HWND hwnd, Char* buffer, int maxCount) {
  if (!sim::ValidWindow(hwnd)) return 0;
  // A null buffer or non-positive count returns 0 without sending WM_GETTEXT.
  if (!buffer || maxCount <= 0) return 0;
  constexpr bool wide = sizeof(Char) > 1;
  return static_cast<int>(
      sim::DeliverAs(wide, hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetTextLength(bool wide, HWND hwnd) {
  if (!sim::ValidWindow(hwnd)) return 0;
  return static_cast<int>(sim::DeliverAs(wide, hwnd, WM_GETTEXTLENGTH, 0, 0));
}
}  // namespace

BOOL SetWindowText(HWND hwnd, LPCSTR text) { return SetText(hwnd, text); }
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) { return SetText(hwnd, text); }
int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount) { return GetText(hwnd, buffer, maxCount); }
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) { return GetText(hwnd, buffer, maxCount); }
int GetWindowTextLength(HWND hwnd) { return GetTextLength(false, hwnd); }
int GetWindowTextLengthW(HWND hwnd) { return GetTextLength(true, hwnd); }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  sim::Desktop& d = sim::TheDesktop();
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // A call that changes nothing returns the old state and sends no WM_ENABLE.
  if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
    // Focus on the window or anywhere below it is dropped before WM_ENABLE is sent.
    if (d.focus == hwnd || IsChild(hwnd, d.focus)) SetFocus(nullptr);
  }
  sim::Deliver(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  sim::Window* w = sim::ValidWindow(hwnd);
  return w && !(w->style & WS_DISABLED);
}
