/*
 * Pins down, byte for byte, the RTF files that CRtfReport and OpenRtfReport write. A typical test
 * fills a CReportLines, constructs a CRtfReport on a path in a temporary folder, asks IsWritten()
 * and then compares the file on disk with a header, the expected body and the closing brace. The
 * first bool of the constructor chooses between a new file and an append, the second between
 * portrait and landscape. Refusals and failures are checked from three sides: the return value,
 * the bytes left on disk and the messages recorded by ScriptedUiServices, which is declared before
 * the report and not passed to it.
 */
#include "common/RtfReport.h"

#include "platform/FileReading.h"
#include "platform/ShellOpen.h"
#include "testing/CaseName.h"
#include "testing/FileSizeLimit.h"
#include "testing/RecordingShellOpen.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"
#include "testing/UnrtfText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

// The header of a report, written out from the documented layout.
const std::string kPortraitHeader =
    R"({\rtf\ansi\deff0{\fonttbl{\f0\fmodern Courier New;}})"
    R"(\fs18 )"
    R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;)"
    R"(\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;)"
    R"(\red0\green0\blue127;\red0\green127\blue127;\red0\green127\blue0;\red127\green0\blue127;)"
    R"(\red127\green0\blue0;\red127\green127\blue0;\red127\green127\blue127;\red192\green192\blue192;})";
// Differs from the portrait header only by the page setup between the font size and the colour
// table. RTF measures paper in twips, 1440 to the inch, so 15840 by 12240 is 11 by 8.5 inches.
const std::string kLandscapeHeader =
    R"({\rtf\ansi\deff0{\fonttbl{\f0\fmodern Courier New;}})"
    R"(\fs18 )"
    R"(\landscape\paperw15840\paperh12240 )"
    R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;)"
    R"(\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;)"
    R"(\red0\green0\blue127;\red0\green127\blue127;\red0\green127\blue0;\red127\green0\blue127;)"
    R"(\red127\green0\blue0;\red127\green127\blue0;\red127\green127\blue127;\red192\green192\blue192;})";
// The blank ends the control word; RTF readers skip the bare line break, which only keeps the file
// readable as text.
const std::string kParagraphEnd = "\\par \r\n";

// Reads at most 1 MiB. A read error fails the test through EXPECT_EQ but does not stop it, so the
// caller's own comparison still runs on whatever was read.
std::string ReadAll(const fs::path& path)
{
    std::vector<std::uint8_t> bytes;
    const std::string error = ReadWholeFile(path.string(), 1u << 20, bytes);
    EXPECT_EQ(error, "");
    return std::string(bytes.begin(), bytes.end());
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    // Binary mode keeps "\r\n" and lone "\n" as given, which the append cases depend on. The
    // temporary stream closes at the end of the statement, so the bytes are on disk before the
    // report opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Adds each text with Add, the path on which data is escaped and its $...$ markup replaced; raw
// and literal lines need their own calls.
CReportLines TextLines(const std::vector<std::string>& texts)
{
    CReportLines lines;
    for (const std::string& text : texts)
        lines.Add(text);
    return lines;
}

// The message expected both when an append is refused and when a write fails, so a change of
// wording is made here once.
std::string OpenErrorText(const fs::path& path)
{
    return "error opening file " + path.string();
}

// What is wrong with the group structure of an RTF document: it must open a group at its first
// byte and close that group exactly at its last byte, with every brace in between balanced.
// Empty when the structure is sound.
std::string GroupProblem(const std::string& rtf)
{
    if (rtf.empty() || rtf.front() != '{')
        return "the document does not start with a group";
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            // Skipping the next byte keeps the escaped braces of data text out of the count: in
            // "{\{}" only the first and last brace change the depth.
            ++i;  // an escaped symbol, or the first letter of a control word
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                return "a closing brace without its group at byte " + std::to_string(i);
            // Depth 0 means the outermost group has closed, which is allowed only on the last
            // byte. In "{a}b" that happens at byte 2 of 4 and is reported, because the "b" would
            // lie outside the document.
            if (depth == 0 && i + 1 != rtf.size())
                return "the document ends at byte " + std::to_string(i) + " of " + std::to_string(rtf.size());
        }
    }
    return depth == 0 ? std::string() : "groups left open: " + std::to_string(depth);
}

