// A census of another process (process_census_win.h) as the probes print it.
#pragma once

#include <string>

#include "harness/win32_probe/json_line_win.h"
#include "harness/win32_probe/process_census_win.h"

namespace testing_win {

// Gives one count's spread as an object, which ProcessReadingJson nests under that counter's key.
inline std::string CountRangeJson(const CountRange& range) {
  return JsonLine()
      .Number("min", range.Min())
      .Number("max", range.Max())
      .Number("usual", range.Usual())
      .Json();
}

inline std::string ProcessReadingJson(const ProcessReading& reading) {
  std::string classes = "{";
  // The size exceeds 1 once an entry follows the brace, so only later entries get a comma: A with
  // 2 and B with 1 give {"A":2,"B":1}, and no classes give {}.
  for (const auto& [name, count] : reading.windowClasses)
    classes += (classes.size() > 1 ? "," : "") + Quoted(name) + ":" + std::to_string(count);
  classes += "}";
  return JsonLine()
      .Flag("read", reading.opened)
      .Raw("handles", CountRangeJson(reading.handles))
      .Raw("gdi_objects", CountRangeJson(reading.gdiObjects))
      .Raw("windows", CountRangeJson(reading.windows))
      .Raw("top_level_windows", CountRangeJson(reading.topLevelWindows))
      .Raw("child_windows", CountRangeJson(reading.childWindows))
      .Raw("message_only_windows", CountRangeJson(reading.messageOnlyWindows))
      .Raw("window_classes", classes)
      .Number("pagefile_bytes", static_cast<long long>(reading.memory.PagefileUsage))
      .Number("peak_pagefile_bytes", static_cast<long long>(reading.memory.PeakPagefileUsage))
      .Number("working_set_bytes", static_cast<long long>(reading.memory.WorkingSetSize))
      .Json();
}

}  // namespace testing_win
