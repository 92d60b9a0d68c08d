// The runtime under Wine: loading windows, common settings, event passes,
// message boxes, the external function table and the run-time error.
//
// The test binary is itself a program of the runtime: main() hands it a small
// definition and runs the tests as the program's entry. Started with --child
// it plays a program that fails, for the tests that watch a run-time error.
#include "gui/runtime_win.h"

#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <thread>

#include "app/main_window.h"
#include "gui/component_win.h"
#include "gui/event_handler.h"
#include "gui/external_function_table_win.h"
#include "gui/external_function_win.h"
#include "gui/gbk_text_win.h"
#include "gui/host_system_win.h"
#include "gui/message_box_win.h"
#include "gui/message_loops_win.h"
#include "gui/run_time_error_win.h"
#include "gui/runtime_texts.h"
#include "gui/top_level_window_win.h"
#include "gui/unit_settings_win.h"
#include "gui/window_loader_win.h"
#include "gui/window_settings.h"
#include "harness/win32_probe/box_finder_win.h"
#include "tests/support/host_system_override_win.h"

namespace {

// The ids of the three windows in TestDefinition and of the children of the first. A window's own
// unit carries the same id as the window, so 100 names both, and the child that is refused gets
// 300 + 1 = 301.
constexpr uint32_t kWindowId = 100;
constexpr uint32_t kShownChildId = 101;
constexpr uint32_t kHiddenChildId = 102;
constexpr uint32_t kTooNewWindowId = 200;
constexpr uint32_t kRefusedChildWindowId = 300;
// main() registers MakeFake under this library number and ChildUnit builds its unit type from it.
// The two must agree, or the loader has no factory for the test's children.
constexpr auto kFakeLibrary = static_cast<gui::UnitLibrary>(7);
constexpr uint16_t kFakeType = 1;
constexpr int32_t kCreatedHandler = 1;

// --- a component library of our own, to watch what the loader does ----------

std::vector<uint32_t> createdInOrder;
// The latest parent that was not visible while a child was being created in it. It stays null if
// each parent was already on screen, which is how the first load test tells that children are made
// before the window is shown.
HWND parentSeenHidden = nullptr;

// A plain STATIC window that records when and under which parent it was made. It can refuse its
// settings block, so that a test can make a load fail halfway.
class FakeChild final : public gui::Component {
 public:
  // The empty test comes first so that block[0] is not read from a block without bytes. The
  // default block of ChildUnit is empty and passes; the block {0xEE} gives false and fails the
  // load of its window.
  bool ReadSettingsBlock(std::span<const uint8_t> block) override {
    return block.empty() || block[0] != 0xEE;  // 0xEE stands for a block the type refuses
  }
  // The child is created without WS_VISIBLE although its record may say visible. Showing it is
  // left to the loader, and the owner test relies on this to tell the two children apart.
  bool Create(HWND parent, const gui::UnitRecord& record) override {
    hwnd_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, record.left, record.top, record.width,
                            record.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    createdInOrder.push_back(record.id);
    if (!IsWindowVisible(parent)) parentSeenHidden = parent;
    return hwnd_ != nullptr;
  }
  // Destroying the parent also destroys this child without telling the object, so the stored
  // handle is checked on each call and a dead one is given as null.
  HWND Handle() const override { return IsWindow(hwnd_) ? hwnd_ : nullptr; }
  void WriteOwnSetting(int32_t, const gui::SettingValue&) override {}

