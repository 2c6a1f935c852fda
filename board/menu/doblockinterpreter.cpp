/*
 * Runs the [do] block of a menu file line by line, or first skips ahead to a label. Each command
 * line is split, looked up, expanded and handed to its handler. A goto is only stored in
 * menu.pending and reported as GotoPending; runpending must be called after that to carry it out.
 * Handlers answer through the shared menu state: dostate asks for a goto and exitmenu ends the
 * block.
 */
#include "board/menu/doblockinterpreter.h"

#include "board/menu/commandtable.h"
#include "board/menu/gotocommands.h"
#include "board/menu/varexpand.h"
#include "board/system/context.h"
#include "line/textutil.h"

namespace board::menu {
namespace {

// Lets a label line with trailing blanks, such as ":start  ", still match "start".
std::string_view trimright(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// These two keep their variables unexpanded here, so the handler receives the text as written in
// the menu file.
bool takesrawparameters(const MenuCommand& command) {
  return command.name == "setprompt" || command.name == "setpromptquote";
}

// A line with two parameters joins them with a space even when the second
// expanded to nothing.
std::string joinparameters(std::string_view first, std::string_view second, int count) {
  std::string all(first);
  if (count == 2) {
    all += ' ';
    all += second;
  }
  return all.substr(0, kParameterBuffer - 1);
}

}  // namespace

// Splits at single spaces, and the second parameter keeps the rest of the line: "print a b c"
// gives "print", "a" and "b c".
DoLine splitdoline(std::string_view line) {
  DoLine split;
  const std::size_t space = line.find(' ');
  split.word = std::string(line.substr(0, space));
  if (space == std::string_view::npos) return split;
  const std::string_view rest = line.substr(space + 1);
  const std::size_t next = rest.find(' ');
  split.first = std::string(rest.substr(0, next));
  if (next != std::string_view::npos) split.second = std::string(rest.substr(next + 1));
  // With two spaces after the word, as in "goto  main", first is empty and second is "main", and
  // the count is 2.
  split.count = split.second.empty() ? (split.first.empty() ? 0 : 1) : 2;
  return split;
}

DoResult DoBlockInterpreter::run(MenuFileReader& in, std::string_view menuname,
                                 const std::optional<std::string>& label) {
  MenuState& menu = ctx_.menu;
  menu.doblockopen = true;
  bool searching = label.has_value();
  for (;;) {
    // A block that loops on the caller's answers stops with the call.
    if (ctx_.term.callended()) {
      menu.doblockopen = false;
      return LoadResult::Ready;
    }
    in.skipspace();
    if (in.atend()) {
      if (searching)
        ctx_.term.printlocal("Goto label \"%s\" not found in [do] block of %s.\n\n",
                             {*label, menuname});
      else
        ctx_.term.printlocal(
            "Fell off the end of [do] block of %s.  A .MNU file without a [menu]\nblock needs "
            "to have some kind of goto or gotoprev statement at the end of the\n[do] "
            "block.\n\n",
            {menuname});
      menu.doblockopen = false;
      return LoadResult::RanOff;
    }
    // NOTE: a line longer than the command buffer goes on as the next line.
    const std::string line = in.scanuntil(kCommandWidth, "\n");
    if (line.front() == ';') continue;
    // This comes before the header test, so a search runs on past block headers to the end of the
    // file.
    if (searching) {
      if (line.front() == ':' && line::wildmatch(trimright(std::string_view(line).substr(1)),
                                                 *label, line::MatchCase::Ignore))
        searching = false;
      continue;
    }
    if (line.front() == ':') continue;
    if (line.front() == '[') {
      MenuFileReader header(std::string_view(line).substr(1));
      std::string name = scanheadername(header);
      in.skipline();
      in.skipspace();
      if (name.empty()) {
        menu.doblockopen = false;
        return LoadResult::Ready;
      }
      return name;
    }
    // No value means the block goes on with the next line.
    if (std::optional<LoadResult> result = runline(line, menuname)) return *result;
  }
}

std::optional<LoadResult> DoBlockInterpreter::runline(std::string_view line,
                                                      std::string_view menuname) {
  MenuState& menu = ctx_.menu;
  DoLine split = splitdoline(line);
  const MenuCommand* command = findcommand(split.word);
  if (command == nullptr) {
    ctx_.term.printlocal("Unknown command '%s' in [do] block of '%s'\n", {split.word, menuname});
    return std::nullopt;
  }
  // Expansion follows the split, so a value containing spaces stays within its parameter and the
  // count does not change.
  if (!takesrawparameters(*command)) {
    split.first = expandvariables(ctx_, split.first, kParameterBuffer, command->expansion);
    split.second = expandvariables(ctx_, split.second, kParameterBuffer, command->expansion);
  }
  menu.parametercount = split.count;
  menu.allparameters = joinparameters(split.first, split.second, split.count);

  if (isgototype(*command)) {
    menu.pending = {command->handler, split.word, split.first, split.second};
    menu.doblockopen = false;
    return LoadResult::GotoPending;
  }
  // Must be set before the call, since the handler may change it to GotoAsked.
  menu.dostate = DoState::Running;
  command->handler(ctx_, CommandCall{.command = split.word,
                                     .first = split.first,
                                     .second = split.second,
                                     .third = {},
                                     .count = split.count,
                                     .name = command->name});
  if (menu.dostate == DoState::GotoAsked) {
    menu.dostate = DoState::GotoUnderway;
    // The line's own handler has already run, so gotocommand is stored in its place, with the same
    // parameters.
    menu.pending = {gotocommand, split.word, split.first, split.second};
    menu.doblockopen = false;
    return LoadResult::GotoPending;
  }
  menu.dostate = DoState::Idle;
  if (menu.exitmenu) {
    menu.doblockopen = false;
    menu.exitmenu = false;
    return LoadResult::Ready;
  }
  if (!menu.doblockopen) ctx_.term.printboth("\n\a\aERROR ERROR -- bbscmd.c, filein == NULL\n\n");
  return std::nullopt;
}

void DoBlockInterpreter::runpending() {
  MenuState& menu = ctx_.menu;
  // Taken out and cleared before the handler runs, so a goto stored during that call is not wiped
  // afterwards.
  const PendingCommand pending = std::move(menu.pending);
  menu.pending = {};
  // gotoprev undoes its own step back; every other goto leaves a menu that
  // was only passed through.
  menu.passingthrough = pending.handler != gotoprevcommand;
  if (pending.handler != nullptr)
    pending.handler(ctx_, CommandCall{.command = pending.word,
                                      .first = pending.first,
                                      .second = pending.second,
                                      .third = {},
                                      .count = menu.parametercount,
                                      .name = pending.word});
  menu.passingthrough = false;
  // A goto handler is expected to set exitmenu; if none was pending, this message appears too.
  if (!menu.exitmenu) {
    ctx_.term.printboth("\n\a\aERROR ERROR -- bbscmd.c, fExitMenu == 0\n\n");
    ctx_.term.printboth("'%s' '%s' '%s'\n", {pending.word, pending.first, pending.second});
  }
  menu.exitmenu = false;
}

}  // namespace board::menu
