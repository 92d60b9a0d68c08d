// The animation box library under Wine.
//
// First its components on a plain window of the test's own, with a host that
// records the events they raise: what reaches the screen, what the mouse
// messages raise, and what the 5 ms housekeeping does. Then the library as
// the program meets it, through the runtime: the test binary is a program of
// the runtime, and started with --child it plays one whose sprite command
// meets a closed box.
#include "cartoon/cartoon_box_win.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "cartoon/box_settings.h"
#include "cartoon/cartoon_library_win.h"
#include "cartoon/cartoon_object_win.h"
#include "cartoon/sprite_commands_win.h"
#include "cartoon/template_settings.h"
#include "gui/component_win.h"
#include "gui/event_handler.h"
#include "gui/host_system_win.h"
#include "gui/runtime_win.h"
#include "gui/unit_settings_win.h"
#include "gui/window_loader_win.h"
#include "harness/win32_probe/box_finder_win.h"
#include "tests/cartoon/png_writer.h"
#include "tests/support/host_system_override_win.h"
#include "tests/support/window_unit.h"

namespace cartoon {
namespace {

constexpr COLORREF kBackColour = 0x00C06000;
constexpr wchar_t kTestWindowClass[] = L"CartoonBoxTestWindow";

struct Raised {
  int32_t event;
  std::vector<int32_t> args;
  bool operator==(const Raised&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Raised& raised) {
  out << "event " << raised.event << " (";
  for (size_t i = 0; i < raised.args.size(); ++i) out << (i ? ", " : "") << raised.args[i];
  return out << ")";
}

struct RecordingHost : gui::ComponentHost {
  HWND topLevel = nullptr;
  std::vector<Raised> raised;
  std::function<void(int32_t event)> handler;

  void RaiseEvent(int32_t event, gui::EventArgs args) override {
    raised.push_back({event, {args.begin(), args.end()}});
    if (handler) handler(event);
  }
  gui::UnitRef Self() const override { return {1, 2}; }
  HWND TopLevelWindow() const override { return IsWindow(topLevel) ? topLevel : nullptr; }

  bool Saw(int32_t event) const { return Count(event) > 0; }
  int Count(int32_t event) const {
    return static_cast<int>(std::count_if(raised.begin(), raised.end(),
                                          [&](const Raised& r) { return r.event == event; }));
  }
  int Count(const Raised& wanted) const {
    return static_cast<int>(std::count(raised.begin(), raised.end(), wanted));
  }
};

// Runs the thread's messages until done() holds; false if it never does.
// The limit only keeps a broken build from hanging the run.
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs = 10000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > boundMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return true;
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// A 24-bit bottom-up BMP, 2 x 1: for the system's picture loader.
std::vector<uint8_t> TwoPixelBmp(COLORREF first, COLORREF second) {
  const uint8_t row[8] = {GetBValue(first),  GetGValue(first),  GetRValue(first),
                          GetBValue(second), GetGValue(second), GetRValue(second)};
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + sizeof row;
  info.biSize = sizeof info;
  info.biWidth = 2;
  info.biHeight = 1;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  std::vector<uint8_t> bytes;
  auto append = [&](const void* data, size_t size) {
    auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  };
  append(&file, sizeof file);
  append(&info, sizeof info);
  append(row, sizeof row);
  return bytes;
}

// 3 x 2 RGBA; the template mirrors it left to right.
//   red     green        clear blue
//   white   half black   yellow
std::vector<uint8_t> SmallPng() {
  testing::PngImage image;
  image.width = 3;
  image.height = 2;
  image.rows = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 0,
                255, 255, 255, 255, 0, 0,   0, 128, 255, 255, 0,   255};
  return testing::EncodePng(image);
}

class CartoonBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW cls = {sizeof cls};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    cls.lpszClassName = kTestWindowClass;
    RegisterClassExW(&cls);
  }