TEST(RtfReport, ANewReportHasTheDocumentedBytes)
{
    CReportLines lines;
    lines.Add("Traverse$tab$Closed");
    // A raw line gets no paragraph end, so the next line's text follows it directly in the
    // expected body.
    lines.AddRawRtf(R"(\page )");
    lines.Add("$cf6$Misclose$cf0$ 0.012");
    // Each markup becomes a control word with its own delimiting blank. "$cf0$ 0.012" therefore
    // gives two blanks after \cf0: the first belongs to the control word, the second is text.
    const std::string body = R"(Traverse\tab Closed\par )"
                             "\r\n"
                             R"(\page \cf6 Misclose\cf0  0.012\par )"
                             "\r\n"
                             "}";

    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        ScriptedUiServices ui;
        test::TempFolder folder;
        const fs::path path = folder / "formtri.rtf";
        // The old content has no RTF in it, so a new report that kept or extended any of it would
        // fail the byte comparison.
        WriteAll(path, "an older report that a new one replaces");

        const CRtfReport report(lines, path.string(), true, landscape);

        EXPECT_TRUE(report.IsWritten());
        EXPECT_EQ(ReadAll(path), (landscape ? kLandscapeHeader : kPortraitHeader) + body);
        EXPECT_TRUE(ui.Messages().empty());
    }
}

// A line of data text and the RTF written for it, before its paragraph end.
struct ParagraphCase {
    const char* text;
    // The bytes expected between the header and the paragraph end.
    const char* rtf;
};

class RtfReportParagraph : public testing::TestWithParam<ParagraphCase> {};

// The order matters: were the markup replaced first, the backslash of the inserted "\tab " would
// itself be doubled by the escaping. In the first case a\b$tab$c becomes a\\b$tab$c and then
// a\\b\tab c.
TEST_P(RtfReportParagraph, IsEscapedThenHasItsMarkupReplaced)
{
    test::TempFolder folder;
    const fs::path path = folder / "report.rtf";

    EXPECT_TRUE(CRtfReport(TextLines({GetParam().text}), path.string(), true, false).IsWritten());

    EXPECT_EQ(ReadAll(path), kPortraitHeader + GetParam().rtf + kParagraphEnd + "}");
}

// Bytes from 0x80 up are written as \' and two lower-case hex digits, so 0xE9 gives \'e9. Colours
// 0, 2, 4 and 6 are replaced, while 1 and 8 stay as text. An empty text still produces its
// paragraph end.
INSTANTIATE_TEST_SUITE_P(DataText, RtfReportParagraph,
                         testing::Values(ParagraphCase{R"(a\b$tab$c)", R"(a\\b\tab c)"},
                                         ParagraphCase{"{x}", R"(\{x\})"},
                                         // data text is never raw RTF, even when it starts with a backslash
                                         ParagraphCase{R"(\page)", R"(\\page)"},
                                         ParagraphCase{"Caf\xE9 \x80\xFF", R"(Caf\'e9 \'80\'ff)"},
                                         ParagraphCase{"$cf0$$cf2$$cf4$$cf6$x", R"(\cf0 \cf2 \cf4 \cf6 x)"},
                                         ParagraphCase{"$tab$$tab$", R"(\tab \tab )"},
                                         // other colours and incomplete markup stay as they are
                                         ParagraphCase{"$cf1$$cf8$$tab", "$cf1$$cf8$$tab"},
                                         ParagraphCase{"", ""}));

TEST(RtfReport, ARawLineGoesInUnchangedBetweenParagraphs)
{
    test::TempFolder folder;
    const fs::path path = folder / "report.rtf";
    CReportLines lines;
    lines.Add("Sheet 1");
    // Without a trailing blank the control word runs on into whatever follows. Here the next line
    // starts with a brace, which ends it; before plain text the caller has to supply the blank, as
    // in "\page ".
    lines.AddRawRtf(R"(\page)");
    // Neither escaping nor markup replacement touches a raw line, so its braces stay a real group
    // and $tab$ stays as typed.
    lines.AddRawRtf("{\\b $tab$}");
    lines.Add("Sheet 2");

    EXPECT_TRUE(CRtfReport(lines, path.string(), true, false).IsWritten());

    EXPECT_EQ(ReadAll(path), kPortraitHeader + "Sheet 1" + kParagraphEnd + R"(\page{\b $tab$})" + "Sheet 2" +
                                 kParagraphEnd + "}");
}

TEST(RtfReport, ALiteralLineIsEscapedButKeepsItsMarkupAsText)
{
    test::TempFolder folder;
    const fs::path path = folder / "report.rtf";
    CReportLines lines;
    // AddLiteral lies between the other two calls: backslash and braces are escaped as with Add,
    // but $tab$ and $cf6$ reach the reader as visible text.
    lines.AddLiteral(R"(\par{x}$tab$$cf6$)");

    EXPECT_TRUE(CRtfReport(lines, path.string(), true, false).IsWritten());

    EXPECT_EQ(ReadAll(path), kPortraitHeader + R"(\\par\{x\}$tab$$cf6$)" + kParagraphEnd + "}");
}

