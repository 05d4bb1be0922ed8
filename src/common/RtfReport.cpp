#include "common/RtfReport.h"

#include "common/NumberText.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/ShellOpen.h"
#include "platform/UiServices.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kFontHeader = "{\\rtf\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\fs18 ";
constexpr std::string_view kLandscapePage = "\\landscape\\paperw15840\\paperh12240 ";
constexpr std::string_view kColourTable =
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
    "\\red0\\green255\\blue0;"
    "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
    "\\red0\\green0\\blue127;\\red0\\green127\\blue127;\\red0\\green127\\blue0;"
    "\\red127\\green0\\blue127;\\red127\\green0\\blue0;\\red127\\green127\\blue0;\\red127\\green127\\blue127;"
    "\\red192\\green192\\blue192;}";
constexpr std::string_view kParagraphEnd = "\\par \r\n";
constexpr char kDocumentEnd = '}';

// An earlier report this short cannot hold a paragraph: an append starts afresh.
constexpr std::size_t kLongestEmptyReport = 19;
// The largest report that an append reads back to extend: an audit trail grows by a few kilobytes a
// session, so 64 MB is tens of thousands of sessions.
constexpr std::size_t kLargestExtendedReport = 64u << 20;

// The markup of data text and the control words it stands for, replaced in this order.
constexpr std::pair<std::string_view, std::string_view> kMarkup[] = {
    {"$tab$", "\\tab "}, {"$cf0$", "\\cf0 "}, {"$cf2$", "\\cf2 "}, {"$cf4$", "\\cf4 "}, {"$cf6$", "\\cf6 "}};

void Append(Bytes& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendHeader(Bytes& bytes, bool landscape)
{
    Append(bytes, kFontHeader);
    if (landscape)
        Append(bytes, kLandscapePage);
    Append(bytes, kColourTable);
}

// Data text as RTF text: backslashes and braces escaped, characters beyond ASCII as \'hh.
std::string EscapedText(std::string_view text)
{
    std::string rtf;
    rtf.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += c;
        } else if (byte > 0x7F) {
            rtf += FormatC("\\'%02x", byte);
        } else {
            rtf += c;
        }
    }
    return rtf;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void AppendParagraphs(Bytes& bytes, const CReportLines& lines)
{
    for (const ReportLine& line : lines) {
        if (line.isRawRtf) {
            Append(bytes, line.text);
            continue;
        }
        std::string rtf = EscapedText(line.text);
        if (!line.isLiteral) {
            for (const auto& [markup, controlWord] : kMarkup)
                ReplaceAll(rtf, markup, controlWord);
        }
        Append(bytes, rtf);
        Append(bytes, kParagraphEnd);
    }
}

enum class EarlierReport { None, Extendable, Unusable };

// Reads the report in fileName that an append extends, keeping the bytes before its closing brace.
// None: no file, or one too short to hold a report. Unusable: unreadable, or no report of ours.
EarlierReport ReadEarlierReport(const std::string& fileName, Bytes& kept)
{
    if (FileIsMissing(fileName))
        return EarlierReport::None;
    if (!ReadWholeFile(fileName, kLargestExtendedReport, kept).empty())
        return EarlierReport::Unusable;
    if (kept.size() <= kLongestEmptyReport) {
        kept.clear();
        return EarlierReport::None;
    }
    for (std::size_t end = kept.size(); end > 0; --end) {
        if (kept[end - 1] == kDocumentEnd) {
            kept.resize(end - 1);
            return EarlierReport::Extendable;
        }
    }
    return EarlierReport::Unusable;
}

void ShowOpenError(const std::string& fileName)
{
    UiServices::Current().Message(FormatC("error opening file %s", fileName.c_str()), MessageIcon::Error);
}

}  // namespace

CRtfReport::CRtfReport(const CReportLines& lines, const std::string& fileName, bool newFile, bool landscape)
{
    if (lines.empty())
        return;
    Bytes bytes;
    const EarlierReport earlier = newFile ? EarlierReport::None : ReadEarlierReport(fileName, bytes);
    if (earlier == EarlierReport::Unusable) {
        ShowOpenError(fileName);
        return;
    }
    if (earlier == EarlierReport::None)
        AppendHeader(bytes, landscape);
    AppendParagraphs(bytes, lines);
    bytes.push_back(static_cast<std::uint8_t>(kDocumentEnd));
    written_ = WriteFileReplacing(fileName, bytes, nullptr);
    if (!written_)
        ShowOpenError(fileName);
}

bool OpenRtfReport(const CReportLines& lines, const std::string& fileName, bool landscape)
{
    const CRtfReport report(lines, fileName, true, landscape);
    return report.IsWritten() && ShellOpen::Current().Open(fileName);
}

}  // namespace qm
