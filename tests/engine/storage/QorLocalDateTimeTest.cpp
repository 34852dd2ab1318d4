/*
 * Breaks a time in seconds down into local calendar fields and a text, and checks that 0 stands
 * for the current time. The fixed time is built from local fields, so the expected values hold in
 * any time zone.
 */
#include "engine/storage/QorLocalDateTime.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(QorLocalDateTime, BreaksATimeDownInLocalTime) {
    std::tm local{};
    local.tm_year = 2021 - 1900;
    // Months count from 0 in std::tm, so 1 is February, while the result below counts from 1.
    local.tm_mon = 1;
    local.tm_mday = 1;
    local.tm_hour = 9;
    local.tm_min = 5;
    // A negative value lets mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    const int64_t time = static_cast<int64_t>(std::mktime(&local));

    LocalDateTime out;
    getLocalDateTime(time, out);
    EXPECT_STREQ(out.text.getCStr(), "2021-02-01 09:05:00");
    EXPECT_EQ(out.year.getInt64(), 2021);
    EXPECT_EQ(out.month.getInt64(), 2);
    EXPECT_EQ(out.day.getInt64(), 1);
    EXPECT_EQ(out.hour.getInt64(), 9);
    EXPECT_EQ(out.minute.getInt64(), 5);
    EXPECT_EQ(out.second.getInt64(), 0);
    EXPECT_EQ(out.weekday.getInt64(), 1); // a Monday
    EXPECT_EQ(out.time, time);
}

TEST(QorLocalDateTime, ZeroMeansNow) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    LocalDateTime out;
    getLocalDateTime(0, out);
    EXPECT_GE(out.time, before);
    // Leaves room for the clock to advance between the two readings.
    EXPECT_LE(out.time, before + 5);
    EXPECT_GE(out.year.getInt64(), 2024);
    // The form "2021-02-01 09:05:00" has 19 characters.
    EXPECT_EQ(out.text.getByteLength(), 19u);
}
