// Telling Wine from Windows: one probe, asked once.
#include "gui/host_system.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gui {
namespace {

struct Asked {
  std::string library;
  std::string name;
};
std::vector<Asked> asked;
bool exportFound = false;

bool RecordingProbe(const char* library, const char* name) {
  asked.push_back({library, name});
  return exportFound;
}

class HostSystemDetection : public ::testing::Test {
 protected:
  void SetUp() override { asked.clear(); }
};

TEST_F(HostSystemDetection, AsksNtdllForWineGetVersionOnceAndKeepsTheAnswer) {
  for (bool found : {true, false}) {
    SCOPED_TRACE(found ? "export found" : "export missing");
    asked.clear();
    exportFound = found;
    HostSystemDetector detector(RecordingProbe);
    const HostSystem expected = found ? HostSystem::Wine : HostSystem::Windows;
    EXPECT_EQ(detector.Get(), expected);
    exportFound = !found;  // a second probe would now answer the other way
    EXPECT_EQ(detector.Get(), expected);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].library, "ntdll.dll");
    EXPECT_EQ(asked[0].name, "wine_get_version");
  }
}

TEST_F(HostSystemDetection, AnAnswerSetBeforehandIsKeptAndNothingIsProbed) {
  for (HostSystem host : {HostSystem::Windows, HostSystem::Wine}) {
    exportFound = host == HostSystem::Windows;  // the probe would say otherwise
    HostSystemDetector detector(RecordingProbe);
    detector.Use(host);
    EXPECT_EQ(detector.Get(), host);
  }
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace gui
