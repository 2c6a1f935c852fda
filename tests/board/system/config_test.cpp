/*
 * Parses BBS.INI text and checks the settings and messages that come out. The parse helper starts
 * from the defaults, so a test sees at once whether a line changed a setting or left it alone.
 * Tables of cases cover faulty syntax, numbers, texts and refused values. The last tests go
 * through loadconfig with a real file, and read the sample with both kinds of line end.
 */
#include "board/system/config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace board {
namespace {

// Result of one parse: the settings together with the messages in the order they were reported.
struct Parsed {
  Config config;
  std::vector<std::string> messages;
};

// Defaults go in first because parseconfig changes just the settings the text names. The messages
// are copied into strings, so they can be compared after parsing is over.
Parsed parse(std::string_view text) {
  Parsed out;
  setdefaults(out.config);
  parseconfig(out.config, text,
              [&](std::string_view message) { out.messages.emplace_back(message); });
  return out;
}

using Messages = std::vector<std::string>;

struct MessageCase {
  const char* text;
  Messages expected;
};

// Parsing goes on after a fault, so one bad line can give two messages: the value that was not
// accepted is read again as a label.
TEST(ConfigSyntax, ReportsFaultyLinesAndReadsOn) {
  const std::string label79(79, 'q');
  // A colon counts as the end of a label only with white space after it, which is why
  // baudrate:9600 fails twice. A number ends at the first character that does not fit: 96.5 gives
  // 96 and leaves .5 as an unknown label. After an unknown label the rest of its line is skipped,
  // so nosuchlabel: 5 and more gives a single message. Numbered labels stop at their highest
  // number and allow no leading zero, so comdevice0, comdevice07 and comdevice100 are unknown.
  const MessageCase cases[] = {
      {"baudrate:9600\n",
       {"BBS.INI, error after label \"baudrate\"\n", "BBS.INI, error, unknown label \"9600\"\n"}},
      {"baudrate: fast\n",
       {"BBS.INI, error after label \"baudrate\"\n", "BBS.INI, error, unknown label \"fast\"\n"}},
      {"baudrate: -\n",
       {"BBS.INI, error after label \"baudrate\"\n", "BBS.INI, error, unknown label \"-\"\n"}},
      {"baudrate", {"BBS.INI, error after label \"baudrate\"\n"}},
      {": lost value\n", {"BBS.INI, error, no label before \": lost value\"\n"}},
      {"   :x\r\ncomport: 2\r\n", {"BBS.INI, error, no label before \":x\"\n"}},
      {"nosuchlabel: 5 and more\n", {"BBS.INI, error, unknown label \"nosuchlabel\"\n"}},
      {"comdevice100: x\n", {"BBS.INI, error, unknown label \"comdevice100\"\n"}},
      {"comdevice0: x\n", {"BBS.INI, error, unknown label \"comdevice0\"\n"}},
      {"comdevice07: x\n", {"BBS.INI, error, unknown label \"comdevice07\"\n"}},
      {"userinfo10: x\n", {"BBS.INI, error, unknown label \"userinfo10\"\n"}},
      {"BBSName:x\n", {"BBS.INI, error, unknown label \"x\"\n"}},
      {"comport: 2 3\n", {"BBS.INI, error, unknown label \"3\"\n"}},
      {"baudrate: 96.5\n", {"BBS.INI, error, unknown label \".5\"\n"}},
      {"; a comment: with a colon\n\n\t  ;another\n", {}},
      {"baudrate: 9600 ; fast\nbaudrate: 9600;fast\n", {}},
      {"baudrate:\t9600\n\n   comport : 2\n", {}},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse(c.text).messages, c.expected);
  }
  // Labels are cut to 78 characters, so the message shows one q fewer than the 79 in the text.
  EXPECT_EQ(parse(label79 + ": 1\n").messages,
            Messages{"BBS.INI, error, unknown label \"" + label79.substr(0, 78) + "\"\n"});
}

// field picks the setting to compare. Widening to 64 bits lets switches and numbers of different
// sizes share one table.
struct NumberCase {
  const char* text;
  std::int64_t (*field)(const Config&);
  std::int64_t expected;
};

