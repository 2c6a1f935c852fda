/*
 * Exercises DOS-style file access on a real temporary directory: opens with sharing modes,
 * whole-file reads, moves, queries and wildcard searches. Tests set up files with plain C++
 * streams, act on them through the platform functions, often under a different upper or lower case
 * spelling, and read the result back with plain streams. Sharing is tested inside one process by
 * holding a first stream open while a second open is tried. Locks last as long as their stream, so
 * the tests reset streams before they reopen or compare.
 */
#include "platform/dosfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using platform::OpenError;
using platform::ShareMode;

class DosFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qar-dosfile-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const {
    // The temporary stream is flushed and closed at the end of the statement, so the text is in
    // the file when this returns.
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    // A plain stream asks for no sharing mode, so contents can be checked even while a test holds
    // the file locked.
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir_;
};

// The first open must succeed in every case; the expected error is that of the second.
struct ShareCase {
  const char* firstmode;
  ShareMode firstshare;
  const char* secondmode;
  ShareMode secondshare;
  OpenError expected;
};

TEST_F(DosFileTest, SecondOpenSeesTheFirstOnesSharingMode) {
  // Two deny-write opens get along, deny-all clashes with either locking mode, and deny-none
  // neither blocks nor is blocked. The order of the two opens does not change this.
  const ShareCase cases[] = {
      {"rb", ShareMode::DenyWrite, "rb", ShareMode::DenyWrite, OpenError::None},
      {"rb", ShareMode::DenyWrite, "r+b", ShareMode::DenyAll, OpenError::SharingViolation},
      {"r+b", ShareMode::DenyAll, "rb", ShareMode::DenyWrite, OpenError::SharingViolation},
      {"ab", ShareMode::DenyAll, "a", ShareMode::DenyAll, OpenError::SharingViolation},
      {"rb", ShareMode::DenyNone, "r+b", ShareMode::DenyAll, OpenError::None},
      {"r+b", ShareMode::DenyAll, "rb", ShareMode::DenyNone, OpenError::None},
      // Read-only deny-all and write-only deny-write still lock as asked.
      {"r", ShareMode::DenyAll, "rt", ShareMode::DenyWrite, OpenError::SharingViolation},
      {"a", ShareMode::DenyWrite, "rb", ShareMode::DenyWrite, OpenError::None},
      {"a", ShareMode::DenyWrite, "r+b", ShareMode::DenyAll, OpenError::SharingViolation},
  };
  write("DATA.DAT", "x");
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(std::string(c.firstmode) + " then " + c.secondmode);
    auto first = platform::sharedopen(path("DATA.DAT"), c.firstmode, c.firstshare);
    ASSERT_NE(first.stream, nullptr);
    // The other spelling must reach the same file; otherwise there would be no clash to see.
    auto second = platform::sharedopen(path("data.dat"), c.secondmode, c.secondshare);
    EXPECT_EQ(second.error, c.expected);
    // Both streams go before the next case, or their locks would spill into it.
    second.stream.reset();
    first.stream.reset();
  }
}

TEST_F(DosFileTest, TruncatesOnlyOnceTheLockIsHeld) {
  write("USERLOG.DAT", "hello");
  auto reader = platform::sharedopen(path("USERLOG.DAT"), "rb", ShareMode::DenyWrite);
  ASSERT_NE(reader.stream, nullptr);
  // Mode "w" empties a file, so the lock has to be won first. Truncating while opening would wipe
  // data that the reader is still using, even though the open is then refused.
  auto writer = platform::sharedopen(path("USERLOG.DAT"), "wb", ShareMode::DenyAll);
  EXPECT_EQ(writer.error, OpenError::SharingViolation);
  EXPECT_EQ(read("USERLOG.DAT"), "hello");
  reader.stream.reset();

  writer = platform::sharedopen(path("USERLOG.DAT"), "wb", ShareMode::DenyAll);
  ASSERT_NE(writer.stream, nullptr);
  writer.stream.reset();
  EXPECT_EQ(read("USERLOG.DAT"), "");
}