  void SetUp() override {
    window_ = CreateWindowExW(WS_EX_TOPMOST, kTestWindowClass, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                              app::kMainWindowWidth, app::kMainWindowHeight, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    host_.topLevel = window_;
    BoxSettings settings;
    settings.backColor = kBackColour;
    box_ = std::make_unique<CartoonBox>(host_);
    ASSERT_TRUE(box_->ReadSettingsBlock(gui::SerializeSettingsBlock(kBoxBlock, settings)));
    gui::UnitRecord record;
    record.width = 272;
    record.height = 136;
    record.flags = gui::kUnitVisible | gui::kUnitTabStop;
    ASSERT_TRUE(box_->Create(window_, record));
    boxWindow_ = box_->Handle();
    ASSERT_NE(boxWindow_, nullptr);
    ShowWindow(boxWindow_, SW_SHOWNA);
  }

  void TearDown() override {
    box_.reset();
    DestroyWindow(window_);
  }

  // One opaque, one half transparent and one clear pixel.
  static Template Strip() {
    return {{}, {3, 1, {{10, 200, 255, 255}, {20, 100, 50, 128}, {0, 0, 0, 0}}}};
  }

  HWND window_ = nullptr;
  HWND boxWindow_ = nullptr;
  RecordingHost host_;
  std::unique_ptr<CartoonBox> box_;
};

TEST_F(CartoonBoxTest, PaintsObjectsOverItsBackground) {
  RecordingHost templateHost;
  templateHost.topLevel = window_;
  CartoonObject fromPng(templateHost);
  TemplateSettings mirrored;
  mirrored.turnType = static_cast<int32_t>(TurnType::LeftRight);
  ASSERT_TRUE(fromPng.ReadSettingsBlock(gui::SerializeSettingsBlock(kTemplateBlock, mirrored)));
  std::vector<uint8_t> png = SmallPng();
  ASSERT_FALSE(png.empty());
  fromPng.WriteOwnSetting(kPictureSetting, gui::Bytes(png));
  CartoonObject fromBmp(templateHost);
  ASSERT_TRUE(
      fromBmp.ReadSettingsBlock(gui::SerializeSettingsBlock(kTemplateBlock, TemplateSettings{})));
  fromBmp.WriteOwnSetting(kPictureSetting, TwoPixelBmp(RGB(10, 20, 30), RGB(40, 50, 60)));
  ASSERT_EQ(fromBmp.AsTemplate().objectPicture.width, 2);

  const Template strip = Strip();
  box_->CreateObject(&fromPng.AsTemplate(), 0, 0, true, "");
  box_->CreateObject(&fromBmp.AsTemplate(), 20, 0, true, "");
  box_->CreateObject(&strip, 40, 5, true, "");
  box_->CreateObject(&strip, 60, 5, false, "");
  UpdateWindow(boxWindow_);

  struct Point {
    int x, y;
    COLORREF expected;
  };
  const Point points[] = {
      {0, 0, kBackColour},         // the clear corner, mirrored to the left
      {1, 0, RGB(0, 255, 0)},      //
      {2, 0, RGB(255, 0, 0)},      //
      {0, 1, RGB(255, 255, 0)},    //
      {1, 1, RGB(0, 48, 96)},      // half black over the background
      {2, 1, RGB(255, 255, 255)},  //
      {3, 0, kBackColour},         //
      {20, 0, RGB(10, 20, 30)},    // through the system's loader, opaque
      {21, 0, RGB(40, 50, 60)},    //
      {40, 5, RGB(255, 200, 10)},  //
      {41, 5, RGB(25, 98, 106)},   // half alpha blended with the background
      {42, 5, kBackColour},        //
      {60, 5, kBackColour},        // an invisible object
      {271, 133, kBackColour},     //
  };
  HDC dc = GetDC(boxWindow_);
  for (const Point& p : points)
    EXPECT_EQ(GetPixel(dc, p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
  ReleaseDC(boxWindow_, dc);
}

// A template keeps the picture that its objects start from, made by its own
// settings, and makes it again when one of those settings is written later.
TEST_F(CartoonBoxTest, TemplatesKeepThePictureTheirObjectsStartFrom) {
  RecordingHost templateHost;
  templateHost.topLevel = window_;
  TemplateSettings mirrored;
  mirrored.turnType = static_cast<int32_t>(TurnType::LeftRight);
  TemplateSettings doubled;
  doubled.zoom = 2000;
  CartoonObject first(templateHost);
  CartoonObject second(templateHost);
  ASSERT_TRUE(first.ReadSettingsBlock(gui::SerializeSettingsBlock(kTemplateBlock, mirrored)));
  ASSERT_TRUE(second.ReadSettingsBlock(gui::SerializeSettingsBlock(kTemplateBlock, doubled)));
  const gui::Bytes png(SmallPng());
  ASSERT_FALSE(png.empty());
  first.WriteOwnSetting(kPictureSetting, png);
  second.WriteOwnSetting(kPictureSetting, png);

  // The 3 x 2 picture's top row is red, green, clear.
  const Picture& firstPicture = first.AsTemplate().objectPicture;
  ASSERT_EQ(firstPicture.width, 3);
  ASSERT_EQ(firstPicture.height, 2);
  EXPECT_EQ(firstPicture.at(0, 0).a, 0);  // mirrored: the clear corner came left
  EXPECT_EQ(firstPicture.at(2, 0).r, 255);
  EXPECT_EQ(second.AsTemplate().objectPicture.width, 6);
  EXPECT_EQ(second.AsTemplate().objectPicture.height, 4);
  // "自动取透明色" takes the top-left pixel as written, before mirroring.
  ASSERT_TRUE(first.AsTemplate().topLeftPixel);
  EXPECT_EQ(first.AsTemplate().topLeftPixel->r, 255);

  const int32_t madeBefore = box_->CreateObject(&first.AsTemplate(), 0, 0, true, "");
  first.WriteOwnSetting(25, 0);  // TurnType: none
  EXPECT_EQ(first.AsTemplate().objectPicture.at(0, 0).r, 255);
  first.WriteOwnSetting(21, 2000);  // zoom
  EXPECT_EQ(first.AsTemplate().objectPicture.width, 6);
  EXPECT_EQ(box_->model().Find(madeBefore)->picture.at(0, 0).a, 0);

  second.WriteOwnSetting(kPictureSetting, TwoPixelBmp(RGB(10, 20, 30), RGB(40, 50, 60)));
  EXPECT_EQ(second.AsTemplate().objectPicture.width, 4);
  EXPECT_EQ(second.AsTemplate().objectPicture.height, 2);
  EXPECT_EQ(first.AsTemplate().objectPicture.width, 6);
}

TEST_F(CartoonBoxTest, MouseMessagesRaiseThePointerEvents) {
  const Template strip = Strip();
  const int32_t id = box_->CreateObject(&strip, 10, 10, true, "");

  SendMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(10, 10));
  SendMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(11, 10));
  SendMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(12, 10));
  EXPECT_EQ(host_.raised,
            (std::vector<Raised>{
                {5, {id, 0}}, {7, {10, 10, 0}}, {7, {11, 10, 0}}, {6, {id, 0}}, {7, {12, 10, 0}}}));

