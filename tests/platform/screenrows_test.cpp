#include "platform/screenrows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace platform {
namespace {

std::vector<int> span(int first, int last) {
  std::vector<int> rows(static_cast<std::size_t>(last - first + 1));
  std::iota(rows.begin(), rows.end(), first);
  return rows;
}

std::vector<int> joined(std::vector<int> head, const std::vector<int>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(VisibleRows, WhatEachTerminalSizeShows) {
  const int note = kSizeNoteLine;
  struct Case {
    int lines, cols;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {25, 80, span(0, 24)},
      {50, 132, span(0, 24)},
      {30, 60, joined(span(0, 24), {note})},
      // Too narrow: the note takes the key-help row, nothing else is lost.
      {25, 60, joined({0, 1, 2, note}, span(4, 24))},
      // The usual 80x24: the whole window with the prompt row stays; the row
      // with the ring and chat-request fields is kept over the credits row.
      {24, 80, joined({0, 2, note}, span(4, 24))},
      {23, 80, joined({2, note}, span(4, 24))},
      {22, 80, joined({note}, span(4, 24))},
      {10, 80, joined({note}, span(16, 24))},
      {1, 80, {note}},
      {0, 0, {note}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(visiblerows(c.lines, c.cols), c.rows) << c.lines << "x" << c.cols;
}

}  // namespace
}  // namespace platform
