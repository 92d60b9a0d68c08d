/*
 * Reports a fatal error in an ownerless box, then ends the process through EndProgram, so callers
 * never get control back.
 */
#include "gui/run_time_error_win.h"

#include <windows.h>

#include "gui/gbk_text_win.h"
#include "gui/runtime_texts.h"
#include "gui/runtime_win.h"

namespace gui {
namespace {

constexpr int kRunTimeErrorExitCode = -1;

}  // namespace

void RaiseRunTimeError(const std::string& reasonGbk) {
  std::string text = std::string(texts::kRunTimeErrorHeading) + "\r\n\r\n" +
                     texts::kErrorInformation + reasonGbk + "\r\n";
  // The call blocks until the box is closed, so the program's windows are destroyed only after
  // that.
  MessageBoxW(nullptr, WideFromGbk(text).c_str(), WideFromGbk(texts::kErrorTitle).c_str(),
              MB_OK | MB_ICONERROR);
  EndProgram(kRunTimeErrorExitCode);
}

}  // namespace gui
