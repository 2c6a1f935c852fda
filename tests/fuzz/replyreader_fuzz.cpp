// A reply file is the caller's: whatever it holds, the reader hands over only
// replies that fit in the file and in the line editor, and a file that ends
// early (it shrank after its size was taken) loses at most its last reply.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/offline/replyreader.h"

namespace {

using board::offline::kBlockSize;
using board::offline::Reply;
using board::offline::ReplyFileEnd;

void check(bool ok) {
  if (!ok) std::abort();
}

struct Reading {
  ReplyFileEnd end;
  std::vector<Reply> replies;
};

Reading read(std::vector<std::uint8_t>& bytes, std::int64_t fileblocks) {
  Reading reading{ReplyFileEnd::Truncated, {}};
  std::FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
  if (in == nullptr) return reading;
  reading.end = board::offline::readreplies(
      in, fileblocks, [&](const Reply& reply) { reading.replies.push_back(reply); });
  std::fclose(in);
  return reading;
}

bool same(const Reply& a, const Reply& b) {
  return a.head.to == b.head.to && a.head.blocks == b.head.blocks &&
         a.head.conference == b.head.conference && a.head.privatemark == b.head.privatemark &&
         a.blocks == b.blocks && a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  bytes.reserve(1);  // fmemopen wants a buffer even for an empty file
  const std::int64_t fileblocks = static_cast<std::int64_t>(size / kBlockSize);
  const Reading whole = read(bytes, fileblocks);
  check((whole.end == ReplyFileEnd::Whole) == (fileblocks >= 1));

  std::int64_t blocks = 0;
  for (const Reply& reply : whole.replies) {
    check(reply.blocks >= 1 && reply.blocks <= board::offline::replytextblocks() + 1);
    const std::size_t textblocks = static_cast<std::size_t>(reply.blocks - 1);
    check(reply.text.size() >= textblocks * kBlockSize);
    check(reply.text.size() <= textblocks * kBlockSize * 2);
    check(reply.head.to.size() <= 24);
    check(reply.head.to.empty() || (reply.head.to.back() != ' ' && reply.head.to.back() != '\0'));
    check(reply.head.conference >= 0 && reply.head.conference <= 0xFFFF);
    blocks += reply.blocks;
  }
  check(blocks <= (fileblocks > 0 ? fileblocks - 1 : 0));

  const Reading shrunk = read(bytes, fileblocks + 1);
  check(shrunk.end == ReplyFileEnd::Truncated);
  check(shrunk.replies.size() <= whole.replies.size());
  check(shrunk.replies.size() + 1 >= whole.replies.size());
  for (std::size_t i = 0; i < shrunk.replies.size(); ++i)
    check(same(shrunk.replies[i], whole.replies[i]));
  return 0;
}
