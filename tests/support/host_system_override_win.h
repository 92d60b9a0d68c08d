// Runs part of a test with the window manners of one system, whichever
// system the test itself runs on.
#pragma once

#include <functional>
#include <gtest/gtest.h>

#include "gui/host_system_win.h"

namespace testing_win {

class ScopedHostSystem {
 public:
  explicit ScopedHostSystem(gui::HostSystem host) : previous_(gui::ProgramHostSystem().Get()) {
    gui::ProgramHostSystem().Use(host);
  }
  ~ScopedHostSystem() { gui::ProgramHostSystem().Use(previous_); }
  ScopedHostSystem(const ScopedHostSystem&) = delete;
  ScopedHostSystem& operator=(const ScopedHostSystem&) = delete;

 private:
  gui::HostSystem previous_;
};

// Runs the part once with Windows' manners and once with Wine's, each traced
// with the system's name.
inline void OnEachHostSystem(const std::function<void(gui::HostSystem)>& part) {
  for (gui::HostSystem host : {gui::HostSystem::Windows, gui::HostSystem::Wine}) {
    SCOPED_TRACE(host == gui::HostSystem::Windows ? "Windows" : "Wine");
    ScopedHostSystem manners(host);
    part(host);
  }
}

}  // namespace testing_win
