#include "cartoon/cartoon_box_win.h"

#include <windowsx.h>

#include "cartoon/cartoon_object_win.h"
#include "cartoon/compose.h"
#include "gui/host_system_win.h"
#include "gui/pointer_win.h"
#include "gui/window_binding_win.h"

namespace cartoon {
namespace {

constexpr wchar_t kBoxWindowClass[] = L"DeskhopCartoonBox";
// Short enough that end times and the pointer leaving feel immediate.
constexpr UINT kHousekeepingIntervalMs = 5;

void RegisterBoxWindowClass(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW cls = {sizeof cls};
  cls.lpfnWndProc = procedure;
  cls.hInstance = gui::ProgramInstance();
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // No background brush: painting fills every pixel itself.
  cls.lpszClassName = kBoxWindowClass;
  registered = RegisterClassExW(&cls) != 0;
}

DWORD BoxWindowStyle(const gui::UnitRecord& record) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (record.flags & gui::kUnitTabStop) style |= WS_TABSTOP;
  if (record.flags & gui::kUnitDisabled) style |= WS_DISABLED;
  return style;
}

// Copies a composed area to the screen in one call, from a top-down 32-bit
// buffer, with no GDI object of our own.
void CopyToScreen(HDC dc, const Rect& area, const Pixel* pixels) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = area.width();
  info.bmiHeader.biHeight = -area.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, area.left, area.top, area.width(), area.height(), 0, 0, 0, area.height(),
                    pixels, &info, DIB_RGB_COLORS);
}

}  // namespace

CartoonBox::CartoonBox(gui::ComponentHost& host)
    : host_(host),
      model_([this](const Rect& area) { MarkForRepaint(area); },
             [] { return static_cast<uint32_t>(GetTickCount()); }) {}

CartoonBox::~CartoonBox() {
  if (!WindowAlive()) return;
  // The window must not call back into a component that is going away.
  gui::UnbindWindowObject(hwnd_);
  DestroyWindow(hwnd_);
}

bool CartoonBox::ReadSettingsBlock(std::span<const uint8_t> block) {
  return gui::ParseSettingsBlock(kBoxBlock, block, settings_) == gui::BlockResult::Ok;
}

bool CartoonBox::Create(HWND parent, const gui::UnitRecord& record) {
  RegisterBoxWindowClass(WindowProcedure);
  CreateWindowExW(0, kBoxWindowClass, L"", BoxWindowStyle(record), record.left, record.top,
                  record.width, record.height, parent, nullptr, gui::ProgramInstance(), this);
  return hwnd_ != nullptr;
}

HWND CartoonBox::Handle() const { return WindowAlive() ? hwnd_ : nullptr; }

void CartoonBox::WriteOwnSetting(int32_t number, const gui::SettingValue& value) {
  if (gui::WriteNumberedSetting(kBoxBlock, settings_, number, value) && WindowAlive())
    InvalidateRect(hwnd_, nullptr, FALSE);
}

int32_t CartoonBox::CreateObject(const Template* tmpl, int32_t left, int32_t top, bool visible,
                                 std::string tag) {
  int32_t id = model_.CreateObject(tmpl, left, top, visible, std::move(tag));
  // The templates have their pictures by the time objects are made from them.
  ForgetLastDecodedPicture();
  UpdateHousekeepingTimer();
  return id;
}

void CartoonBox::DestroyObject(int32_t id) {
  model_.DestroyObject(id, *this);
  UpdateHousekeepingTimer();
}

void CartoonBox::Raise(BoxEvent event, std::span<const int32_t> args) {
  // A handler may hold the thread in a modal loop for long; the leave check
  // must already be watching an object that the pointer has just entered.
  UpdateHousekeepingTimer();
  host_.RaiseEvent(static_cast<int32_t>(event), args);
}

bool CartoonBox::WindowAlive() const { return hwnd_ && IsWindow(hwnd_); }

void CartoonBox::MarkForRepaint(const Rect& area) {
  if (!WindowAlive()) return;
  RECT rect = {area.left, area.top, area.right, area.bottom};
  InvalidateRect(hwnd_, &rect, FALSE);
}

COLORREF CartoonBox::BackgroundColour() const {
  return gui::PaintedBackgroundColour(settings_.backColor);
}

