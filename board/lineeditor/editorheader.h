// The header a saved text starts with, chosen by the purpose of the edit, and
// the display name it shows. Shared with every writer of message files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "board/lineeditor/editortext.h"
#include "board/systemfiles/recordnumbers.h"
#include "line/dates.h"

namespace board::mail {

// Longest header plus one: a header is cut short of it, never overrun.
inline constexpr std::size_t kHeaderLimit = 800;

struct CallerNames {
  std::string title;  // empty: none
  std::string name;
  std::string surname;  // empty: none
  UserNumber usernumber;
};

// "[title] name [surname]", each bracket only when the field is set.
std::string displayname(const CallerNames& caller);

struct HeaderFields {
  CallerNames caller;
  std::string date;              // the long date string
  std::int32_t checkamount = 0;  // MailWithCheck only
};

// Receives a sysop-edited format that had a bad conversion.
using BadFormat = std::function<void(std::string_view format)>;

// The header text of the type, in memory form ("\n" line ends).
std::string messageheader(HeaderType type, const HeaderFields& fields,
                          const line::ItemText& itemtext, const BadFormat& badformat = {});

}  // namespace board::mail
