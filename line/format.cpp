/*
 * Formats text the way printf does, but checks a conversion against the type its argument really
 * has before printing it. cformat walks the format, copies plain text and parses what follows a %
 * into a Conversion; formattext lays out %s and %c, while formatinteger and formatreal have
 * numberspec rebuild a specifier for snprintf. Whatever does not fit is printed as written and
 * sets bad. Once the limit is reached the rest of the format is not looked at, so bad speaks only
 * for the part before it.
 */
#include "line/format.h"

#include <cstdio>

#include "platform/asciitext.h"

namespace line {
namespace {

struct Conversion {
  std::string flags;
  // -1 means not given. A precision of 0 is a real one and makes %s print nothing.
  int width = -1;
  int precision = -1;
  bool longmod = false;
  char conversion = 0;
};

bool isflag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

int readnumber(std::string_view fmt, std::size_t& i) {
  int n = 0;
  while (i < fmt.size() && platform::isasciidigit(fmt[i])) {
    // Digits past this point are read but not counted, which keeps n from overflowing: 123456
    // gives 12345.
    if (n < 10000) n = n * 10 + (fmt[i] - '0');
    ++i;
  }
  return n;
}

// Pads or cuts a text the way %s does.
std::string formattext(std::string_view s, const Conversion& conv) {
  if (conv.precision >= 0 && s.size() > static_cast<std::size_t>(conv.precision))
    s = s.substr(0, conv.precision);
  std::string out(s);
  if (conv.width > 0 && out.size() < static_cast<std::size_t>(conv.width)) {
    std::string pad(conv.width - out.size(), ' ');
    out = conv.flags.find('-') != std::string::npos ? out + pad : pad + out;
  }
  return out;
}

// Built from the parsed parts, so a * has already become a plain number and the length matches the
// type handed to snprintf, whatever the format said.
std::string numberspec(const Conversion& conv, std::string_view length) {
  std::string f = "%" + conv.flags;
  if (conv.width >= 0) f += std::to_string(conv.width);
  if (conv.precision >= 0) f += "." + std::to_string(conv.precision);
  f += length;
  f += conv.conversion;
  return f;
}

std::string formatinteger(std::int64_t v, const Conversion& conv) {
  char buf[12000];
  std::string f;
  switch (conv.conversion) {
    case 'd':
    case 'i':
      f = numberspec(conv, "ll");
      std::snprintf(buf, sizeof buf, f.c_str(), static_cast<long long>(v));
      break;
    case 'c': {
      Conversion s = conv;
      // A precision of 0 would cut the character away, so %c ignores it.
      s.precision = -1;
      char ch = static_cast<char>(v);
      return formattext(std::string_view(&ch, 1), s);
    }
    default: {  // u, x, X, o: unsigned of the 32-bit value: the board's numbers are 32-bit longs
      f = numberspec(conv, "ll");
      // Cut to 32 bits before widening, so -1 prints as 4294967295 with %u.
      auto u = static_cast<unsigned long long>(static_cast<std::uint32_t>(v));
      std::snprintf(buf, sizeof buf, f.c_str(), u);
      break;
    }
  }
  return buf;
}

std::string formatreal(double v, const Conversion& conv) {
  char buf[12000];
  std::string f = numberspec(conv, "");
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
  // One place is kept back as for a terminator: a limit of 2000 gives 1999 characters, and 0 or 1
  // gives none.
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
    Conversion conv;
    bool ok = true;
    while (i < fmt.size() && isflag(fmt[i])) conv.flags += fmt[i++];
    if (i < fmt.size() && fmt[i] == '*') {
      ++i;
      const std::int64_t* w = next < args.size() ? args[next].integer() : nullptr;
      if (w) {
        ++next;
        // As in printf, a negative width means left-justified: -8 becomes width 8 with the - flag.
        conv.width = static_cast<int>(*w < 0 ? -*w : (*w > 10000 ? 10000 : *w));
        if (*w < 0) conv.flags += '-';
      } else {
        ok = false;
      }
    } else {
      if (i < fmt.size() && platform::isasciidigit(fmt[i])) conv.width = readnumber(fmt, i);
    }
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      if (i < fmt.size() && fmt[i] == '*') {
        ++i;
        const std::int64_t* p = ok && next < args.size() ? args[next].integer() : nullptr;
        if (p) {
          ++next;
          conv.precision = static_cast<int>(*p < 0 ? -1 : (*p > 10000 ? 10000 : *p));
        } else {
          ok = false;
        }
      } else {
        // A point without digits reads as precision 0, as in C.
        conv.precision = readnumber(fmt, i);
      }
    }
    // Length letters are skipped, since the argument carries its own type.
    while (i < fmt.size() && (fmt[i] == 'l' || fmt[i] == 'h' || fmt[i] == 'L' || fmt[i] == 'z' ||
                              fmt[i] == 'j' || fmt[i] == 't' || fmt[i] == 'F' || fmt[i] == 'N')) {
      if (fmt[i] == 'l') conv.longmod = true;
      ++i;
    }
    if (i >= fmt.size()) {
      // The format ended inside a conversion: "50%" prints as it stands and counts as bad.
      append(fmt.substr(start));
      out.bad = true;
      break;
    }
    conv.conversion = fmt[i++];
    // Null when the arguments have run out or a * found no integer; the conversion is then shown
    // as written.
    const FormatArg* arg = ok && next < args.size() ? &args[next] : nullptr;
    std::string piece;
    if (arg && conv.conversion == 's' && arg->text()) {
      piece = formattext(*arg->text(), conv);
    } else if (arg && isintegerconversion(conv.conversion) && arg->integer()) {
      piece = formatinteger(*arg->integer(), conv);
    } else if (arg && isrealconversion(conv.conversion) && arg->real()) {
      piece = formatreal(*arg->real(), conv);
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
