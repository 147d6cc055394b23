/*
 * Holds the simulated person's input as a queue of events, each stamped with the cursor, the time
 * and the logical key state, and turns them into messages when the message loop asks through
 * Desktop::inputSource. Next hands out one event at a time, and Process offers it first to an
 * active size or move loop, then to an open popup menu, then routes it to a window. A message that
 * is peeked but not removed is kept in pending_ with its key state, so its sent messages are not
 * repeated. threadKeys_ takes an event's key state whenever its message is removed or the event is
 * used up. Reset and WindowDestroyed, which AttachInput hooks in, drop state tied to the desktop
 * or to a window.
 */
#include "platform/sim/user32/InputSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sim/user32/InputRouting.h"
#include "platform/sim/drivers/MenuDriver.h"

namespace sim {

InputSystem& InputSystem::Instance() {
  static InputSystem input;
  return input;
}

void AttachInput(Desktop& desktop) {
  // The desktop is still being built: nothing here may reach for TheDesktop().
  auto install = [](Desktop& d) {
    d.inputSource = [](MSG& out, bool remove) { return InputSystem::Instance().Next(out, remove); };
    d.sizeMoveLoop = [](HWND hwnd, WPARAM command, LPARAM) { InputSystem::Instance().StartSizeMove(hwnd, command); };
  };
  install(desktop);
  Desktop* d = &desktop;
  // After a desktop reset the input state is emptied and both hooks are installed again. The
  // desktop is captured by pointer because the listener is stored in that desktop.
  desktop.resetListeners.push_back([d, install] {
    InputSystem::Instance().Reset();
    install(*d);
  });
  desktop.destroyedListeners.push_back([](HWND hwnd) { InputSystem::Instance().WindowDestroyed(hwnd); });
}

KeyboardState InputSystem::LogicalState() const {
  // With SM_SWAPBUTTON set, the left and right button bits trade places, so programs see logical
  // buttons while physical_ keeps what the hand holds.
  return GetSystemMetrics(SM_SWAPBUTTON) ? physical_.WithButtonsSwapped() : physical_;
}

void InputSystem::Queue(InputEvent::Kind kind, int code, bool wasDown) {
  InputEvent e{kind, TheDesktop().cursor, Now(), code, wasDown, LogicalState()};
  // Mouse moves waiting in a row merge into the latest, as in Windows' queue.
  if (kind == InputEvent::Kind::MouseMove && !queue_.empty() && queue_.back().kind == kind)
    queue_.back() = e;
  else
    queue_.push_back(e);
}

void InputSystem::MoveCursor(POINT to) {
  Desktop& d = TheDesktop();
  // The cursor stays on some monitor: off every one, it stops at the nearest.
  RECT screen = MonitorOfRect(RECT{to.x, to.y, to.x + 1, to.y + 1}).rect;
  // The right and bottom edges are exclusive. For a monitor 1920 wide, x = 2000 becomes 1919, its
  // last column.
  POINT clipped{std::clamp<LONG>(to.x, screen.left, screen.right - 1),
                std::clamp<LONG>(to.y, screen.top, screen.bottom - 1)};
  // No event is queued when clipping leaves the cursor where it was, as when it is pushed against
  // an edge.
  if (clipped.x == d.cursor.x && clipped.y == d.cursor.y) return;
  d.cursor = clipped;
  Queue(InputEvent::Kind::MouseMove, 0, false);
}

namespace {
void RequireButton(int vk) {
  if (vk != VK_LBUTTON && vk != VK_RBUTTON) throw std::invalid_argument("simulated input: not a mouse button");
}
// Maps a physical button to the logical one programs see. With the buttons swapped, the left
// button reports as VK_RBUTTON.
int Logical(int physicalButton) {
  if (!GetSystemMetrics(SM_SWAPBUTTON)) return physicalButton;
  return physicalButton == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
}
void RequireKey(int vk) {
  // The two mouse buttons are refused here, so they go only through PressButton and ReleaseButton.
  if (!KeyboardState::ValidKey(vk) || vk == VK_LBUTTON || vk == VK_RBUTTON)
    throw std::invalid_argument("simulated input: not a key");
}
}  // namespace

void InputSystem::PressButton(int physicalButton) {
  RequireButton(physicalButton);
  if (physical_.IsDown(physicalButton)) throw std::logic_error("simulated input: the button is already down");
  physical_.Press(physicalButton);
  // The event carries the logical button, while physical_ records the physical one.
  Queue(InputEvent::Kind::ButtonDown, Logical(physicalButton), false);
}

void InputSystem::ReleaseButton(int physicalButton) {
  RequireButton(physicalButton);
  if (!physical_.IsDown(physicalButton)) throw std::logic_error("simulated input: the button is not down");
  physical_.Release(physicalButton);
  Queue(InputEvent::Kind::ButtonUp, Logical(physicalButton), true);
}

void InputSystem::PressKey(int vk) {
  RequireKey(vk);
  // Pressing a key that is already down is an autorepeat, and wasDown marks it as one.
  bool wasDown = physical_.IsDown(vk);
  physical_.Press(vk);
  Queue(InputEvent::Kind::KeyDown, vk, wasDown);
}

void InputSystem::ReleaseKey(int vk) {
  RequireKey(vk);
  // Releasing a key that is not down is not checked and still queues a key-up.
  physical_.Release(vk);
  Queue(InputEvent::Kind::KeyUp, vk, true);
}

InputOutcome InputSystem::Next(MSG& out, bool remove) {
  // A peeked message is handed out again unchanged. Only a removal applies its key state and frees
  // the slot.
  if (pending_) {
    out = pending_->msg;
    if (remove) {
      threadKeys_ = pending_->keys;
      pending_.reset();
    }
    return InputOutcome::Message;
  }
  // While loop_.InStep() holds, no input is taken and the queue keeps it.
  if (queue_.empty() || loop_.InStep()) return InputOutcome::None;
  InputEvent event = queue_.front();
  queue_.pop_front();
  std::optional<MSG> msg = Process(event);
  // Consumed tells NextMessage that the event is gone without a message, so it looks at posted
  // messages again before the next event.
  if (!msg) return InputOutcome::Consumed;
  out = *msg;
  // On removal, the key state becomes the event's. On a peek, the message and the state are kept,
  // so the next call returns the same message without routing it again.
  if (remove)
    threadKeys_ = event.keys;
  else
    pending_ = Peeked{*msg, event.keys};
  return InputOutcome::Message;
}

std::optional<MSG> InputSystem::Process(const InputEvent& event) {
  if (loop_.Active()) {
    // The loop reads this input itself, as its own message: the key state and
    // message position are those of the event.
    Desktop& d = TheDesktop();
    threadKeys_ = event.keys;
    d.messagePos = static_cast<DWORD>(MAKELONG(event.pt.x, event.pt.y));
    d.messageTime = static_cast<LONG>(event.time);
    // When Feed takes the event, processing stops here with no message.
    if (loop_.Feed(event)) return std::nullopt;
  }
  if (event.kind == InputEvent::Kind::ButtonDown && IsMenuOpen()) {
    // A press outside an open popup menu closes it and goes no further.
    EndMenu();
    threadKeys_ = event.keys;
    return std::nullopt;
  }
  std::optional<MSG> msg = event.IsMouse() ? RouteMouseEvent(event, clicks_) : RouteKeyEvent(event);
  if (!msg) threadKeys_ = event.keys;  // used up all the same
  return msg;
}

void InputSystem::StartSizeMove(HWND hwnd, WPARAM command) {
  // Passes on whether the left button is down as of the last retrieved message.
  loop_.Start(hwnd, command, threadKeys_.IsDown(VK_LBUTTON));
}

void InputSystem::Reset() {
  queue_.clear();
  pending_.reset();
  physical_ = KeyboardState{};
  threadKeys_ = KeyboardState{};
  clicks_.Forget();
  loop_.Abandon();
}

void InputSystem::WindowDestroyed(HWND hwnd) {
  // A peeked message for the destroyed window is dropped, and its key state is applied as if it
  // had been removed.
  if (pending_ && pending_->msg.hwnd == hwnd) {
    threadKeys_ = pending_->keys;
    pending_.reset();
  }
  clicks_.Forget(hwnd);
  // A move or size loop on that window is abandoned too.
  if (loop_.WindowHandle() == hwnd) loop_.Abandon();
}

}  // namespace sim