TEST(RtfReport, AnEmptyListWritesNothing)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    const fs::path missing = folder / "missing.rtf";
    const fs::path existing = folder / "existing.rtf";
    const std::string old = kPortraitHeader + "old" + kParagraphEnd + "}";
    WriteAll(existing, old);

    // Both modes are tried on both paths, since a new file could wrongly create or truncate and an
    // append could wrongly start a header.
    for (const bool newFile : {true, false}) {
        EXPECT_FALSE(CRtfReport(CReportLines(), missing.string(), newFile, false).IsWritten());
        EXPECT_FALSE(CRtfReport(CReportLines(), existing.string(), newFile, false).IsWritten());
    }

    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(ReadAll(existing), old);
    // Having nothing to write is no error: IsWritten() is false, but the user is told nothing. A
    // caller cannot tell this from a failure by the return value alone.
    EXPECT_TRUE(ui.Messages().empty());
}

struct AppendCase {
    const char* name;
    // Tells a missing file from an empty one, as both have an empty before text.
    bool fileExists;
    std::string before;
    std::string after;
};

class RtfReportAppend : public testing::TestWithParam<AppendCase> {};

TEST_P(RtfReportAppend, ExtendsTheEarlierReportOrStartsAfresh)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    const fs::path path = folder / "road AuditTrail.rtf";
    if (GetParam().fileExists)
        WriteAll(path, GetParam().before);

    // Appends in landscape although the earlier report is portrait. The expected results show that
    // an extended file keeps its old header, and that the landscape header appears only when the
    // report starts afresh.
    EXPECT_TRUE(CRtfReport(TextLines({"new"}), path.string(), false, true).IsWritten());

    EXPECT_EQ(ReadAll(path), GetParam().after);
    EXPECT_TRUE(ui.Messages().empty());
}

// These two are built from the header constants, so they must stay below them: constants in one
// source file are initialised from top to bottom.
const std::string kFreshReport = kLandscapeHeader + "new" + kParagraphEnd + "}";
const std::string kEarlierReport = kPortraitHeader + "old" + kParagraphEnd + "}";

// The limit lies between 19 and 20 bytes. Eighteen x and a brace make 19 bytes and are replaced by
// a fresh report; nineteen x and a brace make 20, so the brace is taken off, the new paragraph
// added and a new brace written.
INSTANTIATE_TEST_SUITE_P(
    Files, RtfReportAppend,
    testing::Values(AppendCase{"Missing", false, "", kFreshReport},
                    AppendCase{"Empty", true, "", kFreshReport},
                    AppendCase{"NineteenBytes", true, std::string(18, 'x') + "}", kFreshReport},
                    AppendCase{"TwentyBytes", true, std::string(19, 'x') + "}",
                               std::string(19, 'x') + "new" + kParagraphEnd + "}"},
                    AppendCase{"EarlierReport", true, kEarlierReport,
                               kPortraitHeader + "old" + kParagraphEnd + "new" + kParagraphEnd + "}"},
                    // bytes after the closing brace (an editor's line end) are dropped
                    AppendCase{"TrailingLineEnd", true, kEarlierReport + "\r\n",
                               kPortraitHeader + "old" + kParagraphEnd + "new" + kParagraphEnd + "}"}),
    test::CaseName());

TEST(RtfReport, AnAppendRefusesALongFileWithoutAClosingBrace)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    const fs::path path = folder / "notes.rtf";
    // 39 bytes, so past the length at which a file is simply replaced, and with no closing brace
    // to extend from. The append must leave such a file as it is.
    const std::string notes = "twenty or more bytes of something else\n";
    WriteAll(path, notes);

    EXPECT_FALSE(CRtfReport(TextLines({"new"}), path.string(), false, false).IsWritten());

    EXPECT_EQ(ReadAll(path), notes);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{OpenErrorText(path)});
}

TEST(RtfReport, AnAppendToAFolderIsRefused)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    const fs::path path = folder / "report.rtf";
    // The path exists but cannot be read as a file, which must not be taken for a missing report.
    fs::create_directory(path);

    EXPECT_FALSE(CRtfReport(TextLines({"new"}), path.string(), false, false).IsWritten());

    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{OpenErrorText(path)});
}

TEST(RtfReport, AFailedWriteLeavesTheEarlierReport)
{
    for (const bool newFile : {true, false}) {
        SCOPED_TRACE(newFile ? "new file" : "append");
        ScriptedUiServices ui;
        test::TempFolder folder;
        const fs::path path = folder / "report.rtf";
        WriteAll(path, kEarlierReport);

        // Starts as true so that the check below passes only if the report really answered false.
        bool written = true;
        {
            // The portrait header alone is longer than 100 bytes, so neither mode can finish its
            // write. The earlier report is written before the limit, and the inner block ends the
            // limit before the checks.
            test::FileSizeLimit limit(100);
            written = CRtfReport(TextLines({"new"}), path.string(), newFile, false).IsWritten();
        }

        EXPECT_FALSE(written);
        EXPECT_EQ(ReadAll(path), kEarlierReport);
        EXPECT_EQ(ui.Messages(), std::vector<std::string>{OpenErrorText(path)});
        // The folder must hold the report and nothing else, so a failed write may leave no partial
        // or helper file behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
    }
}

