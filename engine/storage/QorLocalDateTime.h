#pragma once
// The local date and time record that the save data stamps its blocks with.
#include "engine/core/QorKEMString.h"

#include <cstdint>

struct LocalDateTime {
    QorKEMString year;    // four digits
    QorKEMString month;   // 1-12
    QorKEMString day;     // 1-31
    QorKEMString hour;    // 0-23
    QorKEMString minute;
    QorKEMString second;  // 0-59
    QorKEMString weekday; // 0 = Sunday
    QorKEMString text;    // year-month-day hour:minute:second, two digits from the month on
    int64_t time = 0;     // seconds since 1970
};

// Fills out from a time value broken down in local time; 0 means now.
void getLocalDateTime(int64_t time, LocalDateTime& out);