  // Pressed over nothing and held.
  host_.raised.clear();
  SendMessageW(boxWindow_, WM_LBUTTONDOWN, MK_LBUTTON, At(100, 100));
  SendMessageW(boxWindow_, WM_MOUSEMOVE, MK_LBUTTON, At(10, 10));
  SendMessageW(boxWindow_, WM_LBUTTONUP, 0, At(10, 10));
  EXPECT_EQ(host_.raised,
            (std::vector<Raised>{{0, {0}}, {5, {id, -1}}, {7, {10, 10, -1}}, {2, {id, -1}}}));
  EXPECT_EQ(box_->pointer().pressedId(), 0);
  // The click gave the box window the focus, and it leaves Esc to the window.
  EXPECT_EQ(GetFocus(), boxWindow_);
  EXPECT_EQ(SendMessageW(boxWindow_, WM_GETDLGCODE, VK_ESCAPE, 0), 0);
}

// Under Wine an active window would be handed to the X window manager.
TEST_F(CartoonBoxTest, UnderWineAClickLeavesTheFocusAndTheActiveWindowAlone) {
  testing_win::ScopedHostSystem wine(gui::HostSystem::Wine);
  HWND other = CreateWindowExW(0, kTestWindowClass, L"", WS_POPUP | WS_VISIBLE, 300, 0, 10, 10,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetActiveWindow(other);
  ASSERT_EQ(GetActiveWindow(), other);
  SendMessageW(boxWindow_, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessageW(boxWindow_, WM_LBUTTONUP, 0, At(10, 10));
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_NE(GetFocus(), boxWindow_);
  DestroyWindow(other);
}

TEST_F(CartoonBoxTest, HandlerThatDestroysTheWindowEndsTheNotification) {
  const Template strip = Strip();
  const int32_t id = box_->CreateObject(&strip, 0, 0, true, "");
  host_.handler = [&](int32_t event) {
    if (event == 5) DestroyWindow(boxWindow_);
  };
  SendMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(0, 0));
  EXPECT_EQ(host_.raised, (std::vector<Raised>{{5, {id, 0}}}));
  EXPECT_FALSE(IsWindow(boxWindow_));
  EXPECT_EQ(box_->Handle(), nullptr);
  EXPECT_TRUE(box_->model().drawOrder().empty());
  EXPECT_EQ(box_->pointer().hoveredId(), 0);
}

TEST_F(CartoonBoxTest, HousekeepingEndsObjectsAndNoticesThePointerLeaving) {
  Template shortLived = Strip();
  shortLived.settings.existTime = 1;
  const Template lasting = Strip();
  const int32_t hovered = box_->CreateObject(&lasting, 0, 0, true, "");
  const int32_t ending = box_->CreateObject(&shortLived, 50, 50, true, "");
  // The real pointer is over some other window; a synthetic move says the
  // sprite is under it, until the timer looks.
  SetCursorPos(600, 400);
  SendMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(0, 0));
  ASSERT_EQ(box_->pointer().hoveredId(), hovered);

  EXPECT_TRUE(PumpUntil([&] { return host_.Saw(10) && host_.Saw(6); }));
  EXPECT_FALSE(box_->model().Contains(ending));
  EXPECT_TRUE(box_->model().Contains(hovered));
  EXPECT_EQ(box_->pointer().hoveredId(), 0);
  // Each once; which tick sees which first is the timer's business.
  EXPECT_EQ(host_.Count({10, {ending}}), 1);
  EXPECT_EQ(host_.Count({6, {hovered, 0}}), 1);
  EXPECT_EQ(host_.Count(10) + host_.Count(6), 2);
}

