// The loads of the shared files at start-up and at logon.
#include "board/systemfiles/systemfiles.h"

namespace board {

// Silent when the call number is 0, as a board without calls may have no list yet. A failure here
// does not clear filesloaded_, unlike one of BBSINFO.TXT or ROOMS.TXT in loadshared.
void SystemFiles::loadmessagelist() {
  line::TrackedStream stream = readmessagelist(FileMode::ReadOnly);
  if (stream) {
    stream.close();
    makebackup();
  } else if (sysinfo.callnumber != 0) {
    screenline("Unable to read " + config_.msgdir + "\\MSGLIST.DAT");
  }
}

void SystemFiles::loadshared() {
  // Set afresh at each load, so an earlier failure does not stick once the files can be read
  // again.
  filesloaded_ = true;
  if (line::TrackedStream stream = readbbsinfo(FileMode::ReadOnly)) {
    stream.close();
    // The counters now equal the file, so later increments are measured from these values.
    takesnapshot();
  } else {
    screenline("Unable to read " + config_.sysdir + "\\BBSINFO.TXT");
    filesloaded_ = false;
  }
  if (line::TrackedStream stream = readrooms(FileMode::ReadOnly)) {
    stream.close();
  } else {
    screenline("Unable to read " + config_.sysdir + "\\ROOMS.TXT");
    filesloaded_ = false;
  }
  loadmessagelist();
}

// A failure here is only shown on the screen; it does not keep the board from starting.
void SystemFiles::loadads() {
  if (line::TrackedStream stream = readborders(FileMode::ReadOnly))
    stream.close();
  else
    screenline("Unable to read " + config_.sysdir + "\\BORDERS.TXT");
  if (line::TrackedStream stream = readsubads(FileMode::ReadOnly))
    stream.close();
  else
    screenline("Unable to read " + config_.sysdir + "\\SUBADS.TXT");
  if (line::TrackedStream stream = readpoll(FileMode::ReadOnly))
    stream.close();
  else if (sysinfo.callnumber != 0)
    screenline("Unable to read " + config_.sysdir + "\\POLL.DAT");
}

StartupLoad SystemFiles::loadatstartup() {
  StartupLoad load;
  sysinfo.maxusers = config_.maxusers;
  // SYSINFO.TXT comes first because the loads below test sysinfo.callnumber.
  if (line::TrackedStream stream = readsysinfo(FileMode::ReadOnly)) {
    stream.close();
    load.sysinforead = true;
    if (sysinfo.nextuser == 0) localline("BBS: nextuser = 0 in SYSINFO.TXT is not a valid value");
    if (!sysinfodamage_.empty()) {
      // NOTE: a node that stopped without a word left the sysop guessing.
      const std::string report =
          config_.sysdir + "\\SYSINFO.TXT is damaged: " + sysinfodamage_ + ".";
      localline(report);
      if (hooks_.log) hooks_.log(report + "\n");
      // Damage that left a usable nextuser is reported but does not stop the start, so it is not
      // passed on as fatal.
      if (hooks_.fatal && sysinfo.nextuser <= 0) hooks_.fatal(report);
    }
  } else {
    const std::string report = "Unable to read " + config_.sysdir + "\\SYSINFO.TXT";
    screenline(report);
    if (hooks_.log) hooks_.log(report + "\n");
    if (hooks_.fatal) hooks_.fatal(report);
  }
  loadshared();
  // With a tempdir set, reloadatlogon loads these at every logon instead.
  if (config_.tempdir.empty()) loadads();
  load.filesloaded = filesloaded_;
  load.nextuser = sysinfo.nextuser;
  if (!load.cancontinue()) {
    localline("unable to continue");
    localline("");
    if (hooks_.log) hooks_.log("unable to continue\n");
    if (hooks_.fatal) hooks_.fatal("unable to continue");
    // The log is flushed before the exit hook, which may not return. Without that hook the caller
    // gets load and can test cancontinue itself.
    if (hooks_.flushlog) hooks_.flushlog();
    if (hooks_.exit) hooks_.exit(1);
  }
  return load;
}

void SystemFiles::reloadatlogon() {
  if (config_.tempdir.empty()) return;
  // Values on disk replace the counters and the snapshot, so changes of this node must have gone
  // through savebbsinfo before.
  loadshared();
  loadads();
}

}  // namespace board
