/*
 * Replaces %name% references in one pass from left to right; a value put in is not scanned again,
 * so percent signs inside it stay plain text. expandvariables cuts out each name, has readvariable
 * look it up, and passes the value through commandlineword or operandword when the Expansion
 * argument asks for it. One limit, taken from the capacity, bounds the whole output.
 */
#include "board/menu/varexpand.h"

#include <cstdlib>

#include "board/system/context.h"
#include "platform/asciitext.h"

namespace board::menu {
namespace {

constexpr std::size_t kNameWidth = 80;
constexpr std::size_t kUnknownNameLimit = 196;

// The board's own secrets never reach a caller through an environment
// variable: reading one gives the empty text.
bool issecret(Context& ctx, std::string_view name, std::string_view value) {
  // Matches anywhere in the name and in any case, so Db_Password2 counts too.
  if (platform::uppercopy(name).find("PASSWORD") != std::string::npos) return true;
  return !ctx.config.remotesysoppassword.empty() && value == ctx.config.remotesysoppassword;
}

std::optional<std::string> readenvironment(Context& ctx, std::string_view name) {
  const std::string key(name);
  // The explicit length 2 makes the NUL part of the search; getenv would end the name at one.
  if (key.empty() || key.find_first_of(std::string_view("=\0", 2)) != std::string::npos)
    return std::nullopt;
  const char* value = std::getenv(key.c_str());
  if (value == nullptr) return std::nullopt;
  // The empty text still counts as found, so readvariable does not go on to the other sources.
  if (issecret(ctx, name, value)) return std::string();
  return std::string(value);
}

// Appends as much of text as the output may still hold.
void appendbounded(std::string& out, std::string_view text, std::size_t limit) {
  // Without this check the subtraction below would wrap around once the output is past the limit.
  if (out.size() >= limit) return;
  out.append(text.substr(0, limit - out.size()));
}

}  // namespace

std::optional<std::string> readvariable(Context& ctx, std::string_view name,
                                        const CallMinutes& minutes) {
  if (std::optional<std::string> value = readenvironment(ctx, name)) return value;
  if (const BuiltinVariable* builtin = findbuiltin(name)) return builtin->read(ctx, minutes);
  if (const std::string* value = ctx.menu.letvariables.find(name)) return *value;
  return std::nullopt;
}

std::string commandlineword(std::string_view value) {
  // An empty value comes back empty and unquoted here, whereas operandword gives a pair of quotes.
  if (value.find_first_of(" \t\"<>|&") == std::string_view::npos) return std::string(value);
  std::string word = "\"";
  for (char c : value)
    if (c != '"') word += c;
  return word + "\"";
}

std::string operandword(std::string_view value) {
  std::string word = "\"";
  for (char c : value)
    if (c != '"') word += c;
  return word + "\"";
}

std::string expandvariables(Context& ctx, std::string_view source, std::size_t capacity,
                            Expansion expansion) {
  std::string out;
  if (capacity < 2) return out;
  const std::size_t limit = capacity - 1;  // room for the terminator the board always kept
  // With a capacity of 80, plain characters stop at 78, while a value may fill the output up to
  // 79.
  const std::size_t stop = capacity - 2;
  // Taken once, so that all references in one text see the same minutes.
  const CallMinutes minutes = callminutes(ctx);
  std::size_t at = 0;
  while (at < source.size() && out.size() < stop) {
    if (source[at] != '%') {
      out.push_back(source[at++]);
      continue;
    }
    ++at;
    const std::size_t close = source.find('%', at);
    // Without a closing sign the rest of the text is the name.
    const std::size_t end = close == std::string_view::npos ? source.size() : close;
    const std::string_view name = source.substr(at, std::min(end - at, kNameWidth));
    // "%%" is one "%"; so is a "%" that ends the text.
    if (name.empty()) {
      out.push_back('%');
      at = close == std::string_view::npos ? source.size() : close + 1;
      continue;
    }
    if (std::optional<std::string> value = readvariable(ctx, name, minutes)) {
      const std::string word = expansion == Expansion::CommandLine ? commandlineword(*value)
                               : expansion == Expansion::Operands  ? operandword(*value)
                                                                   : std::move(*value);
      // A quoted word cut short would leave its quote open: it goes whole or not at all.
      if (expansion != Expansion::Text && out.size() + word.size() > limit) break;
      appendbounded(out, word, limit);
    } else {
      appendbounded(out, "%", limit);
      // An unknown name fills the output only up to 196 characters: with 190 there already, 6 of
      // its characters go in.
      appendbounded(out, name, std::min(limit, std::max(out.size(), kUnknownNameLimit)));
      appendbounded(out, "%", limit);
    }
    at = close == std::string_view::npos ? source.size() : close + 1;
  }
  return out;
}

}  // namespace board::menu
