#include "app/colour_key_win.h"

#include <gtest/gtest.h>

#include "gui/external_function_table_win.h"

namespace {

TEST(SetColourKey, ReplacesTheExtendedStylesKeepsTopmostAndKeysTheColour) {
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE, L"STATIC", L"", WS_POPUP, 0, 0,
                                20, 20, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);

  app::SetColourKey(window, 0x00C06000);

  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)),
            static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TOPMOST));
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
  EXPECT_EQ(key, 0x00C06000u);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
  EXPECT_TRUE(ExternalFunctionTable::SetWindowLongA.bound());
  EXPECT_TRUE(ExternalFunctionTable::SetLayeredWindowAttributes.bound());
  DestroyWindow(window);
}

}  // namespace
