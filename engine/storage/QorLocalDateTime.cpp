/*
 * Breaks a time down into local calendar fields, kept as separate strings and as one combined
 * line.
 */
#include "engine/storage/QorLocalDateTime.h"

#include <ctime>

void getLocalDateTime(int64_t time, LocalDateTime& out) {
    // Since 0 stands for now, out.time receives the value really used, not the argument.
    std::time_t value = time == 0 ? std::time(nullptr) : static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&value, &local);
    out.time = static_cast<int64_t>(value);
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 become 2000 and 1.
    out.year.setInteger(local.tm_year + 1900);
    out.month.setInteger(local.tm_mon + 1);
    out.day.setInteger(local.tm_mday);
    out.hour.setInteger(local.tm_hour);
    out.minute.setInteger(local.tm_min);
    out.second.setInteger(local.tm_sec);
    out.weekday.setInteger(local.tm_wday);
    out.text.format("%d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, local.tm_sec);
}
