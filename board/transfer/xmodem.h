// XMODEM with 128-byte blocks in CRC-16 or checksum mode: the board's own
// transfer protocol and the carrier of the inter-board exchange.
#pragma once

#include <string_view>

#include "board/transfer/xmodemlink.h"

namespace board {

// How a transfer ended: the abort flag as the caller sees it.
enum class TransferOutcome { Completed, Aborted };

// Sends the file at the DOS path. Progress and errors go to the local screen.
TransferOutcome xmodemsendfile(XmodemLink& link, std::string_view dospath);

// Receives into the file at the DOS path, creating or truncating it; a failed
// receive deletes what arrived. The file keeps the sender's padding.
TransferOutcome xmodemrecvfile(XmodemLink& link, std::string_view dospath);

}  // namespace board
