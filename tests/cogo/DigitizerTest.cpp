/*
 * Checks how a digitiser turns control points into a calibration, tablet counts into ground
 * coordinates and packets into button states, and how the calibration is kept as text. The
 * calibration maps east = a·x + b·y + tE and north = a·y − b·x + tN. Control points are added
 * before Calibrate, which fits and writes the file when there are at least two and otherwise reads
 * the stored one; TabletToGround then uses the result. The device is FakeTabletSource, files live
 * in a temporary folder, and messages are read back from ScriptedUiServices.
 */
#include "cogo/Digitizer.h"

#include "cogo/TabletSource.h"
#include "testing/FakeTabletSource.h"
#include "testing/FixtureBytes.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <Eigen/Geometry>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace qm::test {
namespace {

// GoogleTest builds a new fixture for each test, so stored files, queued packets and messages do
// not carry over from one test to the next.
class DigitizerTest : public ::testing::Test {
protected:
    std::string CalibrationPath() const { return (folder_.Path() / "digitset").string(); }
    std::string CalibrationText() const
    {
        // Binary mode keeps line ends as they were written. A missing file reads as empty text.
        std::ifstream file(CalibrationPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Collects the messages shown, although the tests do not pass it to the digitiser.
    ScriptedUiServices ui_;
    TempFolder folder_;
    // A CDigitizer closes the tablet when it is destroyed, so the tablet has to outlive it. As a
    // local of the test body the digitiser goes first.
    FakeTabletSource tablet_;
};

TEST_F(DigitizerTest, TwoControlPointsAlongXGiveUnitScaleAndTheShift)
{
    CDigitizer digitizer(tablet_, CalibrationPath());
    digitizer.AddControlPoint(0, 0, 1000.0, 2000.0);
    digitizer.AddControlPoint(100, 0, 1100.0, 2000.0);
    ASSERT_TRUE(digitizer.Calibrate());
    EXPECT_NEAR(digitizer.Calibration().a, 1.0, 1e-12);
    EXPECT_NEAR(digitizer.Calibration().b, 0.0, 1e-12);
    EXPECT_NEAR(digitizer.Calibration().tE, 1000.0, 1e-9);
    EXPECT_NEAR(digitizer.Calibration().tN, 2000.0, 1e-9);
    // A successful fit also writes the file. The tolerance of 2.000 is there without the test
    // setting one.
    EXPECT_EQ(CalibrationText(),
              "            1.000000            0.000000         1000.000000         2000.000000\n"
              "     2.000");
    ASSERT_EQ(digitizer.FittedPositions().size(), 2u);
    EXPECT_NEAR(digitizer.FittedPositions()[1].east, 1100.0, 1e-9);

    double east = 0, north = 0;
    // With a = 1 and b = 0 this is 50 + 1000 and 30 + 2000. The same results are kept as the last
    // position.
    digitizer.TabletToGround(50, 30, &east, &north);
    EXPECT_NEAR(east, 1050.0, 1e-9);
    EXPECT_NEAR(north, 2030.0, 1e-9);
    EXPECT_EQ(digitizer.LastEast(), east);
    EXPECT_EQ(digitizer.LastNorth(), north);
}

TEST_F(DigitizerTest, AQuarterTurnGivesBOne)
{
    CDigitizer digitizer(tablet_, CalibrationPath());
    digitizer.AddControlPoint(0, 0, 0.0, 0.0);
    // Ten counts along x lead 10 south: a·10 = 0 and −b·10 = −10, so b is +1. The sign of b is
    // thus opposite to the sine of an anticlockwise turn.
    digitizer.AddControlPoint(10, 0, 0.0, -10.0);
    ASSERT_TRUE(digitizer.Calibrate());
    EXPECT_NEAR(digitizer.Calibration().a, 0.0, 1e-12);
    EXPECT_NEAR(digitizer.Calibration().b, 1.0, 1e-12);
}

TEST_F(DigitizerTest, TheFitAgreesWithUmeyamaOnNoisyControlPoints)
{
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> tablet(0, 30000);
    std::normal_distribution<double> noise(0.0, 0.5);
    const double scale = 0.0254, angle = 0.7, shiftE = 351234.5, shiftN = 6123456.25;
    CDigitizer digitizer(tablet_, CalibrationPath());
    // One column for each control point, in the same order in both matrices, as the fit pairs them
    // by column.
    Eigen::Matrix<double, 2, Eigen::Dynamic> from(2, kMaxDigitizerControlPoints);
    Eigen::Matrix<double, 2, Eigen::Dynamic> to(2, kMaxDigitizerControlPoints);
    for (int i = 0; i < kMaxDigitizerControlPoints; ++i) {
        const int x = tablet(random);
        const int y = tablet(random);
        // An anticlockwise rotation with scale, so before the noise a is 0.0254·cos 0.7, about
        // 0.0194, and b is −0.0254·sin 0.7, about −0.0164.
        const double east = scale * (std::cos(angle) * x - std::sin(angle) * y) + shiftE + noise(random);
        const double north = scale * (std::sin(angle) * x + std::cos(angle) * y) + shiftN + noise(random);
        digitizer.AddControlPoint(x, y, east, north);
        from.col(i) << x, y;
        to.col(i) << east, north;
    }
    ASSERT_TRUE(digitizer.Calibrate());
    // A least-squares fit from an independent library; true lets it find a scale too. The result
    // holds scale times rotation at the upper left and the shift in its last column.
    const Eigen::Matrix3d fit = Eigen::umeyama(from, to, true);
    const DigitizerCalibration& c = digitizer.Calibration();
    // east = a·x + b·y + tE, north = −b·x + a·y + tN.
    EXPECT_NEAR(c.a, fit(0, 0), 1e-9 * std::fabs(fit(0, 0)));
    EXPECT_NEAR(c.b, fit(0, 1), 1e-9 * std::fabs(fit(0, 1)));
    EXPECT_NEAR(-c.b, fit(1, 0), 1e-9 * std::fabs(fit(1, 0)));
    EXPECT_NEAR(c.a, fit(1, 1), 1e-9 * std::fabs(fit(1, 1)));
    // The limits are relative to the expected value: for a northing shift of about 6.1 million,
    // 1e-9 allows about 6 mm.
    EXPECT_NEAR(c.tE, fit(0, 2), 1e-9 * std::fabs(fit(0, 2)));
    EXPECT_NEAR(c.tN, fit(1, 2), 1e-9 * std::fabs(fit(1, 2)));
}

TEST_F(DigitizerTest, CoincidentControlPointsAreRefusedAndTheCalibrationKept)
{
    CDigitizer digitizer(tablet_, CalibrationPath());
    digitizer.AddControlPoint(0, 0, 1000.0, 2000.0);
    digitizer.AddControlPoint(100, 0, 1100.0, 2000.0);
    ASSERT_TRUE(digitizer.Calibrate());
    const std::string written = CalibrationText();

    CDigitizer second(tablet_, CalibrationPath());
    second.AddControlPoint(5, 5, 0.0, 0.0);
    second.AddControlPoint(5, 5, 10.0, 10.0);
    second.AddControlPoint(5, 5, 20.0, 10.0);
    // The tablet readings are all (5, 5) while the ground points differ, so they have no spread
    // from which a scale or rotation could be found.
    EXPECT_FALSE(second.Calibrate());
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kCoincidentControlPointsMessage});
    // The refused fit does not fall back on the stored file: a stays 0, conversions give
    // kNotCalibrated, and the first digitiser's file is unchanged.
    EXPECT_EQ(second.Calibration().a, 0.0);
    EXPECT_EQ(CalibrationText(), written);
    double east = 0, north = 0;
    second.TabletToGround(1, 1, &east, &north);
    EXPECT_EQ(east, kNotCalibrated);
    EXPECT_EQ(north, kNotCalibrated);
}

TEST_F(DigitizerTest, ControlPointsBeyondTenAreIgnored)
{
    CDigitizer digitizer(tablet_, CalibrationPath());
    for (int i = 0; i < kMaxDigitizerControlPoints; ++i)
        digitizer.AddControlPoint(i * 10, 0, i * 10.0, 0.0);
    // Far off the others, so it would pull the fit away from a = 1 and tE = 0 if it were counted.
    digitizer.AddControlPoint(0, 1000, 99999.0, 99999.0);
    EXPECT_EQ(digitizer.GetControlPointCount(), kMaxDigitizerControlPoints);
    ASSERT_TRUE(digitizer.Calibrate());
    EXPECT_NEAR(digitizer.Calibration().a, 1.0, 1e-12);
    EXPECT_NEAR(digitizer.Calibration().tE, 0.0, 1e-9);
}

TEST_F(DigitizerTest, WithoutControlPointsTheStoredCalibrationIsRead)
{
    CDigitizer nothingStored(tablet_, CalibrationPath());
    // True does not mean that a calibration exists: with neither control points nor a file,
    // conversions still give kNotCalibrated.
    EXPECT_TRUE(nothingStored.Calibrate());
    double east = 0, north = 0;
    nothingStored.TabletToGround(3, 4, &east, &north);
    EXPECT_EQ(east, kNotCalibrated);
    EXPECT_EQ(nothingStored.LastEast(), 1e15);

    {
        std::ofstream file(CalibrationPath(), std::ios::binary);
        file << FormatDigitizerCalibration({0.5, 0.25, 100.0, 200.0, 7.5});
    }
    CDigitizer digitizer(tablet_, CalibrationPath());
    // One point cannot fix scale, rotation and shift, so Calibrate reads the stored file instead
    // of fitting.
    digitizer.AddControlPoint(1, 2, 3.0, 4.0);
    EXPECT_TRUE(digitizer.Calibrate());
    EXPECT_EQ(digitizer.GetTolerance(), 7.5);
    // East is 2 + 2 + 100 = 104 and north is 4 − 1 + 200 = 203.
    digitizer.TabletToGround(4, 8, &east, &north);
    EXPECT_DOUBLE_EQ(east, 0.5 * 4 + 0.25 * 8 + 100.0);
    EXPECT_DOUBLE_EQ(north, 0.5 * 8 - 0.25 * 4 + 200.0);

    double e0 = 0, n0 = 0, e1 = 0, n1 = 0;
    // Converts the corners (0, 0) and (30000, 20000) of the tablet area, giving (100, 200) and
    // (20100, 2700).
    digitizer.GetGroundExtents(&e0, &n0, &e1, &n1);
    EXPECT_DOUBLE_EQ(e0, 100.0);
    EXPECT_DOUBLE_EQ(n0, 200.0);
    EXPECT_DOUBLE_EQ(e1, 0.5 * 30000 + 0.25 * 20000 + 100.0);
    EXPECT_DOUBLE_EQ(n1, 0.5 * 20000 - 0.25 * 30000 + 200.0);
}

TEST_F(DigitizerTest, AFailedWriteIsSaid)
{
    CDigitizer digitizer(tablet_, (folder_.Path() / "missing" / "digitset").string());
    digitizer.AddControlPoint(0, 0, 0.0, 0.0);
    digitizer.AddControlPoint(10, 0, 10.0, 0.0);
    // Opening a file for writing does not create its folder, so the write fails; the fit itself
    // succeeded, hence true together with one message.
    EXPECT_TRUE(digitizer.Calibrate());
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_TRUE(ui_.Messages()[0].starts_with("The digitiser calibration could not be written"))
        << ui_.Messages()[0];
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missing"));
}

TEST_F(DigitizerTest, PacketsGiveTheButtonAndItsRememberedState)
{
    CDigitizer digitizer(tablet_, CalibrationPath());
    // Starting at −1, a value no packet should give, shows whether ReadPacket really filled in the
    // button and its state.
    int x = 0, y = 0, button = -1, down = -1;
    const unsigned release = tablet_.Queue(TabletButtons(0, kTabletReleased), 10, 20);
    ASSERT_TRUE(digitizer.ReadPacket(release, &x, &y, &button, &down));
    EXPECT_EQ(down, 0) << "a release without a press";
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    const unsigned press = tablet_.Queue(TabletButtons(1, kTabletPressed), 11, 21);
    const unsigned move = tablet_.Queue(TabletButtons(1, 0), 12, 22);
    const unsigned up = tablet_.Queue(TabletButtons(1, kTabletReleased), 13, 23);
    const unsigned after = tablet_.Queue(TabletButtons(1, 0), 14, 24);
    // Packets without a press or release repeat the remembered state: 1 after the press and 0
    // after the release. They have to be read in the order they were queued.
    const std::pair<unsigned, int> expected[] = {{press, 1}, {move, 1}, {up, 0}, {after, 0}};
    for (const auto& [serial, state] : expected) {
        ASSERT_TRUE(digitizer.ReadPacket(serial, &x, &y, &button, &down));
        EXPECT_EQ(button, 1);
        EXPECT_EQ(down, state) << "packet " << serial;
    }
    // Reading a packet takes it off the queue, so the same serial number cannot be read twice.
    EXPECT_FALSE(digitizer.ReadPacket(press, &x, &y, &button, &down)) << "taken already";
}

TEST_F(DigitizerTest, SuspendResumeAndTheEndCloseAndReopenTheTablet)
{
    {
        // The constructor opens the tablet. The inner block ends the digitiser's life so that the
        // closing can be checked afterwards.
        CDigitizer digitizer(tablet_, CalibrationPath());
        EXPECT_TRUE(tablet_.open);
        digitizer.Suspend();
        EXPECT_FALSE(tablet_.open);
        EXPECT_FALSE(digitizer.IsEnabled());
        digitizer.Toggle();
        EXPECT_TRUE(tablet_.open);
        EXPECT_TRUE(digitizer.IsEnabled());
        // One opening by the constructor and one by Toggle, which resumes after Suspend.
        EXPECT_EQ(tablet_.openings, 2);
    }
    EXPECT_FALSE(tablet_.open) << "the destructor ends digitising";
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(DigitizerTest, WithoutATabletTheMessageIsShownAndNothingOpens)
{
    // Has to be set before the digitiser is built, because the constructor already looks for the
    // tablet and shows the message.
    tablet_.present = false;
    CDigitizer digitizer(tablet_, CalibrationPath());
    EXPECT_FALSE(tablet_.open);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{kNoTabletMessage});
    EXPECT_FALSE(digitizer.Resume());
}

TEST_F(DigitizerTest, TheInformationNamesTheTabletAndItsOptions)
{
    ShowDigitizerInfo(tablet_);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Digitiser is type fake puck\nSystem cursor context\n"
                                                       "returning packet messages to owner"});
}

