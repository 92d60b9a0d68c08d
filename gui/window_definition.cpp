/*
 * Turns the stored bytes of a window definition into WindowDefinition and back. Parsing goes from
 * the index to each window entry, from there to its unit table, and from there to each unit
 * record, with every level reading only the span the level above cut out for it. A size that does
 * not fit ends the whole parse, and the caller gets a short reason instead of a partial
 * definition. Serializing builds the same layout from the inside out, since lengths and offsets
 * are known only once the records exist. A unit's settings block passes through both ways as raw
 * bytes.
 */
#include "gui/window_definition.h"

#include "gui/byte_reader.h"

namespace gui {
namespace {

// A 4-byte window id and a 4-byte slot, stored as two separate lists rather than as pairs.
constexpr size_t kIndexBytesPerWindow = 8;
constexpr size_t kIdAndOffsetBytes = 8;
constexpr size_t kBindingBytes = 8;

// Returns false so that a bool parser can record the reason and fail in one statement;
// ParseWindowDefinition drops that result with a comma and returns nullopt.
bool SetWhy(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

bool ParseUnitRecord(std::span<const uint8_t> bytes, UnitRecord& unit) {
  ByteReader r(bytes);
  unit.type = r.ReadU32();
  for (uint32_t& word : unit.reserved) word = r.ReadU32();
  unit.name = r.ReadZeroTerminatedText();
  unit.comment = r.ReadZeroTerminatedText();
  unit.objectSlot = r.ReadU32();
  unit.left = r.ReadI32();
  unit.top = r.ReadI32();
  unit.width = r.ReadI32();
  unit.height = r.ReadI32();
  unit.pointerSlot = r.ReadU32();
  unit.container = r.ReadU32();
  uint32_t groupedCount = r.ReadU32();
  // The count is checked before the resize, so a bad one cannot ask for a huge allocation.
  // Dividing the remaining bytes avoids the 32-bit wrap that multiplying the count could give:
  // with 10 bytes left, 10 / 4 allows 2 ids and a count of 3 is refused.
  if (!r.ok() || groupedCount > r.remaining() / 4) return false;
  unit.grouped.resize(groupedCount);
  for (uint32_t& id : unit.grouped) id = r.ReadU32();
  unit.mousePointer = r.ReadCountedBytes();
  unit.tag = r.ReadZeroTerminatedText();
  unit.reservedAfterTag = r.ReadU32();
  unit.flags = r.ReadU32();
  unit.tabOrder = r.ReadU32();
  uint32_t bindingCount = r.ReadU32();
  if (!r.ok() || bindingCount > r.remaining() / kBindingBytes) return false;
  unit.bindings.resize(bindingCount);
  for (EventBinding& binding : unit.bindings) {
    binding.event = r.ReadI32();
    binding.handler = r.ReadI32();
  }
  for (uint32_t& word : unit.reservedAfterBindings) word = r.ReadU32();
  // The settings have no length of their own: they run to the end of the record, so the span
  // passed in must be exactly one record.
  std::span<const uint8_t> settings = r.ReadRest();
  unit.settings.assign(settings.begin(), settings.end());
  return r.ok();
}

bool ParseUnitTable(std::span<const uint8_t> table, uint32_t unitCount, WindowEntry& window,
                    std::string* why) {
  ByteReader r(table);
  if (unitCount > table.size() / kIdAndOffsetBytes) return SetWhy(why, "unit count too large");
  std::vector<uint32_t> ids(unitCount), offsets(unitCount);
  for (uint32_t& id : ids) id = r.ReadU32();
  for (uint32_t& offset : offsets) offset = r.ReadU32();
  if (!r.ok()) return SetWhy(why, "unit table cut short");
  std::span<const uint8_t> records = r.ReadRest();

  window.units.resize(unitCount);
  for (uint32_t i = 0; i < unitCount; ++i) {
    // An offset equal to the size passes here, as subspan accepts it, and then fails below because
    // no length word is left.
    if (offsets[i] > records.size()) return SetWhy(why, "record offset out of range");
    ByteReader at(records.subspan(offsets[i]));
    uint32_t length = at.ReadU32();
    std::span<const uint8_t> record = at.ReadSpan(length);
    if (!at.ok()) return SetWhy(why, "unit record cut short");
    // The id comes from the table, not from the record, so ParseUnitRecord leaves it alone.
    window.units[i].id = ids[i];
    if (!ParseUnitRecord(record, window.units[i])) return SetWhy(why, "unit record malformed");
  }
  return true;
}

// The order of writes must match the reads in ParseUnitRecord field for field, as nothing in the
// record marks where a field starts.
void SerializeUnitRecord(const UnitRecord& unit, ByteWriter& w) {
  w.WriteU32(unit.type);
  for (uint32_t word : unit.reserved) w.WriteU32(word);
  w.WriteZeroTerminatedText(unit.name);
  w.WriteZeroTerminatedText(unit.comment);
  w.WriteU32(unit.objectSlot);
  w.WriteI32(unit.left);
  w.WriteI32(unit.top);
  w.WriteI32(unit.width);
  w.WriteI32(unit.height);
  w.WriteU32(unit.pointerSlot);
  w.WriteU32(unit.container);
  w.WriteU32(static_cast<uint32_t>(unit.grouped.size()));
  for (uint32_t id : unit.grouped) w.WriteU32(id);
  w.WriteCountedBytes(unit.mousePointer);
  w.WriteZeroTerminatedText(unit.tag);
  w.WriteU32(unit.reservedAfterTag);
  w.WriteU32(unit.flags);
  w.WriteU32(unit.tabOrder);
  w.WriteU32(static_cast<uint32_t>(unit.bindings.size()));
  for (const EventBinding& binding : unit.bindings) {
    w.WriteI32(binding.event);
    w.WriteI32(binding.handler);
  }
  for (uint32_t word : unit.reservedAfterBindings) w.WriteU32(word);
  w.WriteBytes(unit.settings);
}

}  // namespace

// The result points into the windows vector. Loaded windows keep such pointers to their entry and
// records, so the vector must not change while they exist.
const WindowEntry* WindowDefinition::FindWindowEntry(uint32_t id) const {
  for (const WindowEntry& window : windows)
    if (window.id == id) return &window;
  return nullptr;
}

std::optional<WindowDefinition> ParseWindowDefinition(std::span<const uint8_t> bytes,
                                                      std::string* why) {
  ByteReader r(bytes);
  uint32_t indexLength = r.ReadU32();
  if (!r.ok()) return SetWhy(why, "no index length"), std::nullopt;
  // An index length of 24 means 3 windows; 20 is refused because 20 % 8 leaves 4. As the length
  // also fits the remaining bytes, the ids and slots below can be read without another check.
  if (indexLength % kIndexBytesPerWindow != 0 || indexLength > r.remaining())
    return SetWhy(why, "window index does not fit"), std::nullopt;

  WindowDefinition definition;
  size_t windowCount = indexLength / kIndexBytesPerWindow;
  definition.windows.resize(windowCount);
  for (WindowEntry& window : definition.windows) window.id = r.ReadU32();
  r.ReadSpan(windowCount * 4);  // the loader's slots

  for (WindowEntry& window : definition.windows) {
    window.reserved[0] = r.ReadU32();
    window.reserved[1] = r.ReadU32();
    window.text1 = r.ReadCountedText();
    window.text2 = r.ReadCountedText();
    uint32_t unitCount = r.ReadU32();
    uint32_t tableLength = r.ReadU32();
    std::span<const uint8_t> table = r.ReadSpan(tableLength);
    if (!r.ok()) return SetWhy(why, "window entry cut short"), std::nullopt;
    if (!ParseUnitTable(table, unitCount, window, why)) return std::nullopt;
    // LoadWindow takes unit 0 as the window itself and creates components from unit 1 on, so an
    // entry that breaks this order is refused here.
    if (window.units.empty() || window.units[0].type != kWindowUnitType)
      return SetWhy(why, "window entry does not start with a window"), std::nullopt;
  }
  return definition;
}

std::vector<uint8_t> SerializeWindowDefinition(const WindowDefinition& definition) {
  ByteWriter w;
  w.WriteU32(static_cast<uint32_t>(definition.windows.size() * kIndexBytesPerWindow));
  for (const WindowEntry& window : definition.windows) w.WriteU32(window.id);
  // The slots are written as zeros, whatever the parsed bytes held there.
  for (size_t i = 0; i < definition.windows.size(); ++i) w.WriteU32(0);

  for (const WindowEntry& window : definition.windows) {
    w.WriteU32(window.reserved[0]);
    w.WriteU32(window.reserved[1]);
    w.WriteCountedText(window.text1);
    w.WriteCountedText(window.text2);

    ByteWriter records;
    std::vector<uint32_t> offsets;
    for (const UnitRecord& unit : window.units) {
      // Taken before the record is appended, so it points at the record's length word. If the
      // first record is 100 bytes long, the offsets start 0, 104.
      offsets.push_back(static_cast<uint32_t>(records.bytes().size()));
      ByteWriter record;
      SerializeUnitRecord(unit, record);
      records.WriteCountedBytes(record.bytes());
    }
    ByteWriter table;
    for (const UnitRecord& unit : window.units) table.WriteU32(unit.id);
    for (uint32_t offset : offsets) table.WriteU32(offset);
    table.WriteBytes(records.bytes());

    w.WriteU32(static_cast<uint32_t>(window.units.size()));
    // The count written here is the table length that the parser reads right after the unit count;
    // it covers ids, offsets and records together.
    w.WriteCountedBytes(table.bytes());
  }
  return w.Take();
}

}  // namespace gui
