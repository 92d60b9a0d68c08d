// Showing the program's GBK texts.
//
// A GBK text handed to an ANSI API reads as garbage on a system whose ANSI
// code page is not 936, so every text that reaches the screen is converted
// from code page 936 to UTF-16 and shown through the wide API: the same
// Chinese whatever the display language.
#pragma once

#include <string>
#include <string_view>

namespace gui {

std::wstring WideFromGbk(std::string_view gbk);

}  // namespace gui
