// One JSON object per line on standard output: how the probes that the
// end-to-end and soak checks run report what they see.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testing_win {

inline std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

inline std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// One JSON object, built field by field and printed as one line. Python reads
// the lines while the probe still runs, so every line is flushed at once.
class JsonLine {
 public:
  JsonLine& Number(const char* key, long long value) { return Raw(key, std::to_string(value)); }
  JsonLine& Real(const char* key, double value) {
    char text[32];
    snprintf(text, sizeof text, "%.3f", value);
    return Raw(key, text);
  }
  JsonLine& Flag(const char* key, bool value) { return Raw(key, value ? "true" : "false"); }
  JsonLine& Text(const char* key, const std::wstring& value) {
    return Raw(key, Quoted(Utf8(value)));
  }
  JsonLine& Ascii(const char* key, const std::string& value) { return Raw(key, Quoted(value)); }
  JsonLine& Raw(const char* key, const std::string& json) {
    body_ += body_.empty() ? "{" : ",";
    body_ += Quoted(key) + ":" + json;
    return *this;
  }
  std::string Json() const { return body_.empty() ? "{}" : body_ + "}"; }
  void Print() const {
    std::string line = Json() + "\n";
    fwrite(line.data(), 1, line.size(), stdout);
    fflush(stdout);
  }

 private:
  std::string body_;
};

inline std::string RectJson(const RECT& r) {
  return JsonLine()
      .Number("left", r.left)
      .Number("top", r.top)
      .Number("right", r.right)
      .Number("bottom", r.bottom)
      .Json();
}

inline std::string JsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out + "]";
}

}  // namespace testing_win
