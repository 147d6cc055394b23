// Helpers for tests of the simulated registry: an owning key handle and short
// forms of the calls the tests repeat.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Win32.h"

// Closes the key when the test is done with it.
class KeyHandle {
 public:
  KeyHandle() = default;
  explicit KeyHandle(HKEY key) : key_(key) {}
  KeyHandle(KeyHandle&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  KeyHandle& operator=(KeyHandle&& other) noexcept {
    Reset(std::exchange(other.key_, nullptr));
    return *this;
  }
  ~KeyHandle() { Reset(); }

  HKEY get() const { return key_; }
  HKEY* out() {
    Reset();
    return &key_;
  }
  // Hands the key over, for a test that closes it itself.
  HKEY Release() { return std::exchange(key_, nullptr); }
  void Reset(HKEY key = nullptr) {
    if (key_) RegCloseKey(key_);
    key_ = key;
  }

 private:
  HKEY key_ = nullptr;
};

inline KeyHandle CreateKey(HKEY parent, const char* path, DWORD* disposition = nullptr) {
  KeyHandle key;
  EXPECT_EQ(RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.out(),
                           disposition),
            ERROR_SUCCESS)
      << path;
  return key;
}

inline LSTATUS OpenKey(HKEY parent, const char* path, KeyHandle& key, REGSAM access = KEY_ALL_ACCESS) {
  return RegOpenKeyEx(parent, path, 0, access, key.out());
}

inline LSTATUS SetValue(HKEY key, const char* name, DWORD type, const std::vector<BYTE>& data) {
  return RegSetValueEx(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

inline LSTATUS SetDword(HKEY key, const char* name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// A REG_SZ as programs store one: the text and its terminating null.
inline LSTATUS SetString(HKEY key, const char* name, const std::string& text) {
  return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
}

inline std::vector<BYTE> Bytes(const std::string& text, bool terminated = true) {
  std::vector<BYTE> bytes(text.begin(), text.end());
  if (terminated) bytes.push_back(0);
  return bytes;
}

struct StoredValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  bool operator==(const StoredValue&) const = default;
};

inline void PrintTo(const StoredValue& value, std::ostream* out) {
  *out << "type " << value.type << ", " << value.data.size() << " bytes";
}

// Reads a value in the two steps programs use: its size, then its data.
inline LSTATUS QueryValue(HKEY key, const char* name, StoredValue& value) {
  DWORD size = 0;
  if (LSTATUS status = RegQueryValueEx(key, name, nullptr, &value.type, nullptr, &size); status != ERROR_SUCCESS)
    return status;
  value.data.resize(size);
  return RegQueryValueEx(key, name, nullptr, &value.type, value.data.data(), &size);
}

// Everything under `key` through the enumeration functions, one line per key
// and value, so two registries compare as text.
inline std::string DumpKey(HKEY key, const std::string& path = "") {
  std::string dump = "[" + path + "]\n";
  char name[256];
  for (DWORD index = 0;; ++index) {
    DWORD nameSize = sizeof name;
    DWORD type = 0;
    BYTE data[4096];
    DWORD dataSize = sizeof data;
    LSTATUS status = RegEnumValue(key, index, name, &nameSize, nullptr, &type, data, &dataSize);
    if (status != ERROR_SUCCESS) {
      EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
      break;
    }
    dump += "  " + std::string(name, nameSize) + " type " + std::to_string(type) + ":";
    for (DWORD i = 0; i < dataSize; ++i) dump += " " + std::to_string(data[i]);
    dump += "\n";
  }
  for (DWORD index = 0;; ++index) {
    DWORD nameSize = sizeof name;
    LSTATUS status = RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) {
      EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
      break;
    }
    KeyHandle subkey;
    EXPECT_EQ(OpenKey(key, name, subkey, KEY_READ), ERROR_SUCCESS);
    dump += DumpKey(subkey.get(), path + "\\" + name);
  }
  return dump;
}

inline std::string DumpRegistry() { return DumpKey(HKEY_CURRENT_USER, "HKCU") + DumpKey(HKEY_LOCAL_MACHINE, "HKLM"); }
