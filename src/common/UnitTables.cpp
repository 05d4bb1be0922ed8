/*
 * Holds one constant row of names and factors for each distance unit and one row of names for each
 * angle unit, and finds a row by its code. The code is the row's index, so the rows must stay in
 * the order of the code constants. The tables last for the whole run, so the returned references
 * and pointers stay valid.
 */
#include "common/UnitTables.h"

namespace qm {

namespace {

// The factors other than the vara's are kept exactly as stored results were computed with them.
constexpr DistanceUnit kDistanceUnits[kDistanceUnitCount] = {
    {"Metres", "m", "m", 1.0, 1.0, 1.0, 1.0, 1.0},
    {"Feet (decimal)", "dec.ft", "ft", kMetresPerFoot, kFeetPerMetre, 10.763910416709722, 0.09290304,
     35.31466672148858},
    {"Feet & Inches", "ft'in\"", "ft", kMetresPerFoot, kFeetPerMetre, 10.763910416709722, 0.09290304,
     35.31466672148858},
    {"Links", "links", "lk", 0.201168, 4.970969537898672, 24.71053814671653, 0.040468564224000005,
     122.83533239241096},
    {"US Survey Feet", "USft", "ft", 0.3048006096012192, 3.2808333333333333, 10.76386736111111,
     0.09290341161327485, 35.31445483391203},
    {"Spanish Vara", "varas", "v", kMetresPerVara, 1.0 / kMetresPerVara,
     1.0 / (kMetresPerVara * kMetresPerVara), kMetresPerVara* kMetresPerVara,
     1.0 / (kMetresPerVara * kMetresPerVara * kMetresPerVara)},
};

constexpr AngleUnit kAngleUnits[kAngleUnitCount] = {
    {"Degrees", "deg"},
    {"Grads", "grad"},
    {"Mills", "mil"},
    {"Quadrants", "quad"},
};

}  // namespace

const DistanceUnit& DistanceUnitOf(int code)
{
    // The metres row has factors of 1.0, so a value converted under an unknown code, such as 9,
    // comes back unchanged.
    return code >= 0 && code < kDistanceUnitCount ? kDistanceUnits[code] : kDistanceUnits[kMetres];
}

const AngleUnit* AngleUnitOf(int code)
{
    return code >= 0 && code < kAngleUnitCount ? &kAngleUnits[code] : nullptr;
}

}  // namespace qm
