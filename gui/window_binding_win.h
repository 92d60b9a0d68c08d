// Binding the object behind a window to the window, for its window procedure.
#pragma once

#include <windows.h>

namespace gui {

// The object that the window's procedure works for. It is bound at
// WM_NCCREATE, from the last argument of CreateWindowExW; the messages that
// come before it have none and go to DefWindowProc. It stays bound until
// UnbindWindowObject, which the procedure calls at WM_NCDESTROY.
template <typename T>
T* BoundWindowObject(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* object = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    return object;
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// From here on the window's messages reach no object.
inline void UnbindWindowObject(HWND hwnd) { SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); }

}  // namespace gui
