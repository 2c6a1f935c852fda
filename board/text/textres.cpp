/*
 * Holds one text source in memory with the start and end of every item. Loading releases the old
 * source, fills a new buffer and then settles the offsets, either from a stored index that still
 * fits or by scanning the source again. Loaders return nothing on success and an exit code on
 * failure, after which no source is held. Lookups work on the buffer, so their views end with the
 * next load or release.
 */
#include "board/text/textres.h"

#include <cstring>
#include <new>

#include "board/text/textfiles.h"
#include "board/text/texttags.h"
#include "line/format.h"

namespace board {
namespace {

constexpr std::size_t kMessageLimit = 2000;

std::string pathin(std::string_view dir, std::string_view name) {
  return line::cformat("%s\\%s", {dir, name}, 400).text;
}

// Passes the text on as it is, while the overload below treats its text as a format with one name.
void say(const TextSink& sink, std::string_view text) {
  if (sink) sink(text);
}

void say(const TextSink& sink, std::string_view format, std::string_view name) {
  if (sink) sink(line::cformat(format, {name}, kMessageLimit).text);
}

struct OpenSource {
  platform::UniqueFile stream;
  std::string name;
  std::string indexname;
};

// The index goes with the source actually read, so an ANSI set that fell back
// to the plain file shares the plain index.
OpenSource opensource(TextFlavour flavour, TextDirs dirs) {
  if (flavour == TextFlavour::Ansi) {
    OpenSource ansi{{}, pathin(dirs.textdir, "TEXT.ANS"), pathin(dirs.sysdir, "textans.dat")};
    ansi.stream = openforreading(ansi.name);
    // The stream is the test: when the ANSI file does not open, control falls through to the plain
    // pair.
    if (ansi.stream) return ansi;
  }
  OpenSource plain{{}, pathin(dirs.textdir, "TEXT.TXT"), pathin(dirs.sysdir, "texttxt.dat")};
  plain.stream = openforreading(plain.name);
  return plain;
}

bool sizeusable(std::int64_t size) {
  return size >= 1 && size <= static_cast<std::int64_t>(kTextSourceMax);
}

}  // namespace

std::optional<int> TextResources::loadtexts(TextFlavour flavour, TextDirs dirs,
                                            const TextSinks& sinks) {
  // Done first, so that a failure at any later step leaves no texts of the previous source behind.
  release();
  OpenSource source = opensource(flavour, dirs);
  if (!source.stream) {
    say(sinks.both, "\n\nUnable to read file '%s'\n\n", source.name);
    say(sinks.local, "Have you run QARSETUP yet?\n\n");
    return kExitTextMissing;
  }
  std::optional<std::int64_t> size = streamlength(source.stream.get());
  if (!size || !sizeusable(*size)) {
    say(sinks.console, "\n\nError 2 reading file '%s'\n\n", source.name);
    return kExitTextSize;
  }
  if (auto failed = allocate(static_cast<std::size_t>(*size), sinks)) return failed;
  // Fewer bytes than streamlength promised count as a failure, and the partly filled buffer is
  // dropped.
  if (!readexactly(source.stream.get(), {buffer_.get(), size_})) {
    release();
    say(sinks.console, "\n\nError 3 reading file '%s'\n\n", source.name);
    return kExitTextRead;
  }
  // A missing or short index file is no error: decodetextindex refuses it and settle scans the
  // source.
  std::vector<std::uint8_t> stored = readfileprefix(source.indexname, kTextIndexBytes);
  if (auto failed = settle(source.name, stored, sinks)) return failed;
  // An index that cannot be written only costs the scan at the next start.
  if (recompiled_) replacefile(source.indexname, indeximage());
  return std::nullopt;
}

std::optional<int> TextResources::usesource(std::string_view sourcename, std::string_view source,
                                            std::span<const std::uint8_t> storedindex,
                                            const TextSinks& sinks) {
  // This frees the current buffer, so source must not be a view into it.
  release();
  if (!sizeusable(static_cast<std::int64_t>(source.size()))) {
    say(sinks.console, "\n\nError 2 reading file '%s'\n\n", sourcename);
    return kExitTextSize;
  }
  if (auto failed = allocate(source.size(), sinks)) return failed;
  std::memcpy(buffer_.get(), source.data(), source.size());
  // Works like the end of loadtexts, except that a fresh index is not written to disk here.
  return settle(sourcename, storedindex, sinks);
}

std::string_view TextResources::itemtext(int n) const {
  if (!buffer_) return {};
  // Numbers outside the table show item 1, while 0 is a valid slot. A slot without a text of its
  // own also leads to item 1 through its offset.
  if (n < 0 || n >= kTextSlots) n = 1;
  return {buffer_.get() + starts_[n], ends_[n] - starts_[n]};
}

// Empty slots share item 1's offset; no two tags can start a text at one place.
bool TextResources::hasitem(int n) const {
  if (!buffer_ || n < 1 || n >= kTextSlots) return false;
  // Item 1 counts as present whenever a source is loaded, since it is the one the others are
  // compared with.
  return n == 1 || starts_[n] != starts_[1];
}

std::array<std::uint8_t, kTextIndexBytes> TextResources::indeximage() const {
  TextIndex index;
  index.offsets = starts_;
  index.sourcesize = static_cast<std::uint32_t>(size_);
  return encodetextindex(index);
}

void TextResources::release() {
  buffer_.reset();
  size_ = 0;
  starts_.fill(0);
  ends_.fill(0);
  recompiled_ = false;
}

std::optional<int> TextResources::allocate(std::size_t size, const TextSinks& sinks) {
  // The nothrow form returns null when memory runs out, which becomes an exit code instead of an
  // exception.
  buffer_.reset(new (std::nothrow) char[size + 2]);
  if (!buffer_) {
    say(sinks.console, "\n\nError: Not enough memory to run.\n\n");
    return kExitTextMemory;
  }
  size_ = size;
  // Two zero bytes follow the text but are not counted in size_, so they are not part of source().
  buffer_[size] = buffer_[size + 1] = '\0';
  return std::nullopt;
}

std::optional<int> TextResources::settle(std::string_view sourcename,
                                         std::span<const std::uint8_t> storedindex,
                                         const TextSinks& sinks) {
  std::optional<TextIndex> index = decodetextindex(storedindex);
  // The size alone would miss an edit that keeps the length, so the offsets are also checked
  // against the tags. If an insertion and a deletion cancel out but move a tag between them,
  // fastpathholds refuses the index.
  if (index && index->sourcesize == size_ && fastpathholds(*index)) {
    setstarts(index->offsets);
    return std::nullopt;
  }
  say(sinks.console, "Recompiling file '%s'...\n", sourcename);
  CompiledTexts compiled = compiletexts(source(), sourcename, sinks.console);
  if (compiled.exitcode) {
    // The source cannot be used without its table, so the buffer goes as well.
    release();
    return compiled.exitcode;
  }
  setstarts(compiled.offsets);
  recompiled_ = true;
  return std::nullopt;
}

// Slot 0 is only range-checked; items 1..799 must each sit right after a tag.
bool TextResources::fastpathholds(const TextIndex& index) const {
  // setstarts looks for the end of slot 0 too, so its offset must lie within the source.
  if (index.offsets[0] > size_) return false;
  // Items without a tag pass as well when they carry item 1's offset, which follows a tag.
  for (int slot = 1; slot < kTextSlots; ++slot)
    if (!tagprecedes(source(), index.offsets[slot])) return false;
  return true;
}

void TextResources::setstarts(const std::array<std::uint32_t, kTextSlots>& offsets) {
  starts_ = offsets;
  // Ends are not stored in the index; they are found again from the source at each load.
  for (int slot = 0; slot < kTextSlots; ++slot)
    ends_[slot] = static_cast<std::uint32_t>(textend(source(), starts_[slot]));
}

}  // namespace board
