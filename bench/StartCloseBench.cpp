// The demo from program start to its first idle and from close to exit (which
// saves the settings), and the bar's settings saved and loaded on their own,
// in the registry and in an INI file. Each has a floor that shows the
// simulated platform's share: the demo on a registry kept in memory (no file
// written), and the same values written and read with the plain Win32 calls.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppBar/AppBar.h"
#include "bench/CpuClock.h"
#include "demo/Main.h"
#include "demo/Program.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar;
using namespace appbar::forms;

namespace {

namespace fs = std::filesystem;

fs::path ScratchFile(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("appbar-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder / name;
}

// CPU and wall time of stretches of one benchmark, summed over its iterations.
class Stopwatch {
 public:
  void Start() {
    FCpu = bench::ThreadCpuSeconds();
    FWall = std::chrono::steady_clock::now();
  }
  void Stop(const std::string& what) {
    FTotals[what + "_cpu_ms"] += (bench::ThreadCpuSeconds() - FCpu) * 1e3;
    FTotals[what + "_wall_ms"] +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - FWall).count();
  }
  void Report(benchmark::State& state, size_t times) const {
    for (const auto& [name, total] : FTotals) state.counters[name] = total / static_cast<double>(times);
  }

 private:
  double FCpu = 0;
  std::chrono::steady_clock::time_point FWall;
  std::map<std::string, double> FTotals;
};

// Runs the demo once: started, closed at its first idle, ended.
void RunDemo(Stopwatch& watch) {
  sim::ResetDesktop();
  bool closed = false;
  sim::SetIdleHandler([&] {
    if (closed) return false;
    watch.Stop("start");
    closed = true;
    watch.Start();
    Form1->Close();
    return true;
  });
  watch.Start();
  const int code = demo::RunProgram();
  watch.Stop("close");
  sim::SetIdleHandler(nullptr);
  if (code != 0 || !closed) throw std::runtime_error("the demo did not start and close");
}

// Every registry change rewrites and flushes the simulated registry's file:
// the file-backed benchmarks run a fixed, modest number of times.
constexpr int kFileRuns = 20;

// `inMemory`: the registry lives in memory only, so closing writes no file.
void DemoStartClose(benchmark::State& state, bool inMemory) {
  const fs::path registry = ScratchFile("demo.reg");
  fs::remove(registry);
  sim::UseRegistryFile(inMemory ? fs::path() : registry);
  Stopwatch warmUp;
  RunDemo(warmUp);  // the first run stores the settings every later one loads
  Stopwatch watch;
  size_t runs = 0;
  for (auto _ : state) {
    // A new process: the registry as the system keeps it.
    if (!inMemory) sim::UseRegistryFile(registry);
    RunDemo(watch);
    ++runs;
  }
  watch.Report(state, runs);
  sim::ResetDesktop();
  sim::UseRegistryFile({});
}

void DemoOnRegistryFile(benchmark::State& state) { DemoStartClose(state, false); }
BENCHMARK(DemoOnRegistryFile)->Unit(benchmark::kMillisecond)->Iterations(kFileRuns);

void DemoOnRegistryInMemory(benchmark::State& state) { DemoStartClose(state, true); }
BENCHMARK(DemoOnRegistryInMemory)->Unit(benchmark::kMillisecond);

constexpr const char* kKey = "Software\\AppBarBench";
constexpr const char* kSection = "AppBar";

// A value as the bar stored it, for the plain calls to write and read again.
struct StoredValue {
  std::string name;
  DWORD type = 0;
  std::vector<BYTE> data;
  std::string text;  // INI
};

std::vector<StoredValue> RegistryValues() {
  std::vector<StoredValue> values;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD nameSize = sizeof name;
    BYTE data[256];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    if (RegEnumValue(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    values.push_back(StoredValue{name, type, std::vector<BYTE>(data, data + dataSize), {}});
  }
  RegCloseKey(key);
  return values;
}

std::vector<StoredValue> IniValues(const std::string& file) {
  std::vector<StoredValue> values;
  std::vector<char> names(8192);
  const DWORD length =
      GetPrivateProfileString(kSection, nullptr, "", names.data(), static_cast<DWORD>(names.size()), file.c_str());
  for (const char* name = names.data(); name < names.data() + length && *name; name += std::strlen(name) + 1) {
    char text[256];
    GetPrivateProfileString(kSection, name, "", text, sizeof text, file.c_str());
    values.push_back(StoredValue{name, REG_SZ, {}, text});
  }
  return values;
}

constexpr const char* kChanged = "Sliding Time";

// The fewest calls for the same result: the one changed value written, every
// value read.
void PlainRegistrySaveLoad(const std::vector<StoredValue>& values, DWORD changed) {
  HKEY key = nullptr;
  RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegSetValueEx(key, kChanged, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&changed), sizeof changed);
  RegCloseKey(key);
  RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key);
  for (const StoredValue& v : values) {
    BYTE data[256];
    DWORD size = sizeof data;
    DWORD type = 0;
    RegQueryValueEx(key, v.name.c_str(), nullptr, &type, data, &size);
  }
  RegCloseKey(key);
}

