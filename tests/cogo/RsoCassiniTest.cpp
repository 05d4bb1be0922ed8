/*
 * Checks the conversion between Cassini and RSO coordinates, which works in chains, and the table
 * of zones behind it. Direction 0 goes from Cassini to RSO and 1 goes back. The first tests
 * compare with worked figures, the round trip sets the two directions against each other, and the
 * last test compares with PROJ's cs2cs program, which has to be installed. For that test
 * kStateGrids gives each zone its registry grid, RegistryRso() runs the program, and the distance
 * between the two answers must stay under the zone's tolerance.
 */
#include "cogo/RsoCassini.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace qm::test {
namespace {

TEST(RsoCassiniTest, SelangorsCassiniOriginGivesTheShiftAndTheConstantTerms)
{
    double north = 0;
    double east = 0;
    // At the zone's origin both offsets are zero, so the terms in U and V drop out and only the
    // shift and the constants remain.
    ASSERT_TRUE(ConvertRsoCassini(0, 2781.802, -1081.656, 5, &north, &east));
    EXPECT_NEAR(north, 20245.21454, 1e-9);
    EXPECT_NEAR(east, 19407.04986, 1e-9);
}

TEST(RsoCassiniTest, PenangsCorrectionsAtAKnownOffset)
{
    // U = 0.05, V = 0.03 by hand: north 29837.058 + 300 + 0.0035 - 2.4217 - 0.0210993 - 0.01175 =
    // 30134.6069507 east 13032.613 + 500 - 0.002 - 0.0487165 + 1.4364939 = 13533.9987774.
    double north = 0;
    double east = 0;
    // U and V are the offsets divided by 10,000: east 500 gives 0.05 and north 300 gives 0.03.
    ASSERT_TRUE(ConvertRsoCassini(0, 300.0, 500.0, 1, &north, &east));
    EXPECT_NEAR(north, 30134.6069507, 1e-6);
    EXPECT_NEAR(east, 13533.9987774, 1e-6);
}

TEST(RsoCassiniTest, UnknownZonesConvertNothing)
{
    // Set to values that no conversion wrote, so the checks after the loop show that a refused
    // zone leaves the outputs alone.
    double north = 7;
    double east = 8;
    for (const int zone : {0, 15, -1}) {
        EXPECT_FALSE(ConvertRsoCassini(0, 1.0, 2.0, zone, &north, &east));
        EXPECT_EQ(FindRsoCassiniZone(zone), nullptr);
    }
    EXPECT_EQ(north, 7);
    EXPECT_EQ(east, 8);
}

TEST(RsoCassiniTest, TheZonesKeepTheirNamesInNumberOrder)
{
    EXPECT_STREQ(FindRsoCassiniZone(1)->name, "Penang");
    EXPECT_STREQ(FindRsoCassiniZone(3)->name, "Singapore");
    EXPECT_STREQ(FindRsoCassiniZone(6)->name, "Negeri Sembilan && Malacca");
    EXPECT_STREQ(FindRsoCassiniZone(14)->name, "South East Pahang");
}

TEST(RsoCassiniTest, CassiniToRsoAndBackReturnsInEveryZone)
{
    for (int zone = 1; zone <= kRsoCassiniZoneCount; ++zone) {
        // The two positions have opposite signs in both coordinates, so terms of odd and even
        // power are tried both ways.
        for (const auto& [north, east] : {std::pair{500.0, -800.0}, std::pair{-1500.0, 1200.0}}) {
            double rsoNorth = 0, rsoEast = 0, backNorth = 0, backEast = 0;
            ASSERT_TRUE(ConvertRsoCassini(0, north, east, zone, &rsoNorth, &rsoEast));
            ASSERT_TRUE(ConvertRsoCassini(1, rsoNorth, rsoEast, zone, &backNorth, &backEast));
            // A thousandth of a chain is about 2 cm on the ground.
            EXPECT_NEAR(backNorth, north, 0.001) << "zone " << zone;
            EXPECT_NEAR(backEast, east, 0.001) << "zone " << zone;
            // Without this, a conversion that returned its input unchanged would pass the round
            // trip.
            EXPECT_GT(std::hypot(rsoNorth - north, rsoEast - east), 1000.0) << "zone " << zone;
        }
    }
}

// A zone's state grid in the geodetic registry and where its points lie: the signs of the
// quarter of the grid (0 on both sides of the origin) and the closest agreement the fitted
// polynomials reach with the rigorous projection, in metres.
struct StateGrid {
    int zone;
    const char* crs;
    double falseOrigin;  // metres added to both coordinates by the registry's grid
    int northSide;
    int eastSide;
    double toleranceMetres;
};

// Zones 11 to 14 share one grid and differ only in the quarter around its origin that they cover.
constexpr StateGrid kStateGrids[] = {
    {1, "EPSG:4395", 0, 0, 0, 16},   {2, "EPSG:4394", 0, 0, 0, 3},   {3, "EPSG:24500", 30000, 0, 0, 3},
    {4, "EPSG:4390", 0, 0, 0, 16},   {5, "EPSG:4393", 0, 0, 0, 3},   {6, "EPSG:4391", 0, 0, 0, 3},
    {7, "EPSG:4397", 0, 0, 0, 3},    {8, "EPSG:4397", 0, 0, 0, 3},   {9, "EPSG:4396", 0, 0, 0, 16},
    {10, "EPSG:4398", 0, 0, 0, 3},   {11, "EPSG:4392", 0, 1, -1, 8}, {12, "EPSG:4392", 0, 1, 1, 8},
    {13, "EPSG:4392", 0, -1, -1, 8}, {14, "EPSG:4392", 0, -1, 1, 8},
};

// The registry's chain of the RSO grid in chains (EPSG:3167).
constexpr double kRegistryChain = 20.116756;

struct GridPoint {
    double north;
    double east;
};

// The RSO positions, in metres, that cs2cs gives for Cassini positions in metres.
std::vector<GridPoint> RegistryRso(const StateGrid& grid, const std::vector<GridPoint>& cassiniMetres)
{
    TempFolder folder;
    const std::string input = (folder.Path() / "points.txt").string();
    {
        // The inner block closes the stream, which flushes the points to disk before cs2cs reads
        // them.
        std::ofstream file(input);
        // The default of six significant digits would round a coordinate such as 55961.74 to
        // 55961.7.
        file.precision(12);
        for (const GridPoint& point : cassiniMetres)
            file << point.east + grid.falseOrigin << ' ' << point.north + grid.falseOrigin << '\n';
    }
    // The quotes keep a folder name with spaces together as one word for the shell.
    const std::string command = std::string("cs2cs -f %.5f ") + grid.crs + " EPSG:3167 < '" + input + "'";
    std::vector<GridPoint> result;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        double east = 0, north = 0, height = 0;
        // Reading stops at the end or at the first text that is not a number, so a failed run
        // gives a short or empty result.
        while (std::fscanf(pipe, "%lf %lf %lf", &east, &north, &height) == 3)
            result.push_back({north * kRegistryChain, east * kRegistryChain});
        ::pclose(pipe);
    }
    return result;
}

