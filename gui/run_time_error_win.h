// The runtime's fatal path, for what the program cannot go on from. It lies
// below the runtime, since the binder of external functions raises it too, so
// the runtime's own end is handed to it by RunProgram.
#pragma once

#include <string>

namespace gui {

// A box titled "错误" with the error icon and the text
// "运行时出错!\r\n\r\n错误信息：" + reason + "\r\n", then exit code -1:
// through the end that SetRunTimeErrorEnd was given, or else straight out of
// the process.
[[noreturn]] void RaiseRunTimeError(const std::string& reasonGbk);

// How a run-time error ends the program once its box is closed; it must not
// return.
using RunTimeErrorEnd = void (*)(int exitCode);
void SetRunTimeErrorEnd(RunTimeErrorEnd end);

}  // namespace gui
