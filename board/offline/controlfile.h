// CONTROL.DAT and the text copies that travel in a QWK packet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/systemfiles/recordnumbers.h"
#include "platform/uniquefile.h"

namespace board {
struct Context;
}  // namespace board

namespace board::offline {

// The room line of the conference list: name, then operator, level and
// access letters in brackets when any apply.
std::string conferencename(const Context& ctx, RoomNumber room);
// False when CONTROL.DAT could not be written whole (said to the caller
// when it could not be created).
bool writecontrolfile(Context& ctx, const std::string& work, int messages,
                      const std::vector<RoomNumber>& conferences);

// Writes bytes and closes out; false when either failed.
bool writeandclose(platform::UniqueFile& out, std::string_view bytes);

enum class TextCopy { Copied, NoText, Failed };
// One text into the packet with its tabs expanded. A text that cannot be
// read is NoText and touches nothing; Failed is a copy that could not be
// written whole.
TextCopy copytext(const std::string& from, const std::string& to);
// LOGON.TXT, NEWS.TXT and LOGOFF.TXT (the ANSI versions for an ANSI caller);
// false when one of them could not be written.
bool copytexts(const Context& ctx, const std::string& work);

}  // namespace board::offline
