// Reading and writing MSGLIST.DAT, with the recovery of a damaged list from
// MSGLIST.BAK and the backup made once per run.
#include <vector>

#include "board/messages/messagelistfile.h"
#include "board/systemfiles/streamcontent.h"
#include "board/systemfiles/systemfiles.h"
#include "line/format.h"
#include "platform/dosfile.h"
#include "platform/dosstream.h"

namespace board {

namespace {

// Loads, checks and writes the message list, and guards a base on disk from being covered by a
// blank one. readmessagelist goes round until the file passes its checks, with a conversion or a
// recovery between tries. A missing file raises newbaseguard_, which then decides how
// writemessagelist and makebackup behave. updatemessagelist joins the two halves: read, change in
// memory, write through the same stream.
constexpr std::int32_t kGuardEntries = 100;
constexpr char kSafetyText[] =
    "SAFETY FEATURE: The file MSGLIST.DAT was not present when the BBS\n"
    "    was started, so a new blank one was created in memory.  But now,\n"
    "    when its time to write that new blank MSGLIST.DAT out to disk,\n"
    "    I find the old one does exist, and it is right where I was about\n"
    "    to write out the new blank one.  If I cover it up, will I be\n"
    "    overwriting your real message base by mistake?  Perhaps you had\n"
    "    the wrong disk in the drive when you started the BBS, then realized\n"
    "    it and switched them while the BBS was running.  If you really want\n"
    "    to erase your message base and start from scratch, type this:\n"
    "    DEL ";

std::string_view asview(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string withoutbackslash(std::string dir) {
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

}  // namespace

// True only for a system without calls and with at most one user number given out, no news call
// recorded and no list file. A missing list on a system already in use is thus not taken for a new
// one.
bool SystemFiles::freshinstallation() const {
  return sysinfo.callnumber == 0 && (sysinfo.nextuser == 1 || sysinfo.nextuser == 2) &&
         sysinfo.boardnewscallnumber < 0 && !platform::fileexists(msgpath("MSGLIST.DAT"));
}

void SystemFiles::reportdamage(std::string_view logtext, std::string_view screentext) {
  if (hooks_.log) hooks_.log(std::string(logtext) + "\n");
  screenline(screentext);
}

void SystemFiles::criticalerror(const std::string& backup) {
  screenline("Unable to read " + backup);
  screenline("");
  screenline("CRITICAL ERROR: Error reading MSGLIST.DAT, run BASEMEND.EXE");
  screenline("");
  if (hooks_.exit) hooks_.exit(1);
}

// Dumps the list, then puts the backup in place of the damaged file. The backup is moved, not
// copied, so a second failure before a new one is made finds none and ends in the critical error
// instead of going round again.
bool SystemFiles::recover(line::TrackedStream& stream) {
  if (hooks_.flushlog) hooks_.flushlog();
  stream.close();
  // The list as it now stands, for whoever mends the base.
  if (line::TrackedStream dump = files_.trackedopen("msglist.txt", "wb")) {
    std::string text = encodemessagelisttext(board.messages);
    std::fwrite(text.data(), 1, text.size(), dump);
    dump.close();
  }
  const std::string list = msgpath("MSGLIST.DAT");
  const std::string backup = msgpath("MSGLIST.BAK");
  const std::string damaged = msgpath("MSGLIST.ERR");
  screenline("Error in " + list);
  if (!platform::fileexists(backup)) {
    criticalerror(backup);
    return false;
  }
  // The renames do not replace a file, so an earlier MSGLIST.ERR has to go first. Likewise, if the
  // damaged list can't be moved away, the backup's rename fails and the error is reported.
  platform::removefile(damaged);
  platform::renamenoreplace(list, damaged);
  if (!platform::renamenoreplace(backup, list)) {
    criticalerror(backup);
    return false;
  }
  screenline("Using " + backup + " instead.\nA few new messages may be lost.");
  screenline("");
  return true;
}

line::TrackedStream SystemFiles::readmessagelist(FileMode mode) {
  const std::string path = msgpath("MSGLIST.DAT");
  for (;;) {
    // On a new installation the list in memory is written out first, so that the open below finds
    // a file and the guard is not raised.
    if (freshinstallation()) writemessagelistfile(msgpath("MSGLIST.DAT"));
    line::TrackedStream stream = open(path, mode);
    if (!stream) {
      if (filesloaded_) platform::makedirectory(withoutbackslash(config_.msgdir));
      if (hooks_.log) hooks_.log("creating new empty message base\n");
      // An empty stream together with this flag tells the caller that there was no file to open,
      // not that reading failed.
      newbaseguard_ = true;
      return {};
    }
    const std::string content = platform::readwhole(stream);
    const MessageListRead read = decodemessagelist(content, board.messages);
    if (read == MessageListRead::OlderLayout) {
      convertolderlayout(stream, content);
      continue;
    }
    if (read != MessageListRead::Ok) {
      reportdamage(path + ": Error reading file", path + ": Error reading file");
      if (!recover(stream)) return {};
      continue;
    }
    if (int slot = firstdamagedslot(board.messages); slot >= 0) {
      const MessageEntry& entry = board.messages.slots[slot];
      std::string text = line::cformat("%s: i = %d, room = %d, number = %d",
                                       {path, slot, entry.room.value(), entry.number.value()}, 400)
                             .text;
      reportdamage(text, text);
      if (!recover(stream)) return {};
      continue;
    }
    // More than 100 messages and more than one call show a base in real use, so the guard is
    // lifted; with exactly 100 it stays.
    if (newbaseguard_ && board.messages.count() > kGuardEntries && sysinfo.callnumber > 1)
      newbaseguard_ = false;
    return stream;
  }
}

void SystemFiles::writemessagelistfile(const std::string& path) {
  writenewfile(files_, path, asview(encodemessagelist(board.messages)), Existing::Keep);
}

void SystemFiles::writemessagelist(line::TrackedStream stream) {
  // The guard is up, yet a file is there: the list in memory did not come from it, so nothing is
  // written and the program is asked to exit.
  if (newbaseguard_ && stream) {
    stream.close();
    screenline("");
    screenline(std::string(kSafetyText) + config_.msgdir + "\\*.*");
    if (hooks_.exit) hooks_.exit(1);
    return;
  }
  if (newbaseguard_) {
    // The guard comes down for the attempt, and Existing::Keep makes the write fail if a file has
    // turned up. In that case the guard goes up again and the call is repeated with the opened
    // file, which leads to the warning above.
    newbaseguard_ = false;
    if (!writenewfile(files_, msgpath("msglist.dat"), asview(encodemessagelist(board.messages)),
                      Existing::Keep)) {
      // The old list appeared while the blank one was waiting to be written.
      newbaseguard_ = true;
      if (line::TrackedStream existing = open(msgpath("MSGLIST.DAT"), FileMode::Update))
        writemessagelist(std::move(existing));
    }
    return;
  }
  if (stream) rewrite(std::move(stream), asview(encodemessagelist(board.messages)));
}

void SystemFiles::makebackup() {
  // With the guard up, the list in memory may be a blank one, and writing it would replace a good
  // backup.
  if (backupmade_ || newbaseguard_) return;
  writenewfile(files_, msgpath("msglist.bak"), asview(encodemessagelist(board.messages)),
               Existing::Replace);
  backupmade_ = true;
}

bool SystemFiles::updatemessagelist(const std::function<void(MessageList&)>& change) {
  line::TrackedStream stream = readmessagelist(FileMode::Update);
  // Without a stream, only the guard tells a missing base from a failed read. For a missing one
  // the change is made in memory and the write creates the file; after a failed read the change is
  // not called at all.
  if (!stream && !newbaseguard_) return false;
  change(board.messages);
  writemessagelist(std::move(stream));
  return true;
}

}  // namespace board
