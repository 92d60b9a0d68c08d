// What every probe does first: a command word, then its arguments, numbers
// and window handles written in decimal or with a 0x prefix. A missing
// argument reads as "0", so a command needs no count checks of its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testing_win {

class ProbeCommandLine {
 public:
  ProbeCommandLine(int argc, char** argv, const char* probeName)
      : argc_(argc), argv_(argv), probeName_(probeName) {}

  bool HasCommand() const { return argc_ >= 2; }
  std::string Command() const { return HasCommand() ? argv_[1] : ""; }
  int Count() const { return argc_; }
  bool Has(int i) const { return i < argc_; }
  char** From(int i) const { return argv_ + i; }
  const char* Text(int i) const { return Has(i) ? argv_[i] : "0"; }
  long Number(int i) const { return strtol(Text(i), nullptr, 0); }
  HWND Window(int i) const {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(Text(i), nullptr, 0)));
  }

  int Usage() const {
    fprintf(stderr, "usage: %s COMMAND [ARGS]; see the top of its source\n", probeName_);
    return 2;
  }

 private:
  int argc_;
  char** argv_;
  const char* probeName_;
};

}  // namespace testing_win
