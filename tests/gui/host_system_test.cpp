// Telling Wine from Windows: two signs, each probed at most once, asked once.
#include "gui/host_system.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

// What each probe finds, and how often it was asked.
struct Sign {
  bool found = false;
  int probes = 0;
};
Sign marker;
Sign key;

bool ProbeMarker() {
  ++marker.probes;
  return marker.found;
}
bool ProbeKey() {
  ++key.probes;
  return key.found;
}
constexpr WineSigns kCountingSigns{ProbeMarker, ProbeKey};

class HostSystemDetection : public ::testing::Test {
 protected:
  void SetUp() override { marker = key = Sign{}; }
};

TEST_F(HostSystemDetection, EitherSignIsWineAndTheAnswerIsKept) {
  struct Case {
    bool markerFound, keyFound;
    HostSystem host;
    int keyProbes;  // the key is looked for only when the export is missing
  };
  const Case cases[] = {
      {true, true, HostSystem::Wine, 0},
      {true, false, HostSystem::Wine, 0},
      {false, true, HostSystem::Wine, 1},  // a Wine that hides its exports
      {false, false, HostSystem::Windows, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "export " << c.markerFound << ", key " << c.keyFound);
    marker = {c.markerFound, 0};
    key = {c.keyFound, 0};
    HostSystemDetector detector(kCountingSigns);
    EXPECT_EQ(detector.Get(), c.host);
    // A second probe would now answer the other way.
    marker.found = !c.markerFound;
    key.found = !c.keyFound;
    EXPECT_EQ(detector.Get(), c.host);
    EXPECT_EQ(marker.probes, 1);
    EXPECT_EQ(key.probes, c.keyProbes);
  }
}

TEST_F(HostSystemDetection, AnAnswerSetBeforehandIsKeptAndNothingIsProbed) {
  for (HostSystem host : {HostSystem::Windows, HostSystem::Wine}) {
    // The probes would say otherwise.
    marker.found = key.found = host == HostSystem::Windows;
    HostSystemDetector detector(kCountingSigns);
    detector.Use(host);
    EXPECT_EQ(detector.Get(), host);
  }
  EXPECT_EQ(marker.probes, 0);
  EXPECT_EQ(key.probes, 0);
}

// Only Wine makes a colour-keyed window's X window before it has a shape,
// maps the first one where a compositor may keep something of it and shapes
// it from a surface larger than the window; Windows keeps the window as the
// program made it, in the program's order and at its own size.
TEST(WindowManners, OnlyWineHasTheKeyedWindowMadeAnewShapedKeyedOffTheScreensAndInTiles) {
  EXPECT_FALSE(MannersOn(HostSystem::Windows).remakesKeyedWindowShaped);
  EXPECT_TRUE(MannersOn(HostSystem::Wine).remakesKeyedWindowShaped);
  EXPECT_FALSE(MannersOn(HostSystem::Windows).keysWindowBeforeItReachesTheScreen);
  EXPECT_TRUE(MannersOn(HostSystem::Wine).keysWindowBeforeItReachesTheScreen);
  EXPECT_FALSE(MannersOn(HostSystem::Windows).sizesKeyedWindowInWholeTiles);
  EXPECT_TRUE(MannersOn(HostSystem::Wine).sizesKeyedWindowInWholeTiles);
}

}  // namespace
}  // namespace gui
