#pragma once

namespace qm {

// The units in which lengths and angles are typed and shown, by the codes kept in the job's mode
// settings and in single dialogs.

inline constexpr int kMetres = 0;
inline constexpr int kDecimalFeet = 1;
inline constexpr int kFeetAndInches = 2;
inline constexpr int kLinks = 3;
inline constexpr int kUsSurveyFeet = 4;
inline constexpr int kSpanishVaras = 5;
inline constexpr int kDistanceUnitCount = 6;

inline constexpr int kDegrees = 0;
inline constexpr int kGrads = 1;
inline constexpr int kMils = 2;
inline constexpr int kQuadrants = 3;
inline constexpr int kAngleUnitCount = 4;

// An international foot; a Spanish vara is 2.75 feet (33 inches).
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kFeetPerMetre = 3.280839895013123;
inline constexpr double kMetresPerVara = kMetresPerFoot * 2.75;

struct DistanceUnit {
    const char* modeSheetName;
    const char* shortName;
    const char* suffix;
    double metresPerUnit;
    double unitsPerMetre;
    double squareMetresToDisplay;
    double displayToSquareMetres;
    double cubicMetresToDisplay;
};

struct AngleUnit {
    const char* modeSheetName;
    const char* shortName;
};

// The distance unit of a code; a code outside 0..5 is metres.
const DistanceUnit& DistanceUnitOf(int code);

// The angle unit of a code; nullptr for a code outside 0..3.
const AngleUnit* AngleUnitOf(int code);

}  // namespace qm
