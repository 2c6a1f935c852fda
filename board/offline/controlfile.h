// CONTROL.DAT and the text copies that travel in a QWK packet.
#pragma once

#include <string>
#include <vector>

#include "board/systemfiles/recordnumbers.h"

namespace board {
struct Context;
}  // namespace board

namespace board::offline {

// The room line of the conference list: name, then operator, level and
// access letters in brackets when any apply.
std::string conferencename(const Context& ctx, RoomNumber room);
void writecontrolfile(Context& ctx, const std::string& work, int messages,
                      const std::vector<RoomNumber>& conferences);
// LOGON.TXT, NEWS.TXT and LOGOFF.TXT (the ANSI versions for an ANSI caller).
void copytexts(Context& ctx, const std::string& work);

}  // namespace board::offline