 private:
  HWND hwnd_ = nullptr;
};

// Each unit of the fake library gets the same class: the type number and the host are ignored.
std::unique_ptr<gui::Component> MakeFake(uint16_t, gui::ComponentHost&) {
  return std::make_unique<FakeChild>();
}

// --- the test program's definition ------------------------------------------

gui::UnitRecord WindowUnit(uint32_t id, uint32_t version) {
  gui::UnitRecord unit;
  unit.id = id;
  unit.type = gui::kWindowUnitType;
  // The stored place differs from the centred one that the load gives the window. CommonSettings
  // expects these 50s back once the window is gone, so changing them here means changing them
  // there.
  unit.left = 50;
  unit.top = 50;
  unit.width = app::kMainWindowWidth;
  unit.height = app::kMainWindowHeight;
  unit.flags = gui::kUnitVisible;
  // Binds the window's event 0 to CreatedHandler, through which the tests get control while
  // LoadWindow is still running.
  unit.bindings = {{0, kCreatedHandler}};
  gui::WindowSettings settings;
  settings.borderStyle = 0;
  settings.backgroundColour = 0x00C06000;
  settings.alwaysOnTop = true;
  // The block is written in the layout of the given version. With 6 the window loads, with 7 the
  // loader must turn it down as too new.
  unit.settings = gui::SerializeSettingsBlock(gui::kWindowBlock, settings, version);
  return unit;
}

// Left and top keep the record's defaults, since no test looks at a child's place. The visible
// flag is the only difference between the two children of the main test window.
gui::UnitRecord ChildUnit(uint32_t id, bool visible, std::vector<uint8_t> block = {}) {
  gui::UnitRecord unit;
  unit.id = id;
  unit.type = gui::MakeUnitType(kFakeLibrary, kFakeType);
  unit.width = 20;
  unit.height = 10;
  unit.flags = visible ? gui::kUnitVisible : 0;
  unit.settings = std::move(block);
  return unit;
}

// Builds the definition that the whole program runs with: one window that loads and two that must
// fail, each for its own reason. The hidden child stands before the shown one, so the creation
// order that a test checks is that of the definition and not that of the ids (102 before 101).
std::vector<uint8_t> TestDefinition() {
  gui::WindowDefinition definition;
  definition.windows.push_back({kWindowId,
                                {},
                                "",
                                "",
                                {WindowUnit(kWindowId, 6), ChildUnit(kHiddenChildId, false),
                                 ChildUnit(kShownChildId, true)}});
  definition.windows.push_back({kTooNewWindowId, {}, "", "", {WindowUnit(kTooNewWindowId, 7)}});
  // The window's own block is acceptable here, so the failure comes from the child's 0xEE and the
  // loader has to give up a window whose own unit was in order.
  definition.windows.push_back(
      {kRefusedChildWindowId,
       {},
       "",
       "",
       {WindowUnit(kRefusedChildWindowId, 6), ChildUnit(kRefusedChildWindowId + 1, true, {0xEE})}});
  return gui::SerializeWindowDefinition(definition);
}

// What a test wants done inside the created event, while the load is running.
std::function<void()> onCreated;
// Loads without an action pass through here too, and calling an empty std::function would throw.
// The tests set onCreated back to null after each load because their lambdas hold references to
// locals that end with the test.
void CreatedHandler(gui::EventArgs) {
  if (onCreated) onCreated();
}

constexpr gui::UnitRef kWindow{kWindowId, kWindowId};

// Looks through the top-level windows for the runtime's window class and gives the first, or null
// if there is none. The tests use it to show that a load left no window behind.
HWND FindProgramWindow() {
  return FindWindowExW(nullptr, nullptr, L"DeskhopRuntimeWindow", nullptr);
}

// The buffer starts zeroed, so a failed call gives an empty string. A class name longer than 63
// characters would come back cut off.
std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// --- loading ----------------------------------------------------------------

TEST(WindowLoad, CreatesTheWindowHiddenCentredTopmostAndOwnedByAToolWindow) {
  // The list grows with each load in this process, so it is emptied before the load whose order is
  // compared.
  createdInOrder.clear();
  HWND seen = nullptr;
  LONG style = 0, exStyle = 0;
  RECT rect = {};
  bool visibleDuringCreated = true;
  // A modal load returns only after the window is gone, so style, place and visibility are all
  // read inside the created event and compared afterwards.
  onCreated = [&] {
    seen = gui::NativeHandle(kWindow);
    style = GetWindowLongW(seen, GWL_STYLE);
    exStyle = GetWindowLongW(seen, GWL_EXSTYLE);
    GetWindowRect(seen, &rect);
    visibleDuringCreated = IsWindowVisible(seen);
    // Without this the modal load would go on waiting for someone to close the window. A window
    // destroyed during its own created event still counts as loaded, so LoadWindow is expected to
    // return true.
    DestroyWindow(seen);
  };
  EXPECT_TRUE(gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modal));
  onCreated = nullptr;

