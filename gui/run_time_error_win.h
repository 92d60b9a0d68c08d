// The runtime's fatal path, for what the program cannot go on from.
#pragma once

#include <string>

namespace gui {

// A box titled "错误" with the error icon and the text
// "运行时出错!\r\n\r\n错误信息：" + reason + "\r\n", then exit code -1.
[[noreturn]] void RaiseRunTimeError(const std::string& reasonGbk);

}  // namespace gui
