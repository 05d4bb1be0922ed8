/*
 * Checks the table written for a route curve, character by character, and the file it is stored
 * in. The curve tests compute a quarter turn, format it as text and, for two of them, convert that
 * to the bytes of the file. Equal spirals give one layout and unequal spirals another with three
 * columns. The last test covers the path, the replacing of an older file and a write that fails.
 */
#include "cogo/RouteCurveFile.h"
#include "common/UnitTables.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>
#include <optional>
#include <string>

namespace qm::test {
namespace {

const WorldPoint kIp{0.0, 300.0};

TransitionCurve QuarterTurn(double spiralIn, double spiralOut)
{
    // Arrives heading north, leaves heading east, with radius 100. The two last arguments are the
    // spiral lengths in and out, where 0 means none.
    std::optional<TransitionCurve> curve =
        ComputeTransitionCurve(kIp, 0.0, std::numbers::pi / 2.0, 100.0, spiralIn, spiralOut);
    EXPECT_TRUE(curve);
    return curve.value_or(TransitionCurve{});
}

// Angles in grads keep the fixtures plain ASCII.
TEST(RouteCurveFileTest, ACircularCurveWritesTheSymmetricalTable)
{
    const std::string expected = "SPIRAL        N    300.000\r\n"
                                 "CIRCULAR  IP  2\r\n"
                                 "SPIRAL        E      0.000\r\n"
                                 "DELTA      100.0000g       xs        0.000\r\n"
                                 "   Rc        100.000       ys        0.000\r\n"
                                 "   Ls          0.000       LT   \r\n"
                                 "   Dc       63.6620g       ST   \r\n"
                                 "THETAs       0.0000g       Lc   \r\n"
                                 " PHIcDELTAc        1.5708       k         0.000\r\n"
                                 "  Ts         100.000       SE   \r\n"
                                 "  Es                        \r\n"
                                 "  LC         157.080            \r\n";
    // The text ends its lines with a line feed alone; the conversion to bytes supplies the
    // carriage returns expected here. The 2 is the I.P. number shown in the heading.
    const std::vector<std::uint8_t> bytes =
        CurveFileBytes(CurveFileText(QuarterTurn(0.0, 0.0), 2, 0, kGrads));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(RouteCurveFileTest, UnequalSpiralsWriteTheThreeColumnTable)
{
    // The three angles share the 100 grads of the turn: 100 - 9.5493 - 19.0986 = 71.3521. At
    // radius 100 that leaves an arc of 112.080.
    const std::string expected = "ENTRY SPIRAL          CIRCULAR             EXIT SPIRAL\r\n"
                                 "R         100.000    DELTAc     71.3521g    R         100.000\r\n"
                                 "Ls         30.000    R           100.000    Ls         60.000\r\n"
                                 "THETAs    9.5493g    Lc          112.080    THETAs   19.0986g\r\n"
                                 "Ts        116.484                           Ts        130.285\r\n"
                                 "TK                                      TK\r\n"
                                 "xs         29.933                           xs        59.462\r\n"
                                 "ys          1.498                           ys         5.962\r\n"
                                 "T                                       T\r\n";
    const std::vector<std::uint8_t> bytes =
        CurveFileBytes(CurveFileText(QuarterTurn(30.0, 60.0), 2, 0, kGrads));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(RouteCurveFileTest, LengthsAreWrittenInTheDistanceOutputUnit)
{
    const std::string text = CurveFileText(QuarterTurn(0.0, 0.0), 2, kDecimalFeet, kGrads);
    // 300 m is 984.252 ft. Comparing up to the first line feed also shows that no carriage return
    // precedes it.
    EXPECT_EQ(text.substr(0, text.find('\n')), "SPIRAL        N    984.252");
}

TEST(RouteCurveFileTest, TheFileIsReplacedAndItsPathNamesTheCurve)
{
    const TempFolder folder;
    const std::string path = CurveFilePath("", folder.Folder(), 3, "job");
    EXPECT_EQ(path, folder.Folder() + "crv3.job");
    // The temporary stream closes at the end of this statement, before the new table is written.
    // The old text is longer than the new one, so a write without truncation would leave a tail.
    std::ofstream(path) << "an older and much longer table that must not survive in any part";
    std::string error;
    ASSERT_TRUE(WriteCurveFile(path, kZeroRadiusCurveText, &error)) << error;
    // Binary mode keeps the line ends as they are on disk, so the carriage return can be checked.
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "ZERO RADIUS - Need to fill this in\r\n");
    // The folder doesn't exist, and the write must report failure rather than create it.
    EXPECT_FALSE(WriteCurveFile(folder.Folder() + "missing/crv1.job", "x\n", &error));
}

}  // namespace
}  // namespace qm::test