void CartoonBox::Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  Rect area{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom};
  if (dc && !area.empty()) {
    size_t count = static_cast<size_t>(area.width()) * area.height();
    if (paintBuffer_.size() < count) paintBuffer_.resize(count);
    std::span<Pixel> buffer(paintBuffer_.data(), count);
    if (ComposeArea(model_.drawOrder(), BackgroundColour(), area, buffer))
      CopyToScreen(dc, area, buffer.data());
  }
  EndPaint(hwnd, &paint);
}

MoveNews CartoonBox::MoveNewsOfMessage() {
  const POINT at = gui::MessagePoint();
  return echoes_.Move({at.x, at.y}, static_cast<uint32_t>(GetMessageTime()),
                      gui::MouseMoveMadeUpBySystem() ? MoveOrigin::System : MoveOrigin::Pointer,
                      gui::ProgramWindowManners().systemMouseMovesPlaceThePointer);
}

void CartoonBox::Housekeep() {
  for (int32_t id : model_.ExpiredObjects()) {
    model_.DestroyObject(id, *this);
    if (!WindowAlive()) return;
  }
  // The tick carries the place where the system last saw the pointer.
  const POINT placed = gui::MessagePoint();
  echoes_.Placed({placed.x, placed.y});
  if (pointer_.hoveredId() > kNoObject) {
    // Taken before the look: a move made while it looks is not older.
    const auto lookedAt = static_cast<uint32_t>(GetTickCount());
    POINT cursor = {};
    GetCursorPos(&cursor);
    // While a modal box keeps the program's window disabled, the system names
    // that window here rather than the box window inside it: the pointer has
    // left, and its next move over a sprite enters it again.
    const bool overBoxWindow = WindowFromPoint(cursor) == hwnd_;
    if (!overBoxWindow && gui::ProgramWindowManners().movesCanTrailTheirSighting)
      echoes_.SeenElsewhere(lookedAt);
    pointer_.CheckLeave(*this, overBoxWindow);
  }
}

// The 5 ms housekeeping runs only while it has something to watch: an object
// under the pointer, or one with an end time. An idle box window then costs no
// processor time at all, also while a message box holds the program.
void CartoonBox::UpdateHousekeepingTimer() {
  if (!WindowAlive()) return;
  bool needed = pointer_.hoveredId() > kNoObject || model_.HasTimedObjects();
  if (needed && !housekeeping_)
    housekeeping_ = SetTimer(hwnd_, kHousekeepingTimer, kHousekeepingIntervalMs, nullptr) != 0;
  else if (!needed && housekeeping_ && KillTimer(hwnd_, kHousekeepingTimer))
    housekeeping_ = false;
}

LRESULT CALLBACK CartoonBox::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* box = gui::BoundWindowObject<CartoonBox>(hwnd, message, lParam);
  if (!box) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCCREATE) box->hwnd_ = hwnd;
  return box->HandleMessage(hwnd, message, wParam, lParam);
}

LRESULT CartoonBox::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint fills every pixel; erasing first would only flicker
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_TIMER:
      if (wParam != kHousekeepingTimer) break;
      Housekeep();
      UpdateHousekeepingTimer();
      return 0;
    case WM_MOUSEMOVE:
      // Every event may end the window; only a live one gets the default handling.
      if (!pointer_.MouseMoved(model_, *this, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                               wParam & MK_LBUTTON, MoveNewsOfMessage()))
        return 0;
      UpdateHousekeepingTimer();
      break;
    case WM_LBUTTONDOWN:
      pointer_.LeftButtonPressed(model_, *this, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (WindowAlive() && gui::ProgramWindowManners().clickActivates) {
        SetActiveWindow(GetAncestor(hwnd, GA_ROOT));
        SetFocus(hwnd);
      }
      return 0;
    case WM_LBUTTONUP:
      pointer_.LeftButtonReleased(model_, *this, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_DESTROY:
      KillTimer(hwnd, kHousekeepingTimer);
      housekeeping_ = false;
      break;
    case WM_NCDESTROY:
      gui::UnbindWindowObject(hwnd);
      hwnd_ = nullptr;
      model_.Clear();
      pointer_.Reset();
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace cartoon
