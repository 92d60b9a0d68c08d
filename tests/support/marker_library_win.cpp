// A library that only marks that it was loaded, for the tests that plant it
// under the name of a system library beside a program or in its current
// directory. Its entry appends its own full path, one line, to the file
// "<its file name>.mark" in the folder that DESKHOP_MARKER_DIR names, and
// refuses to stay loaded, so that nothing in the process ever calls into it.
//
// Built without the C runtime (its entry is DllMain itself), so that loading
// it loads nothing beyond kernel32.
#include <windows.h>

namespace {

constexpr DWORD kPathChars = MAX_PATH * 2;

void Append(wchar_t* to, DWORD capacity, const wchar_t* text) {
  DWORD at = 0;
  while (at < capacity && to[at]) ++at;
  while (at + 1 < capacity && *text) to[at++] = *text++;
  if (at < capacity) to[at] = L'\0';
}

const wchar_t* FileNamePart(const wchar_t* path) {
  const wchar_t* name = path;
  for (const wchar_t* c = path; *c; ++c)
    if (*c == L'\\' || *c == L'/') name = c + 1;
  return name;
}

void MarkLoaded(HINSTANCE self) {
  wchar_t own[kPathChars];
  DWORD ownLength = GetModuleFileNameW(self, own, kPathChars);
  if (ownLength == 0 || ownLength >= kPathChars) return;
  wchar_t mark[kPathChars];
  DWORD folderLength = GetEnvironmentVariableW(L"DESKHOP_MARKER_DIR", mark, kPathChars);
  if (folderLength == 0 || folderLength >= kPathChars) return;
  Append(mark, kPathChars, L"\\");
  Append(mark, kPathChars, FileNamePart(own));
  Append(mark, kPathChars, L".mark");
  HANDLE file = CreateFileW(mark, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // UTF-16 without a byte-order mark, one path a line.
  DWORD written = 0;
  WriteFile(file, own, ownLength * sizeof(wchar_t), &written, nullptr);
  WriteFile(file, L"\n", sizeof(wchar_t), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  MarkLoaded(self);
  return FALSE;
}
