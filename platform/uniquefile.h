// A stdio stream with one owner: closed when the owner goes, handed on by
// move, never copied. A writer that must know whether its data reached the
// file closes it itself and looks at the answer.
#pragma once

#include <cstdio>
#include <utility>

namespace platform {

class UniqueFile {
 public:
  UniqueFile() = default;
  explicit UniqueFile(std::FILE* stream) : stream_(stream) {}
  UniqueFile(UniqueFile&& other) noexcept : stream_(other.release()) {}
  UniqueFile& operator=(UniqueFile&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFile(const UniqueFile&) = delete;
  UniqueFile& operator=(const UniqueFile&) = delete;
  ~UniqueFile() { reset(); }

  // None when the open failed or the stream was closed.
  std::FILE* get() const { return stream_; }
  // Reads as its stream wherever a FILE* is wanted, but only from a named
  // handle: the stream of a temporary would be closed before its first use.
  operator std::FILE*() const& { return stream_; }
  operator std::FILE*() const&& = delete;

  // Gives the stream up without closing it.
  std::FILE* release() { return std::exchange(stream_, nullptr); }
  // Closes what it held (its outcome unheard) and takes stream.
  void reset(std::FILE* stream = nullptr);
  // True when the stream's buffered data and the close both reached the
  // file; false, with errno set by the host, when either failed. Nothing
  // happens on a handle that holds no stream, and that too is false.
  bool close();

 private:
  std::FILE* stream_ = nullptr;
};

}  // namespace platform