  ASSERT_NE(seen, nullptr);
  EXPECT_FALSE(visibleDuringCreated);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER), 0);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  // Centring halves the free space in whole pixels: on a screen 1920 wide, a window 401 wide has
  // 1519 left over and starts at 759.
  EXPECT_EQ(rect.left, (cx - app::kMainWindowWidth) / 2);
  EXPECT_EQ(rect.top, (cy - app::kMainWindowHeight) / 2);
  EXPECT_EQ(rect.right - rect.left, app::kMainWindowWidth);
  EXPECT_EQ(rect.bottom - rect.top, app::kMainWindowHeight);
  EXPECT_EQ((std::vector<uint32_t>{kHiddenChildId, kShownChildId}), createdInOrder);
  EXPECT_NE(parentSeenHidden, nullptr);
  EXPECT_FALSE(IsWindow(seen));
}

TEST(WindowLoad, OwnerIsTheInvisibleToolWindowAndVisibleComponentsAreShown) {
  HWND owner = nullptr, shown = nullptr, hidden = nullptr;
  onCreated = [&] {
    HWND window = gui::NativeHandle(kWindow);
    owner = GetWindow(window, GW_OWNER);
    shown = gui::NativeHandle({kWindowId, kShownChildId});
    hidden = gui::NativeHandle({kWindowId, kHiddenChildId});
    // The style bit is read instead of calling IsWindowVisible, which also asks the parents. The
    // window itself is still hidden during the created event, so that call would say no for both
    // children.
    EXPECT_TRUE(GetWindowLongW(shown, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongW(hidden, GWL_STYLE) & WS_VISIBLE);
    DestroyWindow(window);
  };
  gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modal);
  onCreated = nullptr;
  ASSERT_NE(owner, nullptr);
  EXPECT_FALSE(IsWindowVisible(owner));
  EXPECT_TRUE(GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(ClassOf(owner), L"DeskhopRuntimeOwner");
}

TEST(WindowLoad, AModalLoadWaitsUntilTheWindowIsClosedThenTheLoopReturnsAtOnce) {
  HWND window = nullptr;
  onCreated = [&] {
    window = gui::NativeHandle(kWindow);
    // Posting only queues the message, so the handler returns with the window still open. If the
    // load did not pump messages itself, the window would outlive LoadWindow and the IsWindow
    // check below would fail.
    PostMessageW(window, WM_CLOSE, 0, 0);  // handled only by the load's own wait
  };
  EXPECT_TRUE(gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modal));
  onCreated = nullptr;
  EXPECT_FALSE(IsWindow(window));
  gui::RunMessageLoop();  // no window: returns at once
  EXPECT_EQ(FindProgramWindow(), nullptr);
}

TEST(WindowLoad, ATooNewWindowBlockOrARefusedComponentFailsAndLeavesNothing) {
  bool created = false;
  onCreated = [&] { created = true; };
  // Three ways to fail: a block of version 7, a child that refuses its settings, and an id that
  // the definition does not have. None may reach the created event.
  EXPECT_FALSE(gui::LoadWindow(kTooNewWindowId, nullptr, gui::LoadMode::Modal));
  EXPECT_FALSE(gui::LoadWindow(kRefusedChildWindowId, nullptr, gui::LoadMode::Modal));
  EXPECT_FALSE(gui::LoadWindow(12345, nullptr, gui::LoadMode::Modal));
  onCreated = nullptr;
  EXPECT_FALSE(created);
  EXPECT_EQ(FindProgramWindow(), nullptr);
}

// --- common settings --------------------------------------------------------

