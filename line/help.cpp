/*
 * Reduces an argument or the current menu's name to a bare topic, then shows that topic's file and
 * the program's notes.
 */
#include "line/help.h"

#include <string>

namespace line {
namespace {

std::string_view beforeseparator(std::string_view text) {
  std::size_t cut = text.find_first_of("./\\");
  return cut == std::string_view::npos ? text : text.substr(0, cut);
}

}  // namespace

std::string_view helptopic(std::string_view argument, std::string_view currentmenu) {
  // "?" has no separator, so "main.mnu" gives "main"; an argument starting with one gives an empty
  // topic.
  if (argument.find_first_of("./\\") == std::string_view::npos) return beforeseparator(currentmenu);
  return beforeseparator(argument);
}

ViewResult help(Terminal& term, std::string_view argument, const HelpContext& context) {
  const std::string topic(helptopic(argument, context.currentmenu));
  term.setscreenpauseline(term.screenpauseline() - 4);
  const std::string base = std::string(context.textdir) + "\\" + topic;
  const LineUser* user = term.hooks().user ? term.hooks().user() : nullptr;
  ViewResult result = ViewResult::NotFound;
  if (user != nullptr && user->ansi) {
    result = term.viewfile(base + ".ans", "", ViewMode::Help);
    // A screen cut short may leave its colours set, so they are reset.
    if (result == ViewResult::Skip || result == ViewResult::Abort) term.printdata("\033[0m");
  }
  // Also the path without ANSI, as result starts at NotFound.
  if (result == ViewResult::NotFound) result = term.viewfile(base + ".hlp", "", ViewMode::Help);
  if (context.notes) context.notes(topic);
  return result;
}

}  // namespace line
