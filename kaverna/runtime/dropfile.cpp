#include "kaverna/runtime/dropfile.h"

#include <array>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/asciitext.h"
#include "platform/dosfile.h"
#include "platform/serial.h"

namespace kaverna {
namespace {

constexpr std::size_t kLineMax = 78;
constexpr std::size_t kFileMax = 256 * 1024;  // far beyond any drop file; a runaway file stops here
constexpr std::int64_t kNumberMax = std::numeric_limits<std::int32_t>::max();
constexpr int kPortMax = platform::kLastComPort;
constexpr int kDescriptorMax = 65535;

// The file's lines as DOS text mode gives them: CR LF or LF ends a line, 0x1A
// ends the text. A longer line keeps its first 78 characters; the rest of it is
// dropped rather than read as the next line, which would shift every field after it.
std::vector<std::string> droplines(std::string_view text) {
  if (const std::size_t end = text.find('\x1a'); end != std::string_view::npos)
    text = text.substr(0, end);
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, kLineMax));
  }
  return lines;
}

// Line n (from 1); empty when the file has no such line, which counts as missing.
struct Lines {
  std::vector<std::string> all;
  std::string_view operator[](std::size_t n) const {
    return n >= 1 && n <= all.size() ? std::string_view(all[n - 1]) : std::string_view();
  }
};

// A decimal number as the readers take it: leading blanks skipped, one sign,
// digits up to the first other character, saturating. None without a digit.
std::optional<std::int64_t> leadingnumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min(value * 10 + (text[at] - '0'), kNumberMax);
  return negative ? -value : value;
}

// A count that cannot be negative: rates, descriptors, codes.
std::optional<std::int64_t> unsignednumber(std::string_view text, std::int64_t max) {
  const auto value = leadingnumber(text);
  if (!value || *value < 0 || *value > max) return std::nullopt;
  return value;
}

// "COM2" gives 2: the number after the first three characters.
std::optional<int> portafterprefix(std::string_view line) {
  if (line.size() <= 3) return std::nullopt;
  const auto port = unsignednumber(line.substr(3), kPortMax);
  if (!port) return std::nullopt;
  return static_cast<int>(*port);
}

std::optional<DoorSession> readdorinfo(const Lines& lines) {
  DoorSession session;
  const auto port = portafterprefix(lines[4]);
  const auto rate = unsignednumber(lines[5], kNumberMax);
  const auto minutes = leadingnumber(lines[12]);
  if (lines[7].empty() || !port || !rate || !minutes) return std::nullopt;
  session.port = *port;
  session.rate = *rate;
  session.playername = std::string(lines[7]);
  if (!lines[8].empty()) session.playername += " " + std::string(lines[8]);
  session.minutesallowed = *minutes;
  return session;
}

std::optional<DoorSession> readcallinfo(const Lines& lines) {
  // NOTE: the codes are Wildcat's; 5 (our board's "any other rate") has no rate to give.
  constexpr std::array<std::int64_t, 5> kRates = {2400, 300, 1200, 9600, 19200};
  DoorSession session;
  const auto code = unsignednumber(lines[2], kNumberMax);
  const auto minutes = leadingnumber(lines[5]);
  const auto port = portafterprefix(lines[29]);
  if (lines[1].empty() || !code || !minutes || lines[28].empty() || !port) return std::nullopt;
  session.playername = std::string(lines[1]);
  session.rate = *code < static_cast<std::int64_t>(kRates.size()) ? kRates[*code] : 0;
  session.minutesallowed = *minutes;
  const bool local = platform::uppercopy(lines[28]).find("LOCAL") != std::string::npos;
  session.port = local ? 0 : *port;
  return session;
}

