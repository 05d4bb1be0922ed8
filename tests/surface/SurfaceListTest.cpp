/*
 * Runs a job's surface list through loading, lookup, change and saving. A test puts file bytes, or
 * nothing, into the fixture's folder and builds a list, which reads them at once or makes a
 * default surface from the point store. Two pieces of state run through the tests: the current
 * number, which successful lookups move, and the modified mark, which surfaces pass up to the
 * list. In a writable list the mark decides whether Save writes, and the current number whether
 * the CONT files are included.
 */
#include "surface/SurfaceList.h"

#include "SurfaceFileFixtures.h"
#include "platform/ProgramName.h"
#include "testing/PointStoreTesting.h"

#include "FileIdentity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;

// The list of job "job" over a store of three points.
class SurfaceListTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        Append(4, 100.0, 200.0, 5.0);
        Append(8, 110.0, 210.0, 7.0);
    }
    // Builds a new list from what the folder holds at that moment, so a test has to write its file
    // before the call.
    std::unique_ptr<CSurfaceList> List(int unitCode = 0,
                                       CSurfaceList::Access access = CSurfaceList::Access::ReadWrite)
    {
        return std::make_unique<CSurfaceList>("", folder_.Folder(), "job", kProgramTitle, store_, unitCode,
                                              access);
    }
    // A surface numbered so, added as a change.
    static CSurface* AddNumbered(CSurfaceList& list, std::int16_t number, const std::string& name)
    {
        // The list takes over ownership and the returned pointer is only borrowed. Passing false
        // makes the addition count as a change, where true stands for loading.
        auto surface = std::make_unique<CSurface>();
        surface->m_number = number;
        surface->m_name = name;
        return list.AddSurface(std::move(surface), false);
    }
    fs::path SurfaceFile() const { return folder_ / "job.SPL"; }

    JobWriteFailures failures_;
};

// Made rather than read, the default surface counts as a change, so the first save writes the
// surfaces file without an edit. The current number stays 0 until a lookup or SetCurrentNumber
// moves it, and without a current surface CONTPRM2.job is not written.
TEST_F(SurfaceListTest, AJobWithoutSurfaceFilesGetsOneDefaultSurfaceOfAllItsPoints)
{
    auto list = List();
    ASSERT_EQ(list->GetCount(), 1);
    const CSurface& surface = *list->GetSurfaces()[0];
    EXPECT_EQ(surface.m_number, 1);
    EXPECT_EQ(surface.m_name, "Surface1");
    EXPECT_EQ(surface.m_type, kSurfaceNatural);
    EXPECT_THAT(surface.PointRanges(), ElementsAre(PointRange{4, 8, 1}));
    EXPECT_EQ(surface.m_minLevel, 5.0);
    EXPECT_EQ(list->IsModified(), 1);
    EXPECT_EQ(list->GetCurrentNumber(), 0);
    EXPECT_THAT(ui_.Messages(), IsEmpty());

    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(FileBytes(SurfaceFile()), SurfaceListFileBytes(list->GetSurfaces()));
    EXPECT_FALSE(fs::exists(folder_ / "CONTPRM2.job")) << "no surface is current yet";
}

// Lookups have a side effect: on success FindByNumber, FindByName and GetAt make the surface found
// the current one, and on a miss they return null and change nothing. Numbers here are 1 and 3,
// positions 0 and 1, and names match in either case.
TEST_F(SurfaceListTest, LookupsThatMatchNothingGiveNoSurfaceAndLeaveTheCurrentOne)
{
    WriteBytes(SurfaceFile(), HandSurfaceFile(TwoHandSurfaces(), 3));
    auto list = List();
    ASSERT_NE(list->FindByNumber(3), nullptr);
    EXPECT_EQ(list->GetCurrentNumber(), 3);
    EXPECT_EQ(list->FindByNumber(2), nullptr);
    EXPECT_EQ(list->FindByName("Pond"), nullptr);
    EXPECT_EQ(list->GetAt(2), nullptr);
    EXPECT_EQ(list->GetAt(-1), nullptr);
    EXPECT_EQ(list->GetCurrentNumber(), 3);

    EXPECT_EQ(list->FindByName("GROUND"), list->GetSurfaces()[0].get());
    EXPECT_EQ(list->GetCurrentNumber(), 1);
    EXPECT_EQ(list->GetAt(1)->m_number, 3);
    EXPECT_EQ(list->GetCurrentNumber(), 3);
}

