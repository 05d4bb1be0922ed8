/*
 * Checks how a job's list of surfaces lives with its document: it is available once the job is
 * open, is written to the job's SPL file on closing and is gone afterwards. Most tests open a
 * document on the fixture's job, change or read the list and then compare the bytes on disk.
 * Another job's list is reached through JobSurfaceList and must stay read-only. The last test
 * closes a job in a folder without write access, in a child process.
 */
#include "surface/JobSurfaces.h"

#include "../document/RecordingJobView.h"
#include "SurfaceFileFixtures.h"
#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "testing/ChildProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

using JobSurfacesTest = SurfaceJobTest;

// A design surface numbered 2 of the job's points.
void AddDesignSurface(CQm1Doc& doc)
{
    CSurfaceList* list = SurfacesOf(doc);
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(list, nullptr);
    auto surface = std::make_unique<CSurface>();
    // The opened job already has one surface, so the next free number is 2.
    surface->SetDefaults(kSurfaceDesign, static_cast<std::int16_t>(list->NextSurfaceNumber()),
                         doc.m_pointStore, true, 0);
    surface->m_name = "Pad";
    list->AddSurface(std::move(surface), false);
}

// The second opening shows that nothing is lost on the way: the list read back must serialise to
// the very bytes of the file and must not count as modified.
TEST_F(JobSurfacesTest, ASurfaceAddedToTheOpenJobIsInItsSurfacesFileAfterTheCloseAndReopensTheSame)
{
    Bytes written;
    {
        CQm1Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
        RecordingJobView view;
        doc.AddView(&view);
        ASSERT_NE(SurfacesOf(doc), nullptr);
        EXPECT_EQ(SurfacesOf(doc)->GetCount(), 1);
        AddDesignSurface(doc);
        EXPECT_FALSE(fs::exists(jobFolder_ / "job.SPL")) << "nothing is written before the close";
        EXPECT_TRUE(doc.OnCloseDocument());
        doc.RemoveView(&view);
        // The document no longer offers a list once it is closed, so pointers taken from it
        // earlier must not be used.
        EXPECT_EQ(SurfacesOf(doc), nullptr);
    }
    written = FileBytes(jobFolder_ / "job.SPL");
    const SurfaceListFileContents stored = ReadSurfaceListFile(written);
    ASSERT_EQ(stored.surfaces.size(), 2u);
    EXPECT_EQ(stored.surfaces[1]->m_name, "Pad");
    EXPECT_EQ(stored.surfaces[1]->m_number, 2);
    EXPECT_EQ(stored.surfaces[1]->m_type, kSurfaceDesign);

    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    ASSERT_NE(SurfacesOf(doc), nullptr);
    EXPECT_EQ(SurfaceListFileBytes(SurfacesOf(doc)->GetSurfaces()), written);
    EXPECT_EQ(SurfacesOf(doc)->IsModified(), 0);
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(JobSurfacesTest, TheListOfTheOpenJobIsTheDocumentsAndTheListOfAnotherJobIsReadOnly)
{
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    {
        // For the job that is already open the wrapper hands out the document's own list instead
        // of reading a second copy, so changes cannot diverge.
        JobSurfaceList same("", jobFolder_.Folder(), "job", doc.m_pointStore, 0);
        EXPECT_TRUE(same.IsDocumentList());
        EXPECT_EQ(&*same, SurfacesOf(doc));
    }
    TempFolder otherFolder;
    WriteJob(otherFolder.Path(), "other", {MakeRecord(1, 0.0, 0.0, 1.0f)});
    WriteBytes(otherFolder / "other.SPL", HandSurfaceFile(TwoHandSurfaces(), 3));
    {
        JobSurfaceList other("", otherFolder.Folder(), "other", doc.m_pointStore, 0);
        EXPECT_FALSE(other.IsDocumentList());
        EXPECT_TRUE(other->IsReadOnly());
        ASSERT_EQ(other->GetCount(), 2);
        // A change gives Save something to write; its refusal and the unchanged bytes below then
        // show that the list is protected.
        other->GetAt(0)->SetLegendEasting(1.0);
        JobWriteFailures failures;
        EXPECT_FALSE(other->Save(failures));
    }
    EXPECT_EQ(FileBytes(otherFolder / "other.SPL"), HandSurfaceFile(TwoHandSurfaces(), 3));
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(JobSurfacesTest, AJobWithoutASurfaceSubsystemLeavesItsSurfaceFilesAlone)
{
    JobPartReaders::Unregister(JobPart::Surfaces);
    // Content that any rewriting of the file would replace.
    WriteBytes(jobFolder_ / "job.SPL", {1, 2, 3});
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    EXPECT_EQ(SurfacesOf(doc), nullptr);
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_EQ(FileBytes(jobFolder_ / "job.SPL"), Bytes({1, 2, 3}));
}

TEST_F(JobSurfacesTest, ACloseIntoAFolderThatCannotBeWrittenReportsTheSurfacesFileAndLosesNothing)
{
    {
        // The job's files as a first close leaves them.
        CQm1Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
        RecordingJobView view;
        doc.AddView(&view);
        ASSERT_TRUE(doc.OnCloseDocument());
        doc.RemoveView(&view);
    }
    ASSERT_TRUE(fs::exists(jobFolder_ / "job.SPL"));
    MakeJobReadOnlyForOthers();
    // Taken before the loop and compared after each answer, since neither Cancel nor Discard may
    // alter a file.
    const auto before = FolderFiles(jobFolder_.Path());
    const std::string pointFile = PointFile();

    // As the user nobody, who may not write the folder: the close asks once about the surfaces file;
    // Cancel keeps the job open, Close without saving closes it.
    for (const Answer answer : {Answer::Cancel, Answer::Discard}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // The child reports through its exit code: 2 if the job did not open, 3 if there was not
        // exactly one question naming job.SPL, 4 if the close ended differently from the answer,
        // and 0 if all went well.
        ChildProcess child(
            [&](ChildProcess&) {
                ScriptedUiServices ui;
                CQm1Doc doc;
                if (!doc.OnOpenDocument(pointFile))
                    return 2;
                RecordingJobView view;
                doc.AddView(&view);
                // Without an unsaved surface the close would have no change to ask about.
                AddDesignSurface(doc);
                // Queued before the close, which asks its question while it runs.
                ui.QueueAnswer(answer);
                const bool closed = doc.OnCloseDocument();
                doc.RemoveView(&view);
                if (ui.Questions().size() != 1 || ui.Questions()[0].text.find("job.SPL") == std::string::npos)
                    return 3;
                // Only Discard may close the document; after Cancel the close must return false.
                if (closed != (answer == Answer::Discard))
                    return 4;
                return 0;
            },
            true);
        EXPECT_EQ(child.Finish(), 0);
        EXPECT_EQ(FolderFiles(jobFolder_.Path()), before);
    }
}

}  // namespace
}  // namespace qm::test
