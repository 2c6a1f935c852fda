// A printf that cannot be made to crash. Formats that the sysop edits (text
// items, BBS.INI texts, menu lines) go through it: a conversion that does not
// fit its argument, lacks one, or is not supported (%n, %p) is written as it
// stands, the rest of the text prints normally, and the caller learns that the
// format was bad. Output is bounded: a longer text is cut, never overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace line {

class FormatArg {
 public:
  FormatArg(int v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(long v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(long long v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(unsigned long v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(unsigned long long v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(short v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(unsigned short v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(char v) : value_(static_cast<std::int64_t>(static_cast<unsigned char>(v))) {}
  FormatArg(unsigned char v) : value_(static_cast<std::int64_t>(v)) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string_view(v ? v : "(null)")) {}
  FormatArg(const std::string& v) : value_(std::string_view(v)) {}
  FormatArg(std::string_view v) : value_(v) {}

  const std::int64_t* integer() const { return std::get_if<std::int64_t>(&value_); }
  const std::string_view* text() const { return std::get_if<std::string_view>(&value_); }
  const double* real() const { return std::get_if<double>(&value_); }

 private:
  std::variant<std::int64_t, std::string_view, double> value_;
};

struct Formatted {
  std::string text;
  bool bad = false;  // some conversion did not fit and was printed as it stands
};

// Formats fmt with args; the result holds at most limit - 1 characters (the
// output buffers the board prints through: 2000, 400, 90 ...).
Formatted cformat(std::string_view fmt, std::span<const FormatArg> args, std::size_t limit);

inline Formatted cformat(std::string_view fmt, std::initializer_list<FormatArg> args,
                         std::size_t limit) {
  return cformat(fmt, std::span<const FormatArg>(args.begin(), args.size()), limit);
}

}  // namespace line
