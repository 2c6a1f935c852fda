/*
 * Maps a label from the settings file to the Config field it fills, together with the rules for
 * its value. Each table row pairs a label with a small function that, given a Config, returns a
 * Setting holding a pointer into it plus the text kind or the number range. findsetting searches
 * the plain labels first and then the numbered families, where the digits after the prefix choose
 * an array element. Nothing is stored here: the parser reads the value, checks it against the
 * Setting and writes through the pointer.
 */
#include "board/system/configkeys.h"

#include <array>
#include <charconv>
#include <limits>

#include "platform/asciitext.h"

namespace board {
namespace {

using Int16 = std::numeric_limits<std::int16_t>;
using Int32 = std::numeric_limits<std::int32_t>;

// The Setting points at the field itself, so it is good only as long as the Config it was bound
// to.
Setting text(std::string& field, TextKind kind = TextKind::Replace) {
  return TextSetting{&field, kind};
}

// Without limits the whole 16-bit range is accepted. Narrower limits must stay inside that range,
// because the parser casts to the field's type after checking only min and max.
Setting integer(std::int16_t& field, std::int64_t min = Int16::min(),
                std::int64_t max = Int16::max(), bool* setflag = nullptr) {
  return NumberSetting{&field, min, max, setflag};
}

// The 32-bit counterpart, also used where a 32-bit field has a smaller limit, as maxusers does. It
// has no flag to raise, so such a setting cannot tell a given value from its default.
Setting longinteger(std::int32_t& field, std::int64_t min = Int32::min(),
                    std::int64_t max = Int32::max()) {
  return NumberSetting{&field, min, max, nullptr};
}

// One plain label and the way to reach its field. The binder is an ordinary function pointer, so
// the lambdas in the table must capture nothing; the Config comes in as an argument, and one
// constant table serves any Config.
struct Key {
  // Compared without regard to case and in full, so "BaudRate" matches but "BaudRates" does not.
  std::string_view label;
  // Called only for the row that matched, to build its Setting.
  Setting (*bind)(Config&);
};

// Synonyms are two rows that bind the same field.
const Key kKeys[] = {
    {"preload", [](Config& c) { return text(c.preload, TextKind::Accumulate); }},
    {"emulations", [](Config& c) { return text(c.emulations, TextKind::Accumulate); }},
    {"baudrate", [](Config& c) { return longinteger(c.baudrate); }},
    // Picks one of the four line settings, so anything else would index past them.
    {"comport", [](Config& c) { return integer(c.comport, 1, platform::kLastComPort); }},
    {"modeminitstring1", [](Config& c) { return text(c.modeminitstring1); }},
    {"modeminitstring2", [](Config& c) { return text(c.modeminitstring2); }},
    {"modeminitstring3", [](Config& c) { return text(c.modeminitstring3); }},
    {"sysdir", [](Config& c) { return text(c.sysdir, TextKind::Path); }},
    {"textdir", [](Config& c) { return text(c.textdir, TextKind::Path); }},
    {"menudir", [](Config& c) { return text(c.menudir, TextKind::Path); }},
    {"msgdir", [](Config& c) { return text(c.msgdir, TextKind::Path); }},
    {"gfilesdir", [](Config& c) { return text(c.gfilesdir, TextKind::Path); }},
    {"bbsmaildir", [](Config& c) { return text(c.bbsmaildir, TextKind::Path); }},
    {"tempdir", [](Config& c) { return text(c.tempdir, TextKind::Path); }},
    {"ramdrivedir", [](Config& c) { return text(c.tempdir, TextKind::Path); }},
    {"logfile", [](Config& c) { return text(c.logfile, TextKind::Path); }},
    {"logenabled", [](Config& c) { return integer(c.logenabled); }},
    {"logenable", [](Config& c) { return integer(c.logenabled); }},
    {"firstmenu", [](Config& c) { return text(c.firstmenu); }},
    // User numbers are 16-bit throughout the board.
    {"maxusers", [](Config& c) { return longinteger(c.maxusers, 1, Int16::max()); }},
    {"msgspace", [](Config& c) { return longinteger(c.msgspace); }},
    {"newusercredits", [](Config& c) { return longinteger(c.newusercredits); }},
    {"newuserlevel", [](Config& c) { return integer(c.newuserlevel); }},
    {"newuserstring", [](Config& c) { return text(c.newuserstring); }},
    {"logsizemax", [](Config& c) { return longinteger(c.logsizemax); }},
    {"allowescchar", [](Config& c) { return integer(c.allowescchar); }},
    {"chatcommand", [](Config& c) { return text(c.chatcommand); }},
    {"forcelogoffprint", [](Config& c) { return text(c.forcelogoffprint); }},
    {"sysoponline", [](Config& c) { return text(c.sysoponline); }},
    {"sysopoffline", [](Config& c) { return text(c.sysopoffline); }},
    {"remotesysoppassword", [](Config& c) { return text(c.remotesysoppassword); }},
    {"midnightevent", [](Config& c) { return text(c.midnightevent); }},
    {"modemdontanswer", [](Config& c) { return text(c.modemdontanswer); }},
    {"globalmenu", [](Config& c) { return text(c.globalmenu); }},
    {"bbsname", [](Config& c) { return text(c.bbsname); }},
    {"refundpostingtime", [](Config& c) { return integer(c.refundpostingtime); }},
    {"timelimitsrefreshdaily", [](Config& c) { return integer(c.timelimitsrefreshdaily); }},
    {"paycreditsforposting", [](Config& c) { return integer(c.paycreditsforposting); }},
    // A negative idle time would put the idle deadline in the past for every caller.
    {"sleepminutes", [](Config& c) { return integer(c.sleepminutes, 0); }},
    {"lockbaudrate", [](Config& c) { return integer(c.lockbaudrate); }},
    {"answeronring", [](Config& c) { return integer(c.answeronring); }},
    {"modemdelaybetweeninit", [](Config& c) { return longinteger(c.modemdelaybetweeninit); }},
    {"delaybetweenmodeminit", [](Config& c) { return longinteger(c.modemdelaybetweeninit); }},
    {"modemdelayafterconnect", [](Config& c) { return longinteger(c.modemdelayafterconnect); }},
    {"delayafterconnect", [](Config& c) { return longinteger(c.modemdelayafterconnect); }},
    {"carboncopyfeedbackto", [](Config& c) { return integer(c.carboncopyfeedbackto); }},
    {"foregroundcolor", [](Config& c) { return integer(c.foregroundcolor); }},
    {"backgroundcolor", [](Config& c) { return integer(c.backgroundcolor); }},
    {"multiline", [](Config& c) { return integer(c.multiline); }},
    {"statusbaroffwhenlocal", [](Config& c) { return integer(c.statusbaroffwhenlocal); }},
    // Limited to 16..1024 once the whole file is read.
    {"transmitbuffer", [](Config& c) { return integer(c.transmitbuffer); }},
    {"uploadcreditsperk", [](Config& c) { return longinteger(c.uploadcreditsperk); }},
    {"downloadcreditspermin", [](Config& c) { return longinteger(c.downloadcreditspermin); }},
    {"newuserbonustime", [](Config& c) { return integer(c.newuserbonustime); }},
    {"autologon", [](Config& c) { return integer(c.autologon); }},
    {"refunduploadingtime", [](Config& c) { return integer(c.refunduploadingtime); }},
    // Message sizes are divided by the block size.
    {"bytesperblock",
     [](Config& c) { return integer(c.bytesperblock, 1, Int16::max(), &c.bytesperblockset); }},
    {"roomsindirs", [](Config& c) { return integer(c.roomsindirs); }},
    {"roomsinzipfiles", [](Config& c) { return integer(c.roomsinzipfiles); }},
    {"securitylevel", [](Config& c) { return integer(c.securitylevel); }},
    {"silentcallerlimit", [](Config& c) { return integer(c.silentcallerlimit, 0); }},
    {"maxcallsperaddress", [](Config& c) { return integer(c.maxcallsperaddress, 0); }},
    {"busyline", [](Config& c) { return text(c.busyline); }},
    {"netmessagemaxk", [](Config& c) { return longinteger(c.netmessagemaxk, 1, 65536); }},
    {"netexchangemaxk", [](Config& c) { return longinteger(c.netexchangemaxk, 1, 4194304); }},
};

// Numbered labels: the prefix and a number from first to first + count - 1.
struct NumberedKey {
  // The label up to its number, again compared without regard to case.
  std::string_view prefix;
  // The number that stands for element 0 of the array.
  int first;
  // How many numbers the family has. It must not exceed the size of the array, since the binder
  // indexes without a check.
  int count;
  // Takes the array index, already reduced by first and known to be below count.
  Setting (*bind)(Config&, int index);
};

// The families differ in where they start: UserInfo1 fills userinfo[0], while CallsPerDayLevel0
// fills callsperdaylevel[0].
const NumberedKey kNumberedKeys[] = {
    {"userinfo", 1, 9, [](Config& c, int i) { return text(c.userinfo[i]); }},
    {"callsperdaylevel", 0, 10, [](Config& c, int i) { return integer(c.callsperdaylevel[i]); }},
    {"minutesperdaylevel", 0, 10,
     [](Config& c, int i) { return integer(c.minutesperdaylevel[i]); }},
    {"comdevice", 1, platform::kLastComPort,
     [](Config& c, int i) { return text(c.comdevice[i], TextKind::Path); }},
    {"netpeer", 1, 9, [](Config& c, int i) { return text(c.netpeer[i]); }},
};

}  // namespace

// The returned Setting points into config, so it must be used while that object is alive. An
// unknown label gives nullopt, which the parser reports.
std::optional<Setting> findsetting(Config& config, std::string_view label) {
  // Labels such as ModemInitString1 end in a digit but are plain rows, each with a field of its
  // own, so they are settled here by a full match.
  for (const Key& key : kKeys)
    if (platform::equalnocase(label, key.label)) return key.bind(config);
  for (const NumberedKey& key : kNumberedKeys) {
    // A label no longer than the prefix has no number: "NetPeer" alone is skipped. Past this test
    // there is at least one character to read as a digit.
    if (label.size() <= key.prefix.size()) continue;
    if (!platform::equalnocase(label.substr(0, key.prefix.size()), key.prefix)) continue;
    const std::string_view digits = label.substr(key.prefix.size());
    // "ComDevice12" but never "ComDevice012" or "ComDevice+1".
    if (digits.size() > 1 && digits[0] == '0') continue;
    int number = -1;
    const auto [end, problem] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole tail must be a number, so "UserInfo1x" is refused. A minus sign does get through
    // from_chars, and the range test below turns it away.
    if (problem != std::errc() || end != digits.data() + digits.size()) continue;
    // ComDevice12 gives 12 - 1 = 11, the twelfth element. UserInfo10 gives 9, which is not below
    // its count of 9, so the search goes on and ends with nullopt.
    const int index = number - key.first;
    if (index >= 0 && index < key.count) return key.bind(config, index);
  }
  return std::nullopt;
}

}  // namespace board
