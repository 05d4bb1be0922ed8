#pragma once

#include "cogo/TransitionCurve.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The curve file of a route IP, "crv<n>.<job>" in the job folder: a short text table of the curve,
// lengths in the Distance Output unit and angles in the Bearing Output unit, with CR LF line ends.

// The text of a zero-radius IP.
inline constexpr char kZeroRadiusCurveText[] = "ZERO RADIUS - Need to fill this in\n";

// The table of a curve with "\n" line ends: the symmetrical form when the tangent lengths agree,
// else the three-column form of entry spiral, arc and exit spiral.
std::string CurveFileText(const TransitionCurve& curve, int ipNumber, int distanceOutputUnit,
                          int bearingOutputUnit);

// The path of curve file n of the job.
std::string CurveFilePath(const std::string& jobDrive, const std::string& jobFolder, int curveNumber,
                          const std::string& jobName);

// The file's bytes for the text: each "\n" written as CR LF.
std::vector<std::uint8_t> CurveFileBytes(const std::string& text);

// Replaces the file with the text only after a complete write; false with *error set when it failed.
bool WriteCurveFile(const std::string& path, const std::string& text, std::string* error);

}  // namespace qm
