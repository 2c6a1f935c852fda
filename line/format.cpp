#include "line/format.h"

#include <cstdio>

namespace line {
namespace {

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  bool longmod = false;
  char conversion = 0;
};

bool isflag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}
bool isdigit(char c) {
  return c >= '0' && c <= '9';
}

int readnumber(std::string_view fmt, std::size_t& i) {
  int n = 0;
  while (i < fmt.size() && isdigit(fmt[i])) {
    if (n < 10000) n = n * 10 + (fmt[i] - '0');
    ++i;
  }
  return n;
}

// Pads or cuts a text the way %s does.
std::string formattext(std::string_view s, const Spec& spec) {
  if (spec.precision >= 0 && s.size() > static_cast<std::size_t>(spec.precision))
    s = s.substr(0, spec.precision);
  std::string out(s);
  if (spec.width > 0 && out.size() < static_cast<std::size_t>(spec.width)) {
    std::string pad(spec.width - out.size(), ' ');
    out = spec.flags.find('-') != std::string::npos ? out + pad : pad + out;
  }
  return out;
}

std::string numberspec(const Spec& spec, std::string_view length) {
  std::string f = "%" + spec.flags;
  if (spec.width >= 0) f += std::to_string(spec.width);
  if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
  f += length;
  f += spec.conversion;
  return f;
}

std::string formatinteger(std::int64_t v, const Spec& spec) {
  char buf[12000];
  std::string f;
  switch (spec.conversion) {
    case 'd':
    case 'i':
      f = numberspec(spec, "ll");
      std::snprintf(buf, sizeof buf, f.c_str(), static_cast<long long>(v));
      break;
    case 'c': {
      Spec s = spec;
      s.precision = -1;
      char ch = static_cast<char>(v);
      return formattext(std::string_view(&ch, 1), s);
    }
    default: {  // u, x, X, o: unsigned of the 32-bit value, as the design's longs
      f = numberspec(spec, "ll");
      auto u = static_cast<unsigned long long>(static_cast<std::uint32_t>(v));
      std::snprintf(buf, sizeof buf, f.c_str(), u);
      break;
    }
  }
  return buf;
}

std::string formatreal(double v, const Spec& spec) {
  char buf[12000];
  std::string f = numberspec(spec, "");
  std::snprintf(buf, sizeof buf, f.c_str(), v);
  return buf;
}

bool isintegerconversion(char c) {
  return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'o' || c == 'c';
}
bool isrealconversion(char c) {
  return c == 'f' || c == 'e' || c == 'E' || c == 'g' || c == 'G';
}

}  // namespace

Formatted cformat(std::string_view fmt, std::span<const FormatArg> args, std::size_t limit) {
  Formatted out;
  std::size_t next = 0;
  const std::size_t cap = limit > 0 ? limit - 1 : 0;
  auto append = [&](std::string_view s) {
    if (out.text.size() >= cap) return;
    out.text.append(s.substr(0, cap - out.text.size()));
  };

  std::size_t i = 0;
  while (i < fmt.size() && out.text.size() < cap) {
    if (fmt[i] != '%') {
      std::size_t end = fmt.find('%', i);
      if (end == std::string_view::npos) end = fmt.size();
      append(fmt.substr(i, end - i));
      i = end;
      continue;
    }
    const std::size_t start = i++;
    if (i < fmt.size() && fmt[i] == '%') {
      append("%");
      ++i;
      continue;
    }
    Spec spec;
    bool ok = true;
    while (i < fmt.size() && isflag(fmt[i])) spec.flags += fmt[i++];
    if (i < fmt.size() && fmt[i] == '*') {
      ++i;
      const std::int64_t* w = next < args.size() ? args[next].integer() : nullptr;
      if (w) {
        ++next;
        spec.width = static_cast<int>(*w < 0 ? -*w : (*w > 10000 ? 10000 : *w));
        if (*w < 0) spec.flags += '-';
      } else {
        ok = false;
      }
    } else {
      if (i < fmt.size() && isdigit(fmt[i])) spec.width = readnumber(fmt, i);
    }
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      if (i < fmt.size() && fmt[i] == '*') {
        ++i;
        const std::int64_t* p = ok && next < args.size() ? args[next].integer() : nullptr;
        if (p) {
          ++next;
          spec.precision = static_cast<int>(*p < 0 ? -1 : (*p > 10000 ? 10000 : *p));
        } else {
          ok = false;
        }
      } else {
        spec.precision = readnumber(fmt, i);
      }
    }
    while (i < fmt.size() && (fmt[i] == 'l' || fmt[i] == 'h' || fmt[i] == 'L' || fmt[i] == 'z' ||
                              fmt[i] == 'j' || fmt[i] == 't' || fmt[i] == 'F' || fmt[i] == 'N')) {
      if (fmt[i] == 'l') spec.longmod = true;
      ++i;
    }
    if (i >= fmt.size()) {
      append(fmt.substr(start));
      out.bad = true;
      break;
    }
    spec.conversion = fmt[i++];
    const FormatArg* arg = ok && next < args.size() ? &args[next] : nullptr;
    std::string piece;
    if (arg && spec.conversion == 's' && arg->text()) {
      piece = formattext(*arg->text(), spec);
    } else if (arg && isintegerconversion(spec.conversion) && arg->integer()) {
      piece = formatinteger(*arg->integer(), spec);
    } else if (arg && isrealconversion(spec.conversion) && arg->real()) {
      piece = formatreal(*arg->real(), spec);
    } else {
      // NOTE: a conversion that does not fit is shown as written and consumes nothing.
      append(fmt.substr(start, i - start));
      out.bad = true;
      continue;
    }
    ++next;
    append(piece);
  }
  return out;
}

}  // namespace line
