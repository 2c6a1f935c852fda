/*
 * Writes the descriptive part of a QWK packet into the work directory: CONTROL.DAT with the board,
 * the caller and the conference list, and copies of the logon, news and logoff texts.
 * writecontrolfile gathers its lines in memory and writes them in one go, while copytexts runs
 * copytext over a small table. Both end in writeandclose, so an error at the close counts like a
 * failed write. A text that cannot be read is merely left out.
 */
#include "board/offline/controlfile.h"

#include <cstdio>
#include <optional>

#include "board/system/context.h"
#include "line/dates.h"
#include "line/format.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace board::offline {

namespace {

constexpr int kSubopItem = 194;
constexpr int kLevelItem = 195;
constexpr int kAccessItem = 196;

// Tabs to blanks at multiples of 8, CR LF line ends kept as read.
std::string expandtabs(std::string_view text) {
  std::string out;
  std::size_t column = 0;
  for (char c : text) {
    if (c == '\t') {
      // A tab gives at least one blank: at column 3 it adds five to reach column 8, at column 8 it
      // adds eight to reach 16.
      do {
        out += ' ';
        ++column;
      } while (column % 8 != 0);
      continue;
    }
    out += c;
    column = c == '\n' || c == '\r' ? 0 : column + 1;
  }
  return out;
}

}  // namespace

// The close is evaluated before the write result, so the file is closed even after a short write.
bool writeandclose(platform::UniqueFile& out, std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // A full disk often shows only when the buffer is flushed at the close.
  return out.close() && written;
}

TextCopy copytext(const std::string& from, const std::string& to) {
  // Half a text is no text: it is left out as one that cannot be opened.
  const std::optional<std::string> text =
      platform::readsharedfile(from, platform::ShareMode::DenyNone);
  // The source is read before the target is opened, so a missing text does not empty a copy that
  // is already there.
  if (!text) return TextCopy::NoText;
  platform::OpenResult out = platform::sharedopen(to, "wb", platform::ShareMode::DenyWrite);
  if (!out.stream) return TextCopy::Failed;
  return writeandclose(out.stream, expandtabs(*text)) ? TextCopy::Copied : TextCopy::Failed;
}

std::string conferencename(const Context& ctx, RoomNumber room) {
  const Room& entry = ctx.system.board.rooms[room.slot()];
  std::string line = entry.name.substr(0, 36);
  std::string extra;
  if (entry.subop != 0)
    extra += line::cformat("%s %d, ", {ctx.texts.itemtext(kSubopItem), int{entry.subop}}, 200).text;
  // Level 1 and below is not worth a mention, so only higher levels are listed.
  if (entry.level > 1)
    extra += line::cformat("%s %d, ", {ctx.texts.itemtext(kLevelItem), int{entry.level}}, 200).text;
  if (entry.accessoptions.find_first_not_of(' ') != std::string::npos)
    extra +=
        line::cformat("%s %s, ", {ctx.texts.itemtext(kAccessItem), entry.accessoptions}, 200).text;
  if (!extra.empty()) {
    // Each part ends in a comma and a blank, and the last pair is cut off: "A 5, B 20, " becomes
    // "A 5, B 20".
    extra.resize(extra.size() - 2);
    line += " (" + extra + ")";
  }
  return line;
}

bool writecontrolfile(Context& ctx, const std::string& work, int messages,
                      const std::vector<RoomNumber>& conferences) {
  const std::string path = work + "\\CONTROL.DAT";
  platform::OpenResult opened = platform::sharedopen(path, "wb", platform::ShareMode::DenyWrite);
  if (!opened.stream) {
    ctx.term.printboth("Can't open file %s.\n", {path});
    return false;
  }
  const line::ItemText itemtext = [&ctx](int n) { return ctx.texts.itemtext(n); };
  // Readers know these values by their line position, so the empty and "0" lines must stay. The
  // conference count leaves out E-Mail, which is conference 0: with three rooms the line says 3
  // and four pairs of number and name follow.
  std::vector<std::string> lines = {ctx.config.bbsname,
                                    "City, State",
                                    "BBS Phone Number",
                                    "Sysop's Name",
                                    "57329,QAR",
                                    line::longdate(ctx.clock.local(), itemtext),
                                    platform::uppercopy(ctx.user.record.name),
                                    "",
                                    "0",
                                    std::to_string(messages),
                                    std::to_string(conferences.size()),
                                    "0",
                                    "E-Mail"};
  for (RoomNumber room : conferences) {
    lines.push_back(std::to_string(room.value()));
    lines.push_back(conferencename(ctx, room));
  }
  lines.insert(lines.end(), {"LOGON.TXT", "NEWS.TXT", "LOGOFF.TXT"});
  std::string content;
  for (const std::string& text : lines) content += text + "\r\n";
  return writeandclose(opened.stream, content);
}

bool copytexts(const Context& ctx, const std::string& work) {
  struct Text {
    std::string_view directory;
    const char* name;
    const char* packetname;
  };
  std::vector<Text> texts = {{ctx.config.textdir, "logon.txt", "LOGON.TXT"},
                             {ctx.config.sysdir, "news.txt", "NEWS.TXT"},
                             {ctx.config.textdir, "logoff.txt", "LOGOFF.TXT"}};
  // The ANSI versions come later in the list under the same packet names, so each one found
  // replaces the plain copy. Where an ANSI file is missing, copytext touches nothing and the plain
  // text stays.
  if (ctx.user.line.ansi)
    texts.insert(texts.end(), {{ctx.config.textdir, "logon.ans", "LOGON.TXT"},
                               {ctx.config.sysdir, "news.ans", "NEWS.TXT"},
                               {ctx.config.textdir, "logoff.ans", "LOGOFF.TXT"}});
  for (const Text& text : texts)
    if (copytext(std::string(text.directory) + "\\" + text.name, work + "\\" + text.packetname) ==
        TextCopy::Failed)
      return false;
  return true;
}

}  // namespace board::offline
