/*
 * Builds the text that stands before a saved message. messageheader picks a format by the header
 * type, either written here or taken from the text items, and fills it with the caller's names,
 * number, date or check amount. Every format goes through formatheader, which leaves bare LF line
 * ends as the saver expects.
 */
#include "board/lineeditor/editorheader.h"

#include <initializer_list>

#include "line/format.h"

namespace board::mail {
namespace {

constexpr int kFeedbackItem = 340;
constexpr int kLetterBombItem = 342;
constexpr int kAnonymousItem = 343;
constexpr int kMenuUseItem = 344;

std::string formatheader(std::string_view format, std::initializer_list<line::FormatArg> args,
                         const BadFormat& badformat) {
  line::Formatted out = line::cformat(format, args, kHeaderLimit);
  // A bad format is only reported, when a hook is set; the text that cformat did produce is still
  // used.
  if (out.bad && badformat) badformat(format);
  // Items keep the CR LF of their source; the saver adds the CR on disk itself.
  std::string header;
  // Drops a CR only when LF follows, so a CR standing alone stays. Kept pairs would reach the disk
  // as CR CR LF, and the byte count would be too high.
  for (std::size_t i = 0; i < out.text.size(); ++i)
    if (!(out.text[i] == '\r' && i + 1 < out.text.size() && out.text[i + 1] == '\n'))
      header += out.text[i];
  return header;
}

std::string itemheader(int item, std::initializer_list<line::FormatArg> args,
                       const line::ItemText& itemtext, const BadFormat& badformat) {
  // Without an item lookup the format is empty, and no null function is called.
  return formatheader(itemtext ? itemtext(item) : std::string_view(), args, badformat);
}

}  // namespace

// An empty title or surname takes its brackets and blank with it: title T, name N and surname S
// give [T] N [S], the name alone gives N.
std::string displayname(const CallerNames& caller) {
  std::string shown;
  if (!caller.title.empty()) shown += "[" + caller.title + "] ";
  shown += caller.name;
  if (!caller.surname.empty()) shown += " [" + caller.surname + "]";
  return shown;
}

std::string messageheader(HeaderType type, const HeaderFields& fields,
                          const line::ItemText& itemtext, const BadFormat& badformat) {
  const std::string shown = displayname(fields.caller);
  const int number = fields.caller.usernumber.value();
  switch (type) {
    case HeaderType::Public:
      // The arguments must keep the order of the format. Name N, number 12 and a date give "By N
      // 12", the date on the next line and then an empty line.
      return formatheader("By %s  %d\n%s\n\n", {shown, number, fields.date}, badformat);
    case HeaderType::Mail:
      return formatheader("From %s  %d\n%s\n\n  [Space] Next / [A] Abort / [P] Pause\n\n",
                          {shown, number, fields.date}, badformat);
    case HeaderType::MailWithCheck:
      return formatheader(
          "There is a check for %ld credits enclosed!                       \n"
          "From %s  %d\n%s\n\n  [Space] Next / [A] Abort / [P] Pause\n\n",
          {fields.checkamount, shown, number, fields.date}, badformat);
    case HeaderType::LetterBomb:
      // This item and the anonymous one get no arguments, so nothing about the caller is passed
      // into their headers.
      return itemheader(kLetterBombItem, {}, itemtext, badformat);
    case HeaderType::Anonymous:
      return itemheader(kAnonymousItem, {}, itemtext, badformat);
    case HeaderType::MenuUse:
      // Passes the bare name, without title and surname, unlike the feedback item below.
      return itemheader(kMenuUseItem, {fields.caller.name, number}, itemtext, badformat);
    case HeaderType::Feedback:
      return itemheader(kFeedbackItem, {shown, number, fields.date}, itemtext, badformat);
    case HeaderType::None:
      break;
  }
  return {};
}

}  // namespace board::mail
