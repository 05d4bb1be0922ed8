#pragma once

#include <ctime>
#include <string>

namespace qm {

// The local date and time now.
std::tm LocalTimeNow();

// A date as day, separator, month, separator and year ("05.03.2001" with '.'), the form that
// reports and the audit trail print.
std::string FormatDate(const std::tm& date, char separator);

// Today's local date in that form.
std::string FormatToday(char separator);

}  // namespace qm
