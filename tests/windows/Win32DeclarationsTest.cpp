// Our simulated Win32 declarations against the system's headers, in a Windows
// build: every constant's value, every type's size, alignment and kind, and
// every structure field's offset and size must agree, or code tested on the
// simulated platform would not behave the same on Windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "windows/Win32Declarations.h"

namespace {

using win32check::TypeKind;

// Names we declare that the system declares only for 32-bit programs: the
// 64-bit headers drop the GWL_ forms of pointer-sized window longs so that
// code uses GWLP_ with Get/SetWindowLongPtr.
bool IsLeftOutOfThisTarget(std::string_view name) {
#ifdef _WIN64
  static const std::set<std::string_view> win32Only{"GWL_WNDPROC", "GWL_HINSTANCE", "GWL_HWNDPARENT", "GWL_USERDATA"};
  return win32Only.contains(name);
#else
  (void)name;
  return false;
#endif
}

std::string Hex(long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%#llx", static_cast<unsigned long long>(value));
  return text;
}

const char* KindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::SignedInteger: return "signed integer";
    case TypeKind::UnsignedInteger: return "unsigned integer";
    case TypeKind::Pointer: return "pointer";
    case TypeKind::Structure: return "structure";
    case TypeKind::Other: return "other";
    case TypeKind::Absent: return "not declared";
  }
  return "?";
}

class Win32Declarations : public ::testing::Test {
 protected:
  const win32check::Declarations ours_ = win32check::SimulatedDeclarations();
  const win32check::Declarations system_ = win32check::SystemDeclarations();
};

TEST_F(Win32Declarations, ListsMatchUp) {
  // Both come from the same generated list; a short one means it did not expand.
  ASSERT_EQ(ours_.constants.size(), system_.constants.size());
  ASSERT_EQ(ours_.types.size(), system_.types.size());
  ASSERT_EQ(ours_.fields.size(), system_.fields.size());
  EXPECT_GT(ours_.constants.size(), 100u);
  EXPECT_GT(ours_.types.size(), 20u);
  EXPECT_GT(ours_.fields.size(), 50u);
}

TEST_F(Win32Declarations, ConstantsHaveTheSystemsValues) {
  ASSERT_EQ(ours_.constants.size(), system_.constants.size());
  std::string differences;
  for (std::size_t i = 0; i < ours_.constants.size(); ++i) {
    const auto& our = ours_.constants[i];
    const auto& real = system_.constants[i];
    ASSERT_EQ(our.name, real.name);
    ASSERT_TRUE(our.declared) << our.name;
    if (!real.declared) {
      if (!IsLeftOutOfThisTarget(our.name)) differences += std::string(our.name) + ": not in the system's headers\n";
    } else if (our.value != real.value) {
      differences += std::string(our.name) + ": ours " + Hex(our.value) + ", system " + Hex(real.value) + "\n";
    }
  }
  EXPECT_EQ(differences, "");
}

TEST_F(Win32Declarations, TypesHaveTheSystemsSizeAlignmentAndKind) {
  ASSERT_EQ(ours_.types.size(), system_.types.size());
  std::string differences;
  for (std::size_t i = 0; i < ours_.types.size(); ++i) {
    const auto& our = ours_.types[i];
    const auto& real = system_.types[i];
    ASSERT_EQ(our.name, real.name);
    // Listed as absent where the list is generated, with the reason there.
    if (real.kind == TypeKind::Absent) continue;
    if (our.size != real.size || our.alignment != real.alignment || our.kind != real.kind) {
      differences += std::string(our.name) + ": ours " + std::to_string(our.size) + " bytes, aligned " +
                     std::to_string(our.alignment) + ", " + KindName(our.kind) + "; system " +
                     std::to_string(real.size) + " bytes, aligned " + std::to_string(real.alignment) + ", " +
                     KindName(real.kind) + "\n";
    }
  }
  EXPECT_EQ(differences, "");
}

TEST_F(Win32Declarations, StructureFieldsSitWhereTheSystemPutsThem) {
  ASSERT_EQ(ours_.fields.size(), system_.fields.size());
  std::string differences;
  for (std::size_t i = 0; i < ours_.fields.size(); ++i) {
    const auto& our = ours_.fields[i];
    const auto& real = system_.fields[i];
    ASSERT_EQ(our.structure, real.structure);
    ASSERT_EQ(our.name, real.name);
    if (our.offset != real.offset || our.size != real.size) {
      differences += std::string(our.structure) + "::" + std::string(our.name) + ": ours at " +
                     std::to_string(our.offset) + " (" + std::to_string(our.size) + " bytes), system at " +
                     std::to_string(real.offset) + " (" + std::to_string(real.size) + " bytes)\n";
    }
  }
  EXPECT_EQ(differences, "");
}

}  // namespace
