// A Windows function called by its library and export name, bound on its first
// call and remembered. Windows only.
//
// With no library named, the binder tries Kernel32.dll, Gdi32.dll, User32.dll,
// Advapi32.dll, Mpr.dll and Shell32.dll in this order. Libraries are loaded
// from the system directory only: the program runs elevated, and a library of
// the same name in its own folder or the current directory must never be taken.
// A function that cannot be bound is a run-time error.
#pragma once

#include <utility>

namespace gui {

// Returns the export's address, binding it when *slot is still null; raises the
// run-time error when the library or the export cannot be found.
void* BindExternalFunction(const char* library, const char* name, void** slot);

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
    void* address = address_ ? address_ : BindExternalFunction(library_, name_, &address_);
    return reinterpret_cast<Fn*>(address)(std::forward<Args>(args)...);
  }

  bool bound() const { return address_ != nullptr; }

 private:
  const char* library_;
  const char* name_;
  void* address_ = nullptr;
};

}  // namespace gui