TEST_F(DosFileTest, AppendAndUpdateKeepTheContents) {
  write("LOG.TXT", "one\r\n");
  auto log = platform::sharedopen(path("LOG.TXT"), "at", ShareMode::DenyAll);
  ASSERT_NE(log.stream, nullptr);
  std::fputs("two\r\n", log.stream);
  log.stream.reset();
  auto update = platform::sharedopen(path("LOG.TXT"), "r+b", ShareMode::DenyAll);
  ASSERT_NE(update.stream, nullptr);
  // Update mode starts at the beginning and overwrites in place: three bytes replace "one" and the
  // rest of the file stays. The earlier "at" open wrote at the end, and its "\r\n" is stored
  // unchanged.
  std::fputs("ONE", update.stream);
  update.stream.reset();
  EXPECT_EQ(read("LOG.TXT"), "ONE\r\ntwo\r\n");
}

TEST_F(DosFileTest, OpenFailuresAreReportedByKind) {
  write("ROOMS.TXT", "");
  std::filesystem::create_directory(path("Sub"));
  EXPECT_EQ(platform::sharedopen(path("MISSING.DAT"), "rb", ShareMode::DenyWrite).error,
            OpenError::NotFound);
  // A missing directory counts as not found even for a mode that would create the file.
  EXPECT_EQ(platform::sharedopen(path("NODIR/X.DAT"), "wb", ShareMode::DenyAll).error,
            OpenError::NotFound);
  // Rejected are an empty mode, a first letter other than r, w or a, and an unknown letter after a
  // good one.
  for (const char* mode : {"", "x", "rq", "b"})
    EXPECT_EQ(platform::sharedopen(path("ROOMS.TXT"), mode, ShareMode::DenyNone).error,
              OpenError::Other)
        << mode;
  EXPECT_EQ(platform::sharedopen(path("Sub"), "rb", ShareMode::DenyWrite).error, OpenError::Other);
}

// A failed open says which step failed and why, for the caller to report.
TEST_F(DosFileTest, OpenFailuresKeepTheStepAndItsErrno) {
  write("ROOMS.TXT", "");
  std::filesystem::create_directory(path("Sub"));
  // Held through the whole table to make the last case fail at its lock. The "wbx" and "rq" cases
  // name the same file but fail in an earlier step, so they report EEXIST and EINVAL instead of
  // EAGAIN.
  auto holder = platform::sharedopen(path("ROOMS.TXT"), "r+b", ShareMode::DenyAll);
  ASSERT_NE(holder.stream, nullptr);
  EXPECT_EQ(holder.failure.error, 0);
  struct Case {
    std::string path;
    const char* mode;
    const char* what;
    int error;
  };
  const Case cases[] = {
      {path("MISSING.DAT"), "rb", "open", ENOENT}, {path("NODIR/X.DAT"), "wb", "open", ENOENT},
      {path("ROOMS.TXT"), "wbx", "open", EEXIST},  {path("Sub"), "rb", "open", EISDIR},
      {path("ROOMS.TXT"), "rq", "mode", EINVAL},   {path("ROOMS.TXT"), "rb", "lock", EAGAIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.mode);
    const auto opened = platform::sharedopen(c.path, c.mode, ShareMode::DenyWrite);
    ASSERT_EQ(opened.stream, nullptr);
    EXPECT_EQ(opened.failure.what, c.what);
    EXPECT_EQ(opened.failure.error, c.error);
  }
  holder.stream.reset();
}

TEST_F(DosFileTest, ReadingAWholeFileHonoursItsSharingModeAndTellsAFailure) {
  // The length is passed because the zero byte would otherwise end the string there. The content
  // also has a 0x1A byte, which must not be taken as end of file.
  const std::string bytes("one\r\n\0\x1a\xff two", 11);
  write("whole.txt", bytes);
  EXPECT_EQ(platform::readsharedfile(path("whole.txt"), ShareMode::DenyWrite), bytes);
  EXPECT_EQ(platform::readsharedfile(path("none.txt"), ShareMode::DenyNone), std::nullopt);
  // A directory gives no value, the same as a missing file.
  EXPECT_EQ(platform::readsharedfile(dir_, ShareMode::DenyNone), std::nullopt);
  platform::OpenResult writer = platform::sharedopen(path("whole.txt"), "r+b", ShareMode::DenyAll);
  ASSERT_TRUE(writer.stream);
  // A file held with deny-all also gives no value, so a caller can't mistake a locked file for an
  // empty one.
  EXPECT_EQ(platform::readsharedfile(path("whole.txt"), ShareMode::DenyWrite), std::nullopt);
}

