#include "gui/message_box_win.h"

#include "gui/gbk_text_win.h"
#include "gui/runtime_texts.h"
#include "gui/unit_settings_win.h"

namespace gui {
namespace {

constexpr int32_t kSystemModal = 0x1000;  // MB_SYSTEMMODAL
constexpr int32_t kTaskModal = 0x2000;    // MB_TASKMODAL

HWND ResolveOwner(const std::optional<BoxOwner>& owner) {
  if (!owner) return nullptr;
  HWND handle =
      owner->window ? NativeHandle(*owner->window) : reinterpret_cast<HWND>(owner->handle);
  return handle && IsWindow(handle) ? handle : nullptr;
}

// The button numbers callers see, from the system's IDOK ... IDNO.
int32_t ButtonNumber(int pressed) {
  switch (pressed) {
    case IDOK:
      return 0;
    case IDCANCEL:
      return 1;
    case IDABORT:
      return 2;
    case IDRETRY:
      return 3;
    case IDIGNORE:
      return 4;
    case IDYES:
      return 5;
    case IDNO:
      return 6;
    default:
      return 0;
  }
}

}  // namespace

int32_t ShowMessageBox(const std::string& text, int32_t style, std::optional<std::string> title,
                       std::optional<BoxOwner> owner) {
  // Task-modal unless the caller asked for system-modal. The flag is or-ed in:
  // added to a style that already holds it, it would turn into another flag.
  if (!(style & kSystemModal)) style |= kTaskModal;
  std::wstring wideText = WideFromGbk(text);
  std::wstring wideTitle = WideFromGbk(title ? *title : std::string(texts::kInformationTitle));
  int pressed = MessageBoxW(ResolveOwner(owner), wideText.c_str(), wideTitle.c_str(),
                            static_cast<UINT>(style));
  return ButtonNumber(pressed);
}

}  // namespace gui