// Labels match in any case, and some settings answer to two spellings, such as LogEnabled and
// LogEnable. When a label appears twice, the later line wins.
TEST(ConfigValues, Numbers) {
  // TransmitBuffer is pulled into 16..1024 instead of being refused: 4000 becomes 1024, and both 2
  // and -300 become 16. With TimeLimitsRefreshDaily at 0 the daily minutes read as 10000 whatever
  // the file says, but minutesperdaylevel2asread keeps the 45 that was written. CallsPerDayLevel10
  // must not be taken for level 1, so entry 1 stays at 10000.
  const NumberCase cases[] = {
      {"baudrate: 9600\n", [](const Config& c) -> std::int64_t { return c.baudrate; }, 9600},
      {"baudrate: +9600\n", [](const Config& c) -> std::int64_t { return c.baudrate; }, 9600},
      {"baudrate: 9600\r\nbaudrate: 19200\r\n",
       [](const Config& c) -> std::int64_t { return c.baudrate; }, 19200},
      {"baudrate:9600\n", [](const Config& c) -> std::int64_t { return c.baudrate; }, 2400},
      {"LOGENABLED: 0\n", [](const Config& c) -> std::int64_t { return c.logenabled; }, 0},
      {"logenable: 0\n", [](const Config& c) -> std::int64_t { return c.logenabled; }, 0},
      {"ModemDelayBetweenInit: 300\n",
       [](const Config& c) -> std::int64_t { return c.modemdelaybetweeninit; }, 300},
      {"DelayBetweenModemInit: 300\n",
       [](const Config& c) -> std::int64_t { return c.modemdelaybetweeninit; }, 300},
      {"ModemDelayAfterConnect: 500\n",
       [](const Config& c) -> std::int64_t { return c.modemdelayafterconnect; }, 500},
      {"delayafterconnect: 500\n",
       [](const Config& c) -> std::int64_t { return c.modemdelayafterconnect; }, 500},
      {"TransmitBuffer: 4000\n", [](const Config& c) -> std::int64_t { return c.transmitbuffer; },
       1024},
      {"TransmitBuffer: 2\n", [](const Config& c) -> std::int64_t { return c.transmitbuffer; }, 16},
      {"TransmitBuffer: -300\n", [](const Config& c) -> std::int64_t { return c.transmitbuffer; },
       16},
      {"MinutesPerDayLevel1: 60\n",
       [](const Config& c) -> std::int64_t { return c.minutesperdaylevel[1]; }, 60},
      {"TimeLimitsRefreshDaily: 0\nMinutesPerDayLevel1: 60\n",
       [](const Config& c) -> std::int64_t { return c.minutesperdaylevel[1]; }, 10000},
      {"MinutesPerDayLevel2: 45\nTimeLimitsRefreshDaily: 0\n",
       [](const Config& c) -> std::int64_t { return c.minutesperdaylevel2asread; }, 45},
      {"CallsPerDayLevel9: 3\n",
       [](const Config& c) -> std::int64_t { return c.callsperdaylevel[9]; }, 3},
      {"CallsPerDayLevel10: 3\n",
       [](const Config& c) -> std::int64_t { return c.callsperdaylevel[1]; }, 10000},
      {"LogSizeMax: -1\n", [](const Config& c) -> std::int64_t { return c.logsizemax; }, -1},
      {"msgspace: 2147483647\n", [](const Config& c) -> std::int64_t { return c.msgspace; },
       2147483647},
      {"comport: 2 ; second port\r\n", [](const Config& c) -> std::int64_t { return c.comport; },
       2},
      {"bytesperblock: 512\n", [](const Config& c) -> std::int64_t { return c.bytesperblock; },
       512},
      {"bytesperblock: 512\n", [](const Config& c) -> std::int64_t { return c.bytesperblockset; },
       1},
      {"maxusers: 32767\n", [](const Config& c) -> std::int64_t { return c.maxusers; }, 32767},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Messages are not compared here; baudrate:9600 does report an error, and what counts is that
    // the default 2400 stays.
    EXPECT_EQ(c.field(parse(c.text).config), c.expected);
  }
}

// Holds its text as a string because some cases are put together at run time from long values.
struct TextCase {
  std::string text;
  const std::string& (*field)(const Config&);
  std::string expected;
};

