/*
 * Writes an FPF plot file as a run of fixed-size records. Create opens the file and writes its
 * header, the plot and write calls add records, and Close adds the end record, pads the file and
 * commits it. The bytes gather in pending_ and go to the writer in large runs, while written_
 * counts those already handed over, which Close needs for the padding.
 */
#include "exchange/FpfFile.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qm {

namespace {

// Bytes are handed to the file in runs of whole blocks.
constexpr std::size_t kFlushSize = 128 * kFpfBlockSize;
// A layer record starts with its kind and flag, one byte each, and the name takes the six bytes
// after them.
constexpr std::size_t kLayerNameBytes = 6;
constexpr std::size_t kSymbolNameBytes = 8;
// The length of a text is stored in one byte.
constexpr std::size_t kLongestText = 255;
// A channel above this counts towards the pen of a colour.
constexpr int kStrongChannel = 63;

// The lowest step allowed is 1 for lines and 0 for texts; kFpfSheetSteps itself is already off the
// sheet.
bool OnSheet(int x, int y, int lowest)
{
    return x >= lowest && x <= kFpfSheetSteps - 1 && y >= lowest && y <= kFpfSheetSteps - 1;
}

void PutWord(std::uint8_t* at, int value)
{
    // Only the low 16 bits are kept, low byte first: 300 goes out as 2C 01 and -1 as FF FF.
    const auto word = static_cast<std::uint16_t>(value);
    at[0] = static_cast<std::uint8_t>(word & 0xFF);
    at[1] = static_cast<std::uint8_t>(word >> 8);
}

// A real value of a record, truncated toward zero and held within the range of int.
int TruncatedValue(double value)
{
    // clamp would let a NaN through, and converting that to int is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -2147483648.0, 2147483647.0)));
}

}  // namespace

bool CFpfFile::Create(const std::string& path, std::uint16_t lowestX, std::uint16_t lowestY,
                      std::uint16_t highestX, std::uint16_t highestY, double sheetWidth, double sheetHeight,
                      double third)
{
    pending_.clear();
    written_ = 0;
    penX_ = 0;
    penY_ = 0;
    if (!writer_.Open(path))
        return false;
    PutValues(lowestX, lowestY, highestX, highestY);
    for (const double value : {sheetWidth, sheetHeight, third}) {
        std::uint8_t bytes[8];
        const auto bits = std::bit_cast<std::uint64_t>(value);
        // The shifts put the lowest byte first whatever the byte order of the machine.
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        PutBytes(bytes, sizeof bytes);
    }
    return true;
}

void CFpfFile::PutBytes(const std::uint8_t* bytes, std::size_t size)
{
    pending_.insert(pending_.end(), bytes, bytes + size);
    if (pending_.size() >= kFlushSize)
        Flush();
}

void CFpfFile::Flush()
{
    if (pending_.empty())
        return;
    // Without an open file the bytes are still counted and dropped, and Close returns false.
    if (writer_.IsOpen())
        writer_.Write(pending_.data(), pending_.size());
    written_ += pending_.size();
    pending_.clear();
}

void CFpfFile::PutValues(int word0, int word1, int word2, int word3)
{
    std::uint8_t record[kFpfRecordSize];
    PutWord(record, word0);
    PutWord(record + 2, word1);
    PutWord(record + 4, word2);
    PutWord(record + 6, word3);
    PutBytes(record, sizeof record);
}

void CFpfFile::PutRecord(FpfKind kind, std::uint8_t value, int word1, int word2, int word3)
{
    // The kind fills the record's first byte and the value its second.
    PutValues(static_cast<int>(kind) | (value << 8), word1, word2, word3);
}

void CFpfFile::PutCharacters(std::string_view text, std::size_t width)
{
    std::uint8_t record[kFpfRecordSize] = {};
    std::copy_n(text.begin(), std::min(text.size(), width), record);
    PutBytes(record, sizeof record);
}

