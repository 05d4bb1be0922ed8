#pragma once

#include "common/NullValue.h"

#include <cstdint>
#include <string>

namespace qm {

class CPointStore;

// --- Coordinate order ---------------------------------------------------------------------------

// The two coordinates as the point dialogs show them: easting first when the application's
// coordinate order is 0, northing first for any other order.
struct ScreenCoordinates {
    double first = 0.0;
    double second = 0.0;
};

bool EastingFirst(int coordinateOrder);
ScreenCoordinates ToScreenOrder(int coordinateOrder, double easting, double northing);
void FromScreenOrder(int coordinateOrder, const ScreenCoordinates& shown, double& easting, double& northing);
// "Easting" or "Northing", for the first and the second coordinate field.
const char* FirstCoordinateLabel(int coordinateOrder);
const char* SecondCoordinateLabel(int coordinateOrder);

// A point cannot be given without both coordinates: the one that is missing (null), easting first.
enum class MissingCoordinate { None, Easting, Northing };
MissingCoordinate FindMissingCoordinate(double easting, double northing);
// "Please enter the easting." / "Please enter the northing."; empty for None.
std::string MissingCoordinateMessage(MissingCoordinate missing);

// --- Attribute check boxes ----------------------------------------------------------------------

// The attribute bits a user sets with the Edit / Query check boxes.
struct PointChecks {
    bool fixed = false;                   // "Fixed Point"
    bool designHeightInCombined = false;  // "Design ht in combined"
    bool notInCombined = false;           // "Dont use in combined"
    bool nonContourable = false;          // "Non Contourable"
    bool operator==(const PointChecks&) const = default;
};

PointChecks ChecksFromAttribute(std::uint8_t attribute);
// The attribute byte of a point with those checks and heights: the both-heights bit and the
// design-height bit follow from which heights are present; the temporary mark is never set.
std::uint8_t AttributeFromChecks(const PointChecks& checks, double height, double designHeight);

// --- One point's fields -------------------------------------------------------------------------

// Every field the Edit / Query dialog shows of a point, in metres; missing values are kNullValue.
struct PointFields {
    std::string layer;
    std::string code;
    std::string description;
    int road = 0;
    double easting = 0.0;
    double northing = 0.0;
    double height = kNullValue;
    double designHeight = kNullValue;
    double chainage = kNullValue;
    double offset = kNullValue;
    PointChecks checks;
};

// The fields of the point at the record index.
PointFields ReadPointFields(CPointStore& store, int record);

// A coordinate is rewritten only when it moved by more than this from the loaded value, so that a
// value shown to 3 decimals and read back does not lose its finer digits.
inline constexpr double kCoordinateChangeTolerance = 0.000999;

// Writes the edited fields to the live point with that number. Each coordinate is written (and the
// point re-sorted) only when it differs from the loaded one by more than the tolerance; every other
// field is written as given (the store keeps the first 8 characters of the code, 20 of the
// description, 16 bits of the road number and 32-bit heights, chainage and offset); an empty layer
// is layer "0". The attribute byte is built from the checks and the heights as stored. False when no
// live point has the number (nothing written).
bool WritePointEdits(CPointStore& store, int number, const PointFields& edited, double loadedEasting,
                     double loadedNorthing);

// --- Stepping through the job -------------------------------------------------------------------

// The live point after (direction +1) or before (direction -1) a live point, in number order,
// passing over deleted points.
struct PointStep {
    enum Outcome { NotInJob, PastEnd, Found } outcome = NotInJob;
    int number = 0;  // Found: the point stepped to
};
PointStep StepLivePoint(CPointStore& store, int number, int direction);

}  // namespace qm
