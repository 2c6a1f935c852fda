/*
 * Writes and reads the listing of a transfer directory. addlisting builds a line with listingline,
 * appends it to files.txt and then credits the caller; readlisting and listedname turn a listing
 * back into lines and names. The description is taken from ctx.fileareas.uploaddescription, so
 * that must be set before addlisting runs.
 */
#include "board/transfer/listing.h"

#include <cctype>
#include <cstdio>

#include "board/system/context.h"

namespace board {
namespace {

constexpr int kItemNameTooLong = 682;
constexpr int kItemUploadCredits = 683;
constexpr std::size_t kListedNameMax = 12;
constexpr std::int64_t kBytesPerK = 1000;

std::string_view basename(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string listingpath(std::string_view directory) {
  return std::string(directory) + "\\files.txt";
}

bool blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string listingline(std::string_view name, std::int64_t size, std::string_view description) {
  std::string line(name.substr(0, kListedNameMax));
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The name was cut to 12 characters, so column 13 is a blank, which listedname needs to find the
  // name's end.
  line.resize(13, ' ');
  // 12500 bytes give "   12k ". Both branches add seven characters up to 99999k, which keeps the
  // descriptions in one column.
  if (size >= kBytesPerK) {
    std::array<char, 32> k{};
    std::snprintf(k.data(), k.size(), "%5lldk ", static_cast<long long>(size / kBytesPerK));
    line += k.data();
  } else {
    line += "   <1k ";
  }
  line += ' ';
  line += description;
  return line;
}

int addlisting(Context& ctx, std::string_view path, std::int64_t size, std::string_view directory) {
  const std::string_view name = basename(path);
  if (name.size() > kListedNameMax) {
    ctx.term.printtext(kItemNameTooLong);
    return 1;
  }
  line::TrackedStream listing = ctx.files.trackedopen(listingpath(directory), "ab");
  if (listing == nullptr) return 1;
  const std::string line = listingline(name, size, ctx.fileareas.uploaddescription) + "\r\n";
  const bool written = std::fwrite(line.data(), 1, line.size(), listing) == line.size();
  // close comes first in the test, so the stream is closed after a short write too. Credits are
  // paid only when both the write and the close succeeded.
  if (!listing.close() || !written) return 1;
  const std::int64_t perk = ctx.config.uploadcreditsperk;
  if (perk == 0) return 0;
  // Only whole K count: at 3 credits per K, 2500 bytes pay 6 and 999 bytes pay nothing.
  const std::int64_t k = size / kBytesPerK;
  const std::int64_t credit = k * perk;
  if (credit == 0) return 0;
  ctx.term.printtext(kItemUploadCredits, {credit, k});
  std::int32_t& delayed = ctx.user.record.delayedcredits2;
  // The sum is made in 64 bits and held to the field's 32-bit range, so a large credit stops at
  // the limit instead of wrapping.
  delayed =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(delayed + credit, INT32_MIN, INT32_MAX));
  return 0;
}

std::optional<std::vector<std::string>> readlisting(Context& ctx, std::string_view dospath) {
  line::TrackedStream file = ctx.files.trackedopen(dospath, "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  // Tells a last line without a line end from the nothing after a final LF: "a" LF "b" gives two
  // lines, "a" LF gives one.
  bool open = false;
  for (int c; (c = std::fgetc(file)) != EOF && c != 0x1A;) {
    open = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
      open = false;
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  if (open) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string_view listedname(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && blank(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !blank(line[end]) && line[end] != '\r' && line[end] != '\n') ++end;
  return line.substr(start, end - start);
}

}  // namespace board