TEST_F(DosFileTest, NewFileKeepsTheProgramsSpellingInsideExistingDirectories) {
  std::filesystem::create_directory(path("Mail"));
  // "MAIL" is matched to the existing "Mail", while the last part, which does not exist yet, is
  // created as spelled.
  auto created = platform::sharedopen(path("MAIL\\DOOR.SYS"), "w", ShareMode::DenyAll);
  ASSERT_NE(created.stream, nullptr);
  created.stream.reset();
  EXPECT_TRUE(std::filesystem::exists(path("Mail/DOOR.SYS")));
}

TEST_F(DosFileTest, DescriptorsAreCloseOnExec) {
  write("A.DAT", "");
  for (ShareMode share : {ShareMode::DenyNone, ShareMode::DenyWrite, ShareMode::DenyAll}) {
    auto opened = platform::sharedopen(path("A.DAT"), "r+b", share);
    ASSERT_NE(opened.stream, nullptr);
    // Without this flag, a program started through exec would inherit the open file. Each sharing
    // mode is checked.
    EXPECT_TRUE(::fcntl(::fileno(opened.stream), F_GETFD) & FD_CLOEXEC);
    opened.stream.reset();
  }
}

TEST_F(DosFileTest, InvalidatedStreamReachesNoFileAndReleasesItsLock) {
  write("POLL.DAT", "keep");
  auto held = platform::sharedopen(path("POLL.DAT"), "r+b", ShareMode::DenyAll);
  ASSERT_NE(held.stream, nullptr);
  // The stream object stays valid for its holder but no longer leads to the file.
  platform::invalidatestream(held.stream);

  // A second deny-all open can only succeed if the first lock is gone.
  auto other = platform::sharedopen(path("POLL.DAT"), "r+b", ShareMode::DenyAll);
  ASSERT_NE(other.stream, nullptr);
  other.stream.reset();
  std::fputs("lost", held.stream);
  // fputs may merely fill the buffer, so the failure is looked for at the flush, where the bytes
  // would have to reach a file.
  EXPECT_EQ(std::fflush(held.stream), EOF);
  EXPECT_EQ(std::fgetc(held.stream), EOF);
  held.stream.reset();
  EXPECT_EQ(read("POLL.DAT"), "keep");
}

TEST_F(DosFileTest, RenameNeverReplacesButRenameReplaceDoes) {
  write("NEW.TMP", "new");
  write("Old.Dat", "old");
  // "Old.Dat" counts as the taken target even though the case differs. A refused move leaves both
  // files as they were.
  EXPECT_FALSE(platform::renamenoreplace(path("NEW.TMP"), path("OLD.DAT")));
  EXPECT_EQ(read("Old.Dat"), "old");
  EXPECT_EQ(read("NEW.TMP"), "new");

  EXPECT_TRUE(platform::renamenoreplace(path("NEW.TMP"), path("FRESH.DAT")));
  EXPECT_EQ(read("FRESH.DAT"), "new");
  EXPECT_FALSE(platform::fileexists(path("NEW.TMP")));

  EXPECT_TRUE(platform::renamereplace(path("FRESH.DAT"), path("OLD.DAT")));
  // The replacement went to the existing name: the new text is found under "Old.Dat".
  EXPECT_EQ(read("Old.Dat"), "new");
}

