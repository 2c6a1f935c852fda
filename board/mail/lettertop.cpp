#include "board/mail/lettertop.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "line/format.h"

namespace board::mail {
namespace {

constexpr std::string_view kCheckLine = "There is a check";
constexpr std::size_t kCheckAmountAt = 21;  // after "There is a check for "
constexpr std::size_t kBombMarkLength = 20;

// One line of at most kLetterTopLine characters; the rest of a longer line is skipped.
std::string readline(std::FILE* file) {
  std::string line;
  for (int ch; (ch = std::fgetc(file)) != EOF && ch != '\n' && ch != 0x1A;)
    if (line.size() < kLetterTopLine && ch != '\r') line += static_cast<char>(ch);
  return line;
}

int numberafterlastblank(std::string_view line) {
  const std::size_t blank = line.rfind(' ');
  if (blank == std::string_view::npos) return 0;
  const std::string_view digits = line.substr(blank + 1);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number < 1) return 0;
  return number;
}

}  // namespace

std::optional<LetterTop> readlettertop(line::TrackedFiles& files, std::string_view path) {
  line::TrackedStream file = files.trackedopen(path, "rb");
  if (file == nullptr) return std::nullopt;
  LetterTop top;
  top.first = readline(file);
  top.second = readline(file);
  return top;
}

UserNumber lettersender(const LetterTop& top) {
  if (top.first.starts_with("From")) return UserNumber{numberafterlastblank(top.first)};
  if (top.second.starts_with("From")) return UserNumber{numberafterlastblank(top.second)};
  return kNoUser;
}

bool isletterbomb(const LetterTop& top, std::string_view bombmark) {
  // The mark is compared within its first line, as the first line of a letter is read.
  const std::string_view mark =
      bombmark.substr(0, std::min(bombmark.find_first_of("\r\n"), kBombMarkLength));
  return !mark.empty() && top.first.starts_with(mark);
}

std::optional<std::int32_t> checkamount(const LetterTop& top) {
  if (!top.first.starts_with(kCheckLine) || top.first.size() <= kCheckAmountAt) return std::nullopt;
  const std::string_view digits = std::string_view(top.first).substr(kCheckAmountAt);
  std::int32_t amount = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
  if (error != std::errc() || end == digits.data()) return std::int32_t{0};
  return amount;
}

bool markcheckcashed(line::TrackedFiles& files, std::string_view path, std::int32_t amount) {
  line::TrackedStream file = files.trackedopen(path, "r+b");
  if (file == nullptr) return false;
  std::size_t linelength = 0;
  for (int ch; (ch = std::fgetc(file)) != EOF && ch != '\r' && ch != '\n';) ++linelength;
  std::string note =
      line::cformat("(There was a check for %ld credits attached to this letter)", {amount}, 200)
          .text;
  // The check line's blanks take up the longer note; a line edited shorter
  // than it keeps its end, so the "From" line after it stays whole.
  if (note.size() > linelength) note.resize(linelength);
  const bool written = std::fseek(file, 0, SEEK_SET) == 0 &&
                       std::fwrite(note.data(), 1, note.size(), file) == note.size();
  return file.close() && written;
}

}  // namespace board::mail
