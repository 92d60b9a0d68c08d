// Telling Wine from Windows: one probe, asked once.
#include "gui/host_system.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

int probes = 0;
bool markerFound = false;

bool CountingProbe() {
  ++probes;
  return markerFound;
}

class HostSystemDetection : public ::testing::Test {
 protected:
  void SetUp() override { probes = 0; }
};

TEST_F(HostSystemDetection, ProbesOnceAndKeepsTheAnswer) {
  for (bool found : {true, false}) {
    SCOPED_TRACE(found ? "marker found" : "marker missing");
    probes = 0;
    markerFound = found;
    HostSystemDetector detector(CountingProbe);
    const HostSystem expected = found ? HostSystem::Wine : HostSystem::Windows;
    EXPECT_EQ(detector.Get(), expected);
    markerFound = !found;  // a second probe would now answer the other way
    EXPECT_EQ(detector.Get(), expected);
    EXPECT_EQ(probes, 1);
  }
}

TEST_F(HostSystemDetection, AnAnswerSetBeforehandIsKeptAndNothingIsProbed) {
  for (HostSystem host : {HostSystem::Windows, HostSystem::Wine}) {
    markerFound = host == HostSystem::Windows;  // the probe would say otherwise
    HostSystemDetector detector(CountingProbe);
    detector.Use(host);
    EXPECT_EQ(detector.Get(), host);
  }
  EXPECT_EQ(probes, 0);
}

}  // namespace
}  // namespace gui
