// message_box_probe: what the bench needs to open and close deskhop's message
// box from outside: where the window is, whether its process shows a box, and
// pressing the box's OK.
//
//   message_box_probe window WINDOW_CLASS [TIMEOUT_MS]
//       the window's handle, Windows process id and outer rectangle
//   message_box_probe wait-box WINDOW_CLASS TIMEOUT_MS
//       the first visible dialog-class window (#32770) of that window's
//       process, or found:false once the time is up
//   message_box_probe press-ok BOX_HWND
//       presses OK and tells whether the box went away
//
// Each prints one JSON object on stdout (UTF-8).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/window_lookup_win.h"

namespace {

constexpr uint32_t kDefaultTimeoutMs = 5000;
constexpr DWORD kPollMs = 20;
constexpr ULONGLONG kBoxCloseTimeoutMs = 3000;
const char kDialogClass[] = "#32770";

// The box's caption in UTF-8 with what JSON must escape escaped.
std::string QuotedCaption(HWND window) {
  wchar_t wide[256] = {};
  GetWindowTextW(window, wide, 256);
  char utf8[1024] = {};
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::string out = "\"";
  for (const char* c = utf8; *c; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += *c;
    } else if (byte < 0x20) {
      char escape[8];
      snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += *c;
    }
  }
  return out + "\"";
}

struct BoxSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK CheckForBox(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<BoxSearch*>(context);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (strcmp(className, kDialogClass) != 0 || !IsWindowVisible(window)) return TRUE;
  if (bench::ProcessOfWindow(window) != search->processId) return TRUE;
  search->found = window;
  return FALSE;
}

HWND WaitForBoxOfProcess(DWORD processId, uint32_t timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    BoxSearch search{processId, nullptr};
    EnumWindows(CheckForBox, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (GetTickCount64() >= deadline) return nullptr;
    Sleep(kPollMs);
  }
}

int ShowWindowPlace(const char* windowClass, uint32_t timeoutMs) {
  HWND window = bench::WaitForWindowOfClass(windowClass, timeoutMs);
  RECT rect;
  if (!window || !GetWindowRect(window, &rect)) {
    printf("{\"window_class\":\"%s\",\"found\":false}\n", windowClass);
    return 1;
  }
  printf(
      "{\"window_class\":\"%s\",\"found\":true,\"hwnd\":%llu,\"windows_pid\":%lu,"
      "\"left\":%ld,\"top\":%ld,\"right\":%ld,\"bottom\":%ld}\n",
      windowClass, static_cast<unsigned long long>(bench::HandleNumber(window)),
      static_cast<unsigned long>(bench::ProcessOfWindow(window)), rect.left, rect.top, rect.right,
      rect.bottom);
  return 0;
}

int WaitForBox(const char* windowClass, uint32_t timeoutMs) {
  HWND window = bench::WaitForWindowOfClass(windowClass, timeoutMs);
  if (!window) {
    printf("{\"window_class\":\"%s\",\"found\":false,\"window_found\":false}\n", windowClass);
    return 1;
  }
  const DWORD processId = bench::ProcessOfWindow(window);
  HWND box = WaitForBoxOfProcess(processId, timeoutMs);
  if (!box) {
    printf("{\"window_class\":\"%s\",\"found\":false,\"window_found\":true,\"windows_pid\":%lu}\n",
           windowClass, static_cast<unsigned long>(processId));
    return 1;
  }
  printf(
      "{\"window_class\":\"%s\",\"found\":true,\"windows_pid\":%lu,\"box_hwnd\":%llu,"
      "\"box_class\":\"%s\",\"caption\":%s}\n",
      windowClass, static_cast<unsigned long>(processId),
      static_cast<unsigned long long>(bench::HandleNumber(box)), kDialogClass,
      QuotedCaption(box).c_str());
  return 0;
}

// The box takes OK as the command its button would send; no pointer or focus
// is needed for that, which a display without a window manager cannot promise.
int PressOk(HWND box) {
  if (!IsWindow(box)) {
    printf("{\"pressed\":false,\"closed\":true}\n");
    return 1;
  }
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  const ULONGLONG deadline = GetTickCount64() + kBoxCloseTimeoutMs;
  while (IsWindow(box) && GetTickCount64() < deadline) Sleep(kPollMs);
  const bool closed = !IsWindow(box);
  printf("{\"pressed\":true,\"closed\":%s}\n", closed ? "true" : "false");
  return closed ? 0 : 1;
}

int Usage() {
  fprintf(stderr,
          "usage: message_box_probe window WINDOW_CLASS [TIMEOUT_MS]\n"
          "       message_box_probe wait-box WINDOW_CLASS TIMEOUT_MS\n"
          "       message_box_probe press-ok BOX_HWND\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const uint32_t timeoutMs = argc > 3 ? static_cast<uint32_t>(atoi(argv[3])) : kDefaultTimeoutMs;
  if (command == "window") return ShowWindowPlace(argv[2], timeoutMs);
  if (command == "wait-box") return WaitForBox(argv[2], timeoutMs);
  if (command == "press-ok") return PressOk(bench::HandleFromText(argv[2]));
  return Usage();
}
