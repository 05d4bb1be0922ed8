/*
 * Turns a computed transition curve into a printed table and writes it to the job's numbered curve
 * file. CurveFileText picks one of two layouts and returns text with bare line feeds;
 * WriteCurveFile passes such text through CurveFileBytes for the line ends and then replaces the
 * file at the given path, which CurveFilePath can build. Lengths stay in metres until they are
 * formatted.
 */
#include "cogo/RouteCurveFile.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "platform/SafeFileWriter.h"

namespace qm {

namespace {

// The degree of curve, 5729.578 / R degrees, in radians.
constexpr double kDegreeOfCurveRadians = 100.00000084983166;

// Both sides of the curve agree here, so the entry side's values stand for the exit side too.
std::string SymmetricalText(const TransitionCurve& c, int ipNumber, int distanceUnit, int bearingUnit)
{
    const auto length = [&](double metres) { return MetresToDisplayValue(distanceUnit, metres); };
    // Angles are asked for as text of width 10 and go in through %s, which keeps them in line with
    // the %10.3f lengths.
    const auto angle = [&](double radians) { return FormatBearingString(bearingUnit, radians, 10); };
    std::string text;
    text += FormatC("SPIRAL        N %10.3f\n", length(c.ip.northing));
    text += FormatC("CIRCULAR  IP  %1d\n", ipNumber);
    text += FormatC("SPIRAL        E %10.3f\n", length(c.ip.easting));
    text += FormatC("DELTA     %s       xs   %10.3f\n", angle(c.deflection).c_str(), length(c.xsIn));
    text += FormatC("   Rc     %10.3f       ys   %10.3f\n", length(c.radius), length(c.ysIn));
    text += FormatC("   Ls     %10.3f       LT   \n", length(c.spiralIn));
    // The division needs a radius above zero; PlanIp sees to this by giving an IP with a radius
    // below 0.001 a fixed text instead. For 200 m the angle is 100 / 200 = 0.5 radians, about
    // 28.648 degrees.
    text += FormatC("   Dc     %s       ST   \n", angle(kDegreeOfCurveRadians / c.radius).c_str());
    text += FormatC("THETAs    %s       Lc   \n", angle(c.thetaIn).c_str());
    text += " PHIc";
    text += FormatC("DELTAc    %10.4f       k    %10.3f\n", c.arcAngle, length(c.kIn));
    text += FormatC("  Ts      %10.3f       SE   \n", length(c.tangentIn));
    text += "  Es                        \n";
    text += FormatC("  LC      %10.3f            \n", length(c.ArcLength()));
    return text;
}

std::string UnsymmetricalText(const TransitionCurve& c, int distanceUnit, int bearingUnit)
{
    const auto length = [&](double metres) { return MetresToDisplayValue(distanceUnit, metres); };
    const auto angle = [&](double radians) { return FormatBearingString(bearingUnit, radians, 10); };
    std::string text;
    text += "ENTRY SPIRAL          CIRCULAR             EXIT SPIRAL\n";
    text += FormatC("R      %10.3f    DELTAc   %s    R      %10.3f\n", length(c.radius),
                    angle(c.arcAngle).c_str(), length(c.radius));
    text += FormatC("Ls     %10.3f    R        %10.3f    Ls     %10.3f\n", length(c.spiralIn),
                    length(c.radius), length(c.spiralOut));
    text += FormatC("THETAs %s    Lc       %10.3f    THETAs %s\n", angle(c.thetaIn).c_str(),
                    length(c.ArcLength()), angle(c.thetaOut).c_str());
    text += FormatC("Ts     %10.3f                           Ts     %10.3f\n", length(c.tangentIn),
                    length(c.tangentOut));
    text += "TK                                      TK\n";
    text +=
        FormatC("xs     %10.3f                           xs    %10.3f\n", length(c.xsIn), length(c.xsOut));
    text +=
        FormatC("ys     %10.3f                           ys    %10.3f\n", length(c.ysIn), length(c.ysOut));
    text += "T                                       T\n";
    return text;
}

}  // namespace

std::string CurveFileText(const TransitionCurve& curve, int ipNumber, int distanceOutputUnit,
                          int bearingOutputUnit)
{
    return curve.Unsymmetrical() ? UnsymmetricalText(curve, distanceOutputUnit, bearingOutputUnit)
                                 : SymmetricalText(curve, ipNumber, distanceOutputUnit, bearingOutputUnit);
}

std::string CurveFilePath(const std::string& jobDrive, const std::string& jobFolder, int curveNumber,
                          const std::string& jobName)
{
    // Drive and folder are joined as they stand, so the folder must bring its own separators:
    // "C:", "\Jobs\", 3 and "SITE" give C:\Jobs\crv3.SITE.
    return FormatC("%s%scrv%1d.%s", jobDrive.c_str(), jobFolder.c_str(), curveNumber, jobName.c_str());
}

std::vector<std::uint8_t> CurveFileBytes(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    // Room for about one carriage return per 20 characters, 105 bytes for a text of 100; a text
    // with shorter lines still works, as the vector grows.
    bytes.reserve(text.size() + text.size() / 20);
    for (const char ch : text) {
        // The text must hold bare line feeds, since one that already follows a carriage return
        // would get a second.
        if (ch == '\n')
            bytes.push_back('\r');
        bytes.push_back(static_cast<std::uint8_t>(ch));
    }
    return bytes;
}

bool WriteCurveFile(const std::string& path, const std::string& text, std::string* error)
{
    return WriteFileReplacing(path, CurveFileBytes(text), error);
}

}  // namespace qm
