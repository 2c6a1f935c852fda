// The replies of an unpacked reply file, block by block, before any of them
// is delivered: the file comes from the caller, so every count in it is checked
// against what the file holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "board/offline/qwkblocks.h"

namespace board::offline {

struct Reply {
  ReplyHeader head;
  std::string text;         // the kept text blocks as file text
  std::int64_t blocks = 0;  // header and kept text blocks
};

// The most text blocks a reply keeps: what the line editor holds.
std::int64_t replytextblocks();

enum class ReplyFileEnd { Whole, Truncated };

// Reads the reply file in (fileblocks blocks of 128 bytes, the first being the
// packet's own header) and hands each complete reply to take. A reply the file
// ends inside is dropped and reading stops there.
ReplyFileEnd readreplies(std::FILE* in, std::int64_t fileblocks,
                         const std::function<void(const Reply&)>& take);

}  // namespace board::offline