TEST(CommonSettings, LeftAndTopMoveTheWindowAtOnceClampedAndReadBackFromIt) {
  onCreated = [&] {
    HWND window = gui::NativeHandle(kWindow);
    gui::WriteCommonSetting(kWindow, gui::CommonSetting::Visible, true);
    EXPECT_TRUE(IsWindowVisible(window));
    // Each write changes one coordinate alone: after Left = 0 and Top = 90 the window stands at
    // (0, 90) with its width unchanged.
    gui::WriteCommonSetting(kWindow, gui::CommonSetting::Left, 0);
    gui::WriteCommonSetting(kWindow, gui::CommonSetting::Top, 90);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 90);
    EXPECT_EQ(rect.right - rect.left, app::kMainWindowWidth);
    EXPECT_EQ(gui::ReadCommonSetting(kWindow, gui::CommonSetting::Left), 0);
    EXPECT_EQ(gui::ReadCommonSetting(kWindow, gui::CommonSetting::Top), 90);

    // Values beyond the range are cut to its ends, not wrapped or refused: -40000 reads back as
    // -32627 and 40000 as 32627.
    gui::WriteCommonSetting(kWindow, gui::CommonSetting::Left, -40000);
    EXPECT_EQ(gui::ReadCommonSetting(kWindow, gui::CommonSetting::Left), -32627);
    gui::WriteCommonSetting(kWindow, gui::CommonSetting::Left, 40000);
    EXPECT_EQ(gui::ReadCommonSetting(kWindow, gui::CommonSetting::Left), 32627);

    // Someone else moves the window: reads see where it really is.
    SetWindowPos(window, nullptr, 33, 44, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(gui::ReadCommonSetting(kWindow, gui::CommonSetting::Left), 33);
    EXPECT_EQ(gui::ReadCommonSetting(kWindow, gui::CommonSetting::Top), 44);
    DestroyWindow(window);
    // Gone: the stored values again.
    EXPECT_EQ(gui::ReadCommonSetting(kWindow, gui::CommonSetting::Left), 50);
    EXPECT_EQ(gui::ReadCommonSetting(kWindow, gui::CommonSetting::Top), 50);
    EXPECT_EQ(gui::NativeHandle(kWindow), nullptr);
  };
  gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modal);
  onCreated = nullptr;
}

// --- event passes -----------------------------------------------------------

TEST(ProcessPendingEvents, EscOnTheWindowOrAChildClosesTheWindow) {
  // The first round aims at the window's own unit (100 in window 100), the second at a child,
  // since the key message goes to whichever window has the focus.
  for (uint32_t target : {kWindowId, kShownChildId}) {
    HWND window = nullptr;
    bool closedInsidePass = false;
    onCreated = [&] {
      window = gui::NativeHandle(kWindow);
      PostMessageW(gui::NativeHandle({kWindowId, target}), WM_KEYDOWN, VK_ESCAPE, 0);
      gui::ProcessPendingEvents();
      // Noted before the handler returns: once LoadWindow is back the window is gone in any case,
      // and the test could not tell whether the pass or the load's own wait closed it.
      closedInsidePass = !IsWindow(window);
    };
    gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modal);
    onCreated = nullptr;
    EXPECT_TRUE(closedInsidePass) << "Esc posted to unit " << target;
  }
}

UINT dispatchedMessages = 0;
// Counts WM_APP alone, so that the messages a window receives while it is created and destroyed do
// not disturb the expected numbers.
LRESULT CALLBACK CountingProcedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_APP) ++dispatchedMessages;
  return DefWindowProcW(hwnd, message, w, l);
}

