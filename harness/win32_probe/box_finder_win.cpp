/*
 * Finds a process's visible dialog boxes, reads their title, text, buttons and icon, and closes
 * them by a posted command. The enumeration callbacks get their result object through the LPARAM
 * and fill it in place. RunSelfAndCloseItsBox chains the steps on a child process: start it, wait
 * for a box, read that, press OK, wait for the end.
 */
#include "harness/win32_probe/box_finder_win.h"

namespace testing_win {
namespace {

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::wstring TextOf(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  // One extra character for the terminating null that GetWindowTextW writes; the resize below cuts
  // it off.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK ConsiderWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  // #32770 is the system's window class for dialog boxes, message boxes included.
  if (owner == search->processId && IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770")
    search->found.push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
  auto* contents = reinterpret_cast<BoxContents*>(param);
  std::wstring cls = ClassOf(child);
  if (cls == L"Button" && IsWindowVisible(child)) {
    contents->buttons.push_back(TextOf(child));
  } else if (cls == L"Static") {
    // The low bits hold the kind of static, the rest are flags: 0x50000003 masks to 3, which is
    // SS_ICON.
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      if (SendMessageW(child, STM_GETICON, 0, 0)) contents->hasIcon = true;
    } else if (contents->text.empty()) {
      // Only the first static with any text counts; later ones are ignored.
      contents->text = TextOf(child);
    }
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> BoxesOf(DWORD processId) {
  Search search{processId, {}};
  EnumWindows(ConsiderWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForBox(DWORD processId, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. A
  // timeout of 0 returns null without looking.
  while (GetTickCount() - start < timeoutMs) {
    std::vector<HWND> boxes = BoxesOf(processId);
    if (!boxes.empty()) return boxes.front();
    Sleep(20);
  }
  return nullptr;
}

BoxContents ReadBox(HWND box) {
  BoxContents contents;
  contents.box = box;
  contents.owner = GetWindow(box, GW_OWNER);
  contents.title = TextOf(box);
  EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&contents));
  return contents;
}

void PressButton(HWND box, int id) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

ChildRun RunSelfAndCloseItsBox(const std::wstring& arguments) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" " + arguments;
  STARTUPINFOW startup = {sizeof(startup)};
  PROCESS_INFORMATION process = {};
  ChildRun run;
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return run;
  if (HWND box = WaitForBox(process.dwProcessId, 20000)) {
    // Read before OK is pressed, since the box's windows are gone once it closes.
    run.box = ReadBox(box);
    PressButton(box, IDOK);
  }
  WaitForSingleObject(process.hProcess, 20000);
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

}  // namespace testing_win