TEST(DigitizerCalibrationFileTest, AHandWrittenFileReadsAndWritesBackByteForByte)
{
    // Four 20-character fields with 6 decimals and a line end, the tolerance in 10 characters without one.
    const std::string fixture =
        "            0.025400           -0.013000       351234.500000      6123456.250000\n"
        "     2.500";
    const DigitizerCalibration calibration = ParseDigitizerCalibration(fixture);
    EXPECT_EQ(calibration.a, 0.0254);
    EXPECT_EQ(calibration.b, -0.013);
    EXPECT_EQ(calibration.tE, 351234.5);
    EXPECT_EQ(calibration.tN, 6123456.25);
    EXPECT_EQ(calibration.tolerance, 2.5);
    EXPECT_EQ(FormatDigitizerCalibration(calibration), fixture);

    TempFolder folder;
    const std::string path = (folder.Path() / "digitset").string();
    ASSERT_TRUE(WriteDigitizerCalibration(path, calibration, nullptr));
    // Compares raw bytes, so a line end changed to two characters on writing would be noticed.
    EXPECT_EQ(FileBytes(path), std::vector<std::uint8_t>(fixture.begin(), fixture.end()));
    const auto read = ReadDigitizerCalibration(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(FormatDigitizerCalibration(*read), fixture);
}

TEST(DigitizerCalibrationFileTest, FieldsAreReadAtTheirPositions)
{
    // Fields packed without blanks are told apart by position alone; only 90 characters count.
    const std::string packed =
        "1.5000000000000000002.5000000000000000003.5000000000000000004.500000000000000000"
        "0000000000999\n3";
    // The numbers fill 20 characters each, 80 together; ten zeros bring the line to 90 and the 999
    // after them is not read. The 3 on the second line is the tolerance.
    const DigitizerCalibration calibration = ParseDigitizerCalibration(packed);
    EXPECT_EQ(calibration.a, 1.5);
    EXPECT_EQ(calibration.b, 2.5);
    EXPECT_EQ(calibration.tE, 3.5);
    EXPECT_EQ(calibration.tN, 4.5);
    EXPECT_EQ(calibration.tolerance, 3.0);
    EXPECT_EQ(ParseDigitizerCalibration("1 2 3 4").tolerance, 2.0) << "no second line";
}

}  // namespace
}  // namespace qm::test
