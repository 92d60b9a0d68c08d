#include "app/colour_key_win.h"

#include <gtest/gtest.h>
#include <utility>

#include "app/main_window.h"
#include "gui/external_function_table_win.h"
#include "tests/support/host_system_override_win.h"

namespace {

constexpr COLORREF kKey = app::kColourKey;

// The window is layered, keeps only its topmost extended style, and is keyed
// with kKey.
void ExpectKeyedAndLayered(HWND window) {
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)),
            static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TOPMOST));
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
  EXPECT_EQ(key, kKey);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
}

TEST(SetColourKey, ReplacesTheExtendedStylesKeepsTopmostAndKeysTheColour) {
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE, L"STATIC", L"", WS_POPUP, 0, 0,
                                20, 20, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);

  app::SetColourKey(window, kKey);

  ExpectKeyedAndLayered(window);
  EXPECT_TRUE(ExternalFunctionTable::SetWindowLongA.bound());
  EXPECT_TRUE(ExternalFunctionTable::SetLayeredWindowAttributes.bound());
  DestroyWindow(window);
}

// Under Wine the window is made anew with a region of its whole rectangle
// as the key is set; on Windows it keeps no region. On both the key is set
// as ever and the window stays where it was, as large as it was.
TEST(SetColourKey, GivesTheWindowARegionOfItsWholeRectangleOnlyUnderWine) {
  testing_win::OnEachHostSystem([&](gui::HostSystem host) {
    const bool wine = host == gui::HostSystem::Wine;
    // The main window's own size: the one that the program keys.
    constexpr LONG kLeft = 30, kTop = 40;
    constexpr LONG kWidth = app::kMainWindowWidth, kHeight = app::kMainWindowHeight;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP, kLeft, kTop, kWidth,
                                  kHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNA);

    app::SetColourKey(window, kKey);

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    RECT box = {};
    const int kind = GetWindowRgn(window, region);
    GetRgnBox(region, &box);
    DeleteObject(region);
    if (wine) {
      EXPECT_EQ(kind, SIMPLEREGION);
      EXPECT_EQ((std::pair{box.left, box.top}), (std::pair{0L, 0L}));
      EXPECT_EQ((std::pair{box.right, box.bottom}), (std::pair{kWidth, kHeight}));
    } else {
      EXPECT_EQ(kind, ERROR);
    }
    ExpectKeyedAndLayered(window);
    RECT rect = {};
    GetWindowRect(window, &rect);
    EXPECT_EQ((std::pair{rect.left, rect.top}), (std::pair{kLeft, kTop}));
    EXPECT_EQ((std::pair{rect.right, rect.bottom}), (std::pair{kLeft + kWidth, kTop + kHeight}));
    DestroyWindow(window);
  });
}

}  // namespace