// A modal box disables the window that it is shown for, and the system's hit
// test then names that window, not the box window inside it: a pointer that
// rests on the sprite has left it, and its next move there enters it again,
// so the user is told off once more. The move is posted after the look, as
// the pointer's next move comes.
TEST_F(CartoonBoxTest, WhileTheWindowIsDisabledAPointerOnTheSpriteLeavesItAndEntersAgain) {
  const Template strip = Strip();
  int32_t x = 10;
  testing_win::OnEachHostSystem([&](gui::HostSystem) {
    // The window is at the screen's origin: its client points are screen points.
    const int32_t id = box_->CreateObject(&strip, x, 10, true, "");
    SetCursorPos(x, 10);
    PumpUntil([] { return false; }, 50);  // the system's own move for it goes first
    SendMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(x, 10));
    ASSERT_EQ(box_->pointer().hoveredId(), id);
    host_.raised.clear();
    SendMessageW(boxWindow_, WM_TIMER, CartoonBox::kHousekeepingTimer, 0);
    EXPECT_EQ(host_.raised, std::vector<Raised>{});

    EnableWindow(window_, FALSE);
    SendMessageW(boxWindow_, WM_TIMER, CartoonBox::kHousekeepingTimer, 0);
    EXPECT_EQ(host_.raised, (std::vector<Raised>{{6, {id, 0}}}));
    EXPECT_EQ(box_->pointer().hoveredId(), 0);

    EnableWindow(window_, TRUE);
    Sleep(20);  // the move comes later than the look
    host_.raised.clear();
    PostMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(x + 1, 10));
    EXPECT_TRUE(PumpUntil([&] { return host_.Saw(5); }));
    EXPECT_EQ(host_.Count({5, {id, 0}}), 1);
    EXPECT_EQ(box_->pointer().hoveredId(), id);
    box_->DestroyObject(id);
    x += 20;
  });
}

// SetCursorPos makes the system make up a move; asked for the place that the
// pointer already has, it tells of the same place again, as Wine 10 does
// whenever a window moves. On Windows that is the pointer's news; under Wine
// it may be a stale place (the pointer gone over another program's window),
// and it tells nothing.
TEST_F(CartoonBoxTest, AMoveMadeUpAtTheLastPlaceEntersTheSpriteOnWindowsOnly) {
  const Template strip = Strip();
  int32_t x = 10;
  testing_win::OnEachHostSystem([&](gui::HostSystem host) {
    const bool windows = host == gui::HostSystem::Windows;
    // The window is at the screen's origin: its client points are screen points.
    const int32_t first = box_->CreateObject(&strip, x, 10, true, "");
    SetCursorPos(x, 10);
    ASSERT_TRUE(PumpUntil([&] { return box_->pointer().hoveredId() == first; }));
    // The sprite replaced under that place, as at a turn.
    box_->DestroyObject(first);
    const int32_t next = box_->CreateObject(&strip, x, 10, true, "");
    SetCursorPos(x, 10);
    const bool entered = PumpUntil([&] { return box_->pointer().hoveredId() == next; }, 500);
    EXPECT_EQ(entered, windows);
    box_->DestroyObject(next);
    x += 20;
  });
}

