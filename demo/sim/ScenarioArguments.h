// Reading the words that follow a verb or a topic: whole numbers within
// bounds, one of a few words, edges, mouse buttons, keys and registry value
// data. Each raises SyntaxError with the message the script's author sees.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "demo/sim/ScriptWords.h"
#include "platform/Win32.h"
#include "platform/sim/drivers/MonitorDriver.h"

namespace scenario {

// Bounds that keep a command finite and coordinates within what window
// messages carry (16-bit signed).
inline constexpr int kMaxScreen = 16384;
inline constexpr int kMaxSteps = 10000;
inline constexpr int kMaxWait = 24 * 60 * 60 * 1000;
inline constexpr int kMaxMonitors = 64;
inline constexpr int kMinDpi = static_cast<int>(sim::kMinMonitorDpi);
inline constexpr int kMaxDpi = static_cast<int>(sim::kMaxMonitorDpi);
inline constexpr int kMaxBars = 64;

[[noreturn]] void Fail(const std::string& message);

int Number(const Word& word, int minimum = INT32_MIN, int maximum = INT32_MAX);

// The index of `word` among `choices`; `what` names the word in the message,
// which lists the choices.
size_t Choice(const Word& word, std::initializer_list<std::string_view> choices, const char* what);

// left, top, right or bottom: ABE_LEFT..ABE_BOTTOM.
UINT Edge(const Word& word);

// The mouse button named at words[index], if any: true for the right one.
bool Button(const std::vector<Word>& words, size_t index);

// A key's virtual key code from its name, in any case.
int KeyCode(std::string_view name);

// The keys the language names, for help and for a name it does not know.
const std::string& KeyNamesHelp();

// The keys that type a character, in order: VK_SHIFT before a capital.
// SyntaxError for a character no key of the simulated keyboard types.
std::vector<int> KeysTyping(char c);

// "NAME"=rest or NAME=rest: the name, and what follows the name.
std::pair<std::string, std::string> NameAndRest(const std::string& raw);

struct ValueData {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
};

// =dword:0000001e or =hex:1f,00 (an empty hex: is a value of no bytes).
ValueData ReadValueData(const std::string& rest);

}  // namespace scenario
