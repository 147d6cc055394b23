/*
 * Forwards the registry controls to the shared registry store.
 */
#include "platform/sim/drivers/RegistryDriver.h"

#include "platform/sim/advapi32/RegistryStore.h"

namespace sim {

bool UseRegistryFile(const std::filesystem::path& file) {
  TheRegistry().UseFile(file);
  // Success is judged only by whether loading left a load error.
  return TheRegistry().LoadError().empty();
}

std::filesystem::path RegistryFilePath() { return TheRegistry().File(); }

std::string RegistryLoadError() { return TheRegistry().LoadError(); }

bool SetRootAccessDenied(HKEY root, bool denied) {
  // Yields no root for any handle other than the two roots the store knows, so nothing changes and
  // false is returned.
  auto which = RootFromHandle(root);
  if (!which) return false;
  TheRegistry().SetRootAccessDenied(*which, denied);
  return true;
}

size_t OpenRegistryKeyCount() { return TheRegistry().OpenHandleCount(); }

void ResetRegistry() { TheRegistry().Reset(); }

}  // namespace sim