// The next number is the highest plus one and gaps are not filled: with 1 and 57 present it is 58.
// At 99 the result is 0 and the user gets a message. In the first row the added surface repeats
// the default one's number 1, and the result is still 2.
TEST_F(SurfaceListTest, TheNextNumberFollowsTheHighestUpTo99)
{
    const struct {
        std::int16_t highest;
        int next;
        std::size_t messages;
    } cases[] = {{1, 2, 0}, {57, 58, 0}, {98, 99, 0}, {99, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        ui_.ClearRecords();
        auto list = List();
        AddNumbered(*list, c.highest, "last");
        EXPECT_EQ(list->NextSurfaceNumber(), c.next);
        ASSERT_EQ(ui_.Messages().size(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(ui_.Messages()[0], "can only have 99 surfaces\n contact Quillmark");
        }
    }
}

TEST_F(SurfaceListTest, TheOnlySurfaceIsNotRemovedAndARemovalMakesTheFirstCurrentAndMarksTheList)
{
    auto list = List();
    CSurface* only = list->GetAt(0);
    EXPECT_EQ(list->RemoveSurface(only), nullptr);
    EXPECT_EQ(list->GetCount(), 1);

    CSurface* second = AddNumbered(*list, 5, "second");
    CSurface* third = AddNumbered(*list, 6, "third");
    list->ClearModified();
    list->FindByNumber(6);
    CSurface stranger;
    // A surface that is not in the list removes nothing and leaves the mark alone, yet the first
    // surface is returned as after a real removal, so a non-null result does not prove one.
    EXPECT_EQ(list->RemoveSurface(&stranger), only);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->IsModified(), 0);
    EXPECT_EQ(list->RemoveSurface(second), only);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetSurfaces()[1].get(), third);
    EXPECT_EQ(list->GetCurrentNumber(), 1);
    EXPECT_EQ(list->IsModified(), 1);
}

// The list's mark combines its own flag with those of its surfaces. A setter called on a surface
// shows in the list without the list being told, and ClearModified on the list clears the surfaces
// too.
TEST_F(SurfaceListTest, AModifiedSurfaceMarksTheList)
{
    WriteBytes(SurfaceFile(), HandSurfaceFile(TwoHandSurfaces(), 3));
    auto list = List();
    EXPECT_EQ(list->IsModified(), 0);
    AddNumbered(*list, 7, "loaded")->ClearModified();
    EXPECT_EQ(list->IsModified(), 1) << "an addition that is no loading";
    list->ClearModified();
    list->AddSurface(std::make_unique<CSurface>(), true);
    EXPECT_EQ(list->IsModified(), 0);
    list->GetAt(1)->SetLegendEasting(3.0);
    EXPECT_EQ(list->IsModified(), 1);
    list->GetAt(1)->ClearModified();
    EXPECT_EQ(list->IsModified(), 1) << "the list keeps the mark";
    list->ClearModified();
    EXPECT_EQ(list->GetAt(1)->IsModified(), 0);
    EXPECT_EQ(list->IsModified(), 0);
}

// Save has two gates. The mark decides whether anything is written; then the surfaces file is
// replaced only if its bytes would differ, while the CONT files of the current surface are written
// either way.
TEST_F(SurfaceListTest, ASaveWritesOnlyWhenTheSurfacesChangedAndFilesDiffer)
{
    const Bytes file = HandSurfaceFile(TwoHandSurfaces(), 3);
    WriteBytes(SurfaceFile(), file);
    // The inode tells a file left alone from one replaced by a new file with equal bytes, which
    // comparing contents could not.
    const ino_t inode = Inode(SurfaceFile());
    auto list = List();
    list->FindByNumber(1);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(Inode(SurfaceFile()), inode);
    EXPECT_FALSE(fs::exists(folder_ / "CONTPRM2.job")) << "nothing changed";

    // A change back to what the file holds writes the old files only.
    list->GetAt(0)->SetLegendEasting(1050.0);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(Inode(SurfaceFile()), inode);
    EXPECT_TRUE(fs::exists(folder_ / "CONTPRM2.job"));
    EXPECT_TRUE(fs::exists(folder_ / "CONTDATA.job"));

    list->GetAt(1)->SetLegendEasting(9.0);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_NE(FileBytes(SurfaceFile()), file);
    EXPECT_THAT(failures_, IsEmpty());
}

TEST_F(SurfaceListTest, ASaveWhoseCurrentNumberNamesNoSurfaceWritesOnlyTheSurfacesFile)
{
    auto list = List();
    list->SetCurrentNumber(42);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_TRUE(fs::exists(SurfaceFile()));
    EXPECT_FALSE(fs::exists(folder_ / "CONTPRM2.job"));
    EXPECT_FALSE(fs::exists(folder_ / "CONTDATA.job"));
}

// An existing file is overwritten under the name it was found by, so no second one appears beside
// it. The check that job.SPL is absent needs a file system that tells case apart.
TEST_F(SurfaceListTest, FilesAreFoundInAnyCaseAndWrittenInTheirDocumentedCase)
{
    WriteBytes(folder_ / "JOB.spl", HandSurfaceFile(TwoHandSurfaces(), 3));
    auto list = List();
    ASSERT_EQ(list->GetCount(), 2);
    list->FindByNumber(3)->SetLegendEasting(1.0);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_FALSE(fs::exists(SurfaceFile()));
    EXPECT_EQ(FileBytes(folder_ / "JOB.spl"), SurfaceListFileBytes(list->GetSurfaces()));
    EXPECT_TRUE(fs::exists(folder_ / "CONTPRM2.job"));
    EXPECT_TRUE(fs::exists(folder_ / "CONTDATA.job"));
}

