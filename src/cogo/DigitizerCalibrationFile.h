#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The tablet calibration kept in "digitset" in the Variable folder: the similarity coefficients
// (east = a·x + b·y + tE, north = a·y − b·x + tN) and the minimum distance between digitised
// points.
struct DigitizerCalibration {
    double a = 0;
    double b = 0;
    double tE = 0;
    double tN = 0;
    double tolerance = 2.0;
};

inline constexpr const char* kDigitizerCalibrationFileName = "digitset";

// The file's text: "%20.6f" four times and a line end, then the tolerance "%10.3f" with no line end.
std::string FormatDigitizerCalibration(const DigitizerCalibration& calibration);
// The calibration of a file's text: the four numbers from character positions 0, 20, 40 and 60 of
// the first line (at most 90 characters), the tolerance from the second line (2.0 without one). Numbers are
// read in the C locale, as the C library's atof reads them.
DigitizerCalibration ParseDigitizerCalibration(std::string_view text);

// Reads the file; nothing when it cannot be opened.
std::optional<DigitizerCalibration> ReadDigitizerCalibration(const std::string& path);
// Writes the file through a temporary file renamed over the old one; false with *error set when the
// write failed, which leaves the old file as it was.
bool WriteDigitizerCalibration(const std::string& path, const DigitizerCalibration& calibration,
                               std::string* error);

}  // namespace qm
