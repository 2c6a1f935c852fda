/*
 * Checks that longdate and shortdate turn a local time into text, taking the day and month names
 * from a lookup function passed in by the caller. Each row of one table runs through both
 * functions as its own test case, and a separate test covers a time whose month and weekday have
 * no name.
 */
#include "line/dates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace line {
namespace {

// Short made-up names, so the test shows the items are what gets printed.
std::string_view fakeitem(int number) {
  // Static, because the views returned below point into these strings and must stay valid after
  // the call.
  static const std::map<int, std::string> items = {
      {602, "Sun"}, {603, "Mon"}, {604, "Tue"}, {605, "Wed"}, {606, "Thu"},
      {607, "Fri"}, {608, "Sat"}, {611, "Jan"}, {612, "Feb"}, {613, "Mar"},
      {614, "Apr"}, {615, "May"}, {616, "Jun"}, {617, "Jul"}, {618, "Aug"},
      {619, "Sep"}, {620, "Oct"}, {621, "Nov"}, {622, "Dec"},
  };
  auto found = items.find(number);
  return found == items.end() ? std::string_view("?") : std::string_view(found->second);
}

struct DateRow {
  platform::LocalTime time;
  const char* longdate;
  const char* shortdate;
};

// Weekday counts from 0 for Sunday, so weekday 5 pairs with item 607, "Fri".
platform::LocalTime at(int month, int day, int hour, int minute, int weekday) {
  return platform::LocalTime{2024, month, day, hour, minute, 0, weekday};
}

// Hours 0 and 12 both print as 12, while 13 prints as 1. The short form pads the day with a zero
// and the hour with a blank, as in "Feb 09  1:30am".
const DateRow kDates[] = {
    {at(1, 7, 0, 0, 0), "Sun, Jan 7, 12:00am", "Jan 07 12:00am"},
    {at(1, 7, 0, 5, 0), "Sun, Jan 7, 12:05am", "Jan 07 12:05am"},
    {at(2, 9, 1, 30, 5), "Fri, Feb 9, 1:30am", "Feb 09  1:30am"},
    {at(3, 15, 11, 59, 5), "Fri, Mar 15, 11:59am", "Mar 15 11:59am"},
    {at(6, 1, 12, 0, 6), "Sat, Jun 1, 12:00pm", "Jun 01 12:00pm"},
    {at(7, 4, 13, 7, 4), "Thu, Jul 4, 1:07pm", "Jul 04  1:07pm"},
    {at(12, 31, 23, 59, 2), "Tue, Dec 31, 11:59pm", "Dec 31 11:59pm"},
    {at(10, 20, 22, 0, 0), "Sun, Oct 20, 10:00pm", "Oct 20 10:00pm"},
};

class DatesTest : public testing::TestWithParam<DateRow> {};

TEST_P(DatesTest, LongDate) {
  EXPECT_EQ(longdate(GetParam().time, fakeitem), GetParam().longdate);
}

TEST_P(DatesTest, ShortDate) {
  EXPECT_EQ(shortdate(GetParam().time, fakeitem), GetParam().shortdate);
}

INSTANTIATE_TEST_SUITE_P(Table, DatesTest, testing::ValuesIn(kDates));

TEST(Dates, TimeOutOfRangeNamesNothingAndAsksForNoOtherItem) {
  int asked = 0;
  auto counting = [&](int number) {
    ++asked;
    return fakeitem(number);
  };
  // Month 13 and weekday 7 are each one past the last valid value. The names come out empty while
  // the punctuation, day and time still print.
  const platform::LocalTime bad{2024, 13, 1, 0, 0, 0, 7};
  EXPECT_EQ(longdate(bad, counting), ",  1, 12:00am");
  EXPECT_EQ(shortdate(bad, counting), " 01 12:00am");
  EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace line
