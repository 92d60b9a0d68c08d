#include "gui/host_system.h"

namespace gui {

HostSystem HostSystemDetector::Get() {
  if (!known_)
    Use(signs_.ntdllMarker() || signs_.registryKey() ? HostSystem::Wine : HostSystem::Windows);
  return host_;
}

void HostSystemDetector::Use(HostSystem host) {
  host_ = host;
  known_ = true;
}

WindowManners MannersOn(HostSystem host) {
  if (host == HostSystem::Windows)
    return {.showActivates = true,
            .clickActivates = true,
            .boxesHaveOwners = true,
            .reassertsTopPlace = false,
            .systemMouseMovesPlaceThePointer = true,
            .remakesKeyedWindowShaped = false};
  return {.showActivates = false,
          .clickActivates = false,
          .boxesHaveOwners = false,
          .reassertsTopPlace = true,
          .systemMouseMovesPlaceThePointer = false,
          .remakesKeyedWindowShaped = true};
}

}  // namespace gui
