// %name% expansion and let: lookup order, texts passed through, bounds, and
// what let may change.
#include <algorithm>
#include <cstdlib>

#include "board/menu/statements.h"
#include "board/menu/varexpand.h"
#include "tests/board/menu/menucyclefixture.h"

namespace board::menu::testing {
namespace {

// Sets variables through let and reads them back through expansion, both working on the same
// context.
class VariablesTest : public MenuCycleTest {
 protected:
  std::string expand(std::string_view text, std::size_t capacity = kParameterBuffer) {
    return expandvariables(ctx, text, capacity);
  }
  // A let as a [do] line hands it over: the name, then "=" and the value.
  std::string let(std::string_view first, std::string_view second) {
    letcommand(ctx, CommandCall{.command = "let", .first = first, .second = second, .count = 2});
    // Returns what the caller was shown, so an empty string means that let accepted the value.
    return sent();
  }
};

TEST_F(VariablesTest, Expansion) {
  struct Case {
    std::string source;
    std::string expanded;
  };
  ctx.xfer.transname = "***";
  ctx.menu.gotoparameters[0] = "first";
  // An unknown name stays with its percent signs, and one left open gets its closing sign added:
  // in %s%d%n the piece %s% stays, d is plain text and %n becomes %n%. A lone % stays as it is, %%
  // gives one sign, and a goto parameter that was not set gives nothing.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"100%% sure", "100% sure"},
      {"%nosuchthing% stays", "%nosuchthing% stays"},
      {"cut %nosuch", "cut %nosuch%"},
      {"%name% and %NAME%", "John and John"},
      {"%lsb%x%rsb%%comma%", "[x],"},
      {"a%nl%b", "a\nb"},
      {"%1%/%2%", "first/"},
      {"[%transname%]", "[***]"},
      {"%level%", "9"},
      {"%callsleft%", "32767"},
      {"%s%d%n", "%s%d%n%"},
      {"%", "%"},
  };
  // The caller's level is 9, so this entry supplies %callsleft%; it must be set before the loop
  // expands that case.
  ctx.config.callsperdaylevel[9] = 32767;
  for (const Case& c : cases) EXPECT_EQ(expand(c.source), c.expanded) << c.source;
}

// In a command line a value is one literal word, whatever a caller put in it.
TEST_F(VariablesTest, CommandLineValuesAreOneLiteralWordEach) {
  // The blank and the > make quotes necessary; a plain word such as John goes in without them.
  let("answer", "= a >sys\\userlog.dat");
  EXPECT_EQ(expandvariables(ctx, "echo %answer% end", kParameterBuffer, Expansion::CommandLine),
            "echo \"a >sys\\userlog.dat\" end");
  // The quote inside the value is removed, or it would close the added quotes early and leave the
  // & outside them.
  let("quoted", "= x\" & del *.*");
  EXPECT_EQ(expandvariables(ctx, "echo %quoted%", kParameterBuffer, Expansion::CommandLine),
            "echo \"x & del *.*\"");
  EXPECT_EQ(expandvariables(ctx, "door %name%", kParameterBuffer, Expansion::CommandLine),
            "door John");
  // A quoted word that does not fit is left out, never cut with its quote open.
  const std::string cut = expandvariables(ctx, "echo %answer%", 12, Expansion::CommandLine);
  // A capacity of 12 leaves 11 characters; echo and its blank take 5, and the quoted word needs
  // 20.
  EXPECT_EQ(std::count(cut.begin(), cut.end(), '"') % 2, 0) << cut;
}

TEST_F(VariablesTest, EveryExpansionStaysInsideItsBuffer) {
  let("long", "= " + std::string(500, 'v'));
  struct Case {
    std::string source;
    std::size_t capacity;
  };
  // Covers long values, long unknown names, plain text and buffers with room for one character or
  // none.
  const Case cases[] = {
      {"%long%", 200},
      {"%long%%long%", 2000},
      {"ab%long%", 3},
      {"%" + std::string(300, 'n') + "%", 200},
      {std::string(300, 'x'), 200},
      {"%long%", 2},
      {"%long%", 1},
  };
  for (const Case& c : cases) {
    const std::string out = expand(c.source, c.capacity);
    // The result is always shorter than the capacity, so a capacity of 1 allows only an empty
    // string.
    EXPECT_LT(out.size(), std::max<std::size_t>(c.capacity, 1)) << c.source.substr(0, 20);
  }
  EXPECT_EQ(expand("%long%", 200), std::string(199, 'v'));
}

TEST_F(VariablesTest, EnvironmentComesFirstAndSecretsStayHidden) {
  ::setenv("QAR_TEST_PLACE", "from the environment", 1);
  ::setenv("QAR_TEST_PASSWORD", "hunter2", 1);
  ::setenv("QAR_TEST_REMOTE", "letmein", 1);
  // Same value as QAR_TEST_REMOTE, whose name does not mention a password: a variable is hidden
  // for its value as well.
  ctx.config.remotesysoppassword = "letmein";
  let("QAR_TEST_PLACE", "= from let");
  EXPECT_EQ(expand("%QAR_TEST_PLACE%"), "from the environment");
  // A hidden variable expands to nothing, while an unknown one would keep its name and percent
  // signs.
  EXPECT_EQ(expand("[%QAR_TEST_PASSWORD%]"), "[]");
  EXPECT_EQ(expand("[%QAR_TEST_REMOTE%]"), "[]");
  ::unsetenv("QAR_TEST_PLACE");
  // The let value was stored all along and shows once the environment no longer has the name.
  EXPECT_EQ(expand("%QAR_TEST_PLACE%"), "from let");
}

TEST_F(VariablesTest, LetSetsBuiltinsAsTheirTableSays) {
  struct Case {
    std::string name;
    std::string value;
    std::string readback;
  };
  // Numbers are read from the front of the text, so '5 and more' gives 5, and are held to the
  // field's largest value: 70000 becomes 32767. The ansi flag keeps only the lowest bit, so 3
  // gives 1 and 2 gives 0. Texts are cut to their field: 41 characters for name, 3 for emulation
  // and 81 for a goto parameter.
  const Case cases[] = {
      {"credits", "100", "100"},
      {"credits", "99999999999", "2147483647"},
      {"level", "5 and more", "5"},
      {"level", "70000", "32767"},
      {"calls", "-3", "-3"},
      {"ansi", "3", "1"},
      {"ansi", "2", "0"},
      {"name", std::string(50, 'N'), std::string(41, 'N')},
      {"emulation", "ANSI", "ANS"},
      {"prefix", "Elsewhere", "Elsewhere"},
      {"1", std::string(90, 'p'), std::string(81, 'p')},
      {"InputRet", "typed", "typed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(let(c.name, "= " + c.value), "") << c.name;
    EXPECT_EQ(expand("%" + c.name + "%"), c.readback) << c.name << " = " << c.value;
  }
  // The values checked from here on are those of the last case for each name, so the order of the
  // table matters.
  EXPECT_EQ(ctx.user.record.credits, 2147483647);
  EXPECT_EQ(ctx.user.line.accesslevel, 32767) << "the terminal's view follows the record";
  EXPECT_FALSE(ctx.user.line.ansi);
  EXPECT_EQ(ctx.menu.letvariables.count(), 0u) << "built-in names never become let variables";
}

TEST_F(VariablesTest, LetErrors) {
  struct Case {
    std::string first;
    std::string second;
    std::string shown;
  };
  // The last case reports the percent signs but still sets the variable under the bare name, which
  // the check after the loop reads back.
  const Case cases[] = {
      {"callsleft", "= 4", "Error: \"let\", %callsleft% cannot be changed.\r\n\r\n"},
      {"minutesleft", "= 4", "Error: \"let\", %minutesleft% cannot be changed.\r\n\r\n"},
      {"novalue", "", "Syntax error: let statement\r\nUsage: let <variable> = <value>\r\n\r\n"},
      {"%pct%", "= 1", "Error: \"let\", don't put %'s around the variable you're setting.\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(let(c.first, c.second), c.shown) << c.first;
  EXPECT_EQ(expand("%pct%"), "1");
}

TEST_F(VariablesTest, TheThreeHundredAndFirstVariableFindsNoRoom) {
  for (int i = 0; i < 300; ++i) ASSERT_EQ(let("v" + std::to_string(i), "= x"), "");
  // With all 300 places taken, a known name can still be given a new value because it reuses its
  // place; only a new name is refused. The lookup ignores case.
  EXPECT_EQ(let("v0", "= replaced"), "");
  EXPECT_EQ(expand("%V0%"), "replaced");
  EXPECT_EQ(let("onemore", "= x"), "Error: \"let\", variable space full.\r\n\r\n");
}

TEST_F(VariablesTest, RandStaysWithinItsRange) {
  // A fixed seed makes the 200 values the same on every run.
  ctx.random.seed(7);
  for (int i = 0; i < 200; ++i) {
    // Conversion throws if the name was left unexpanded, so this also proves that rand is known.
    const int value = std::stoi(expand("%rand%"));
    EXPECT_GE(value, -999);
    EXPECT_LE(value, 999);
  }
}

}  // namespace
}  // namespace board::menu::testing
