/*
 * Turns the system counters into text and back. The two directions share no table of fields:
 * encodesysinfo fixes the order of the lines, and decodesysinfo takes values in that same order,
 * so a field added or moved in one must be added or moved in the other.
 */
#include "board/messages/sysinfofile.h"

#include "board/messages/textform.h"

namespace board {

namespace {

void valueline(std::string& out, std::string_view label, std::int64_t value) {
  addline(out, std::string(label) + std::to_string(value));
}

// An absent value leaves the field alone, so the caller's existing contents act as defaults.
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
  // The labels run on from 8FC0: reserved[0] is written as 8FC1.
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
  // The one counter read as 16 bits; the others use next32.
  take(values.next16(), info.midnighteventday);
  take(values.next32(), info.newusers);
  for (auto& value : info.reserved) take(values.next32(), value);
  take(values.next32(), info.reservedlast);
}

}  // namespace board
