/*
 * Tests a DOS-style command runner at two levels. Parsing, archiver translation and redirection
 * targets are checked by direct calls, while built-ins, program runs and archive round trips start
 * the qarcmd binary and judge it by its exit code and the files it leaves. The fixture points the
 * working directory at a new directory, and the forked child inherits it, so relative names mean
 * the same to both. Steps within a fixture test often build on one another: a file made by one
 * command is the input of a later one.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/qarcmd/archiver.h"
#include "tools/qarcmd/builtins.h"
#include "tools/qarcmd/commandline.h"
#include "tools/qarcmd/interpreter.h"

namespace qarcmd {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

struct ParseCase {
  const char* line;
  Words words;
  const char* output;  // "" none
  // Compared only when a target was parsed, so it means nothing in rows whose output is empty.
  bool append;
  const char* input;
};

TEST(CommandLine, SplitsWordsAndFindsRedirections) {
  const ParseCase cases[] = {
      {"del QARBBS.REP", {"del", "QARBBS.REP"}, "", false, ""},
      {"copy a b >nul", {"copy", "a", "b"}, "nul", false, ""},
      {"echo hi>>log.txt", {"echo", "hi"}, "log.txt", true, ""},
      {"sort < in.txt > out.txt", {"sort"}, "out.txt", false, "in.txt"},
      // A quoted value is one literal word: blanks and ">" inside it do nothing.
      {"echo \"a >sys\\userlog.dat\"", {"echo", "a >sys\\userlog.dat"}, "", false, ""},
      {"door.bat  /x", {"door.bat", "/x"}, "", false, ""},
  };
  for (const ParseCase& c : cases) {
    ParseError error;
    const std::optional<CommandLine> parsed = parsecommandline(c.line, error);
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_EQ(parsed->words, c.words) << c.line;
    // A missing redirection compares as "", the table's own mark for none, so one check covers
    // both presence and name.
    EXPECT_EQ(parsed->output ? parsed->output->path : "", c.output) << c.line;
    if (parsed->output) {
      EXPECT_EQ(parsed->output->append, c.append) << c.line;
    }
    EXPECT_EQ(parsed->input.value_or(""), c.input) << c.line;
  }
  ParseError error;
  EXPECT_FALSE(parsecommandline("echo >", error));
  EXPECT_FALSE(parsecommandline("echo \"open", error));
  // echotext takes the line as typed, not the split words: both blanks between hello and world
  // survive, while the blank before the redirection goes.
  EXPECT_EQ(echotext("echo hello  world >x"), "hello  world");
  EXPECT_EQ(echotext("echo."), "");
  EXPECT_EQ(echotext("echo \"a >b\""), "\"a >b\"");
}

TEST(Archiver, TranslatesPkzipAndPkunzip) {
  EXPECT_EQ(*archiverargs({"pkzip", "-es", "QARBBS.QWK"}),
            (Words{"zip", "-q", "-j", "-1", "QARBBS.QWK"}));
  // QAR.MSG stays a member name as long as the working directory holds no directory called that.
  EXPECT_EQ(*archiverargs({"PKUNZIP.EXE", "-o", "REP.ZIP", "QAR.MSG"}),
            (Words{"unzip", "-q", "-C", "-o", "-j", "REP.ZIP", "QAR.MSG"}));
  EXPECT_EQ(archiverargs({"zip", "a"}), std::nullopt);
}

// Each test works in a directory of its own, as the board's directory.
class InBoardDirectory : public ::testing::Test {
 protected:
  InBoardDirectory()
      : root(fs::temp_directory_path() / ("qarcmd-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(root / "sys");
    // Read before the change below, or there would be no way back.
    previous = fs::current_path();
    fs::current_path(root);
  }
  ~InBoardDirectory() override {
    // Leaves root before deleting it, so that later tests do not start in a directory that is
    // gone.
    fs::current_path(previous);
    fs::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so a command started next finds the
  // text in the file.
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Runs qarcmd itself, as the board does: "qarcmd /C" and the line's words.
  static int qarcmd(const Words& words) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::vector<std::string> args{QAR_BINARY_DIR "/bin/qarcmd", "/C"};
      args.insert(args.end(), words.begin(), words.end());
      // These pointers lead into the strings of args, so args must have its final size first;
      // growing it afterwards could leave them dangling.
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(99);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit code (0 to 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root;
  fs::path previous;
};

TEST_F(InBoardDirectory, RedirectionsStayInsideTheBoard) {
  EXPECT_EQ(redirectiontarget("NUL"), "/dev/null");
  // The expected path starts from the canonical root because the temporary directory may itself be
  // reached through a symlink. out.txt need not exist yet, but its directory must, as the
  // missing\out.txt case shows.
  EXPECT_EQ(redirectiontarget("sys\\out.txt"), (fs::canonical(root) / "sys" / "out.txt").string());
  EXPECT_EQ(redirectiontarget("..\\out.txt"), "");
  EXPECT_EQ(redirectiontarget("/etc/passwd"), "");
  EXPECT_EQ(redirectiontarget("missing\\out.txt"), "");
  // The link's own name lies inside root, so only following it reveals that the target is outside.
  fs::create_symlink("/etc/passwd", root / "link");
  EXPECT_EQ(redirectiontarget("link"), "");
}

TEST_F(InBoardDirectory, BuiltinsWorkOnDosPaths) {
  write(root / "sys" / "A.TXT", "alpha\r\n\x1Atail");
  fs::rename(root / "sys", root / "Sys");  // names are found without regard to case
  EXPECT_EQ(qarcmd({"copy", "sys\\a.txt", "b.txt", ">nul"}), 0);
  EXPECT_EQ(read(root / "b.txt"), "alpha\r\n\x1Atail");
  EXPECT_EQ(qarcmd({"type", "b.txt", ">", "typed.txt"}), 0);
  EXPECT_EQ(read(root / "typed.txt"), "alpha\r\n");  // type stops at the end byte
  EXPECT_EQ(qarcmd({"ren", "b.txt", "c.txt"}), 0);
  EXPECT_TRUE(fs::exists(root / "c.txt"));
  EXPECT_EQ(qarcmd({"md", "new"}), 0);
  EXPECT_EQ(qarcmd({"copy", "*.txt", "new", ">nul"}), 0);
  EXPECT_TRUE(fs::exists(root / "new" / "c.txt"));
  // new still holds the copied files here; they go first so that rd gets an empty directory.
  EXPECT_EQ(qarcmd({"del", "new\\*.*"}), 0);
  EXPECT_EQ(qarcmd({"rd", "new"}), 0);
  EXPECT_FALSE(fs::exists(root / "new"));
  EXPECT_EQ(qarcmd({"echo", "one", ">>", "log.txt"}), 0);
  EXPECT_EQ(qarcmd({"echo", "two>>log.txt"}), 0);
  // Both spellings append: >> as a word of its own and >> in the middle of a word. The blank
  // before the first one is not part of the text.
  EXPECT_EQ(read(root / "log.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(qarcmd({"del", "nothing.here"}), 1);
}

TEST_F(InBoardDirectory, ACallersQuotedValueIsNeverARedirection) {
  // The quoted value arrives as two words, and its quotes close around the first > only once the
  // words are joined again. The last > lies outside them and is the one real redirection.
  EXPECT_EQ(qarcmd({"echo", "\"a", ">sys\\userlog.dat\"", ">", "said.txt"}), 0);
  EXPECT_FALSE(fs::exists(root / "sys" / "userlog.dat"));
  EXPECT_EQ(read(root / "said.txt"), "\"a >sys\\userlog.dat\"\r\n");
  EXPECT_NE(qarcmd({"echo", "x", ">..\\escaped.txt"}), 0);
  EXPECT_FALSE(fs::exists(root.parent_path() / "escaped.txt"));
}

TEST_F(InBoardDirectory, ProgramsRunByArgumentVectorAndMissingOnesAreReported) {
  EXPECT_EQ(qarcmd({"true.exe"}), 0);                   // NAME.EXE is found as NAME
  EXPECT_EQ(qarcmd({"sh", "-c", "\"exit", "3\""}), 3);  // the program's own exit code
  EXPECT_EQ(qarcmd({"no-such-program-here"}), kNotFound);
  EXPECT_EQ(qarcmd({"printf", "%s", "a", "b", ">", "out.txt"}), 0);
  EXPECT_EQ(read(root / "out.txt"), "ab");  // split at blanks: "a" and "b" are two arguments
  // A DOS path of the menu line reaches the program as a host path; a quoted value does not.
  EXPECT_EQ(qarcmd({"printf", "%s|%s", "Sys\\A.TXT", "\"x\\y\"", ">", "paths.txt"}), 0);
  // Sys takes the spelling of the fixture's sys directory; A.TXT does not exist there and keeps
  // its own.
  EXPECT_EQ(read(root / "paths.txt"), "sys/A.TXT|x\\y");
}

TEST_F(InBoardDirectory, PkzipAndPkunzipPackAndUnpackThroughZip) {
  fs::create_directories(root / "QWKTMP");
  write(root / "QWKTMP" / "MESSAGES.DAT", "messages");
  write(root / "QWKTMP" / "CONTROL.DAT", "control");
  ASSERT_EQ(qarcmd({"pkzip", "-es", "QARBBS.QWK", "qwktmp\\*.*"}), 0);
  ASSERT_TRUE(fs::exists(root / "QARBBS.QWK"));
  fs::create_directories(root / "out");
  // out exists, so it is taken as the target directory and control.dat as the one member wanted.
  // Had it not been created above, out would be passed on as a member name.
  ASSERT_EQ(qarcmd({"pkunzip", "-o", "qarbbs.qwk", "out", "control.dat"}), 0);
  EXPECT_EQ(read(root / "out" / "CONTROL.DAT"), "control");
  EXPECT_FALSE(fs::exists(root / "out" / "MESSAGES.DAT"));
}

}  // namespace
}  // namespace qarcmd
