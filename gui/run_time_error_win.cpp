#include "gui/run_time_error_win.h"

#include <windows.h>

#include "gui/gbk_text_win.h"
#include "gui/runtime_texts.h"

namespace gui {
namespace {

constexpr int kRunTimeErrorExitCode = -1;

RunTimeErrorEnd& TheEnd() {
  static RunTimeErrorEnd end = nullptr;
  return end;
}

}  // namespace

void SetRunTimeErrorEnd(RunTimeErrorEnd end) { TheEnd() = end; }

void RaiseRunTimeError(const std::string& reasonGbk) {
  std::string text = std::string(texts::kRunTimeErrorHeading) + "\r\n\r\n" +
                     texts::kErrorInformation + reasonGbk + "\r\n";
  MessageBoxW(nullptr, WideFromGbk(text).c_str(), WideFromGbk(texts::kErrorTitle).c_str(),
              MB_OK | MB_ICONERROR);
  if (RunTimeErrorEnd end = TheEnd()) end(kRunTimeErrorExitCode);
  ExitProcess(static_cast<UINT>(kRunTimeErrorExitCode));
}

}  // namespace gui
