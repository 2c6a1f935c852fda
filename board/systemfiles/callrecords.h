// The two files every call leaves behind in the system directory: the moment
// of exit in calltime.txt (for the calling-time charts) and the last-callers
// list callers.txt.
#pragma once

#include <string>
#include <string_view>

#include "board/systemfiles/recordnumbers.h"
#include "line/trackedfiles.h"
#include "platform/clock.h"

namespace board {

// Appends "hour minute weekday"; a call ending at 0:00 is recorded as 0:01.
void appendcalltime(line::TrackedFiles& files, std::string_view sysdir,
                    const platform::LocalTime& now);

struct CallerLine {
  UserNumber usernumber;
  std::string name;
  std::string shortdate;
  bool nodes = false;  // tempdir is set: the line names the port
  int comport = 0;     // 0 = local
};

// Drops the oldest line of callers.txt and appends this call, keeping the
// file's length in lines. Nothing happens when the file cannot be opened.
void updatecallers(line::TrackedFiles& files, std::string_view sysdir, const CallerLine& call);

}  // namespace board
