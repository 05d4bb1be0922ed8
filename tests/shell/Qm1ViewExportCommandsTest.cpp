/*
 * Runs the FPF and DXF export commands on a plotted grid job and checks the files, messages and
 * questions that result. A test opens the job through OpenPlottedJob, changes one condition, runs
 * a command and then looks in the job folder and in the records kept by ui_. Those records have to
 * be cleared before a command, because the checks compare the whole list of messages. The cases
 * cover success, a missing name or scale, a refused overwrite and a file that cannot be written.
 */
#include "Qm1ViewTesting.h"

#include "common/UnitTables.h"
#include "document/Commands.h"
#include "plot/PlotControlParams.h"
#include "testing/DxfViewers.h"
#include "testing/FixedPrinterPaper.h"
#include "testing/FixtureBytes.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kNoPlotScale[] = "You must select Plan View Parameters first";

// The grid job's plan view plotted at 1:250 from (1000, 2000) with its points' numbers and crosses,
// exported under the name plan.dat, with an A3 sheet in the default printer.
class Qm1ViewExportCommandsTest : public Qm1ViewTest {
protected:
    FixedPrinterPaper printer_{PaperSize{297, 420}};

    CQm1View& OpenPlottedJob()
    {
        CQm1View& view = Open(GridJob());
        PlotGridJobForExport(*view.PlotParams());
        // The extension belongs to neither export, so the tests can see it replaced: plan.dat must
        // become plan.fpf or plan.dxf.
        view.PlotParams()->m_plotFileName = "plan.dat";
        // Cleared last, so that a message from opening or plotting cannot upset the exact lists
        // compared later.
        ui_.ClearRecords();
        return view;
    }

    fs::path InJobFolder(const std::string& name) const { return fs::path(JobFolder()) / name; }

    // The drawings of the job folder.
    std::vector<std::string> DrawingFiles() const
    {
        std::vector<std::string> names;
        // The iterator gives no fixed order, which does not matter while callers expect an empty
        // list; comparing several names would need a sort.
        for (const fs::directory_entry& entry : fs::directory_iterator(JobFolder()))
            if (entry.path().extension() == ".fpf" || entry.path().extension() == ".dxf")
                names.push_back(entry.path().filename().string());
        return names;
    }

    std::string Created(const fs::path& file) const
    {
        return "drawing file '" + file.string() + "' created.";
    }

    // After each command the flags are down and the cursor is back.
    void ExpectExportEnded(const CQm1View& view)
    {
        EXPECT_FALSE(view.m_drawState.IsExporting());
        EXPECT_EQ(ui_.WaitCursorDepth(), 0);
    }
};

TEST_F(Qm1ViewExportCommandsTest, ExportFpfWritesTheNameWithoutItsExtensionInTheJobFolder)
{
    CQm1View& view = OpenPlottedJob();
    RunCommand(command::kExportFpf);

    const fs::path fpf = InJobFolder("plan.fpf");
    EXPECT_THAT(ui_.Messages(), ElementsAre(Created(fpf)));
    ASSERT_TRUE(fs::exists(fpf));
    // An export that opened the file and then stopped would pass the check for existence alone.
    EXPECT_GT(fs::file_size(fpf), 0u);
    EXPECT_FALSE(fs::exists(InJobFolder("plan.dat")));
    ExpectExportEnded(view);
}

TEST_F(Qm1ViewExportCommandsTest, ExportDxfWritesTheDrawingAndSaysNothingWhenDone)
{
    CQm1View& view = OpenPlottedJob();
    RunCommand(command::kExportDxf);

    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_THAT(ui_.Questions(), IsEmpty());
    const std::vector<std::uint8_t> bytes = FileBytes(InJobFolder("plan.dxf"));
    const std::string text(bytes.begin(), bytes.end());
    // A backward search from position 0 can match nowhere but at the start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("  0\nSECTION\n", 0), 0u) << text.substr(0, 40);
    EXPECT_TRUE(text.ends_with("  0\nEOF\n"))
        << text.substr(text.size() - std::min<std::size_t>(text.size(), 40));
    // The 302 crosses and the numbers beside them.
    std::size_t inserts = 0;
    // Searching from one past the last match keeps the loop moving, and the newlines make it count
    // whole INSERT lines.
    for (std::size_t at = text.find("\nINSERT\n"); at != std::string::npos;
         at = text.find("\nINSERT\n", at + 1))
        ++inserts;
    EXPECT_EQ(inserts, 302u);
    EXPECT_NE(text.find("\n402\n"), std::string::npos);
    ExpectExportEnded(view);
}

