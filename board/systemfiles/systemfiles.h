// The shared system files of a board and the records they fill: each file's
// reader and writer, the loads at start-up and at logon, the merge-save of
// the BBSINFO counters, and the small changes other subsystems make.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "board/system/config.h"
#include "board/systemfiles/boarddata.h"
#include "line/trackedfiles.h"

namespace board {

enum class FileMode { ReadOnly, Update };

struct SystemFileHooks {
  std::function<void(std::string_view text)> screen;  // the caller's terminal and the local screen
  std::function<void(std::string_view text)> local;   // the local console only
  std::function<void(std::string_view text)> log;     // a line of the activity log
  std::function<void()> flushlog;
  std::function<void(int code)> exit;  // ends the program; never returns in the board
  // A fault that stops the program, for the sysop when no screen shows it (stderr).
  std::function<void(std::string_view text)> fatal;
};

// What the start-up load found, for the decision to go on.
struct StartupLoad {
  bool sysinforead = false;
  bool filesloaded = false;
  std::int32_t nextuser = 0;
  bool cancontinue() const { return sysinforead && nextuser > 0 && filesloaded; }
};

class SystemFiles {
 public:
  SystemFiles(line::TrackedFiles& files, const Config& config, SystemFileHooks hooks);

  // Each reader opens its file (read-only or for update), reads it into the
  // records and returns the open file, or none. The writers take that file,
  // rewrite it whole and close it; given none they do nothing, except where
  // the message list or the poll area must be created.
  line::TrackedStream readsysinfo(FileMode mode);
  void writesysinfo(line::TrackedStream stream);
  line::TrackedStream readbbsinfo(FileMode mode);
  void writebbsinfo(line::TrackedStream stream);
  line::TrackedStream readrooms(FileMode mode);
  void writerooms(line::TrackedStream stream);
  line::TrackedStream readmessagelist(FileMode mode);
  void writemessagelist(line::TrackedStream stream);
  line::TrackedStream readborders(FileMode mode);
  void writeborders(line::TrackedStream stream);
  line::TrackedStream readsubads(FileMode mode);
  void writesubads(line::TrackedStream stream);
  line::TrackedStream readpoll(FileMode mode);
  void writepoll(line::TrackedStream stream);

  // Adds this node's changes of the BBSINFO counters to the values on disk.
  void savebbsinfo();
  // The same merge with a change made under the same open (owners, prices,
  // a sale); the snapshot is then the file as written. False when the file
  // could not be opened: nothing is changed.
  bool updatebbsinfo(const std::function<void(BoardData&)>& change);
  // Once, after BBS.INI is read; ends the program when the board cannot go on.
  StartupLoad loadatstartup();
  // At every logon, before the call number is raised: a multi-node board
  // reads again what other nodes may have changed.
  void reloadatlogon();

  // Changes of SYSINFO.TXT, each one re-read-modify-write cycle; false when
  // the file could not be opened (the records then stay as they were).
  bool updatesysinfo(const std::function<void(SysInfo&)>& change);
  // The call number after adding count.
  std::optional<std::int32_t> addcallnumber(std::int32_t count = 1);
  // The number of a new account and one more new user counted; 0 when the
  // board is full (the caller reuses an account); none when SYSINFO.TXT
  // could not be opened.
  std::optional<std::int32_t> takenextuser(std::int32_t maxusers);

  // One re-read-modify-write cycle of the message list; false when the list
  // could not be read.
  bool updatemessagelist(const std::function<void(MessageList&)>& change);
  // Stores an entry at the top with the room's next number, fixed from the
  // list as just read; the number, or none when the list could not be
  // changed.
  std::optional<MessageNumber> addmessageentry(RoomNumber room, std::int16_t author,
                                               std::int8_t blocks);

  SysInfo sysinfo;
  BoardData board;

  bool filesloaded() const { return filesloaded_; }
  bool newbaseguard() const { return newbaseguard_; }
  bool backupmade() const { return backupmade_; }

 private:
  std::string syspath(std::string_view name) const;
  std::string msgpath(std::string_view name) const;
  line::TrackedStream open(const std::string& path, FileMode mode);
  void rewrite(line::TrackedStream stream, std::string_view content);
  void screenline(std::string_view text);
  void localline(std::string_view text);
  void loadshared();
  void loadads();
  void loadmessagelist();
  void takesnapshot() { snapshot_ = board.counters; }

  // The message list (messagelistload.cpp, messagelistconvert.cpp).
  enum class Load { Again, Done };
  bool freshinstallation() const;
  void reportdamage(std::string_view logtext, std::string_view screentext);
  bool recover(line::TrackedStream& stream);
  void criticalerror(const std::string& backup);
  void convertolderlayout(line::TrackedStream& stream, std::string_view content);
  void writemessagelistfile(const std::string& path);
  void makebackup();

  line::TrackedFiles& files_;
  const Config& config_;
  SystemFileHooks hooks_;
  BbsCounters snapshot_;       // the BBSINFO values as last read or saved
  bool filesloaded_ = false;   // no shared file failed to load
  std::string sysinfodamage_;  // how SYSINFO.TXT was damaged when last read
  bool newbaseguard_ = false;  // the message list was missing: a blank one is in memory
  bool backupmade_ = false;    // msglist.bak written in this run
};

}  // namespace board