// Under Wine a move onto the sprite can arrive after a tick has seen the
// pointer over another window: the move is older than the look, and tells
// nothing. On Windows no input waits behind a tick, and the move enters.
// The messages are sent, so each carries the time of the one message the
// test took from the queue before the look.
TEST_F(CartoonBoxTest, AMoveOlderThanTheLeaveCheckEntersTheSpriteOnWindowsOnly) {
  const Template strip = Strip();
  testing_win::OnEachHostSystem([&](gui::HostSystem host) {
    const bool windows = host == gui::HostSystem::Windows;
    const int32_t id = box_->CreateObject(&strip, 10, 10, true, "");
    SetCursorPos(600, 400);
    PostMessageW(boxWindow_, WM_NULL, 0, 0);
    MSG taken = {};
    ASSERT_TRUE(PeekMessageW(&taken, boxWindow_, WM_NULL, WM_NULL, PM_REMOVE));
    SendMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(10, 10));
    ASSERT_EQ(box_->pointer().hoveredId(), id);
    Sleep(20);  // the look comes later than the message's time
    SendMessageW(boxWindow_, WM_TIMER, CartoonBox::kHousekeepingTimer, 0);
    ASSERT_EQ(box_->pointer().hoveredId(), 0);
    host_.raised.clear();
    SendMessageW(boxWindow_, WM_MOUSEMOVE, 0, At(11, 10));
    EXPECT_EQ(box_->pointer().hoveredId(), windows ? id : 0);
    EXPECT_EQ(host_.Saw(5), windows);
    box_->DestroyObject(id);
  });
}

// --- through the runtime -----------------------------------------------------

constexpr uint32_t kWindowId = 100;
constexpr uint32_t kBoxId = 101;
constexpr uint32_t kTemplateId = 102;
constexpr gui::UnitRef kWindow{kWindowId, kWindowId};
constexpr gui::UnitRef kBox{kWindowId, kBoxId};
constexpr gui::UnitRef kTemplate{kWindowId, kTemplateId};
constexpr int32_t kDestroyingHandler = 1;

std::vector<int32_t> announcedDestroying;
void DestroyingHandler(gui::EventArgs args) {
  announcedDestroying.insert(announcedDestroying.end(), args.begin(), args.end());
}

// A window holding an animation box and a template that mirrors its picture,
// the box's "物体将销毁" bound to the test's handler.
std::vector<uint8_t> TestDefinition() {
  gui::UnitRecord window = testing_win::FramelessWindowUnit(kWindowId, true);

  gui::UnitRecord box;
  box.id = kBoxId;
  box.type = gui::MakeUnitType(gui::UnitLibrary::Cartoon, kCartoonBoxType);
  box.width = 272;
  box.height = 136;
  box.flags = gui::kUnitVisible | gui::kUnitTabStop;
  box.bindings = {{10, kDestroyingHandler}};
  BoxSettings boxSettings;
  boxSettings.backColor = kBackColour;
  box.settings = gui::SerializeSettingsBlock(kBoxBlock, boxSettings);

  gui::UnitRecord tmpl;
  tmpl.id = kTemplateId;
  tmpl.type = gui::MakeUnitType(gui::UnitLibrary::Cartoon, kCartoonObjectType);
  tmpl.width = 120;
  tmpl.height = 72;
  TemplateSettings templateSettings;
  templateSettings.turnType = static_cast<int32_t>(TurnType::LeftRight);
  tmpl.settings = gui::SerializeSettingsBlock(kTemplateBlock, templateSettings);

  gui::WindowDefinition definition;
  definition.windows.push_back({kWindowId, {}, "", "", {window, box, tmpl}});
  return gui::SerializeWindowDefinition(definition);
}

