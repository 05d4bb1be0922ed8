/*
 * Checks a job's volume reports: the words for each unit, the file names accepted, the printed
 * lines, the sums between a surface and a level plane, and the cuts file of isopachs. The tests
 * after the first work on the document and model that the job fixture sets up, and points go into
 * the document's store before triangles name them. Sums are held in metres and turned into the
 * document's distance unit only when printed. A written report lands in the job folder and is
 * opened through the recording shell, which is where the tests look for it.
 */
#include "surface/VolumeReport.h"
#include "VolumeJobFixture.h"
#include "common/TodayText.h"
#include "common/UnitTables.h"
#include "surface/ContourFile.h"
#include "surface/SurfaceVolume.h"
#include "surface/SurfaceVolumeToPlane.h"
#include "testing/UnrtfText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

TEST(VolumeUnitWordsTest, EachDistanceUnitNamesItsOwnAreasAndVolumes)
{
    // Decimal feet and feet-and-inches share one pair of words, since areas and volumes have no
    // inches form. The bare 17 in the last row must get the metre words.
    const struct {
        int unit;
        std::string area, volume;
    } cases[] = {
        {kMetres, "sq. metres", "cubic metres"},
        {kDecimalFeet, "sq. feet", "cubic feet"},
        {kFeetAndInches, "sq. feet", "cubic feet"},
        {kLinks, "sq. links", "cubic links"},
        {kUsSurveyFeet, "sq. US survey feet", "cubic US survey feet"},
        {kSpanishVaras, "sq. varas", "cubic varas"},
        {17, "sq. metres", "cubic metres"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(VolumeUnitWordsOf(c.unit).area, c.area);
        EXPECT_EQ(VolumeUnitWordsOf(c.unit).volume, c.volume);
    }
}

class VolumeReportTest : public VolumeJobTest {
protected:
    // Joins the two texts with nothing between them, so it relies on the job folder ending in a
    // separator.
    std::string InJob(const std::string& name) const { return doc_->GetJobFolder() + name; }
};

TEST_F(VolumeReportTest, AReportNameIsOneFileOfTheJobFolderThatOpensAsAReport)
{
    // A name that already ends in .rtf, in either case, is kept as typed; another ending stays and
    // gets .rtf after it, so x.sh becomes x.sh.rtf. The name .rtf alone counts as having no
    // extension and becomes .rtf.rtf.
    const struct {
        std::string typed, file;
    } cases[] = {
        {"volume.rtf", "volume.rtf"}, {"x.sh", "x.sh.rtf"},     {"x.desktop", "x.desktop.rtf"},
        {"VOL.RTF", "VOL.RTF"},       {"report", "report.rtf"}, {".rtf", ".rtf.rtf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VolumeReportPath(*doc_, c.typed), InJob(c.file)) << c.typed;
    // An empty result means refused. The rows cover no name at all, the parent folder, both kinds
    // of slash, a drive prefix and a control character. The dot after \x01 ends the hex escape,
    // which would otherwise take in any hex digits that followed.
    const std::vector<std::string> refusedNames = {"",        "..",       "../x.rtf", "/tmp/x.rtf",
                                                   "a/b.rtf", "a\\b.rtf", "C:x.rtf",  "a\x01.rtf"};
    for (const std::string& refused : refusedNames)
        EXPECT_EQ(VolumeReportPath(*doc_, refused), "") << refused;
}

// The sums of a report, in metres.
struct ReportCase {
    // Shown by SCOPED_TRACE, so that a failing case can be told from the others.
    const char* name;
    int unit;
    // The braces fill this in the order cut, fill and matching area, the same three as surface
    // areas, then cut and fill volume. Cut volumes are negative.
    CutFillSums sums;
    std::vector<std::string> lines;  // lines 9 to 16
};

TEST_F(VolumeReportTest, TheReportPrintsTheSumsInTheJobsUnitWithItsWords)
{
    // Square metres and cubic metres in one unit: 0.3048 squared and cubed for the foot, 0.201168
    // for the link. A sum of 40 * sqFoot must therefore print as 40.000, which shows that areas
    // are divided by the square and volumes by the cube.
    constexpr double sqFoot = 0.09290304, cubicFoot = 0.028316846592;
    constexpr double sqLink = 0.040468564224, cubicLink = 0.201168 * 0.201168 * 0.201168;
    const ReportCase cases[] = {
        {"metres",
         kMetres,
         {50.125, 100.5, 10, 60, 123.4564, 12, -75.5, 250.25},
         {"Fill Surface Area :  123.456 sq. metres",
          "Fill Area:  100.500 sq. metres  Fill Volume :  250.250 cubic metres", "",
          "Cut Surface Area :   60.000 sq. metres",
          "Cut Area:   50.125 sq. metres  Cut Volume :  -75.500 cubic metres", "",
          "Matching Surface Area :   12.000 sq. metres", "Matching Area         :   10.000 sq. metres"}},
        {"feet",
         kDecimalFeet,
         {40 * sqFoot, 100 * sqFoot, 10 * sqFoot, 50 * sqFoot, 200 * sqFoot, 20 * sqFoot, -30 * cubicFoot,
          300 * cubicFoot},
         {"Fill Surface Area :  200.000 sq. feet",
          "Fill Area:  100.000 sq. feet  Fill Volume :  300.000 cubic feet", "",
          "Cut Surface Area :   50.000 sq. feet",
          "Cut Area:   40.000 sq. feet  Cut Volume :  -30.000 cubic feet", "",
          "Matching Surface Area :   20.000 sq. feet", "Matching Area         :   10.000 sq. feet"}},
        {"links",
         kLinks,
         {40 * sqLink, 100 * sqLink, 10 * sqLink, 50 * sqLink, 200 * sqLink, 20 * sqLink, -30 * cubicLink,
          300 * cubicLink},
         {"Fill Surface Area :  200.000 sq. links",
          "Fill Area:  100.000 sq. links  Fill Volume :  300.000 cubic links", "",
          "Cut Surface Area :   50.000 sq. links",
          "Cut Area:   40.000 sq. links  Cut Volume :  -30.000 cubic links", "",
          "Matching Surface Area :   20.000 sq. links", "Matching Area         :   10.000 sq. links"}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the document's unit changes between cases; the sums handed over stay in metres.
        doc_->m_modes.distanceOutputUnit = c.unit;
        CSurfaceVolume volume;
        volume.m_document = doc_.get();
        // Spreads the sums over the members that the report lines are printed from, so no surfaces
        // need computing here.
        c.sums.CopyTo(volume.m_cutArea, volume.m_fillArea, volume.m_matchingArea, volume.m_cutSurfaceArea,
                      volume.m_fillSurfaceArea, volume.m_matchingSurfaceArea, volume.m_cutVolume,
                      volume.m_fillVolume);
        // A note from an earlier step has to stay in front of the report, so the lines must be
        // appended and not replace what is there.
        volume.m_notes = {"base triangle 1,2,3 has a NULL height - ignoring"};
        // The surface types 0 and 1 print as Natural and Design. The short base path is padded on
        // the left to line up, while the longer overlay path is printed whole.
        volume.AppendReportLines("db.base", "ground", 0, "/data/jobs/db.overlay", "design", 1);
        std::vector<std::string> expected = {
            "base triangle 1,2,3 has a NULL height - ignoring",
            "                              ",
            "                     Calculation of Volumes Between Surfaces",
            "",
            "Date:  " + FormatToday('/'),
            "",
            "Base Job   :              db.base       Surface: ground (Natural)",
            "Overlay Job: /data/jobs/db.overlay       Surface: design (Design)",
            "",
        };
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // Comparing the whole list also catches extra, missing or reordered lines.
        EXPECT_EQ(volume.m_notes, expected);
    }
}

TEST_F(VolumeReportTest, TheReportIsWrittenInTheJobFolderReadsCleanlyAndOpens)
{
    CSurfaceVolume volume;
    volume.m_document = doc_.get();
    volume.m_fillArea = 100.5;
    // Type 2 prints as Combined. The typed name x.sh has to reach both the disk and the shell as
    // x.sh.rtf, so that it opens as a document and not as a script.
    ASSERT_TRUE(volume.WriteReport("db.job", "ground", 2, "db.job", "ground", 2, "x.sh"));
    const fs::path written = InJob("x.sh.rtf");
    EXPECT_FALSE(fs::exists(InJob("x.sh")));
    EXPECT_EQ(shell_.OpenedPaths(), std::vector<std::string>{written.string()});
    // Reads the file back as plain text. The phrases looked for go through AsUnrtfWrites first, so
    // that both sides are in the same form.
    const std::string text = UnrtfText(written);
    EXPECT_NE(text.find(AsUnrtfWrites("Calculation of Volumes Between Surfaces")), std::string::npos) << text;
    EXPECT_NE(text.find(AsUnrtfWrites("Surface: ground (Combined)")), std::string::npos) << text;
    EXPECT_NE(text.find(AsUnrtfWrites("Fill Area:  100.500 sq. metres")), std::string::npos) << text;
    // The report lines are gathered in the notes, so a successful write has to leave none of them
    // behind.
    EXPECT_TRUE(volume.m_notes.empty());
}

TEST_F(VolumeReportTest, ARefusedNameWritesAndOpensNothing)
{
    CSurfaceVolume volume;
    volume.m_document = doc_.get();
    // The name climbs out of the job folder, so the check below looks in the parent folder, where
    // such a file would have landed.
    EXPECT_FALSE(volume.WriteReport("db.job", "ground", 0, "db.job", "ground", 0, "../escape.rtf"));
    EXPECT_TRUE(shell_.OpenedPaths().empty());
    EXPECT_FALSE(fs::exists(jobFolder_.Path().parent_path() / "escape.rtf"));
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_EQ(ui_.Messages().back(), "Invalid report file name ../escape.rtf");
}

// A square pyramid of base 20 x 20 rising from 10 to 16 at its apex, in four triangles.
class VolumeToPlaneTest : public VolumeReportTest {
protected:
    // The base SetUp has to run first: it opens the document that AddPoint writes to and ties the
    // model to its store. The four triangles share apex 15 and each covers 100 of the 400 square
    // metres in plan.
    void SetUp() override
    {
        VolumeReportTest::SetUp();
        AddPoint(11, 0, 0, 10);
        AddPoint(12, 20, 0, 10);
        AddPoint(13, 20, 20, 10);
        AddPoint(14, 0, 20, 10);
        AddPoint(15, 10, 10, 16);
        model_.AddTriangleByNumbers(11, 12, 15);
        model_.AddTriangleByNumbers(12, 13, 15);
        model_.AddTriangleByNumbers(13, 14, 15);
        model_.AddTriangleByNumbers(14, 11, 15);
    }
};

TEST_F(VolumeToPlaneTest, APyramidMatchesItsVolumeWorkedByHand)
{
    // Above 10: the pyramid, 400 x 6 / 3. Above 13: the top half, 100 x 3 / 3.
    EXPECT_NEAR(VolumeToPlaneSums(model_, 10.0).fillVolume, 800.0, 1e-9);
    // Level 13 is halfway up the 6 m rise, where the section is a square of 10 x 10. That gives
    // the fill area of 100 and leaves 400 - 100 = 300 for the cut area; both are plan areas, not
    // sloping ones.
    const CutFillSums half = VolumeToPlaneSums(model_, 13.0);
    EXPECT_NEAR(half.fillVolume, 100.0, 1e-9);
    EXPECT_NEAR(half.fillArea, 100.0, 1e-9);
    // Below 13: the frustum's complement, 400 x 3 - (800 - 100).
    EXPECT_NEAR(half.cutVolume, -(1200.0 - 700.0), 1e-9);
    EXPECT_NEAR(half.cutArea, 300.0, 1e-9);
}

TEST_F(VolumeToPlaneTest, ASurfaceWhollyAboveOrAtTheLevel)
{
    // Level 5 lies 5 m under the base, so the fill is a slab of 400 x 5 below the pyramid's own
    // 800, 2800 in all. Cut and matching areas must be exactly zero, not merely small.
    const CutFillSums above = VolumeToPlaneSums(model_, 5.0);
    EXPECT_NEAR(above.fillArea, 400.0, 1e-9);
    EXPECT_EQ(above.cutArea + above.matchingArea, 0.0);
    EXPECT_NEAR(above.fillVolume, 400.0 * 5.0 + 800.0, 1e-9);

    // Flat at the datum: all its area matching and no volume either way.
    for (int number : {15})
        doc_->m_pointStore.SetHeight(doc_->m_pointStore.FindByNumber(number), 10.0);
    // The model takes heights from the store, so lowering the apex there flattens the surface
    // without adding the triangles again.
    const CutFillSums flat = VolumeToPlaneSums(model_, 10.0);
    EXPECT_NEAR(flat.matchingArea, 400.0, 1e-9);
    EXPECT_EQ(flat.cutArea + flat.fillArea, 0.0);
    EXPECT_EQ(flat.cutVolume + flat.fillVolume, 0.0);
}

TEST_F(VolumeToPlaneTest, DeletedAndInvalidSlotsChangeNothing)
{
    // Level 12 cuts through the pyramid, so both fill and cut are non-zero and a stray triangle
    // would show in one of them.
    const CutFillSums before = VolumeToPlaneSums(model_, 12.0);
    // A real triangle of 200 square metres, which would change the sums if it were still counted.
    // It was added last, so it is deleted through the last slot.
    model_.AddTriangleByNumbers(11, 12, 14);
    model_.DeleteTriangle(model_.GetCount() - 1);
    // The slot that names point 999 is the invalid one.
    model_.AddTriangleByNumbers(11, 12, 999);
    const CutFillSums after = VolumeToPlaneSums(model_, 12.0);
    // Exact equality is meant: a skipped slot adds nothing, not even a rounding error.
    EXPECT_EQ(after.fillArea, before.fillArea);
    EXPECT_EQ(after.cutArea, before.cutArea);
    EXPECT_EQ(after.fillVolume, before.fillVolume);
    EXPECT_EQ(after.cutVolume, before.cutVolume);
}

TEST_F(VolumeToPlaneTest, TheReportLinesInFeetReadBackFromTheJobFolder)
{
    doc_->m_modes.distanceOutputUnit = kDecimalFeet;
    // Level 3.048 m is 10 ft; the pyramid lies wholly above it.
    CutFillSums sums;
    // Made up by hand and not taken from the model, so that each line prints a round number. The
    // totals are sums over the three kinds: 100 + 50 + 2 = 152 in plan and 120 + 60 + 3 = 183 on
    // the surface.
    sums.fillArea = 100 * 0.09290304;
    sums.fillSurfaceArea = 120 * 0.09290304;
    sums.fillVolume = 500 * 0.028316846592;
    sums.cutArea = 50 * 0.09290304;
    sums.cutSurfaceArea = 60 * 0.09290304;
    sums.cutVolume = -70 * 0.028316846592;
    sums.matchingArea = 2 * 0.09290304;
    sums.matchingSurfaceArea = 3 * 0.09290304;
    const std::vector<std::string> expected = {
        "Total Area is        152.000",
        "Surface Area is      183.000",
        "",
        "Total Area above           10.000 is      100.000",
        "Total Surface Area above   10.000 is      120.000",
        "Total Volume above         10.000 is      500.000",
        "",
        "Total Area below           10.000 is       50.000",
        "Total Surface Area below   10.000 is       60.000",
        "Total Volume below         10.000 is      -70.000",
        "",
    };
    EXPECT_EQ(VolumeToPlaneReportLines(sums, 3.048, kDecimalFeet), expected);

    // This time the sums come from the pyramid. The level is passed in metres although the
    // document prints feet.
    ASSERT_TRUE(ReportVolumeToPlane(*doc_, model_, 13.0, "volume.rtf"));
    ASSERT_EQ(shell_.OpenedPaths(), std::vector<std::string>{InJob("volume.rtf")});
    const std::string text = UnrtfText(InJob("volume.rtf"));
    // 100 m² above 13 m (42.651 ft) is 1076.391 sq. feet.
    EXPECT_NE(text.find(AsUnrtfWrites("Total Area above           42.651 is     1076.391")),
              std::string::npos)
        << text;
}

TEST_F(VolumeReportTest, IsopachsAreWrittenAsTheCutsOfTheActiveSurface)
{
    // One flat triangle at height 10, used by both the base and the first overlay.
    AddPoint(11, 0, 0, 10);
    AddPoint(12, 20, 0, 10);
    AddPoint(13, 0, 20, 10);
    model_.AddTriangleByNumbers(11, 12, 13);
    // Shares the document's points, so a difference in depth can come only from which points its
    // triangles name.
    CTriangleSetEx overlay;
    overlay.SetPointStore(&doc_->m_pointStore);
    overlay.SetSurfaceType(0);
    overlay.AddTriangleByNumbers(11, 12, 13);
    // The cuts belong to the document's active surface, so this path is fixed before either
    // computation.
    const fs::path cuts =
        CutsFilePath(doc_->GetJobDrive(), doc_->GetJobFolder(), doc_->GetJobName(), doc_->GetActiveSurface());
    {
        // The same heights: no depth to cut.
        CSurfaceVolume volume;
        // The last argument, 0.5, is the step between isopachs. This run comes first because it
        // must leave no cuts file, and the next one makes it.
        volume.Compute(model_, overlay, doc_.get(), 1, 2.0, 0.5);
        EXPECT_FALSE(fs::exists(cuts));
        ASSERT_FALSE(ui_.Messages().empty());
        EXPECT_EQ(ui_.Messages().back(), "No isopacs exist. ");
    }
    // The overlay's point 12 four above: depths 0, 4, 0, cut at 0, 0.5, ... 3.5 (the first along the side of
    // depth 0).
    AddPoint(21, 20, 0, 14);
    // Names point 21, at the same place as 12 but 4 m higher, in place of 12.
    CTriangleSetEx raised;
    raised.SetPointStore(&doc_->m_pointStore);
    raised.SetSurfaceType(0);
    raised.AddTriangleByNumbers(11, 21, 13);
    CSurfaceVolume volume;
    volume.Compute(model_, raised, doc_.get(), 1, 2.0, 0.5);
    ASSERT_TRUE(fs::exists(cuts));
    // Depths 0 to 3.5 in steps of 0.5 make 8 cuts. Depth 4 is met only at the one raised corner
    // and gives no line.
    EXPECT_EQ(fs::file_size(cuts), kContourFileHeaderSize + 8 * kContourCutSize);
}

}  // namespace
}  // namespace qm::test
