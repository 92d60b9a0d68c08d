// The stored description of the program's windows and their units.
//
// Layout (all numbers 32-bit little-endian):
//   index length n (8 per window); n/8 window ids; n/8 slots (meaningless);
//   per window, in index order:
//     2 reserved words, 2 counted texts, unit count N, unit table length,
//     N unit ids, N record offsets (from the end of the offset list),
//     N unit records, each a length and that many bytes.
// A unit record holds the unit's type, name, geometry, container, flags and
// event bindings, and ends with the settings block of its type.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gui {

// Unit types: high 16 bits the library that supplies the type, low 16 bits the
// type within it.
enum class UnitLibrary : uint16_t { Runtime = 1, Cartoon = 2 };
constexpr uint32_t MakeUnitType(UnitLibrary library, uint16_t type) {
  return static_cast<uint32_t>(library) << 16 | type;
}
inline constexpr uint16_t kWindowType = 1;
inline constexpr uint32_t kWindowUnitType = MakeUnitType(UnitLibrary::Runtime, kWindowType);

// Unit record flags.
inline constexpr uint32_t kUnitVisible = 1u << 0;
inline constexpr uint32_t kUnitDisabled = 1u << 1;
inline constexpr uint32_t kUnitTabStop = 1u << 2;

// A window's events: it has only the one that its load raises.
inline constexpr int32_t kWindowCreatedEvent = 0;

// A handler number of -1 binds nothing.
inline constexpr int32_t kNoHandler = -1;

struct EventBinding {
  int32_t event = 0;
  int32_t handler = kNoHandler;
  bool operator==(const EventBinding&) const = default;
};

struct UnitRecord {
  uint32_t id = 0;
  uint32_t type = 0;
  uint32_t reserved[5] = {};
  std::string name;  // GBK
  std::string comment;
  uint32_t objectSlot = 0;
  int32_t left = 0, top = 0, width = 0, height = 0;
  uint32_t pointerSlot = 0;
  uint32_t container = 0;  // 0: the window itself
  std::vector<uint32_t> grouped;
  std::vector<uint8_t> mousePointer;  // empty: the default arrow
  std::string tag;
  uint32_t reservedAfterTag = 0;
  uint32_t flags = 0;
  uint32_t tabOrder = 0;
  std::vector<EventBinding> bindings;
  uint32_t reservedAfterBindings[5] = {};
  std::vector<uint8_t> settings;  // the type's own block, to the end of the record

  bool visible() const { return flags & kUnitVisible; }
  bool operator==(const UnitRecord&) const = default;
};

struct WindowEntry {
  uint32_t id = 0;
  uint32_t reserved[2] = {};
  std::string text1, text2;
  std::vector<UnitRecord> units;  // the window itself first
  bool operator==(const WindowEntry&) const = default;
};

struct WindowDefinition {
  std::vector<WindowEntry> windows;

  const WindowEntry* FindWindowEntry(uint32_t id) const;
  bool operator==(const WindowDefinition&) const = default;
};

// Reads a whole definition; nullopt, with a short reason in *why, when any
// length, count or offset does not fit the bytes.
std::optional<WindowDefinition> ParseWindowDefinition(std::span<const uint8_t> bytes,
                                                      std::string* why = nullptr);
std::vector<uint8_t> SerializeWindowDefinition(const WindowDefinition& definition);

}  // namespace gui
