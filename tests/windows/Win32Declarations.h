// The Win32 declarations our simulated platform makes, measured twice in the
// same Windows program: once from our own headers and once from the system's,
// so the test can compare them value by value.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace win32check {

struct Constant {
  std::string_view name;
  bool declared;    // false: the headers measured have no such macro
  long long value;  // pointers (HWND_TOPMOST, IDC_ARROW...) as their address
};

// Absent: a type the system's headers do not declare, listed as such where the
// declaration list is generated.
enum class TypeKind { SignedInteger, UnsignedInteger, Pointer, Structure, Other, Absent };

struct Type {
  std::string_view name;
  std::size_t size;
  std::size_t alignment;
  TypeKind kind;
};

struct Field {
  std::string_view structure;
  std::string_view name;
  std::size_t offset;
  std::size_t size;
};

// Every list holds the same names in the same order in both measurements:
// both come from one generated list of our declarations.
struct Declarations {
  std::vector<Constant> constants;
  std::vector<Type> types;
  std::vector<Field> fields;
};

Declarations SimulatedDeclarations();
Declarations SystemDeclarations();

}  // namespace win32check