TEST(SpriteCommands, MakeAndDestroySpritesInALoadedBox) {
  ASSERT_TRUE(gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modeless));
  auto* box = dynamic_cast<CartoonBox*>(gui::FindComponent(kBox));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(gui::NativeHandle(kBox), nullptr);
  gui::WriteSetting(kTemplate, kPictureSetting, gui::Bytes(SmallPng()));

  EXPECT_EQ(CreateSprite(kBox, kTemplate, 0, 0, true), 1);
  EXPECT_EQ(CreateSprite(kBox, std::nullopt, 5, 6, false, "bare"), 2);
  const BoxObject* sprite = box->model().Find(1);
  ASSERT_NE(sprite, nullptr);
  ASSERT_EQ(sprite->picture.width, 3);
  EXPECT_EQ(sprite->picture.at(0, 0).a, 0);  // mirrored: the clear corner came left
  const BoxObject* bare = box->model().Find(2);
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->picture.empty());
  EXPECT_FALSE(bare->visible);
  EXPECT_EQ(bare->tag, "bare");
  // Visible when the flag is left out.
  ASSERT_EQ(CreateSprite(kBox, kTemplate, 0, 0), 3);
  EXPECT_TRUE(box->model().Find(3)->visible);

  announcedDestroying.clear();
  DestroySprite(kBox, {1, 99, 1, 0, 3});
  EXPECT_EQ(announcedDestroying, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(box->model().drawOrder().size(), 1u);
  EXPECT_EQ(CreateSprite(kBox, kTemplate, 0, 0, true), 4);

  DestroyWindow(gui::NativeHandle(kWindow));
  EXPECT_EQ(gui::NativeHandle(kBox), nullptr);
  EXPECT_TRUE(box->model().drawOrder().empty());
}

TEST(SpriteCommands, OnAClosedBoxEndTheProgramWithARunTimeError) {
  // "运行时出错!\r\n\r\n错误信息：指定窗口或窗口组件不存在或尚未载入\r\n"
  const std::wstring expected =
      L"\u8fd0\u884c\u65f6\u51fa\u9519!\r\n\r\n\u9519\u8bef\u4fe1\u606f\uff1a"
      L"\u6307\u5b9a\u7a97\u53e3\u6216\u7a97\u53e3\u7ec4\u4ef6\u4e0d\u5b58\u5728"
      L"\u6216\u5c1a\u672a\u8f7d\u5165\r\n";
  for (const wchar_t* mode : {L"create-on-closed", L"destroy-on-closed"}) {
    testing_win::ChildRun run =
        testing_win::RunSelfAndCloseItsBox(std::wstring(L"--child=") + mode);
    EXPECT_EQ(run.box.text, expected) << mode;
    EXPECT_EQ(run.exitCode, 0xFFFFFFFFu) << mode;
  }
}

// The child: loads the window, closes it, then gives the box a command.
int CommandOnClosedBox(const char* mode) {
  if (!gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modeless)) return 2;
  DestroyWindow(gui::NativeHandle(kWindow));
  if (!std::strcmp(mode, "create-on-closed")) CreateSprite(kBox, kTemplate, 0, 0, true);
  if (!std::strcmp(mode, "destroy-on-closed")) DestroySprite(kBox, {1});
  return 3;  // not reached when the command fails as it should
}

int RunTests() { return RUN_ALL_TESTS(); }

}  // namespace
}  // namespace cartoon

int main(int argc, char** argv) {
  static const gui::HandlerBinding handlers[] = {
      {cartoon::kDestroyingHandler, cartoon::DestroyingHandler}};
  static const std::vector<uint8_t> definition = cartoon::TestDefinition();
  static const char* childMode = nullptr;
  for (int i = 1; i < argc; ++i)
    if (!std::strncmp(argv[i], "--child=", 8)) childMode = argv[i] + 8;

  // The tests keep the window manners of Windows; the one that checks Wine's
  // says so where it runs.
  gui::ProgramHostSystem().Use(gui::HostSystem::Windows);
  cartoon::RegisterCartoonLibrary();
  if (childMode)
    gui::RunProgram({definition, handlers, [] { return cartoon::CommandOnClosedBox(childMode); }});
  ::testing::InitGoogleTest(&argc, argv);
  gui::RunProgram({definition, handlers, cartoon::RunTests});
}
