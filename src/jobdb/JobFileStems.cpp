/*
 * Tells whether a name is one of a fixed list of stems by comparing the whole name with each
 * entry, so "DB" matches "db" but "db2" does not.
 */
#include "jobdb/JobFileStems.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

constexpr std::array<std::string_view, 19> kJobFileStems = {
    "db",       "dbtemp",   "layers",   "symbols", "qmdesc", "template", "triangle", "ntri",  "dtri",  "ctri",
    "crosstri", "contprm2", "contdata", "cnewn",   "cnewd",  "cnewc",    "cnewi",    "super", "stable"};

}  // namespace

bool IsJobFileStem(std::string_view stem)
{
    return std::any_of(kJobFileStems.begin(), kJobFileStems.end(),
                       [stem](std::string_view own) { return EqualIgnoringAsciiCase(stem, own); });
}

}  // namespace qm
