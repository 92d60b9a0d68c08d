// A Windows function called by its library and export name, bound on its first
// call and remembered.
//
// With no library named, the binder tries Kernel32.dll, Gdi32.dll, User32.dll,
// Advapi32.dll, Mpr.dll and Shell32.dll in this order. Libraries are loaded
// from the system directory only, by their full path, and the libraries that
// they load in turn come from there too (gui/library_search_win.h): the
// program runs elevated, and a library of the same name in its own folder or
// the current directory must never be taken.
// A function that cannot be bound is a run-time error, unless the caller asked
// only to try: a function the program can do without is bound with TryBind.
#pragma once

#include <utility>

namespace gui {

// What binding does when the library or the export cannot be found.
enum class WhenUnbound { RaiseRunTimeError, ReturnNull };

// Binds the export into *slot and returns its address. When it cannot be
// found, *slot stays null and whenUnbound says what follows.
void* BindExternalFunction(const char* library, const char* name, void** slot,
                           WhenUnbound whenUnbound);

// Frees every library that binding loaded.
void ReleaseBoundLibraries();

// Fn is the function type of the real export, e.g. decltype(::OpenEventA).
template <typename Fn>
class ExternalFunction {
 public:
  constexpr ExternalFunction(const char* library, const char* name)
      : library_(library), name_(name) {}

  template <typename... Args>
  auto operator()(Args&&... args) {
    void* address =
        address_ ? address_
                 : BindExternalFunction(library_, name_, &address_, WhenUnbound::RaiseRunTimeError);
    return reinterpret_cast<Fn*>(address)(std::forward<Args>(args)...);
  }

  // Binds it if it can be found: true when calls may now be made. Each try
  // that fails looks again, so try once and remember the answer.
  bool TryBind() {
    return address_ || BindExternalFunction(library_, name_, &address_, WhenUnbound::ReturnNull);
  }

  bool bound() const { return address_ != nullptr; }

 private:
  const char* library_;
  const char* name_;
  void* address_ = nullptr;
};

}  // namespace gui