// The drawing is in the job's distance output unit: point 1 at (1000, 2000) m is at (3280.84,
// 6561.68) ft.
TEST_F(Qm1ViewExportCommandsTest, ExportDxfGivesTheDrawingInTheJobsDistanceUnit)
{
    OpenPlottedJob();
    // 1000 / 0.3048 gives 3280.84, while the US survey foot would give 3280.83, so two decimals
    // are enough to tell them apart.
    document_->m_modes.distanceOutputUnit = kDecimalFeet;
    RunCommand(command::kExportDxf);

    // The script reads the first INSERT, so the test relies on the cross of point 1 being written
    // before the others.
    const auto [output, status] = RunEzdxf(jobs_.Path(), R"(import sys
import ezdxf
first = ezdxf.readfile(sys.argv[1]).modelspace().query("INSERT")[0]
print(f"{first.dxf.insert.x:.2f} {first.dxf.insert.y:.2f}")
)",
                                           InJobFolder("plan.dxf"));
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output, "3280.84 6561.68\n");
}

TEST_F(Qm1ViewExportCommandsTest, WithoutAnExportNameNothingIsPaintedOrWritten)
{
    CQm1View& view = OpenPlottedJob();
    view.PlotParams()->m_plotFileName.clear();
    // Both commands run on the same view, so the second also shows that the first left nothing
    // behind.
    for (int command : {command::kExportFpf, command::kExportDxf}) {
        SCOPED_TRACE(command);
        ui_.ClearRecords();
        RunCommand(command);

        EXPECT_THAT(ui_.Messages(), ElementsAre("export file name is not yet defined"));
        EXPECT_THAT(ui_.Questions(), IsEmpty());
        EXPECT_THAT(DrawingFiles(), IsEmpty());
        ExpectExportEnded(view);
    }
}

TEST_F(Qm1ViewExportCommandsTest, WithoutAPlotScaleNothingIsWrittenAndNothingCreatedIsSaid)
{
    CQm1View& view = OpenPlottedJob();
    // The export name is still set, so it is the zero scale that stops the command.
    view.PlotParams()->m_scale = 0;
    for (int command : {command::kExportFpf, command::kExportDxf}) {
        SCOPED_TRACE(command);
        ui_.ClearRecords();
        RunCommand(command);

        EXPECT_THAT(ui_.Messages(), ElementsAre(kNoPlotScale));
        EXPECT_THAT(DrawingFiles(), IsEmpty());
        ExpectExportEnded(view);
    }
}

TEST_F(Qm1ViewExportCommandsTest, ARefusedOverwriteKeepsTheOldDrawing)
{
    CQm1View& view = OpenPlottedJob();
    const fs::path dxf = InJobFolder("plan.dxf");
    WriteBytes(dxf, {1, 2, 3});
    // The answer must be queued beforehand, because the question comes up while RunCommand is
    // running.
    ui_.QueueAnswer(Answer::No);
    RunCommand(command::kExportDxf);

    // Without this check, a command that gave up before asking would also leave the three bytes
    // untouched and pass.
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(FileBytes(dxf), (std::vector<std::uint8_t>{1, 2, 3}));
    ExpectExportEnded(view);
}

TEST_F(Qm1ViewExportCommandsTest, AnFpfThatCannotBeWrittenIsNotSaidToBeCreated)
{
    CQm1View& view = OpenPlottedJob();
    const fs::path fpf = InJobFolder("plan.fpf");
    // A folder under the drawing's name cannot be opened as a file, whatever the user's
    // permissions.
    fs::create_directory(fpf);
    RunCommand(command::kExportFpf);

    // Fatal on failure, because back() below needs at least one message.
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_THAT(ui_.Messages(), ::testing::Not(::testing::Contains(Created(fpf))));
    EXPECT_NE(ui_.Messages().back().find(fpf.string()), std::string::npos) << ui_.Messages().back();
    EXPECT_TRUE(fs::is_directory(fpf));
    ExpectExportEnded(view);
}

}  // namespace
}  // namespace qm::test
