/*
 * Reads the clock as local calendar time and prints a calendar date as text; FormatToday chains
 * the two.
 */
#include "common/TodayText.h"

#include "common/NumberText.h"

namespace qm {

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string FormatDate(const std::tm& date, char separator)
{
    // tm_mon counts from 0 and tm_year from 1900, so a tm holding 2 and 101 prints as 03 and 2001.
    return FormatC("%02d%c%02d%c%4d", date.tm_mday, separator, date.tm_mon + 1, separator,
                   date.tm_year + 1900);
}

std::string FormatToday(char separator)
{
    return FormatDate(LocalTimeNow(), separator);
}

}  // namespace qm
