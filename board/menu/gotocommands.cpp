/*
 * Carries out the commands that move a caller between menus. The goto commands end in gotomenu,
 * which picks a file or a label, updates the history and prefix, and loads through
 * entercurrentmenu. While a [do] block is running the load is put off: gotomenu saves the label
 * and its flags with the state GotoAsked, and a later call that finds GotoUnderway loads from
 * them. The shared state is in ctx.menu, and it has to be complete before the load, since the new
 * menu may run commands of its own.
 */
#include "board/menu/gotocommands.h"

#include "board/menu/activity.h"
#include "board/menu/menucycle.h"
#include "board/menu/menuname.h"
#include "board/menu/menurun.h"
#include "board/menu/variablevalue.h"
#include "board/messages/roomnumbers.h"
#include "board/system/context.h"
#include "line/help.h"
#include "line/joinwords.h"
#include "line/textutil.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"

namespace board::menu {
namespace {

constexpr int kNoTransferDirectoryItem = 163;

// Text without a blank after the word comes back whole, because substr takes npos as a length.
std::string_view firstword(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  return text.substr(0, text.find_first_of(" \t"));
}

// What follows the first space, or nothing.
std::string_view afterspace(std::string_view text) {
  const std::size_t space = text.find(' ');
  return space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
}

// An empty value keeps the text from an earlier goto, so leaving a parameter out does not clear
// it.
void setgotoparameter(Context& ctx, int n, std::string_view value) {
  if (!value.empty()) ctx.menu.gotoparameters[n] = cuttext(value, kGotoParameterWidth);
}

// Loads the current menu file; on failure the caller stays where they were,
// or lands in the first menu when the [do] block went wrong.
void entercurrentmenu(Context& ctx, const std::optional<std::string>& label, bool menufile,
                      bool pushed) {
  MenuState& menu = ctx.menu;
  const LoadResult result = runmenufile(ctx, menu.currentmenu, MenuMode::Ordinary, label);
  if (result != LoadResult::Ready) {
    ctx.term.printlocal("Error reading menu file \"%s\"\n\n", {menu.currentmenu});
    if (menufile) {
      // Undoes what gotomenu changed: the pushed menu leaves the history, and the name and prefix
      // go back. A label jump stayed in its own file and has nothing to undo.
      if (pushed) menu.history.pop();
      menu.currentmenu = menu.previousmenu;
      menu.prefix = menu.previousprefix;
    }
    if (result == LoadResult::RanOff) {
      menu.currentmenu = ctx.config.firstmenu;
      menu.prefix = "MNU Error";
    }
    runmenufile(ctx, menu.currentmenu, MenuMode::Ordinary);
    setactivity(ctx, menu.prefix, kActivityMenuChange);
  }
  menu.exitmenu = true;
}

// One shared letter is enough and spaces in the list do not count: with "A B" a caller holding
// just B passes. An empty list matches nobody.
bool hasaccessflag(Context& ctx, std::string_view letters) {
  const std::string& flags = ctx.user.record.accessflags;
  for (char letter : letters)
    if (letter != ' ' && flags.find(letter) != std::string::npos) return true;
  return false;
}

// Goes to the first word of the second parameter when the flag test gives the wanted answer;
// otherwise the text after its first space is the refusal. With "vip.mnu Members only" a refused
// caller reads "Members only".
void gotoifflag(Context& ctx, const CommandCall& call, bool wanted, std::string_view name) {
  if (call.count < 2) {
    ctx.term.printboth("Error: \"%s\" needs at least two parameters.", {name});
    return;
  }
  if (hasaccessflag(ctx, call.first) == wanted) {
    gotomenu(ctx, firstword(call.second));
    return;
  }
  const std::string_view refusal = afterspace(call.second);
  // Looks for the space, not for text after it, so a target with nothing but a space behind it
  // still prints the two line ends.
  if (call.second.find(' ') != std::string_view::npos) {
    ctx.term.printdata(refusal);
    ctx.term.printboth("\n\n");
  }
}

}  // namespace

// A target matching *.mnu opens that file. Any other is a label in the current file, with one
// leading colon dropped, so ":top" and "top" lead to the same place.
void gotomenu(Context& ctx, std::string_view target, std::string_view second,
              std::string_view third) {
  MenuState& menu = ctx.menu;
  if (ctx.term.callended()) return;  // nothing more is shown; the call unwinds
  // The second half of a goto that was put off: the arguments are ignored, as the first half
  // already stored the new menu. State and label are cleared before loading, because the load may
  // itself lead to another goto.
  if (menu.dostate == DoState::GotoUnderway) {
    const std::optional<std::string> label = std::move(menu.savedlabel);
    menu.savedlabel.reset();
    menu.dostate = DoState::Idle;
    entercurrentmenu(ctx, label, menu.savedmenufile, menu.savedpushed);
    return;
  }
  const bool menufile = platform::doswildmatch(firstword(target), "*.mnu");
  // A menu set by setnextmenu is cancelled here, even when the label then turns out empty and the
  // goto does nothing.
  menu.nextmenu = {};
  setgotoparameter(ctx, 0, second);
  setgotoparameter(ctx, 1, third);
  std::optional<std::string> label;
  std::string file;
  if (menufile) {
    // The way back for entercurrentmenu when the load fails, so both are saved before the current
    // name and prefix change.
    menu.previousmenu = menu.currentmenu;
    menu.previousprefix = menu.prefix;
    file = std::string(firstword(target));
  } else {
    std::string_view written = firstword(target);
    if (!written.empty() && written.front() == ':') written.remove_prefix(1);
    if (written.empty()) return;
    label = std::string(written);
    // A label is reached by loading the current file again and starting at that label.
    file = std::string(firstword(menu.currentmenu));
  }
  if (file.empty()) return;
  // Before the first menu of the call there is nothing to go back to, and a
  // menu whose [do] block leads on was passed through, not visited: going
  // back into it would only run the block again.
  const bool pushed = menufile && !menu.currentmenu.empty() && !menu.passingthrough &&
                      menu.dostate != DoState::Running;
  if (pushed) menu.history.push(menu.currentmenu);
  menu.currentmenu = cuttext(file, kMenuNameWidth);
  if (menufile) {
    std::string base = menubasename(menu.currentmenu);
    line::capname(base);
    menu.prefix = base;
    setactivity(ctx, menu.prefix, kActivityMenuChange);
    menu.customprompt.clear();
  }
  if (menu.dostate == DoState::Running) {
    // The label and both flags must outlive this call, as the GotoUnderway branch has no other
    // source for them.
    menu.dostate = DoState::GotoAsked;
    menu.savedlabel = std::move(label);
    menu.savedmenufile = menufile;
    menu.savedpushed = pushed;
    return;
  }
  menu.dostate = DoState::Idle;
  entercurrentmenu(ctx, label, menufile, pushed);
}

void gotocommand(Context& ctx, const CommandCall& call) {
  gotomenu(ctx, call.first, call.second, call.third);
}

void gotohcommand(Context& ctx, const CommandCall& call) {
  setgotoparameter(ctx, 0, call.second);
  setgotoparameter(ctx, 1, call.third);
  gotomenu(ctx, call.first, call.second, call.third);
  // The current menu is read after the goto, so help is given for the menu arrived at, even if its
  // load is still to come.
  line::help(ctx.term, "?",
             line::HelpContext{
                 .textdir = ctx.config.textdir, .currentmenu = ctx.menu.currentmenu, .notes = {}});
}

// The third parameter becomes the first goto parameter, and the second chooses the sub-board. When
// that choice fails the menu stays, though the goto parameter has already changed.
void gotomsgcommand(Context& ctx, const CommandCall& call) {
  setgotoparameter(ctx, 0, call.third);
  if (!choosesubboard(ctx, call.second)) return;
  gotomenu(ctx, call.first);
}

void gotoprevcommand(Context& ctx, const CommandCall& call) {
  MenuState& menu = ctx.menu;
  // All three are written even when empty, where setgotoparameter would keep the old text.
  menu.gotoparameters[0] = cuttext(call.first, kGotoParameterWidth);
  menu.gotoparameters[1] = cuttext(call.second, kGotoParameterWidth);
  menu.gotoparameters[2] = cuttext(call.third, kGotoParameterWidth);
  menu.parametercount = 1;
  // Without a history the command only stores its parameters.
  if (menu.history.empty()) return;
  const std::string file = menu.history.back();
  gotomenu(ctx, file);
  menu.history.pop();
}

void gototranscommand(Context& ctx, const CommandCall& call) {
  setgotoparameter(ctx, 0, call.third);
  if (call.first.empty()) {
    ctx.term.printboth("Missing parameters to gototrans in .mnu file\n\n");
    return;
  }
  TransferState& xfer = ctx.xfer;
  xfer.dldir = cuttext(call.first, kMenuNameWidth + 1);
  if (!call.second.empty() && ctx.menu.parametercount > 1) {
    xfer.uldir = cuttext(firstword(call.second), kMenuNameWidth + 1);
    const std::string_view name = afterspace(call.second);
    xfer.transname = cuttext(name.empty() ? call.first : name, kMenuNameWidth + 1);
  } else {
    xfer.uldir = xfer.dldir;
    xfer.transname = xfer.dldir;
  }
  // One existing directory is enough; the goto is refused only when neither is there. The xfer
  // fields keep the new values either way.
  if (!platform::fileexists(xfer.dldir) && !platform::fileexists(xfer.uldir)) {
    ctx.term.printtext(kNoTransferDirectoryItem);
    return;
  }
  gotomenu(ctx, "x-fer.mnu");
}

void gotoifaccesscommand(Context& ctx, const CommandCall& call) {
  gotoifflag(ctx, call, true, "gotoifaccess");
}

void gotoifnotaccesscommand(Context& ctx, const CommandCall& call) {
  gotoifflag(ctx, call, false, "gotoifnotaccess");
}

void setnextmenucommand(Context& ctx, const CommandCall& call) {
  ctx.menu.nextmenu = {std::string(call.first), std::string(call.second), 1};
}

// Ends the loop in nestedmenu, which tests the flag between menu cycles, so the cycle under way
// still finishes.
void returnfromspecialcommand(Context& ctx, const CommandCall&) {
  ctx.menu.specialmenudone = true;
}

void locationcommand(Context& ctx, const CommandCall& call) {
  setactivity(ctx, line::joinleading(call.first, call.second, call.third), kActivityLocation);
}

// The nested menus (the sign-up's) leave nothing to go back to: afterwards
// the history and the menu the next goto leaves are what they were before.
void nestedmenu(Context& ctx, std::string_view file) {
  MenuState& menu = ctx.menu;
  const MenuHistory history = menu.history;
  const std::string current = menu.currentmenu;
  // Cleared before the goto, because the first menu's own [do] block may already execute
  // returnfromspecial, and clearing it later would lose that.
  menu.specialmenudone = false;
  gotomenu(ctx, file);
  while (!menu.specialmenudone && !ctx.term.callended()) menucycle(ctx);
  menu.history = history;
  menu.currentmenu = current;
}

}  // namespace board::menu
