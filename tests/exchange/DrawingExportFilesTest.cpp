/*
 * Checks what the three file exports of CDrawingExport leave on disk, which messages and questions
 * they raise and which result they return. The fixture gives a test its own temporary folder,
 * drawing and scripted user interface. FixedPrinterPaper and RecordingDrawingWriter install
 * themselves for as long as they live, so a test declares them before it exports. An FPF export
 * replaces an old file unasked and takes its sheet size from the printer, while DWG and DXF ask
 * first and pass the writing to the installed DrawingFileWriter.
 */
#include "FpfTesting.h"
#include "exchange/DrawingExport.h"
#include "exchange/DrawingFileWriter.h"
#include "platform/PrinterPaper.h"
#include "testing/ChildProcess.h"
#include "testing/FileSizeLimit.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::FpfFixture;
using test::WriteBytes;

constexpr Rgb kRed{255, 0, 0};

// A default printer with a paper of a fixed size, or none.
class FixedPrinterPaper final : public PrinterPaper {
public:
    explicit FixedPrinterPaper(std::optional<PaperSize> paper) : paper_(paper) {}
    std::optional<PaperSize> DefaultPaperSize() override { return paper_; }

private:
    std::optional<PaperSize> paper_;
    // Declared after paper_, so it is built later and torn down earlier: the object is not
    // installed at a time when paper_ is not alive.
    ScopedInstall<PrinterPaper> install_{*this};
};

// A DWG and DXF writer that records what it was asked and succeeds or fails as told.
class RecordingDrawingWriter final : public DrawingFileWriter {
public:
    explicit RecordingDrawingWriter(bool succeeds) : succeeds_(succeeds) {}
    bool Write(const CDrawingExport& drawing, ExportKind kind, const std::string& path,
               const std::string& variableFolder) override
    {
        // The drawing is kept by address so that a test can check its identity; the pointer is
        // good only as long as that drawing lives. The path and the folder are copied.
        calls.push_back({&drawing, kind, path, variableFolder});
        return succeeds_;
    }

    struct Call {
        const CDrawingExport* drawing;
        ExportKind kind;
        std::string path;
        std::string variableFolder;
    };
    std::vector<Call> calls;

private:
    bool succeeds_;
    ScopedInstall<DrawingFileWriter> install_{*this};
};

// The names in a folder.
std::vector<std::string> Names(const fs::path& folder)
{
    // The directory iterator gives its entries in no set order, so the result suits a comparison
    // with an empty list or a single name.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class DrawingExportFilesTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    ScriptedUiServices ui_;
    test::TempFolder folder_;
    CDrawingExport drawing_;
};

TEST_F(DrawingExportFilesTest, AnFpfExportWithoutAPrinterSaysSoAndUsesA4)
{
    FixedPrinterPaper noPrinter(std::nullopt);
    EXPECT_EQ(drawing_.ExportFpf(PathOf("plan.fpf")), ExportResult::Written);
    // Comparing the whole list also proves that the message came once.
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Problem getting Papersize -using A4"});
    EXPECT_TRUE(ui_.Questions().empty());
    // A4 is 210 by 297 mm and the sheet is given in metres, hence 0.21 by 0.297.
    EXPECT_EQ(FileBytes(PathOf("plan.fpf")), FpfFixture(0.21, 0.297).Ended());
}

TEST_F(DrawingExportFilesTest, AnFpfExportTakesTheDefaultPrintersPaperAndReplacesAnOldFileWithoutAsking)
{
    WriteBytes(PathOf("plan.fpf"), {1, 2, 3});
    FixedPrinterPaper a3(PaperSize{420, 297});
    drawing_.AddLine("l", 10, 10, 0, 20, 20, 0, kRed, 1, false);
    EXPECT_EQ(drawing_.ExportFpf(PathOf("plan.fpf")), ExportResult::Written);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_TRUE(ui_.Questions().empty());
    const test::FpfContents contents = test::ReadFpf(FileBytes(PathOf("plan.fpf")));
    EXPECT_TRUE(contents.ended);
    EXPECT_DOUBLE_EQ(contents.sheetWidth, 0.42);
    EXPECT_DOUBLE_EQ(contents.sheetHeight, 0.297);
    // The line itself is a move and a draw; the other three items set up its layer.
    EXPECT_EQ(contents.items.size(), 5u);
    // A lone name shows that no temporary file stays beside the finished one.
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"plan.fpf"});
}

TEST_F(DrawingExportFilesTest, AnFpfFileThatCannotBeCreatedIsReportedWithItsNameAndLeavesNoFile)
{
    // A folder the user nobody may enter but not write.
    fs::permissions(folder_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    const fs::path folder = folder_ / "plots";
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0555);
    const std::string path = (folder / "plan.fpf").string();
    test::ChildProcess child(
        [&](test::ChildProcess&) {
            // The child uses its own services and drawing and tells its outcome by return value: 1
            // for a wrong result, 2 for a wrong message, 0 when both are right.
            ScriptedUiServices ui;
            FixedPrinterPaper a4(PaperSize{210, 297});
            CDrawingExport drawing;
            drawing.AddLine("l", 10, 10, 0, 20, 20, 0, kRed, 1, false);
            if (drawing.ExportFpf(path) != ExportResult::Failed)
                return 1;
            // The size is tested first, so that the index 0 is not read from an empty list.
            if (ui.Messages().size() != 1 || ui.Messages()[0].find(path) == std::string::npos)
                return 2;
            return 0;
        },
        true);
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_TRUE(Names(folder).empty());
}