void CFpfFile::PlotTo(int x, int y, FpfPlot operation)
{
    // A segment with an end off the sheet is left out whole, not clipped. The pen moves all the
    // same, so the next segment starts at the right point.
    if (operation == FpfPlot::Draw && OnSheet(penX_, penY_, 1) && OnSheet(x, y, 1)) {
        WritePosition(penX_, penY_);
        PutRecord(FpfKind::DrawTo, 0, 0, x, y);
    }
    penX_ = x;
    penY_ = y;
}

void CFpfFile::WritePosition(int x, int y)
{
    PutRecord(FpfKind::MoveTo, 0, 0, x, y);
}

void CFpfFile::WriteText(int x, int y, int angle, int size, std::string_view text)
{
    if (!OnSheet(x, y, 0))
        return;
    WritePosition(x, y);
    if (text.empty() || size < 0)
        return;
    text = text.substr(0, kLongestText);
    PutRecord(FpfKind::Text, static_cast<std::uint8_t>(text.size()), angle, size, 0);
    for (std::size_t start = 0; start < text.size(); start += kFpfRecordSize)
        PutCharacters(text.substr(start), kFpfRecordSize);
}

int CFpfFile::PenOfColour(Rgb colour)
{
    const bool red = colour.red > kStrongChannel;
    const bool green = colour.green > kStrongChannel;
    const bool blue = colour.blue > kStrongChannel;
    // The tests go from three strong channels down to one, as red with blue would also pass for
    // red alone: (200, 0, 100) gives 7 and (63, 63, 63) gives 1.
    if (red && green && blue)
        return 8;
    if (red && blue)
        return 7;
    if (green && blue)
        return 6;
    if (red && green)
        return 5;
    if (red)
        return 4;
    if (green)
        return 3;
    if (blue)
        return 2;
    return 1;
}

void CFpfFile::WriteColour(Rgb colour)
{
    WritePen(PenOfColour(colour));
}

void CFpfFile::WritePen(int pen)
{
    PutRecord(FpfKind::Pen, static_cast<std::uint8_t>(pen), 0, 0, 0);
}

void CFpfFile::WriteLayerName(std::string_view name, int flag)
{
    std::uint8_t record[kFpfRecordSize] = {static_cast<std::uint8_t>(FpfKind::Layer),
                                           static_cast<std::uint8_t>(flag)};
    std::copy_n(name.begin(), std::min(name.size(), kLayerNameBytes), record + 2);
    PutBytes(record, sizeof record);
}

void CFpfFile::WriteLineType(int number, int value)
{
    PutRecord(FpfKind::LineType, static_cast<std::uint8_t>(number), value, 0, 0);
}

void CFpfFile::WriteArc(int direction, int startX, int startY, int centreX, int centreY, int endX, int endY)
{
    PutRecord(FpfKind::Arc, 0, direction, startX, startY);
    // This second half has no kind of its own and must directly follow the first.
    PutValues(centreX, centreY, endX, endY);
}

void CFpfFile::WriteSymbol(std::string_view name, double scale, double rotation)
{
    // Both go out in hundredths: a scale of 1.5 becomes 150.
    PutRecord(FpfKind::Symbol, 0, 0, TruncatedValue(scale * 100), TruncatedValue(rotation * 100));
    PutCharacters(name, kSymbolNameBytes);
}

bool CFpfFile::Close()
{
    PutRecord(FpfKind::End, 0, 0, 0, 0);
    // The end record may set off a flush, so the length is summed after it.
    const std::size_t length = written_ + pending_.size();
    // The outer remainder keeps a file that already ends on a block boundary from gaining an empty
    // block.
    pending_.resize(pending_.size() + (kFpfBlockSize - length % kFpfBlockSize) % kFpfBlockSize, 0);
    Flush();
    return writer_.IsOpen() && writer_.Commit();
}

}  // namespace qm