TEST(ProcessPendingEvents, DispatchesWhatIsQueuedButLeavesAQuitRequestInTheQueue) {
  WNDCLASSW cls = {};
  cls.lpfnWndProc = CountingProcedure;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"CountingWindow";
  RegisterClassW(&cls);
  // HWND_MESSAGE makes a message-only window: it is not on screen and gets no broadcasts, so the
  // queue holds little besides what the test posts.
  HWND counter = CreateWindowW(L"CountingWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               cls.hInstance, nullptr);
  dispatchedMessages = 0;
  PostMessageW(counter, WM_APP, 0, 0);
  PostMessageW(counter, WM_APP, 0, 0);
  gui::ProcessPendingEvents();
  EXPECT_EQ(dispatchedMessages, 2u);
  EXPECT_FALSE(gui::LastPassStoppedAtQuit());

  // Windows hands out WM_QUIT only after the posted messages, so the pass first dispatches this
  // third message and then meets the quit. The second pass finds the quit still there and must
  // report it again.
  PostMessageW(counter, WM_APP, 0, 0);
  PostQuitMessage(3);
  gui::ProcessPendingEvents();
  EXPECT_EQ(dispatchedMessages, 3u);
  EXPECT_TRUE(gui::LastPassStoppedAtQuit());
  gui::ProcessPendingEvents();
  EXPECT_TRUE(gui::LastPassStoppedAtQuit());
  MSG message;
  // The quit is taken out by hand, with its exit code 3 intact. Left in the queue it would end the
  // message loops of the tests that follow.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 3u);
  // The record is of the latest pass: one that meets no quit clears it.
  gui::ProcessPendingEvents();
  EXPECT_FALSE(gui::LastPassStoppedAtQuit());
  DestroyWindow(counter);
}

// --- message boxes ------------------------------------------------------------

// Runs ShowMessageBox on this thread while a helper thread reads the box and
// presses a button.
struct BoxRun {
  // Filled by the helper thread, except for result. The -1 lies outside the numbers 0 to 6 that
  // the buttons map to, so a result that was not set cannot pass for a button.
  testing_win::BoxContents contents;
  LONG style = 0;
  int32_t result = -1;
};

// ShowMessageBox blocks until the box is closed, so a second thread has to find it, read it and
// press the button. The contents are read before the press, because the box is gone afterwards.
BoxRun ShowAndPress(const std::string& text, int32_t style, std::optional<std::string> title,
                    std::optional<gui::BoxOwner> owner, int button) {
  BoxRun run;
  std::thread presser([&] {
    HWND box = testing_win::WaitForBox(GetCurrentProcessId(), 10000);
    if (!box) return;
    run.contents = testing_win::ReadBox(box);
    run.style = GetWindowLongW(box, GWL_STYLE);
    testing_win::PressButton(box, button);
  });
  run.result = gui::ShowMessageBox(text, style, title, owner);
  // The thread writes into run by reference. Joining before the return keeps run alive for it and
  // makes its writes visible here.
  presser.join();
  return run;
}

TEST(ShowMessageBox, MapsEachButtonToItsNumber) {
  struct Case {
    int32_t style;
    int button;
    int32_t expected;
  };
  // Each number is the Windows button id less one: IDOK is 1 and gives 0, IDCANCEL is 2 and gives
  // 1, up to IDNO, which is 7 and gives 6. A style is chosen for each case that has the wanted
  // button.
  const Case cases[] = {
      {MB_OK, IDOK, 0},
      {MB_OKCANCEL, IDCANCEL, 1},
      {MB_ABORTRETRYIGNORE, IDABORT, 2},
      {MB_RETRYCANCEL, IDRETRY, 3},
      {MB_ABORTRETRYIGNORE, IDIGNORE, 4},
      {MB_YESNO, IDYES, 5},
      {MB_YESNOCANCEL, IDNO, 6},
  };
  for (const Case& c : cases) {
    BoxRun run = ShowAndPress("text", c.style, "t", std::nullopt, c.button);
    EXPECT_EQ(run.result, c.expected) << "style " << c.style << " button " << c.button;
  }
}

TEST(ShowMessageBox, DefaultTitleTextAndOwner) {
  HWND window = nullptr;
  BoxRun withOwner, ownerGone;
  onCreated = [&] {
    window = gui::NativeHandle(kWindow);
    gui::WriteCommonSetting(kWindow, gui::CommonSetting::Visible, true);
    // The missing title asks for the default one. The owner is named by its unit and must be
    // turned into the live window's handle.
    withOwner =
        ShowAndPress(gui::texts::kErrorTitle, 0, std::nullopt, gui::BoxOwner{kWindow, 0}, IDOK);
    DestroyWindow(window);
    // The same owner reference no longer leads to a window. The box must still appear, with no
    // owner, instead of failing.
    ownerGone = ShowAndPress("x", 0, std::nullopt, gui::BoxOwner{kWindow, 0}, IDOK);
  };
  gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modal);
  onCreated = nullptr;

  EXPECT_EQ(withOwner.contents.title, L"\u4fe1\u606f\uff1a");  // "信息："
  EXPECT_EQ(withOwner.contents.text, L"\u9519\u8bef");         // "错误"
  EXPECT_EQ(withOwner.contents.owner, window);
  EXPECT_EQ(withOwner.contents.buttons.size(), 1u);
  EXPECT_FALSE(withOwner.contents.hasIcon);
  EXPECT_EQ(ownerGone.contents.owner, nullptr);
}

TEST(ShowMessageBox, AGivenTitleAndAHandleAsANumber) {
  HWND other = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  // The unit reference is left empty here, so the number is taken as the window handle itself; it
  // belongs to a window the runtime did not create.
  BoxRun run = ShowAndPress("x", MB_ICONWARNING, "title",
                            gui::BoxOwner{std::nullopt, reinterpret_cast<uintptr_t>(other)}, IDOK);
  EXPECT_EQ(run.contents.title, L"title");
  EXPECT_EQ(run.contents.owner, other);
  EXPECT_TRUE(run.contents.hasIcon);
  DestroyWindow(other);
}

// --- the window manners of each host system (gui/host_system.h) --------------

