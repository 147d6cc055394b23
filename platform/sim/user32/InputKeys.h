// The state of the keys and mouse buttons, indexed by virtual-key code: which
// are down, and which toggle keys are on (each press flips the toggle).
#pragma once

#include <bitset>

#include "platform/Win32.h"

namespace sim {

class KeyboardState {
 public:
  static bool ValidKey(int vk) { return vk > 0 && vk < 256; }

  bool IsDown(int vk) const { return ValidKey(vk) && down_.test(static_cast<size_t>(vk)); }

  void Press(int vk) {
    if (!ValidKey(vk)) return;
    if (!IsDown(vk)) toggled_.flip(static_cast<size_t>(vk));
    down_.set(static_cast<size_t>(vk));
  }

  void Release(int vk) {
    if (ValidKey(vk)) down_.reset(static_cast<size_t>(vk));
  }

  // As GetKeyState answers: the high bit while down, the low bit while toggled on.
  SHORT Answer(int vk) const {
    if (!ValidKey(vk)) return 0;
    int bits = (IsDown(vk) ? 0x8000 : 0) | (toggled_.test(static_cast<size_t>(vk)) ? 1 : 0);
    return static_cast<SHORT>(static_cast<USHORT>(bits));
  }

  // The MK_ flags that mouse messages carry in wParam.
  WPARAM MouseKeyFlags() const {
    WPARAM flags = 0;
    if (IsDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (IsDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (IsDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (IsDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
  }

  // The same state with the two mouse buttons exchanged, as SM_SWAPBUTTON maps
  // physical buttons to logical ones.
  KeyboardState WithButtonsSwapped() const {
    KeyboardState swapped = *this;
    for (std::bitset<256>* bits : {&swapped.down_, &swapped.toggled_}) {
      bool left = bits->test(VK_LBUTTON);
      bits->set(VK_LBUTTON, bits->test(VK_RBUTTON));
      bits->set(VK_RBUTTON, left);
    }
    return swapped;
  }

 private:
  std::bitset<256> down_;
  std::bitset<256> toggled_;
};

}  // namespace sim
