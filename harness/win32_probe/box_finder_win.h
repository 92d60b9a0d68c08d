// Finding, reading and closing the message boxes that the code under test opens.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_win {

struct BoxContents {
  HWND box = nullptr;
  HWND owner = nullptr;
  std::wstring title;
  std::wstring text;
  std::vector<std::wstring> buttons;
  bool hasIcon = false;
};

// The visible message boxes of the process, in Z order.
std::vector<HWND> BoxesOf(DWORD processId);

// Waits up to timeoutMs for a dialog box of the process to appear.
HWND WaitForBox(DWORD processId, DWORD timeoutMs);
BoxContents ReadBox(HWND box);
// Presses the box's button with that control id (IDOK, IDCANCEL, ...).
void PressButton(HWND box, int id);

// Starts this test binary again with the arguments, reads the first box it
// shows and presses OK on it, then waits for it to end.
struct ChildRun {
  BoxContents box;
  DWORD exitCode = 0;
};
ChildRun RunSelfAndCloseItsBox(const std::wstring& arguments);

}  // namespace testing_win
