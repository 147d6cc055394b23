// Turns the generated declaration list into table entries. Included by both
// measuring files after their Win32 headers; the names in the list resolve
// against whichever headers are in scope there.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "windows/Win32Declarations.h"

namespace win32check {

template <typename T>
long long ConstantValue(T value) {
  if constexpr (std::is_pointer_v<T>) {
    return static_cast<long long>(reinterpret_cast<std::intptr_t>(value));
  } else {
    return static_cast<long long>(value);
  }
}

template <typename T>
constexpr TypeKind KindOf() {
  if constexpr (std::is_integral_v<T>) {
    return std::is_signed_v<T> ? TypeKind::SignedInteger : TypeKind::UnsignedInteger;
  } else if constexpr (std::is_pointer_v<T>) {
    return TypeKind::Pointer;
  } else if constexpr (std::is_class_v<T>) {
    return TypeKind::Structure;
  } else {
    return TypeKind::Other;
  }
}

template <typename T>
Type TypeEntry(std::string_view name) {
  return {name, sizeof(T), alignof(T), KindOf<T>()};
}

}  // namespace win32check

// The generated list, expanded into `declarations` (a win32check::Declarations)
// by the including file.
#define APPBAR_CONSTANT(name) declarations.constants.push_back({#name, true, ::win32check::ConstantValue(name)});
#define APPBAR_MISSING_CONSTANT(name) declarations.constants.push_back({#name, false, 0});
#define APPBAR_TYPE(name) declarations.types.push_back(::win32check::TypeEntry<name>(#name));
#define APPBAR_ABSENT_TYPE(name) declarations.types.push_back({#name, 0, 0, ::win32check::TypeKind::Absent});
#define APPBAR_STRUCT(name) APPBAR_TYPE(name)
#define APPBAR_FIELD(structure, name) \
  declarations.fields.push_back(      \
      {#structure, #name, offsetof(structure, name), sizeof(std::declval<structure&>().name)});