// What first-free numbering builds on: a move that says when the name was
// taken, exclusive creation, and temporary names no two writers share.
TEST_F(DosFileTest, ExclusiveCreationAndMovesThatTellATakenName) {
  write("TAKEN.DAT", "first");
  write("MINE.TMP", "second");
  EXPECT_EQ(platform::movenew(path("MINE.TMP"), path("TAKEN.DAT")),
            platform::MoveResult::TargetExists);
  // A missing source is reported as a failure, not as a taken name, so a caller looking for the
  // next free number knows not to go on trying.
  EXPECT_EQ(platform::movenew(path("GONE.TMP"), path("OTHER.DAT")), platform::MoveResult::Failed);
  EXPECT_EQ(platform::movenew(path("MINE.TMP"), path("NEXT.DAT")), platform::MoveResult::Moved);
  EXPECT_EQ(read("TAKEN.DAT"), "first");
  EXPECT_EQ(read("NEXT.DAT"), "second");

  // The 'x' makes creation exclusive: an existing file is refused and keeps its contents, although
  // the mode is a writing one.
  platform::OpenResult again = platform::sharedopen(path("TAKEN.DAT"), "wbx", ShareMode::DenyAll);
  EXPECT_EQ(again.stream, nullptr);
  EXPECT_EQ(read("TAKEN.DAT"), "first");
  platform::OpenResult fresh = platform::sharedopen(path("FRESH.DAT"), "wbx", ShareMode::DenyAll);
  ASSERT_NE(fresh.stream, nullptr);
  fresh.stream.reset();
  // Exclusive creation makes no sense for reading, so the mode itself is refused.
  EXPECT_EQ(platform::sharedopen(path("X.DAT"), "rbx", ShareMode::DenyNone).error,
            OpenError::Other);

  const std::string a = platform::temporaryname(path("1M1.EML"));
  const std::string b = platform::temporaryname(path("1M1.EML"));
  EXPECT_NE(a, b);
  // rfind with position 0 tests for a prefix: the temporary name is the full path plus a dot and a
  // suffix. That keeps it in the target's directory.
  EXPECT_EQ(a.rfind(path("1M1.EML."), 0), 0u);
  EXPECT_NE(a.find(std::to_string(::getpid())), std::string::npos);
}

TEST_F(DosFileTest, FileQueries) {
  write("Size.Txt", "12345");
  EXPECT_TRUE(platform::fileexists(path("SIZE.TXT")));
  EXPECT_EQ(platform::filesize(path("size.txt")), 5);
  EXPECT_EQ(platform::filesize(path("NONE.TXT")), std::nullopt);
  EXPECT_TRUE(platform::makedirectory(path("NEWDIR")));
  // "newdir" is the directory just made under another spelling, so making it again fails.
  EXPECT_FALSE(platform::makedirectory(path("newdir")));
  EXPECT_TRUE(platform::removefile(path("SIZE.TXT")));
  EXPECT_FALSE(platform::fileexists(path("Size.Txt")));
}

TEST_F(DosFileTest, FindFilesMatchesDosWildcardsWithoutRegardToCase) {
  std::filesystem::create_directory(path("Nodes"));
  for (const char* name : {"lock1.txt", "LOCK2.TXT", "lock3.dat", "README"})
    write(std::string("Nodes/") + name, "ab");
  std::filesystem::create_directory(path("Nodes/Sub"));

  struct FindCase {
    const char* pattern;
    std::vector<std::string> names;
  };
  // Results come in byte order, capitals before small letters, which puts "Sub" ahead of
  // "lock1.txt". The pattern *.* also finds "README", which has no dot, and directories. No match,
  // a missing directory and an empty pattern all give an empty list.
  const FindCase cases[] = {
      {"NODES\\LOCK*.TXT", {"LOCK2.TXT", "lock1.txt"}},
      {"nodes/*.*", {"LOCK2.TXT", "README", "Sub", "lock1.txt", "lock3.dat"}},
      {"NODES\\LOCK?.*", {"LOCK2.TXT", "lock1.txt", "lock3.dat"}},
      {"NODES\\NOTHING*", {}},
      {"MISSING\\*.*", {}},
      {"NODES\\", {}},
  };
  for (const FindCase& c : cases) {
    std::vector<std::string> names;
    for (const auto& found : platform::findfiles(path(c.pattern))) names.push_back(found.name);
    EXPECT_EQ(names, c.names) << c.pattern;
  }
  // By the same order, entry 0 is LOCK2.TXT with its two bytes "ab" and entry 2 is the directory
  // Sub.
  auto all = platform::findfiles(path("NODES\\*.*"));
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].size, 2);
  EXPECT_FALSE(all[0].directory);
  EXPECT_TRUE(all[2].directory);
  EXPECT_GT(all[0].mtime, 0);
}

TEST_F(DosFileTest, DiskSpaceOfAPathOrItsNearestExistingParent) {
  // No part of the second path below the test directory exists, so the query has to climb up to
  // that directory to get an answer.
  for (const std::string& where : {dir_, path("NOT\\YET\\THERE.DAT")}) {
    auto space = platform::diskspace(where);
    ASSERT_TRUE(space.has_value()) << where;
    EXPECT_GT(space->freebytes, 0);
    EXPECT_GT(space->clusterbytes, 0);
  }
}

}  // namespace