void PlainIniSaveLoad(const std::vector<StoredValue>& values, DWORD changed, const std::string& file) {
  WritePrivateProfileString(kSection, kChanged, std::to_string(changed).c_str(), file.c_str());
  for (const StoredValue& v : values) {
    char text[256];
    GetPrivateProfileString(kSection, v.name.c_str(), "", text, sizeof text, file.c_str());
  }
}

// The bar's SaveSettings then LoadSettings per iteration, after one setting
// changed, as when the user moved one thing before closing; the floor writes
// the changed value and reads them all with the plain calls, measured in the
// same benchmark.
void SettingsSaveLoad(benchmark::State& state, TAppBarStorageType storage) {
  sim::ResetDesktop();
  const fs::path registry = ScratchFile("settings.reg");
  const fs::path ini = ScratchFile("settings.ini");
  fs::remove(registry);
  fs::remove(ini);
  sim::UseRegistryFile(registry);
  Stopwatch watch;
  size_t runs = 0;
  {
    TApplication app;
    app.Initialize();
    auto* bar = new TAppBar(new TForm(&app));
    TAppBarRegistrySaver& saver = bar->RegistrySaver();
    saver.Enabled = true;
    saver.Storage = storage;
    saver.SetRegKey(std::string("\\") + kKey);
    saver.IniFileName = ini.string();
    saver.IniSection = kSection;
    saver.SaveSettings();
    const std::vector<StoredValue> values =
        storage == TAppBarStorageType::useRegistry ? RegistryValues() : IniValues(ini.string());
    if (values.empty()) {
      state.SkipWithError("the bar stored nothing");
      return;
    }
    for (auto _ : state) {
      // Each differs from what the store holds when it is set.
      const uint16_t slideTime = runs % 2 ? 300 : 200;
      bar->Sliding().SlideTime = slideTime;
      watch.Start();
      saver.SaveSettings();
      saver.LoadSettings();
      watch.Stop("bar");
      watch.Start();
      if (storage == TAppBarStorageType::useRegistry)
        PlainRegistrySaveLoad(values, slideTime + 1u);
      else
        PlainIniSaveLoad(values, slideTime + 1u, ini.string());
      watch.Stop("plain");
      ++runs;
    }
    state.counters["values"] = static_cast<double>(values.size());
  }
  watch.Report(state, runs);
  sim::ResetDesktop();
  sim::UseRegistryFile({});
}

void SettingsInRegistry(benchmark::State& state) { SettingsSaveLoad(state, TAppBarStorageType::useRegistry); }
BENCHMARK(SettingsInRegistry)->Unit(benchmark::kMillisecond)->Iterations(kFileRuns);

void SettingsInIniFile(benchmark::State& state) { SettingsSaveLoad(state, TAppBarStorageType::useIniFile); }
BENCHMARK(SettingsInIniFile)->Unit(benchmark::kMillisecond)->Iterations(kFileRuns);

}  // namespace
