/*
 * Turns the driver's input calls into InputSystem events. The Queue calls only record input and
 * leave the dispatching to the caller. The others queue one event and then call RunUntilIdle, so
 * each event's messages are handled before the next event is queued. Clicks, double clicks, drags
 * and key presses are built from those single steps.
 */
#include "platform/sim/drivers/InputDriver.h"

#include "platform/sim/drivers/Driver.h"
#include "platform/sim/user32/InputSystem.h"

namespace sim {

namespace {
// Any button other than Left is taken as the right button.
int Physical(MouseButton button) { return button == MouseButton::Left ? VK_LBUTTON : VK_RBUTTON; }
}  // namespace

void QueueMouseMove(int x, int y) { InputSystem::Instance().MoveCursor(POINT{x, y}); }
void QueueMouseDown(MouseButton button) { InputSystem::Instance().PressButton(Physical(button)); }
void QueueMouseUp(MouseButton button) { InputSystem::Instance().ReleaseButton(Physical(button)); }
void QueueKeyDown(int vk) { InputSystem::Instance().PressKey(vk); }
void QueueKeyUp(int vk) { InputSystem::Instance().ReleaseKey(vk); }
size_t PendingInput() { return InputSystem::Instance().Pending(); }

void MouseMove(int x, int y) {
  QueueMouseMove(x, y);
  RunUntilIdle();
}

void MouseDown(MouseButton button) {
  QueueMouseDown(button);
  RunUntilIdle();
}

void MouseUp(MouseButton button) {
  QueueMouseUp(button);
  RunUntilIdle();
}

void Click(int x, int y, MouseButton button) {
  MouseMove(x, y);
  MouseDown(button);
  MouseUp(button);
}

void DoubleClick(int x, int y, MouseButton button) {
  Click(x, y, button);
  Click(x, y, button);
}

void Drag(int fromX, int fromY, int toX, int toY, int steps, MouseButton button) {
  // A step count below one becomes one, so a drag always moves at least once and never divides by
  // zero.
  if (steps < 1) steps = 1;
  MouseMove(fromX, fromY);
  MouseDown(button);
  // Integer steps along the line, the last one exactly on the target: from 0 to 10 in 3 steps the
  // cursor moves to 3, 6 and 10.
  for (int i = 1; i <= steps; ++i) MouseMove(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
  MouseUp(button);
}

void KeyDown(int vk) {
  QueueKeyDown(vk);
  RunUntilIdle();
}

void KeyUp(int vk) {
  QueueKeyUp(vk);
  RunUntilIdle();
}

void KeyPress(int vk) {
  KeyDown(vk);
  KeyUp(vk);
}

bool InSizeMoveLoop() { return InputSystem::Instance().Loop().Active(); }
HWND SizeMoveWindow() { return InputSystem::Instance().Loop().WindowHandle(); }

}  // namespace sim