TEST(ConfigValues, Texts) {
  const std::string eighty(80, 'n');
  // Drive, colon and backslash are 3 characters, so 77 more make exactly 80, the longest path
  // accepted.
  const std::string path80 = "d:\\" + std::string(77, 'p');
  // How the end of a value is treated depends on the setting. BBSName, the modem strings and
  // GlobalMenu keep trailing blanks, since these may matter; paths, SysopOnline and UserInfo lose
  // them. Directories also lose their closing backslashes, even two of them. Preload and
  // Emulations collect names over several lines, with a blank on both sides of each name. Numbered
  // labels count from 1 but are stored from 0, so ComDevice99 lands in entry 98. A semicolon
  // starts a comment, while colons inside a value belong to it.
  const TextCase cases[] = {
      {"BBSName: My Board ; comment\n",
       [](const Config& c) -> const std::string& { return c.bbsname; }, "My Board "},
      {"BBSName: Board\r\n", [](const Config& c) -> const std::string& { return c.bbsname; },
       "Board"},
      {"BBSName: " + eighty + "\n", [](const Config& c) -> const std::string& { return c.bbsname; },
       eighty},
      {"BBSName: " + eighty + "X more\n",
       [](const Config& c) -> const std::string& { return c.bbsname; }, eighty},
      {"sysdir: C:\\BBS\\SYS\\ ; x\n",
       [](const Config& c) -> const std::string& { return c.sysdir; }, "C:\\BBS\\SYS"},
      {"sysdir: " + path80 + "   ; comment\n",
       [](const Config& c) -> const std::string& { return c.sysdir; }, path80},
      {"modeminitstring2:\nmodeminitstring3: ATH\n",
       [](const Config& c) -> const std::string& { return c.modeminitstring2; }, ""},
      {"modeminitstring2: \t\n",
       [](const Config& c) -> const std::string& { return c.modeminitstring2; }, ""},
      {"modeminitstring1: ATZ  \n",
       [](const Config& c) -> const std::string& { return c.modeminitstring1; }, "ATZ  "},
      {"preload: a.mnu\npreload: b.mnu\n",
       [](const Config& c) -> const std::string& { return c.preload; }, " a.mnu b.mnu "},
      {"emulations: ansi\n", [](const Config& c) -> const std::string& { return c.emulations; },
       " ansi "},
      {"ramdrivedir: node\\\\\n", [](const Config& c) -> const std::string& { return c.tempdir; },
       "node"},
      {"menudir: menus\\\n", [](const Config& c) -> const std::string& { return c.menudir; },
       "menus"},
      {"GlobalMenu: MAIN.MNU  \n",
       [](const Config& c) -> const std::string& { return c.globalmenu; }, "MAIN.MNU  "},
      {"sysoponline: Sysop here  ; x\n",
       [](const Config& c) -> const std::string& { return c.sysoponline; }, "Sysop here"},
      {"UserInfo5: Hobby \t\n", [](const Config& c) -> const std::string& { return c.userinfo[4]; },
       "Hobby"},
      {"UserInfo1:\n", [](const Config& c) -> const std::string& { return c.userinfo[0]; }, ""},
      {"ComDevice1: telnet:127.0.0.1:2323\n",
       [](const Config& c) -> const std::string& { return c.comdevice[0]; },
       "telnet:127.0.0.1:2323"},
      {"comdevice4: fd:3 ; door line\n",
       [](const Config& c) -> const std::string& { return c.comdevice[3]; }, "fd:3"},
      {"ComDevice64: telnet:*:2323\n",
       [](const Config& c) -> const std::string& { return c.comdevice[63]; }, "telnet:*:2323"},
      {"comdevice99: ssh:*:2222\n",
       [](const Config& c) -> const std::string& { return c.comdevice[98]; }, "ssh:*:2222"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    Parsed parsed = parse(c.text);
    EXPECT_EQ(c.field(parsed.config), c.expected);
    // No message may appear, so a BBSName longer than 80 characters is cut silently, unlike a path
    // of that length.
    EXPECT_EQ(parsed.messages, Messages{});
  }
}

// A path is dropped whole rather than cut, as a shortened one would name some other place. The
// port on the third line shows that reading goes on after both faults.
TEST(ConfigValues, ATooLongPathIsReportedAndIgnored) {
  Parsed parsed = parse("sysdir: " + std::string(81, 'p') + "\nlogfile: " + std::string(90, 'l') +
                        " ; x\ncomport: 3\n");
  EXPECT_EQ(parsed.config.sysdir, "sys");
  EXPECT_EQ(parsed.config.logfile, "log.txt");
  EXPECT_EQ(parsed.config.comport, 3);
  EXPECT_EQ(
      parsed.messages,
      (Messages{"BBS.INI, error, value after label \"sysdir\" is longer than 80 characters and is "
                "ignored\n",
                "BBS.INI, error, value after label \"logfile\" is longer than 80 characters and is "
                "ignored\n"}));
}

// A line with one refused value and the exact message it must give.
struct RejectedCase {
  const char* text;
  const char* message;
};

// Values that would break the board, or do not fit their field, leave the
// setting as it was.
TEST(ConfigValues, RejectedNumbersKeepTheDefault) {
  // The cases sit just outside the ranges where they can: 0 and 100 for comport with its 1..99,
  // and 32768 for a 16-bit level. SleepMinutes allows 0, so -1 is its first refused value. The
  // last number is too large for 64 bits as well; it must be reported without overflowing, and the
  // message quotes only its leading part.
  const RejectedCase cases[] = {
      {"bytesperblock: 0\n",
       "BBS.INI, error, value 0 after label \"bytesperblock\" is outside 1..32767 and is "
       "ignored\n"},
      {"bytesperblock: -512\n",
       "BBS.INI, error, value -512 after label \"bytesperblock\" is outside 1..32767 and is "
       "ignored\n"},
      {"maxusers: 40000\n",
       "BBS.INI, error, value 40000 after label \"maxusers\" is outside 1..32767 and is "
       "ignored\n"},
      {"MaxUsers: 0\n",
       "BBS.INI, error, value 0 after label \"MaxUsers\" is outside 1..32767 and is ignored\n"},
      {"SleepMinutes: -1\n",
       "BBS.INI, error, value -1 after label \"SleepMinutes\" is outside 0..32767 and is "
       "ignored\n"},
      {"comport: 100\n",
       "BBS.INI, error, value 100 after label \"comport\" is outside 1..99 and is ignored\n"},
      {"comport: 0\n",
       "BBS.INI, error, value 0 after label \"comport\" is outside 1..99 and is ignored\n"},
      {"newuserlevel: 32768\n",
       "BBS.INI, error, value 32768 after label \"newuserlevel\" is outside -32768..32767 and "
       "is ignored\n"},
      {"baudrate: +99999999999999999999999999999\n",
       "BBS.INI, error, value +99999999999999999999999 after label \"baudrate\" is outside "
       "-2147483648..2147483647 and is ignored\n"},
  };
  // Taken from setdefaults, so the comparison holds when a default changes.
  Config defaults;
  setdefaults(defaults);
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(c.text);
    Parsed parsed = parse(c.text);
    EXPECT_EQ(parsed.messages, Messages{c.message});
    // All these settings are compared after every case, so a refused value cannot slip into a
    // neighbouring one unnoticed.
    EXPECT_EQ(parsed.config.bytesperblock, defaults.bytesperblock);
    // A refused size must not count as set, or the default would pass for the sysop's own choice.
    EXPECT_FALSE(parsed.config.bytesperblockset);
    EXPECT_EQ(parsed.config.maxusers, defaults.maxusers);
    EXPECT_EQ(parsed.config.sleepminutes, defaults.sleepminutes);
    EXPECT_EQ(parsed.config.comport, defaults.comport);
    EXPECT_EQ(parsed.config.newuserlevel, defaults.newuserlevel);
    EXPECT_EQ(parsed.config.baudrate, defaults.baudrate);
  }
}

