/*
 * Converts the system counters to text and back, and checks such text before it is relied on.
 * Writer and reader share one fixed order of values, and the reader goes by position, so the
 * labels serve people and the two lists must change together. The fields posts, charsposted and
 * maxusers are neither written nor read here.
 */
#include "board/systemfiles/sysinfofile.h"

#include "board/systemfiles/textform.h"

namespace board {

namespace {

void valueline(std::string& out, std::string_view label, std::int64_t value) {
  addline(out, std::string(label) + std::to_string(value));
}

template <typename T>
void take(std::optional<T> value, T& field) {
  if (value) field = *value;
}

}  // namespace

std::string encodesysinfo(const SysInfo& info) {
  std::string out;
  valueline(out, "nextuser:             ", info.nextuser);
  valueline(out, "callnumber:           ", info.callnumber);
  valueline(out, "boardnewscallnumber:  ", info.boardnewscallnumber);
  valueline(out, "automsgcallnumber:    ", info.automsgcallnumber);
  valueline(out, "midnighteventday:     ", info.midnighteventday);
  valueline(out, "8FC0: ", info.newusers);
  // The four reserved values get the labels 8FC1 to 8FC4, between newusers at 8FC0 and
  // reservedlast at 8FC5.
  for (std::size_t i = 0; i < info.reserved.size(); ++i)
    valueline(out, "8FC" + std::to_string(i + 1) + ": ", info.reserved[i]);
  valueline(out, "8FC5: ", info.reservedlast);
  addline(out, "");
  out.push_back(kEndOfText);
  return out;
}

void decodesysinfo(std::string_view bytes, SysInfo& info) {
  const std::string text = textmode(bytes);
  ValueScanner values(text);
  take(values.next32(), info.nextuser);
  take(values.next32(), info.callnumber);
  take(values.next32(), info.boardnewscallnumber);
  take(values.next32(), info.automsgcallnumber);
  // This field has 16 bits, unlike its neighbours, and take needs the scanned type to match the
  // field.
  take(values.next16(), info.midnighteventday);
  take(values.next32(), info.newusers);
  for (auto& value : info.reserved) take(values.next32(), value);
  take(values.next32(), info.reservedlast);
}

// Reports the first fault found and stops. Only the first five values are checked; the later ones
// may be missing without counting as damage.
std::string sysinfodamage(std::string_view bytes) {
  const std::string text = textmode(bytes);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "it is empty";
  // The values the board cannot go on without, in the order the file holds them.
  static constexpr const char* kNeeded[] = {"nextuser", "callnumber", "boardnewscallnumber",
                                            "automsgcallnumber", "midnighteventday"};
  ValueScanner values(text);
  std::optional<std::int32_t> nextuser;
  for (const char* name : kNeeded) {
    const std::optional<std::int32_t> value = values.next32();
    if (!value) return std::string("the value of ") + name + " is missing or not a number";
    // Only the first pass stores a value, so this holds the file's first number. The loop returns
    // on a missing value, so it is set by the time it is read below.
    if (!nextuser) nextuser = value;
  }
  if (*nextuser <= 0) return "nextuser is " + std::to_string(*nextuser) + ", below 1";
  return {};
}

}  // namespace board
