// The input driver of the simulated desktop: a person's mouse and keyboard.
// Each action queues its input and then runs the program's message loop until
// idle, as a person's action is followed by the program's reaction. The
// Queue... forms only queue, for input that arrives while the program is busy.
// Events carry the clock and cursor of the moment they are queued.
#pragma once

#include <cstddef>

#include "platform/Win32.h"

namespace sim {

// The physical buttons; with SM_SWAPBUTTON set the left one acts as the right.
enum class MouseButton { Left, Right };

// Moves the cursor (kept on the screen). Nothing happens if it stays put.
void MouseMove(int x, int y);
// Throws std::logic_error for a button that is already down (MouseUp: not down).
void MouseDown(MouseButton button = MouseButton::Left);
void MouseUp(MouseButton button = MouseButton::Left);
// Moves to the point, then presses and releases.
void Click(int x, int y, MouseButton button = MouseButton::Left);
// Two clicks at the point, with no time between them beyond what the
// program's reaction to the first takes.
void DoubleClick(int x, int y, MouseButton button = MouseButton::Left);
// Presses at the start, moves to the end in `steps` equal moves (at least
// one), releases there.
void Drag(int fromX, int fromY, int toX, int toY, int steps = 4, MouseButton button = MouseButton::Left);
// Virtual keys 1..255, not the mouse buttons (std::invalid_argument). A key
// pressed while down repeats.
void KeyDown(int vk);
void KeyUp(int vk);
void KeyPress(int vk);

void QueueMouseMove(int x, int y);
void QueueMouseDown(MouseButton button = MouseButton::Left);
void QueueMouseUp(MouseButton button = MouseButton::Left);
void QueueKeyDown(int vk);
void QueueKeyUp(int vk);
// Input events not yet taken by the message loop.
size_t PendingInput();

// Whether a move or size loop is under way, and for which window.
bool InSizeMoveLoop();
HWND SizeMoveWindow();

}  // namespace sim