// A board without a settings file is a normal case: loadconfig returns 1 rather than 0 and reports
// nothing.
TEST(ConfigFile, AMissingFileLeavesTheDefaultsSilently) {
  Config config;
  setdefaults(config);
  int messages = 0;
  EXPECT_EQ(loadconfig(config, "/nonexistent/dir/bbs.ini", [&](std::string_view) { ++messages; }),
            1);
  EXPECT_EQ(messages, 0);
  EXPECT_EQ(config.baudrate, 2400);
  // The single blank is what the names are appended to, which gives the form " a.mnu " with a
  // blank at both ends.
  EXPECT_EQ(config.preload, " ");
}

// Returns an empty text when the file cannot be opened, so callers have to check for that. Binary
// mode keeps the line ends as they are stored.
std::string readsample() {
  std::string text;
  if (std::FILE* file = std::fopen(QAR_SOURCE_DIR "/sample/bbs.ini", "rb")) {
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
  }
  return text;
}

// Puts a CR before each LF. The text must have plain LF ends, or its lines would get a second CR.
std::string withcrlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(ConfigFile, TheSampleLoadsWithoutComplaint) {
  Config config;
  setdefaults(config);
  Messages messages;
  // Stops the test if the file did not load, since the values below would then be compared with
  // defaults.
  ASSERT_EQ(loadconfig(config, QAR_SOURCE_DIR "/sample/bbs.ini",
                       [&](std::string_view message) { messages.emplace_back(message); }),
            0);
  EXPECT_EQ(messages, Messages{});
  EXPECT_EQ(config.bbsname, "QARBBS Sample Board");
  EXPECT_EQ(config.baudrate, 38400);
  EXPECT_EQ(config.comport, 1);
  EXPECT_EQ(config.tempdir, "node");
  EXPECT_EQ(config.menudir, "mnu");
  EXPECT_EQ(config.preload, " ");
  EXPECT_EQ(config.comdevice[0], "telnet:127.0.0.1:2323");
  // Entry 3 belongs to the label ComDevice4.
  EXPECT_EQ(config.comdevice[3], "/dev/ttyS3");
  EXPECT_EQ(config.modemdelayafterconnect, 500);
  // Blanks and equal signs within the value are kept as written.
  EXPECT_EQ(config.modeminitstring3, "AT E1 Q0 X1 V1 S2=1 S0=1");
  EXPECT_EQ(config.transmitbuffer, 128);
  EXPECT_EQ(config.userinfo[0], "Computer type");
  EXPECT_EQ(config.userinfo[4], "");
  EXPECT_FALSE(config.bytesperblockset);  // the cluster size of the message drive applies
  EXPECT_EQ(config.silentcallerlimit, 60);
  EXPECT_EQ(config.maxcallsperaddress, 0);
  EXPECT_EQ(config.busyline, "All lines are busy. Please call again in a few minutes.");
}