TEST_F(DrawingExportFilesTest, AReadOnlyFpfFileIsNotReplaced)
{
    // Mode 0444 protects the contents alone. The folder stays writable, and on POSIX that is
    // enough to rename another file over this one, so the export has to heed the mode of the file
    // itself.
    WriteBytes(PathOf("plan.fpf"), {1, 2, 3});
    ::chmod(PathOf("plan.fpf").c_str(), 0444);
    FixedPrinterPaper a4(PaperSize{210, 297});
    EXPECT_EQ(drawing_.ExportFpf(PathOf("plan.fpf")), ExportResult::Failed);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find(PathOf("plan.fpf")), std::string::npos);
    EXPECT_EQ(FileBytes(PathOf("plan.fpf")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"plan.fpf"});
}

TEST_F(DrawingExportFilesTest, AFailedBlockWriteIsReportedAndKeepsTheOldFile)
{
    WriteBytes(PathOf("plan.fpf"), {1, 2, 3});
    FixedPrinterPaper a4(PaperSize{210, 297});
    // The move and draw records alone, at 8 bytes each, come to 20000 * 16 = 320000 bytes, well
    // past the limit of 100000 set below.
    for (int i = 0; i < 20000; ++i)
        drawing_.AddLine("l", 10, 10, 0, 20, 20, 0, kRed, 1, false);
    // Declared outside the block so that the limit is lifted again before the checks read files
    // and print their results.
    ExportResult result = ExportResult::Written;
    {
        test::FileSizeLimit limit(100000);
        result = drawing_.ExportFpf(PathOf("plan.fpf"));
    }
    EXPECT_EQ(result, ExportResult::Failed);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find(PathOf("plan.fpf")), std::string::npos);
    // The old bytes survive a write that broke off midway, so the new contents must not go into
    // plan.fpf before they are complete.
    EXPECT_EQ(FileBytes(PathOf("plan.fpf")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"plan.fpf"});
}

TEST_F(DrawingExportFilesTest, DwgAndDxfAskBeforeReplacingAFileAndWriteNothingWhenRefused)
{
    const struct {
        ExportKind kind;
        const char* name;
        const char* question;
    } cases[] = {
        {ExportKind::Dwg, "plan.dwg", "Drawing file {path} exists. Do you wish to overwrite"},
        {ExportKind::Dxf, "plan.dxf", "drawing exchange file exists. Do you want to overwrite ? "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.ClearRecords();
        const std::string path = PathOf(c.name);
        // Just the DWG question names the file; its six characters {path} give way to the real
        // path. The DXF text is compared as it stands, with its trailing blank.
        std::string question = c.question;
        if (const std::size_t at = question.find("{path}"); at != std::string::npos)
            question.replace(at, 6, path);
        const auto exportTo = [&](const std::string& target) {
            return c.kind == ExportKind::Dwg ? drawing_.ExportDwg(target, "/variable/")
                                             : drawing_.ExportDxf(target, "/variable/");
        };
        // A new writer for each case starts with an empty call list, just as ClearRecords empties
        // the records of the shared ui_.
        RecordingDrawingWriter writer(true);

        EXPECT_EQ(exportTo(path), ExportResult::Written);
        EXPECT_TRUE(ui_.Questions().empty());
        ASSERT_EQ(writer.calls.size(), 1u);
        EXPECT_EQ(writer.calls[0].drawing, &drawing_);
        EXPECT_EQ(writer.calls[0].kind, c.kind);
        EXPECT_EQ(writer.calls[0].path, path);
        EXPECT_EQ(writer.calls[0].variableFolder, "/variable/");

        // The recording writer creates no file, so the one that provokes the question has to be
        // put there by hand.
        WriteBytes(path, {1});
        ui_.QueueAnswer(Answer::No);
        EXPECT_EQ(exportTo(path), ExportResult::Refused);
        ASSERT_EQ(ui_.Questions().size(), 1u);
        EXPECT_EQ(ui_.Questions()[0].text, question);
        EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::YesNo);
        // Still one call: after a No the writer is not reached.
        EXPECT_EQ(writer.calls.size(), 1u);

        ui_.QueueAnswer(Answer::Yes);
        EXPECT_EQ(exportTo(path), ExportResult::Written);
        EXPECT_EQ(writer.calls.size(), 2u);
        EXPECT_TRUE(ui_.Messages().empty());
        EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
    }
}

TEST_F(DrawingExportFilesTest, AFailedDwgOrDxfWriteIsReportedAndReturnsFailure)
{
    RecordingDrawingWriter failing(false);
    // Neither file exists yet, so no question comes up and no answer is queued.
    EXPECT_EQ(drawing_.ExportDwg(PathOf("plan.dwg"), "/variable/"), ExportResult::Failed);
    EXPECT_EQ(drawing_.ExportDxf(PathOf("plan.dxf"), "/variable/"), ExportResult::Failed);
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"Drawing file " + PathOf("plan.dwg") + " could not be written",
                                        " problem in process"}));
}

TEST_F(DrawingExportFilesTest, WithoutAWriterInstalledADxfIsWrittenByOurOwnWriterAndADwgFails)
{
    // No DrawingFileWriter is installed in this test. The DWG export reports that with one message
    // and leaves the folder empty.
    EXPECT_EQ(drawing_.ExportDwg(PathOf("plan.dwg"), "/variable/"), ExportResult::Failed);
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_TRUE(Names(folder_.Path()).empty());
    EXPECT_EQ(drawing_.ExportDxf(PathOf("plan.dxf"), "/variable/"), ExportResult::Written);
    // The count is still the one from the DWG export, so the DXF export added no message.
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"plan.dxf"});
}

}  // namespace
}  // namespace qm
