/*
 * Settles the host system once, from the probes or from a preset answer, and separately maps a
 * given host to its window manners.
 */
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
  const bool windows = host == HostSystem::Windows;
  // The initializers must follow the struct's declaration order, and a manner left out here would
  // silently be false on both systems.
  return {.showActivates = windows,
          .clickActivates = windows,
          .boxesHaveOwners = windows,
          .reassertsTopPlace = !windows,
          .systemMouseMovesPlaceThePointer = windows,
          .movesCanTrailTheirSighting = !windows,
          .remakesKeyedWindowShaped = !windows,
          .keysWindowBeforeItReachesTheScreen = !windows,
          .sizesKeyedWindowInWholeTiles = !windows};
}

}  // namespace gui