TEST(RsoCassiniTest, TheZonesAgreeWithTheRigorousProjectionWithinTheirFit)
{
    for (const StateGrid& grid : kStateGrids) {
        const RsoCassiniZone* zone = FindRsoCassiniZone(grid.zone);
        std::vector<GridPoint> cassiniChains;
        for (const double north : {-400.0, 0.0, 400.0})
            for (const double east : {-400.0, 0.0, 400.0}) {
                // A quarter's points lie on its side of the origin, up to 800 chains out.
                const double n = grid.northSide != 0 ? grid.northSide * (std::fabs(north) + 400.0) : north;
                // With eastSide -1 the steps -400, 0 and 400 become -800, -400 and -800, so a
                // quarter's nine points hold repeats.
                const double e = grid.eastSide != 0 ? grid.eastSide * (std::fabs(east) + 400.0) : east;
                cassiniChains.push_back({zone->origin.nc + n, zone->origin.ec + e});
            }
        std::vector<GridPoint> cassiniMetres;
        for (const GridPoint& point : cassiniChains)
            cassiniMetres.push_back({point.north * kMetresPerChain, point.east * kMetresPerChain});
        const std::vector<GridPoint> registry = RegistryRso(grid, cassiniMetres);
        // Stops here on a short result, since the loop below indexes both lists together.
        ASSERT_EQ(registry.size(), cassiniChains.size()) << grid.crs << ": cs2cs gave no result";
        for (std::size_t i = 0; i < registry.size(); ++i) {
            double north = 0, east = 0;
            ASSERT_TRUE(ConvertRsoCassini(0, cassiniChains[i].north, cassiniChains[i].east, grid.zone, &north,
                                          &east));
            // Each side is turned into metres with its own chain length, so the miss measures
            // position on the ground.
            const double miss = std::hypot(north * kMetresPerChain - registry[i].north,
                                           east * kMetresPerChain - registry[i].east);
            EXPECT_LT(miss, grid.toleranceMetres) << zone->name << " point " << i;
        }
    }
}

}  // namespace
}  // namespace qm::test
