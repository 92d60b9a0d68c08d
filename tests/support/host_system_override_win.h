// Runs part of a test with the window manners of one system, whichever
// system the test itself runs on.
#pragma once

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

}  // namespace testing_win
