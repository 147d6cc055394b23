// How the cost of loading and saving the registry's file grows with what it
// holds: a registry eight times larger may take about eight times as long (n
// log n), never the sixty-four times of a quadratic step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "ScratchFolder.h"
#include "platform/sim/drivers/RegistryDriver.h"
#include "platform/sim/advapi32/RegistryFileFormat.h"

namespace {

// One key with `count` values and `count` subkeys, the subkeys listed in
// descending order so that every one read lands before all those read so far.
std::string RegistryText(int count) {
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wide]\r\n";
  for (int i = 0; i < count; ++i) text += "\"value " + std::to_string(i) + "\"=dword:0000002a\r\n";
  text += "\r\n";
  for (int i = count; i-- > 0;) text += "[HKEY_CURRENT_USER\\Software\\Wide\\key " + std::to_string(i) + "]\r\n\r\n";
  return text;
}

TEST(RegistryLoadCostTest, LoadingAndSavingGrowNoFasterThanNLogN) {
  constexpr int kSmall = 2500;
  constexpr int kFactor = 8;
  // n log n gives about 10 here, quadratic 64; the bound leaves room for noise.
  constexpr double kLimit = 24;

  ScratchFolder folder;
  auto loadAndSave = [&](int count) {
    const std::filesystem::path file = folder / ("registry-" + std::to_string(count) + ".reg");
    WriteText(file, RegistryText(count));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(sim::UseRegistryFile(file)) << sim::RegistryLoadError();
    sim::ParsedRegistryFile parsed = sim::ParseRegistryFile(ReadText(file));
    EXPECT_TRUE(parsed.ok());
    if (parsed.ok()) {
      EXPECT_EQ(parsed.tree.Root(sim::RegistryRoot::CurrentUser).subkeys[0].subkeys[0].values.size(),
                static_cast<std::size_t>(count));
    }
    EXPECT_FALSE(sim::FormatRegistryFile(parsed.tree).empty());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
  };
  // The fastest of a few runs of each, taken in turns, so other processes
  // busy for a while slow both sizes alike and weigh on neither's best.
  auto small = std::chrono::duration<double>::max();
  auto large = std::chrono::duration<double>::max();
  for (int round = 0; round < 5; ++round) {
    small = std::min(small, loadAndSave(kSmall));
    large = std::min(large, loadAndSave(kSmall * kFactor));
  }
  sim::UseRegistryFile({});
  EXPECT_LT(large / small, kLimit) << kSmall << " keys and values: " << small.count() << " s; " << kSmall * kFactor
                                   << ": " << large.count() << " s";
}

}  // namespace
