// The sysop's way to list files put into a download directory by hand.
#pragma once

namespace board {

struct Context;

// Offers every ordinary file of the download directory that its listing
// lacks, and lists the ones the sysop describes.
void addunlistedfiles(Context& ctx);

}  // namespace board