std::optional<DoorSession> readchain(const Lines& lines) {
  DoorSession session;
  const auto seconds = leadingnumber(lines[16]);
  const auto rate = unsignednumber(lines[20], kNumberMax);
  const auto port = unsignednumber(lines[21], kPortMax);
  if (lines[2].empty() || !seconds || !rate || !port) return std::nullopt;
  session.playername = std::string(lines[2]);
  session.minutesallowed = *seconds / 60;
  session.rate = *rate;
  session.port = *rate == 0 ? 0 : static_cast<int>(*port);
  return session;
}

std::optional<DoorSession> readdoorsys(const Lines& lines) {
  DoorSession session;
  const auto port = portafterprefix(lines[1]);
  const auto rate = unsignednumber(lines[2], kNumberMax);
  const auto minutes = leadingnumber(lines[19]);
  if (!port || !rate || lines[10].empty() || !minutes) return std::nullopt;
  session.port = *port;
  session.rate = *rate;
  session.playername = std::string(lines[10]);
  session.minutesallowed = *minutes;
  return session;
}

// DOOR32.SYS: comm type (0 local, 1 serial, 2 telnet), the descriptor the
// door inherits, rate, board, user number, name, alias, level, minutes, emulation, node.
std::optional<DoorSession> readdoor32(const Lines& lines) {
  DoorSession session;
  const auto commtype = unsignednumber(lines[1], 2);
  const auto descriptor = unsignednumber(lines[2], kDescriptorMax);
  const auto rate = unsignednumber(lines[3], kNumberMax);
  const auto minutes = leadingnumber(lines[9]);
  if (!commtype || !descriptor || !rate || lines[6].empty() || !minutes) return std::nullopt;
  session.playername = std::string(lines[6]);
  session.rate = *rate;
  session.minutesallowed = *minutes;
  if (*commtype != 0) {
    session.port = 1;
    session.linedevice = "fd:" + std::to_string(*descriptor) + (*commtype == 2 ? ":telnet" : "");
  }
  return session;
}

}  // namespace

DropKind dropkindof(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/:");
  const std::string name =
      platform::uppercopy(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (name.find("DORINFO") != std::string::npos) return DropKind::Dorinfo;
  if (name.find("CALLINFO.BBS") != std::string::npos) return DropKind::Callinfo;
  if (name.find("CHAIN.TXT") != std::string::npos) return DropKind::Chain;
  if (name.find("DOOR32.SYS") != std::string::npos) return DropKind::Door32;
  if (name.find("DOOR.SYS") != std::string::npos) return DropKind::DoorSys;
  return DropKind::None;
}

std::optional<DoorSession> parsedropfile(std::string_view text, DropKind kind) {
  const Lines lines{droplines(text)};
  switch (kind) {
    case DropKind::Dorinfo:
      return readdorinfo(lines);
    case DropKind::Callinfo:
      return readcallinfo(lines);
    case DropKind::Chain:
      return readchain(lines);
    case DropKind::DoorSys:
      return readdoorsys(lines);
    case DropKind::Door32:
      return readdoor32(lines);
    case DropKind::None:
      break;
  }
  return std::nullopt;
}

std::optional<DoorSession> readdropfile(std::string_view path, DropKind kind) {
  platform::OpenResult opened = platform::sharedopen(path, "rb", platform::ShareMode::DenyNone);
  if (opened.stream == nullptr) return std::nullopt;
  std::string text(kFileMax, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), opened.stream));
  return parsedropfile(text, kind);
}

std::optional<FoundDropFile> searchdropfile() {
  static constexpr std::string_view kNames[] = {"CHAIN.TXT", "DORINFO1.DEF", "CALLINFO.BBS",
                                                "DOOR.SYS", "DOOR32.SYS"};
  for (std::string_view directory : {"", "..\\"}) {
    for (std::string_view name : kNames) {
      std::string path = std::string(directory) + std::string(name);
      if (auto session = readdropfile(path, dropkindof(name)))
        return FoundDropFile{std::move(path), std::move(*session)};
    }
  }
  return std::nullopt;
}

}  // namespace kaverna