TEST(RtfReport, AnAppendAfterATrailingLineEndGivesOneWellFormedDocument)
{
    test::TempFolder folder;
    const fs::path path = folder / "road AuditTrail.rtf";
    const std::vector<std::string> first = {"Set {A} from C:\\jobs\\road",
                                            "M\xFCller \xC5ngstr\xF6m 12\xB0 30'"};
    // The last literal is split because a hex escape takes in all hex digits that follow: "\xDFe"
    // would be read as one number. The "}{" would break the group structure if it went in
    // unescaped.
    const std::vector<std::string> second = {"Caf\xE9 }{ \\\\server", "Stra\xDF"
                                                                      "e"};
    ASSERT_TRUE(CRtfReport(TextLines(first), path.string(), true, false).IsWritten());
    // Adds the line end an editor may leave, so the closing brace is no longer the last byte when
    // the append looks for it.
    WriteAll(path, ReadAll(path) + "\n");

    ASSERT_TRUE(CRtfReport(TextLines(second), path.string(), false, false).IsWritten());

    const std::string rtf = ReadAll(path);
    EXPECT_EQ(GroupProblem(rtf), "");
    EXPECT_EQ(rtf.back(), '}');
    // The structure has been checked by now, so a machine without unrtf loses only the comparison
    // of the text.
    if (!fs::exists("/usr/bin/unrtf"))
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps installs it)";
    // unrtf writes the Latin-1 range of Windows-1252 as the same bytes, one line per paragraph.
    EXPECT_EQ(test::UnrtfText(path), first[0] + "\n" + first[1] + "\n" + second[0] + "\n" + second[1] + "\n");
}

TEST(RtfReport, TheGroupCheckFindsTextAfterTheDocumentsEnd)
{
    // An append that overwrote the last byte of a report ending in a line end left text after the
    // document's end; the check must see that.
    EXPECT_EQ(GroupProblem(kEarlierReport), "");
    // The brace ending kEarlierReport brings the depth to 0 while more bytes follow.
    EXPECT_NE(GroupProblem(kEarlierReport + "new" + kParagraphEnd + "}"), "");
    // The extra group leaves the depth at 1 after the last brace, so this one fails at the end of
    // the scan.
    EXPECT_NE(GroupProblem(kPortraitHeader + "{open" + kParagraphEnd + "}"), "");
}

TEST(OpenRtfReport, OpensTheWrittenReport)
{
    ScriptedUiServices ui;
    RecordingShellOpen shell;
    test::TempFolder folder;
    const fs::path path = folder / "formtri.rtf";

    EXPECT_TRUE(OpenRtfReport(TextLines({"Area 12.5"}), path.string(), false));

    // Comparing the whole list also proves that the file was opened only once.
    EXPECT_EQ(shell.OpenedPaths(), std::vector<std::string>{path.string()});
    EXPECT_EQ(ReadAll(path), kPortraitHeader + "Area 12.5" + kParagraphEnd + "}");
}

TEST(OpenRtfReport, OpensNothingWhenNothingWasWritten)
{
    ScriptedUiServices ui;
    RecordingShellOpen shell;
    test::TempFolder folder;
    // The parent folder is not created, so the write itself must fail.
    const fs::path unwritable = folder / "no folder" / "formtri.rtf";

    EXPECT_FALSE(OpenRtfReport(CReportLines(), (folder / "empty.rtf").string(), false));
    EXPECT_FALSE(OpenRtfReport(TextLines({"Area 12.5"}), unwritable.string(), true));

    EXPECT_TRUE(shell.OpenedPaths().empty());
    // Two calls, one message: the empty list is silent and only the failed write is reported. The
    // shell is reached in neither case.
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{OpenErrorText(unwritable)});
}

TEST(OpenRtfReport, ReportsAFileTheDesktopCannotOpen)
{
    ScriptedUiServices ui;
    RecordingShellOpen shell;
    shell.SetResult(false);
    test::TempFolder folder;
    const fs::path path = folder / "formtri.rtf";

    // The result covers opening as well as writing: the report is on disk, yet the answer is false
    // because the shell refused it. The file is kept.
    EXPECT_FALSE(OpenRtfReport(TextLines({"Area 12.5"}), path.string(), false));

    EXPECT_EQ(shell.OpenedPaths(), std::vector<std::string>{path.string()});
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace qm
