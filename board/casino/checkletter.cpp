/*
 * Writes a letter that carries a check into the receiver's mailbox directory. The header is
 * composed first, splitlines cuts the text into lines, and the letter is then saved under the
 * first free letter number. When that number is taken between the search and the save, the search
 * goes on from the next one.
 */
#include "board/casino/checkletter.h"

#include <string>
#include <vector>

#include "board/lineeditor/editorcaller.h"
#include "board/lineeditor/editorfiles.h"
#include "board/system/context.h"
#include "line/dates.h"
#include "line/format.h"

namespace board::casino {

namespace {

// Mailbox numbers tried past the last letter when another node takes one
// at the same moment.
constexpr int kRaceRetries = 5;

// Empty lines inside the text are kept, but a newline at the very end adds none: "a\n\nb\n" gives
// "a", "" and "b". An empty text gives no lines.
std::vector<std::string> splitlines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

bool sendcheckletter(Context& ctx, int receiver, std::int32_t amount, std::string_view text) {
  const line::ItemText itemtext = [&ctx](int n) { return ctx.texts.itemtext(n); };
  mail::HeaderFields fields;
  fields.caller = mail::callernames(ctx);
  fields.date = line::longdate(ctx.clock.local(), itemtext);
  fields.checkamount = amount;
  const std::string header = mail::messageheader(mail::HeaderType::MailWithCheck, fields, itemtext,
                                                 ctx.term.hooks().badformat);
  const std::vector<std::string> lines = splitlines(text);
  int sequence = 1;
  // The number is not reset between attempts, so each new search starts past the one just lost.
  for (int attempt = 0; attempt <= kRaceRetries; ++attempt, ++sequence) {
    std::string path;
    for (;; ++sequence) {
      path =
          ctx.config.bbsmaildir + "\\" + line::cformat("%dM%d.eml", {receiver, sequence}, 40).text;
      // A result other than 0 means that no such file is there, so the number is free.
      if (line::TrackedFiles::fileexists(path) != 0) break;
    }
    if (mail::savetextlines(ctx.files, path, header, lines, mail::Placement::NewOnly) > 0) {
      ctx.log.printtolog("check   to %d for %ld\n", {receiver, static_cast<long long>(amount)});
      return true;
    }
    if (line::TrackedFiles::fileexists(path) != 0) return false;  // not a race: give up
  }
  return false;
}

}  // namespace board::casino