// A surfaces file that breaks off in its second surface, or counts more than it holds.
class DamagedSurfaceFileTest : public SurfaceListTest, public ::testing::WithParamInterface<int> {
protected:
    Bytes DamagedFile() const
    {
        Bytes file = HandSurfaceFile(TwoHandSurfaces(), 3);
        if (GetParam() == 0)
            file.resize(file.size() - 10);
        else
            file[2] = 9;
        return file;
    }
};

// Three saves show the handling: without a change the file stays and no question comes; after a
// change the question comes, and No keeps the file while Save still returns true; Yes replaces it.
// The mark has to survive the No, or the third save would not write.
TEST_P(DamagedSurfaceFileTest, IsReportedItsSurfacesBeforeTheFaultUsedAndItIsKeptUntilTheSurfacesChange)
{
    const Bytes damaged = DamagedFile();
    WriteBytes(SurfaceFile(), damaged);
    auto list = List();
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_THAT(ui_.Messages()[0], HasSubstr(SurfaceFile().string()));
    ASSERT_GE(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0)->m_name, "Ground");
    EXPECT_EQ(list->IsModified(), 0);

    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(FileBytes(SurfaceFile()), damaged);
    EXPECT_THAT(ui_.Questions(), IsEmpty());

    list->GetAt(0)->SetShowLegend(0);
    ui_.QueueAnswer(Answer::No);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(FileBytes(SurfaceFile()), damaged);
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_THAT(ui_.Questions()[0].text, HasSubstr("Replace it with the surfaces of the job"));

    ui_.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(FileBytes(SurfaceFile()), SurfaceListFileBytes(list->GetSurfaces()));
    EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
}

INSTANTIATE_TEST_SUITE_P(CutShortOrCountingTooMany, DamagedSurfaceFileTest, ::testing::Values(0, 1));

// Unlike the default surface of a job without a file, this one is not written by the first save,
// so the file stays byte for byte.
TEST_F(SurfaceListTest, AFileOfAnotherVersionIsKeptAndTheJobGetsTheDefaultSurface)
{
    Bytes file = HandSurfaceFile(TwoHandSurfaces(), 3);
    file[0] = 7;
    WriteBytes(SurfaceFile(), file);
    auto list = List();
    EXPECT_EQ(ui_.Messages().size(), 1u);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetAt(0)->m_name, "Surface1");
    EXPECT_TRUE(list->Save(failures_));
    EXPECT_EQ(FileBytes(SurfaceFile()), file);
}

TEST_F(SurfaceListTest, AFileThatCannotBeReplacedIsReportedAndTheOthersAreStillWritten)
{
    const Bytes file = HandSurfaceFile(TwoHandSurfaces(), 3);
    WriteBytes(SurfaceFile(), file);
    fs::permissions(SurfaceFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto list = List();
    list->FindByNumber(1)->SetLegendNorthing(5.0);
    EXPECT_FALSE(list->Save(failures_));
    EXPECT_THAT(failures_, ElementsAre(SurfaceFile().string()));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_THAT(ui_.Messages()[0], HasSubstr("Failed to open " + SurfaceFile().string()));
    EXPECT_EQ(FileBytes(SurfaceFile()), file);
    EXPECT_TRUE(fs::exists(folder_ / "CONTPRM2.job"));
    EXPECT_TRUE(fs::exists(folder_ / "CONTDATA.job"));
}

// False together with an empty failure list means that the save was refused, not that a write
// failed. The list is marked as modified, so it is the access mode that stops it.
TEST_F(SurfaceListTest, AReadOnlyListIsNeverSaved)
{
    auto list = List(0, CSurfaceList::Access::ReadOnly);
    EXPECT_TRUE(list->IsReadOnly());
    EXPECT_EQ(list->IsModified(), 1);
    list->GetAt(0)->SetShowLegend(1);
    EXPECT_FALSE(list->Save(failures_));
    EXPECT_FALSE(fs::exists(SurfaceFile()));
    EXPECT_THAT(failures_, IsEmpty());
}

TEST_F(SurfaceListTest, TwoListsOverOneJobWriteNothingWhenTheyGo)
{
    WriteBytes(SurfaceFile(), HandSurfaceFile(TwoHandSurfaces(), 3));
    {
        // Both lists hold unsaved changes when the block ends, so the comparison after it shows
        // that destruction does not save.
        auto first = List();
        auto second = List();
        first->GetAt(0)->SetLegendEasting(1.0);
        second->GetAt(1)->SetLegendEasting(2.0);
    }
    EXPECT_EQ(FileBytes(SurfaceFile()), HandSurfaceFile(TwoHandSurfaces(), 3));
}

}  // namespace
}  // namespace qm::test