TEST(WindowManners, OnWindowsShowingOrClickingActivatesTheWindowUnderWineNeither) {
  testing_win::OnEachHostSystem([&](gui::HostSystem host) {
    const bool windows = host == gui::HostSystem::Windows;
    bool visible = false, active = false;
    LRESULT onClick = -1;
    onCreated = [&] {
      HWND window = gui::NativeHandle(kWindow);
      gui::WriteCommonSetting(kWindow, gui::CommonSetting::Visible, true);
      visible = IsWindowVisible(window);
      active = GetActiveWindow() == window;
      // WM_MOUSEACTIVATE asks the window whether a click should activate it, and the answer is the
      // return value. Sending it directly tests that answer without a real click: the low word
      // says the client area was hit, the high word which button message follows.
      onClick = SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
      DestroyWindow(window);
    };
    gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modal);
    onCreated = nullptr;
    EXPECT_TRUE(visible);
    EXPECT_EQ(active, windows);
    EXPECT_EQ(onClick, windows ? MA_ACTIVATE : MA_NOACTIVATE);
  });
}

TEST(WindowManners, UnderWineATaskModalBoxHasNoOwnerYetKeepsTheWindowDisabledWhileOpen) {
  // Overrides the detected host for this test's scope, because main() sets the manners of Windows
  // for the whole run.
  testing_win::ScopedHostSystem wine(gui::HostSystem::Wine);
  HWND window = nullptr;
  // The starting values are the opposite of what is expected. The owner begins as a non-null
  // dummy, so finding null later shows that the helper thread really read a box.
  HWND owner = reinterpret_cast<HWND>(1), systemModalOwner = nullptr;
  bool enabledWhileOpen = true, enabledAfter = false;
  onCreated = [&] {
    window = gui::NativeHandle(kWindow);
    gui::WriteCommonSetting(kWindow, gui::CommonSetting::Visible, true);
    // ShowAndPress does not fit here: whether the window is enabled has to be asked while the box
    // is still open, before the button is pressed.
    std::thread presser([&] {
      HWND box = testing_win::WaitForBox(GetCurrentProcessId(), 10000);
      if (!box) return;
      owner = testing_win::ReadBox(box).owner;
      enabledWhileOpen = IsWindowEnabled(window);
      testing_win::PressButton(box, IDOK);
    });
    gui::ShowMessageBox("x", gui::kOkOnlyBox, std::nullopt, gui::BoxOwner{kWindow, 0});
    presser.join();
    enabledAfter = IsWindowEnabled(window);
    // A system-modal box is treated differently from the task-modal one above: it keeps its owner
    // even under Wine.
    systemModalOwner =
        ShowAndPress("x", MB_SYSTEMMODAL, std::nullopt, gui::BoxOwner{kWindow, 0}, IDOK)
            .contents.owner;
    DestroyWindow(window);
  };
  gui::LoadWindow(kWindowId, nullptr, gui::LoadMode::Modal);
  onCreated = nullptr;
  EXPECT_EQ(owner, nullptr);
  EXPECT_FALSE(enabledWhileOpen);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(systemModalOwner, window);
}

