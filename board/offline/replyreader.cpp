/*
 * Turns the blocks of a reply file into replies, one at a time. The count of blocks left is
 * lowered with each read, and it bounds what a reply's own header may claim.
 */
#include "board/offline/replyreader.h"

#include <algorithm>

#include "board/lineeditor/editortext.h"

namespace board::offline {

std::int64_t replytextblocks() {
  return (mail::kEditorLines * static_cast<std::int64_t>(mail::kEditorLineLength + 2)) /
             static_cast<std::int64_t>(kBlockSize) +
         1;
}

ReplyFileEnd readreplies(std::FILE* in, std::int64_t fileblocks,
                         const std::function<void(const Reply&)>& take) {
  Block block;
  std::int64_t left = fileblocks - 1;
  if (left < 0 || std::fread(block.data(), 1, kBlockSize, in) != kBlockSize)
    return ReplyFileEnd::Truncated;
  const std::int64_t keepable = replytextblocks();
  while (left > 0) {
    if (std::fread(block.data(), 1, kBlockSize, in) != kBlockSize) return ReplyFileEnd::Truncated;
    --left;
    Reply reply;
    reply.head = readreplyheader(block);
    // A forged count never reaches past the file or beyond the editor's size.
    const std::int64_t textblocks = std::clamp<std::int64_t>(reply.head.blocks - 1, 0, left);
    const std::int64_t kept = std::min(textblocks, keepable);
    reply.blocks = kept + 1;
    for (std::int64_t i = 0; i < textblocks; ++i) {
      // Blocks beyond the kept ones are still read, or the next header would be looked for in the
      // middle of this reply's text.
      if (std::fread(block.data(), 1, kBlockSize, in) != kBlockSize) return ReplyFileEnd::Truncated;
      --left;
      if (i < kept) reply.text += replytext(block);
    }
    take(reply);
  }
  return ReplyFileEnd::Whole;
}

}  // namespace board::offline
