// The registry file's reader on any text: it reads or refuses, never more;
// what it reads, written back and read again, gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/sim/RegistryFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sim::ParsedRegistryFile parsed = sim::ParseRegistryFile(text);
  if (!parsed.ok()) {
    FUZZ_CHECK(parsed.errorLine > 0);
    return 0;
  }
  const std::string written = sim::FormatRegistryFile(parsed.tree);
  const sim::ParsedRegistryFile reread = sim::ParseRegistryFile(written);
  FUZZ_CHECK(reread.ok());
  FUZZ_CHECK(sim::FormatRegistryFile(reread.tree) == written);
  return 0;
}
