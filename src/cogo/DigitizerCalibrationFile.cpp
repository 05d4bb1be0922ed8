/*
 * Converts the tablet calibration to and from its two-line text and reads or replaces the file
 * that holds it. Writing and parsing must agree on the column positions, because the coefficients
 * are found by position and not by separators.
 */
#include "cogo/DigitizerCalibrationFile.h"

#include "common/NumberText.h"
#include "platform/SafeFileWriter.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace qm {

namespace {

// Must match the width in the format string. With six decimals a field has 13 characters left for
// sign and whole digits; a longer number would push the later fields out of their columns.
constexpr std::size_t kFieldWidth = 20;
constexpr std::size_t kFirstLineLimit = 90;

// The number that starts at position within the line, 0 beyond its end.
double FieldAt(std::string_view line, std::size_t position)
{
    // A line cut short therefore gives zeros for its missing coefficients instead of an error.
    return position < line.size() ? ReadLeadingDouble(line.substr(position)) : 0.0;
}

}  // namespace

std::string FormatDigitizerCalibration(const DigitizerCalibration& calibration)
{
    // Values read back are rounded to six decimals, the tolerance to three.
    return FormatC("%20.6f%20.6f%20.6f%20.6f\n%10.3f", calibration.a, calibration.b, calibration.tE,
                   calibration.tN, calibration.tolerance);
}

DigitizerCalibration ParseDigitizerCalibration(std::string_view text)
{
    const std::size_t lineEnd = text.find('\n');
    std::string_view first = text.substr(0, lineEnd);
    if (first.size() > kFirstLineLimit)
        first = first.substr(0, kFirstLineLimit);
    const std::string_view second =
        lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);
    DigitizerCalibration calibration;
    calibration.a = FieldAt(first, 0);
    calibration.b = FieldAt(first, kFieldWidth);
    calibration.tE = FieldAt(first, 2 * kFieldWidth);
    calibration.tN = FieldAt(first, 3 * kFieldWidth);
    // The default tolerance of 2.0 survives only when the text has no line end at all.
    if (lineEnd != std::string_view::npos)
        calibration.tolerance = ReadLeadingDouble(second.substr(0, second.find('\n')));
    return calibration;
}

std::optional<DigitizerCalibration> ReadDigitizerCalibration(const std::string& path)
{
    // Binary mode keeps the bytes as they are, so no line-end translation occurs. An empty file
    // still opens and yields zero coefficients, which CDigitizer treats as not calibrated.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return ParseDigitizerCalibration(text);
}

bool WriteDigitizerCalibration(const std::string& path, const DigitizerCalibration& calibration,
                               std::string* error)
{
    const std::string text = FormatDigitizerCalibration(calibration);
    return WriteFileReplacing(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

}  // namespace qm
