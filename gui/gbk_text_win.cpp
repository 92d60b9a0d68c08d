/*
 * Converts GBK text to UTF-16 in two passes, one to measure and one to fill, turning to the
 * system's ANSI code page when 936 gives no length.
 */
#include "gui/gbk_text_win.h"

#include <windows.h>

namespace gui {
namespace {
constexpr UINT kGbkCodePage = 936;
}

std::wstring WideFromGbk(std::string_view gbk) {
  if (gbk.empty()) return {};
  int length = static_cast<int>(gbk.size());
  UINT codePage = kGbkCodePage;
  int wideLength = MultiByteToWideChar(codePage, 0, gbk.data(), length, nullptr, 0);
  if (wideLength <= 0) {
    // A system without the GBK table still shows the ASCII parts.
    codePage = CP_ACP;
    wideLength = MultiByteToWideChar(codePage, 0, gbk.data(), length, nullptr, 0);
  }
  if (wideLength <= 0) return {};
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  // Needs the code page that wideLength was measured with, or the result might not fit.
  MultiByteToWideChar(codePage, 0, gbk.data(), length, wide.data(), wideLength);
  return wide;
}

}  // namespace gui
