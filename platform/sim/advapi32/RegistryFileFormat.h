// The registry's file: the registry export format, so a person can read it and
// import it on Windows.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\AppBar]
//   "Left"=dword:0000001e
//   "Allowed Edges"=hex:1f
//   @="text with \\ and \""
//
// A value that none of these forms can carry exactly (another type, a string
// without its one terminating null or with a line break, a REG_DWORD that is
// not four bytes) is written as hex(type):bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/sim/advapi32/RegistryTree.h"
#include "platform/sim/core/TextEncoding.h"

namespace sim {

// Every key below the roots gets a section, values in their order; a root
// gets one only when it holds values. Lines end in CR LF, as on Windows. The
// text is in `encoding`: a file read in UTF-16 is written back in it.
std::string FormatRegistryFile(const RegistryTree& tree, TextEncoding encoding = TextEncoding::Plain);

struct ParsedRegistryFile {
  RegistryTree tree;  // key ids are left 0 for the caller to assign
  TextEncoding encoding = TextEncoding::Plain;
  std::size_t errorLine = 0;
  std::string error;  // empty when the text was read in full

  bool ok() const { return error.empty(); }
};

// Reads what FormatRegistryFile writes, and also what exported files hold:
// blank lines, ";" comments, hex data continued over lines ending in "\",
// LF or CR LF line ends, UTF-8 with or without a byte order mark and UTF-16
// with one (as the registry editor exports). Text with nothing but blanks is
// an empty registry. Anything else is refused with its line; a dword: needs
// all eight of its hex digits, so a value cut short is not taken for a smaller one.
ParsedRegistryFile ParseRegistryFile(std::string_view text);

}  // namespace sim