// Wine restacks its X window only when the window's own place changes, so
// the top place is left and taken again; on Windows the system keeps it.
TEST(WindowManners, ReassertingTheTopPlaceRaisesTheWindowOnlyUnderWine) {
  testing_win::OnEachHostSystem([&](gui::HostSystem host) {
    const bool wine = host == gui::HostSystem::Wine;
    auto topmost = [](int x) {
      return CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP, x, 0, 10, 10, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    };
    // Both are topmost and the second is created and shown last, so it starts above ours. At x = 0
    // and x = 20 with a width of 10 they do not overlap; only their order in the window list
    // counts.
    HWND ours = topmost(0), above = topmost(20);
    ShowWindow(ours, SW_SHOWNA);
    ShowWindow(above, SW_SHOWNA);
    RECT before = {}, after = {};
    GetWindowRect(ours, &before);
    HWND active = GetActiveWindow();
    gui::ReassertTopPlace(ours);
    GetWindowRect(ours, &after);
    // The window list runs from the top: is ours now above the other one?
    bool oursFirst = false;
    // Walks down the window list and stops at the first of the two, skipping windows of other
    // programs that may stand higher or between them.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
      if (w == ours || w == above) {
        oursFirst = w == ours;
        break;
      }
    }
    EXPECT_EQ(oursFirst, wine);
    EXPECT_TRUE(GetWindowLongW(ours, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Leaving the top place and taking it again may change only the order: the rectangle and the
    // active window have to be as before.
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(GetActiveWindow(), active);
    DestroyWindow(above);
    DestroyWindow(ours);
  });
}

// Each sign that the program tells Wine by is there in the Wine the tests run
// on: the export, and the registry key that tells Wine where the export is
// hidden (the detector asks the key only then, so here it would go unasked).
TEST(WindowManners, EachOfTheProgramsSignsOfWineIsThereUnderWine) {
  // The signs are called one by one, not through the detector, so that a missing one shows up even
  // when the other would have been enough.
  const gui::WineSigns signs = gui::ProgramWineSigns();
  EXPECT_TRUE(signs.ntdllMarker());
  EXPECT_TRUE(signs.registryKey());
}

// --- the external function table -------------------------------------------

TEST(ExternalFunction, BindsOnFirstCallBySearchOrDeclaredLibraryAndRemembers) {
  // A null library means that the name is looked for in the searched system libraries.
  // Constructing the object binds nothing; the first call does, and bound() tells the two states
  // apart.
  gui::ExternalFunction<decltype(::GetTickCount)> searched{nullptr, "GetTickCount"};
  gui::ExternalFunction<decltype(::GetSystemMetrics)> inUser32{nullptr, "GetSystemMetrics"};
  gui::ExternalFunction<decltype(::CloseHandle)> declared{"kernel32", "CloseHandle"};
  EXPECT_FALSE(searched.bound());
  EXPECT_GT(searched(), 0u);
  EXPECT_TRUE(searched.bound());
  EXPECT_EQ(inUser32(SM_CXSCREEN), GetSystemMetrics(SM_CXSCREEN));
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // The call goes through the bound function and closes the event, so the handle must not be
  // closed again afterwards.
  EXPECT_TRUE(declared(event));
  EXPECT_TRUE(declared.bound());
}

TEST(ExternalFunction, TryingToBindWhatCannotBeFoundRaisesNoError) {
  struct Case {
    const char* library;
    const char* name;
    bool expected;
  };
  const Case cases[] = {
      {nullptr, "GetTickCount", true},
      {"winmm.dll", "timeGetTime", true},  // a library outside the searched ones
      {nullptr, "NoSuchExport", false},
      {"nosuchlib.dll", "Beep", false},
      {"kernel32", "NoSuchExport", false},
  };
  for (const Case& c : cases) {
    // The signature does not matter here: the function is only bound and never called, so one type
    // serves for each export.
    gui::ExternalFunction<void WINAPI()> function{c.library, c.name};
    // A run-time error would end this process with its box.
    EXPECT_EQ(function.TryBind(), c.expected) << c.name;
    EXPECT_EQ(function.bound(), c.expected) << c.name;
    // A second try must give the same answer, whether the first one succeeded or failed.
    EXPECT_EQ(function.TryBind(), c.expected) << c.name << ", tried again";
  }
}

// --- programs that fail, watched from outside -------------------------------

std::wstring ExpectedErrorText(const std::wstring& reason) {
  // The fixed frame of the error box around a reason: heading, blank line, label, reason and a
  // closing line break. Whole texts are compared, so the line breaks count too.
  return L"\u8fd0\u884c\u65f6\u51fa\u9519!\r\n\r\n\u9519\u8bef\u4fe1\u606f\uff1a" + reason +
         L"\r\n";
}

TEST(RunTimeError, ShowsTheErrorBoxAndEndsWithMinusOne) {
  struct Case {
    const wchar_t* mode;
    std::wstring reason;
  };
  const Case cases[] = {
      // "指定窗口或窗口组件不存在或尚未载入" handed over as it stands.
      {L"error",
       L"\u6307\u5b9a\u7a97\u53e3\u6216\u7a97\u53e3\u7ec4\u4ef6\u4e0d\u5b58\u5728"
       L"\u6216\u5c1a\u672a\u8f7d\u5165"},
      // "无法找到指定DLL库文件中的输出命令“NoSuchExport”"
      {L"unbound",
       L"\u65e0\u6cd5\u627e\u5230\u6307\u5b9aDLL\u5e93\u6587\u4ef6\u4e2d\u7684"
       L"\u8f93\u51fa\u547d\u4ee4\u201cNoSuchExport\u201d"},
      // "无法找到指定DLL库文件“nosuchlib.dll”中的输出命令“Beep”"
      {L"unbound-in",
       L"\u65e0\u6cd5\u627e\u5230\u6307\u5b9aDLL\u5e93\u6587\u4ef6"
       L"\u201cnosuchlib.dll\u201d\u4e2d\u7684\u8f93\u51fa\u547d\u4ee4"
       L"\u201cBeep\u201d"},
      // "载入窗口模板数据段出错!"
      {L"bad-definition", L"\u8f7d\u5165\u7a97\u53e3\u6a21\u677f\u6570\u636e\u6bb5\u51fa\u9519!"},
  };
  for (const Case& c : cases) {
    // A run-time error ends its process, so each case runs in a new copy of this program, whose
    // box is read and closed from here.
    testing_win::ChildRun run =
        testing_win::RunSelfAndCloseItsBox(std::wstring(L"--child=") + c.mode);
    EXPECT_EQ(run.box.title, L"\u9519\u8bef") << c.mode;  // "错误"
    EXPECT_EQ(run.box.text, ExpectedErrorText(c.reason)) << c.mode;
    EXPECT_TRUE(run.box.hasIcon) << c.mode;
    EXPECT_EQ(run.box.owner, nullptr) << c.mode;
    // The exit code -1 seen as an unsigned 32-bit number. A child whose failure did not work would
    // give 7 instead.
    EXPECT_EQ(run.exitCode, 0xFFFFFFFFu) << c.mode;
  }
}

// --- the child's failures ---------------------------------------------------

int FailAsChild(const char* mode) {
  // These bytes are GBK text and must spell the reason that the "error" case expects in UTF-16;
  // changing one means changing the other.
  if (!std::strcmp(mode, "error")) {
    gui::RaiseRunTimeError(
        "\xd6\xb8\xb6\xa8\xb4\xb0\xbf\xda\xbb\xf2\xb4\xb0\xbf\xda\xd7\xe9\xbc\xfe\xb2\xbb\xb4\xe6"
        "\xd4\xda\xbb\xf2\xc9\xd0\xce\xb4\xd4\xd8\xc8\xeb");
  }
  if (!std::strcmp(mode, "unbound")) {
    gui::ExternalFunction<void WINAPI()> missing{nullptr, "NoSuchExport"};
    // The failure comes from the call, not from the declaration: binding is put off until here,
    // and unlike TryBind a call that cannot bind raises the run-time error.
    missing();
  }
  if (!std::strcmp(mode, "unbound-in")) {
    gui::ExternalFunction<decltype(::Beep)> missing{"nosuchlib.dll", "Beep"};
    missing(1u, 1u);
  }
  return 7;  // not reached when the failure works
}

int RunTests() { return RUN_ALL_TESTS(); }

}  // namespace

