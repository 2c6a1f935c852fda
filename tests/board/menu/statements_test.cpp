// The statements of the menu language and the command table they sit in.
#include "board/menu/statements.h"
#include "board/menu/commandtable.h"
#include "tests/board/menu/menucyclefixture.h"

namespace board::menu::testing {
namespace {

// Calls the statement handlers directly with hand-made command calls, inside a call that is
// already running.
class StatementsTest : public MenuCycleTest {
 protected:
  StatementsTest() {
    startcall();
    // Takes what the start of the call sent, so later sent() results hold only the output of the
    // statements under test.
    sent();
  }
  static CommandCall call(std::string_view word, std::string_view first = {},
                          std::string_view second = {}, std::string_view third = {}) {
    // The count is 2 as soon as second is given, even behind an empty first, 1 for first alone and
    // 0 for neither; third is not counted.
    return CommandCall{.command = word,
                       .first = first,
                       .second = second,
                       .third = third,
                       .count = second.empty() ? (first.empty() ? 0 : 1) : 2};
  }
};

TEST_F(StatementsTest, IfOperators) {
  struct Case {
    std::string arg1;
    std::string rest;
    bool jumps;
    bool notjumps;      // ifnot: an unreadable statement does nothing, a false test jumps
    std::string local;  // the start of what the local screen shows, or nothing
  };
  // Numbers compare by value: as text, 10 would sort before 9. Both = and == ignore case. With @
  // the left side is the pattern, so J* matches John while J? does not. The rows where both flags
  // are false are statements that cannot be read, so neither if nor ifnot jumps; the '!' row
  // counts as a false test and makes ifnot jump.
  const Case cases[] = {
      {"9", "> 8 goto other.mnu", true, false, ""},
      {"10", "> 9 goto other.mnu", true, false, ""},
      {"3", "< 10 goto other.mnu", true, false, ""},
      {"John", "== JOHN goto other.mnu", true, false, ""},
      {"John", "= john goto other.mnu", true, false, ""},
      {"J*", "@ John goto other.mnu", true, false, ""},
      {"J?", "@ John goto other.mnu", false, true, ""},
      {"J*", "@ Mary goto other.mnu", false, true, ""},
      {"x", "== x", false, false, "If statement must have a 'goto'."},
      {"1", "<= 2 goto other.mnu", false, false, "Unknown operator."},
      {"a", "! b goto other.mnu", false, true, "if: unknown operator '!'"},
      {"", "== x goto other.mnu", false, false, "Not enough parameters."},
  };
  for (const Case& c : cases) {
    // Clears the local screen first, or a message left by an earlier case could satisfy the search
    // below.
    ctx.console->scrollup(0, 0, 24, 79, 0, 7);
    gotomenu(ctx, "main.mnu");
    ifcommand(ctx, call("if", c.arg1, c.rest));
    // The prefix is the base name of the current menu, so Other proves that the goto was carried
    // out.
    EXPECT_EQ(ctx.menu.prefix, c.jumps ? "Other" : "Main") << c.arg1 << " " << c.rest;
    if (!c.local.empty()) {
      EXPECT_NE(localscreen().find(c.local), std::string::npos) << c.rest;
    }
    // The if above may have jumped, so ifnot needs to start from the main menu again.
    gotomenu(ctx, "main.mnu");
    ifnotcommand(ctx, call("ifnot", c.arg1, c.rest));
    EXPECT_EQ(ctx.menu.prefix, c.notjumps ? "Other" : "Main") << "ifnot " << c.rest;
  }
  // Output was not taken inside the loop, so this one look covers all the cases.
  EXPECT_EQ(sent().find("operator"), std::string::npos) << "syntax errors stay local";
}

TEST_F(StatementsTest, InputLimits) {
  // A limit of zero is refused on the local screen, and the caller sees nothing.
  inputcommand(ctx, call("input", "0"));
  EXPECT_NE(localscreen().find("Invalid parameter for <character_limit>"), std::string::npos);
  EXPECT_EQ(sent(), "");

  // The keys wait before the read begins. A limit of 200 is cut to 80, so 80 of the 100 letters
  // are kept.
  peer->send(std::string(100, 'k') + "\r");
  inputcommand(ctx, call("input", "200", "Your word:"));
  EXPECT_EQ(ctx.menu.values.inputret, std::string(80, 'k'));
  // A blank is added after the prompt, which makes 11 characters of the 10 given.
  EXPECT_EQ(sent().substr(0, 11), "Your word: ");
}

TEST_F(StatementsTest, InputnoechoReadsWithoutEchoAndGivesUp) {
  // The backspace takes away the b, the line feed is ignored and the return ends the input,
  // leaving acd.
  peer->send("ab\bc\nd\r");
  inputnoechocommand(ctx, call("inputnoecho", "40", "60"));
  EXPECT_EQ(ctx.menu.values.inputret, "acd");
  EXPECT_EQ(sent(), "");

  peer->send("wxyz");
  // The third character ends the read without a return, so z stays unread.
  inputnoechocommand(ctx, call("inputnoecho", "3"));
  EXPECT_EQ(ctx.menu.values.inputret, "wxy");
  EXPECT_NE(localscreen().find("net.c: (81)"), std::string::npos);
  // Drops the leftover input and output, since a waiting z would otherwise be read by the next
  // call.
  peer->take();
  port->flushrx();

  const std::int64_t before = clock.millis();
  // With no key waiting, the second parameter ends the read after two seconds and the result is
  // empty.
  inputnoechocommand(ctx, call("inputnoecho", "5", "2"));
  EXPECT_EQ(ctx.menu.values.inputret, "");
  EXPECT_GE(clock.millis() - before, 2000);
}

TEST_F(StatementsTest, OutputAndPrompts) {
  struct Case {
    CommandHandler handler;
    CommandCall call;
    std::string keys;
    std::string shown;
    std::string prompt;
  };
  // Parameters are joined by one blank. The setpromptquote text becomes the part between the
  // quotes, with two leading blanks: one from the join and one from the parameter itself. Without
  // an opening quote the text is kept whole. A pause with an empty first parameter shows nothing,
  // even when a second follows.
  const Case cases[] = {
      {yesnocommand, call("yesno", "Go", "on?"), "y", "Go on? Yes\r\n", ""},
      {yesnocommand, call("yesno"), "n", "No\r\n", ""},
      {pausecommand, call("pause", "Press", "a key"), "x", "Press a key\r\n", ""},
      {pausecommand, call("pause", "", "hidden"), "x", "", ""},
      {clscommand, call("cls"), "", "\x1b[2J\f\x1b[H", ""},
      {remcommand, call("rem", "anything"), "", "", ""},
      {setpromptcommand, call("setprompt", "Choose", "one"), "", "", "Choose one: "},
      {setpromptcommand, call("setprompt", "", "skipped"), "", "", ": "},
      {setpromptquotecommand, call("setpromptquote", "\"", " spaced  \""), "", "", "  spaced  "},
      {setpromptquotecommand, call("setpromptquote", "one\"quote"), "", "", "one\"quote"},
  };
  for (const Case& c : cases) {
    peer->send(c.keys);
    // Each case starts without a prompt, so a command that sets none must leave it empty.
    ctx.menu.customprompt.clear();
    c.handler(ctx, c.call);
    EXPECT_EQ(sent(), c.shown) << c.call.command << " " << c.call.first;
    EXPECT_EQ(ctx.menu.customprompt, c.prompt) << c.call.command << " " << c.call.first;
  }
  // Still the answer of the second case, the n; the later commands leave it alone.
  EXPECT_EQ(ctx.menu.values.yesnoret, "NO");
}

TEST_F(StatementsTest, PrintShowsTextAsData) {
  // The prompt is set before the goto, so the empty prompt checked below comes from the menu
  // change.
  writemenu("SAY.MNU", "[do]\nprint %s%n %name%\nsetprompt %1%>\ngoto other.mnu\n");
  gotomenu(ctx, "say.mnu");
  EXPECT_NE(sent().find("%s%n John\r\n"), std::string::npos);
  EXPECT_EQ(ctx.menu.customprompt, "") << "a menu change clears the custom prompt";
}

TEST_F(StatementsTest, CommandTable) {
  for (const MenuCommand& command : commandtable()) {
    EXPECT_NE(command.handler, nullptr) << command.name;
    // Compares addresses: if two entries shared a name, the lookup could return only one of them
    // and the other would fail here.
    EXPECT_EQ(findcommand(command.name), &command) << "names are unique: " << command.name;
  }
  EXPECT_EQ(findcommand("GoTo"), findcommand("goto"));
  EXPECT_EQ(findcommand("nosuchcommand"), nullptr);

  struct Shared {
    std::string name, sameas;
  };
  // Each pair has two entries with one handler, so the handlers are compared and not the entries.
  // Both names must be in the table, because the results are used directly.
  const Shared shared[] = {
      {"readmail", "checkmail"},  {"printfile", "viewfile"}, {"double", "doubleornothing"},
      {"transdl", "transdl2"},    {"transul", "transul2"},   {"transdl1", "gotodownload"},
      {"transul1", "gotoupload"}, {"postgfile", "asciiul"},  {"readgfile", "asciidl"}};
  for (const Shared& s : shared)
    EXPECT_EQ(findcommand(s.name)->handler, findcommand(s.sameas)->handler) << s.name;
}

}  // namespace
}  // namespace board::menu::testing