TEST(ConfigFile, TelnetCallerLimitsRefuseNegativeValues) {
  Parsed p = parse("SilentCallerLimit: 15\nMaxCallsPerAddress: 2\nBusyLine: Sorry, busy\n");
  EXPECT_EQ(p.messages, Messages{});
  EXPECT_EQ(p.config.silentcallerlimit, 15);
  EXPECT_EQ(p.config.maxcallsperaddress, 2);
  EXPECT_EQ(p.config.busyline, "Sorry, busy");
  // Both values are refused with a message of their own, and the defaults 60 and 0 remain.
  Parsed bad = parse("SilentCallerLimit: -1\nMaxCallsPerAddress: -3\n");
  EXPECT_EQ(bad.messages.size(), 2u);
  EXPECT_EQ(bad.config.silentcallerlimit, 60);
  EXPECT_EQ(bad.config.maxcallsperaddress, 0);
}

TEST(ConfigFile, CrlfLineEndsReadLikeLf) {
  const std::string sample = readsample();
  // An empty sample would make both parses equal and the test worthless.
  ASSERT_FALSE(sample.empty());
  Parsed lf = parse(sample);
  Parsed crlf = parse(withcrlf(sample));
  EXPECT_EQ(crlf.messages, Messages{});
  EXPECT_EQ(crlf.config.bbsname, lf.config.bbsname);
  // Modem strings keep their trailing blanks, so a CR taken for part of the value would show up
  // here.
  EXPECT_EQ(crlf.config.modeminitstring2, lf.config.modeminitstring2);
  EXPECT_EQ(crlf.config.userinfo, lf.config.userinfo);
  EXPECT_EQ(crlf.config.minutesperdaylevel, lf.config.minutesperdaylevel);
  EXPECT_EQ(crlf.config.comdevice, lf.config.comdevice);
}

}  // namespace
}  // namespace board