int main(int argc, char** argv) {
  // The entries passed to RunProgram are lambdas without captures. They can use childMode only
  // because it is static, so it must not become an ordinary local.
  static const gui::HandlerBinding handlers[] = {{kCreatedHandler, CreatedHandler}};
  static std::vector<uint8_t> definition = TestDefinition();
  static const char* childMode = nullptr;
  for (int i = 1; i < argc; ++i)
    if (!std::strncmp(argv[i], "--child=", 8)) childMode = argv[i] + 8;

  // The factory has to be known before RunProgram starts, since the entry it runs loads windows
  // with fake children.
  gui::RegisterComponentLibrary(kFakeLibrary, MakeFake);
  // This mode needs a broken definition instead of a failing entry, so it is handled before the
  // others. Three bytes are too few for a definition, and the entry's 7 would show that it was
  // accepted all the same.
  if (childMode && !std::strcmp(childMode, "bad-definition")) {
    static const uint8_t truncated[] = {8, 0, 0};
    gui::RunProgram({truncated, handlers, [] { return 7; }});
  }
  // The code below relies on RunProgram not coming back: a child that got past this line would go
  // on to run the whole test suite.
  if (childMode) gui::RunProgram({definition, handlers, [] { return FailAsChild(childMode); }});
  ::testing::InitGoogleTest(&argc, argv);
  // The tests keep the window manners of Windows; those that check Wine's say
  // so where they run.
  gui::ProgramHostSystem().Use(gui::HostSystem::Windows);
  gui::RunProgram({definition, handlers, RunTests});
}
