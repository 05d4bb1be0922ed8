/*
 * Converts positions between the Cassini grids of 14 zones and the RSO grid by a shift plus a
 * quadratic correction. ConvertRsoCassini looks the zone up, takes the offsets from the source
 * grid's origin, scales them and adds or subtracts the corrections, with set a for north and set b
 * for east. Its inverse direction is approximate, so a position taken there and back may differ
 * slightly. The constants are fixed and the functions keep no state.
 */
#include "cogo/RsoCassini.h"

namespace qm {

namespace {

// The state grids' constants, in the order of their zone numbers.
constexpr std::array<RsoCassiniZone, kRsoCassiniZoneCount> kZones{{
    {"Penang",
     {29837.058, 13032.613, 0, 0},
     {0.0035, -48.434, -0.70331, 0, 0, -7.83333},
     {-0.002, -0.97433, 47.88313, 0, 0, 0}},
    {"Terengganu",
     {27187.737, 27071.372, 0, 0},
     {0.0023, -8.66038, 0.12995, -1.96429, 1.61249, 4.4369},
     {0.0022, 0.21035, 8.65674, 2.52198, -2.29659, 3.95148}},
    {"Singapore",
     {7077.985, 32348.193, 0, 0},
     {0.0076, -3.36242, -1.86323, 0, 0, -1},
     {-0.0042, -1.8972, 3.41033, 0, 0, 0.33333}},
    {"Johore",
     {11227.927, 30745.124, 0, 0},
     {-0.0098, -5.27113, -2.0871, 0.58805, -0.64384, -0.47547},
     {0.021, -1.83579, 5.29886, -0.66614, 0.17978, -0.74017}},
    {"Selangor",
     {20245.21, 19407.061, 2781.802, -1081.656},
     {0.00454, -26.99523, -1.05487, 1.43565, -2.38486, -4.56972},
     {-0.01114, -0.88007, 27.09565, -2.38064, 2.26095, -4.10737}},
    {"Negeri Sembilan && Malacca",
     {14918.998, 21786.154, -47.152, -12.03},
     {-0.0132, -19.7519, 0.04887, 1.39966, -1.48678, -5.29544},
     {-0.011, -0.08787, 19.88167, -1.63052, 2.40011, -3.60882}},
    {"Perak North",
     {26737.765, 15613.508, 6633.947, 0},
     {0.0097, -38.99859, -1.26936, 0.38284, -0.09546, -2.48409},
     {-0.0085, -1.195, 38.94896, -0.44895, 1.13201, -0.4236}},
    {"Perak South",
     {26737.765, 15613.508, 6633.947, 0},
     {0.0164, -39.34054, -0.94169, 1.7355, -1.11538, -4.55691},
     {0.0098, -0.98511, 39.34524, -1.56404, 2.35634, -2.53941}},
    {"Kedah",
     {32818.535, 14652.327, 0, 0},
     {0.0229, -43.47877, -1.67791, -0.00789, -0.71284, -0.78177},
     {-0.0139, -1.60907, 43.48222, -0.05668, 0.28692, 0.02231}},
    {"Kelantan",
     {32402.468, 23123.367, 0, 0},
     {-0.0055, -16.90028, 0.09802, -0.43245, 1.30902, 3.08499},
     {0.0093, 0.03457, 16.79903, 1.14088, -1.83988, 2.12603}},
    {"North West Pahang",
     {20402.611, 24530.257, 0, 0},
     {-0.0402, -15.97246, -1.17721, 0.31267, -0.47438, 2.36266},
     {-0.0392, -1.60681, 16.45555, 0.56153, -1.33406, 0.79414}},
    {"North East Pahang",
     {20402.611, 24530.257, 0, 0},
     {0.0074, -15.531, -1.85804, -0.80353, 0.6903, -0.26344},
     {0.0167, -1.98886, 15.74953, 0.92214, -0.37557, 1.13755}},
    {"South West Pahang",
     {20402.611, 24530.257, 0, 0},
     {-0.019, -15.85, -2.0555, 0.51332, -0.85008, -0.87963},
     {0.0142, -1.75744, 15.96743, -0.57895, 0.84104, -0.77691}},
    {"South East Pahang",
     {20402.611, 24530.257, 0, 0},
     {0.1201, -15.75245, -0.65021, -0.85946, 0.62127, -3.5823},
     {-0.1127, -1.29342, 15.98562, 0.1889, 1.81814, 1.27091}},
}};

// The correction c0 + c1 U + c2 V + c3 U² + c4 V² + c5 U V.
double Correction(const std::array<double, 6>& c, double u, double v)
{
    // u is the scaled east offset and v the scaled north one; swapping them would pair the
    // coefficients with the wrong axis.
    return c[0] + c[1] * u + c[2] * v + c[3] * u * u + c[4] * v * v + c[5] * u * v;
}

// Brings offsets in chains to units of 10 000 chains, which the correction terms are applied to:
// 5000 chains becomes 0.5.
constexpr double kTermScale = 0.0001;

}  // namespace

const RsoCassiniZone* FindRsoCassiniZone(int zone)
{
    if (zone < 1 || zone > kRsoCassiniZoneCount)
        return nullptr;
    // Zone 1 is the table's first entry, index 0. The table lives as long as the program, so the
    // pointer stays valid and must not be freed.
    return &kZones[static_cast<std::size_t>(zone - 1)];
}

bool ConvertRsoCassini(int inverse, double north, double east, int zone, double* outNorth, double* outEast)
{
    const RsoCassiniZone* z = FindRsoCassiniZone(zone);
    if (z == nullptr)
        return false;
    if (inverse == 0) {
        // For zone 3, at 5000 chains due east of the Cassini offsets, u is 0.5 and v is 0: the
        // north correction is 0.0076 - 3.36242 * 0.5 = -1.67361 chains.
        const double u = (east - z->origin.ec) * kTermScale;
        const double v = (north - z->origin.nc) * kTermScale;
        *outNorth = z->origin.nr + (north - z->origin.nc) + Correction(z->a, u, v);
        *outEast = z->origin.er + (east - z->origin.ec) + Correction(z->b, u, v);
        return true;
    }
    // The inverse by one substitution step: the corrections taken at the RSO offsets give a first
    // Cassini estimate, and the corrections there give the result.
    const double g = north - z->origin.nr;
    const double h = east - z->origin.er;
    const double ua = h * kTermScale;
    const double va = g * kTermScale;
    // Both estimates use the corrections at ua and va. For zone 3 with h 5000 and g 0 the east
    // correction is -0.0042 - 1.8972 * 0.5 = -0.9528, so ub is 0.50009528.
    const double ub = (h - Correction(z->b, ua, va)) * kTermScale;
    const double vb = (g - Correction(z->a, ua, va)) * kTermScale;
    *outNorth = z->origin.nc + g - Correction(z->a, ub, vb);
    *outEast = z->origin.ec + h - Correction(z->b, ub, vb);
    return true;
}

}  // namespace qm
