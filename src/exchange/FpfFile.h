#pragma once

#include "platform/DrawingTypes.h"
#include "platform/SafeFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Sheet coordinates of an FPF file run from 0 (left, bottom) to this (right, top) on each axis.
inline constexpr int kFpfSheetSteps = 65535;
inline constexpr std::size_t kFpfRecordSize = 8;
inline constexpr std::size_t kFpfBlockSize = 512;

// The kinds of the records that start an item of an FPF file.
enum class FpfKind : std::uint8_t {
    DrawTo = 1,
    MoveTo = 2,
    Text = 3,
    Pen = 4,
    Symbol = 5,
    Layer = 7,
    Arc = 9,
    LineType = 13,
    End = 255,
};

// What PlotTo does: draw from the pen's position, or only move the pen.
enum class FpfPlot { Draw = 2, Move = 3 };

// The writer of an FPF plot file: 8-byte records of four little-endian 16-bit words, 64 to a 512-byte
// block, the last block padded with zeros after the end record. In a record that starts an item byte
// 0 is the kind and byte 1 a small value; continuation records carry only values. Sheet coordinates
// are whole steps (values beyond 16 bits keep their low 16). The file is written through a
// temporary file that replaces the target at Close; after a failure every later call writes
// nothing, and Close gives false with Error() naming the file.
class CFpfFile {
public:
    // Starts the file with its header: the lowest and highest steps, the sheet size in metres and
    // the third header value (1.0).
    bool Create(const std::string& path, std::uint16_t lowestX, std::uint16_t lowestY, std::uint16_t highestX,
                std::uint16_t highestY, double sheetWidth, double sheetHeight, double third);

    // Draw: a move record at the pen's position and a draw record to (x, y) when both lie within 1
    // to kFpfSheetSteps - 1 on both axes, else nothing. Either way the pen is then at (x, y).
    void PlotTo(int x, int y, FpfPlot operation);
    // A text at (x, y): nothing when the point lies outside 0 to kFpfSheetSteps - 1; else its move
    // record, then (when the text is not empty and the size not negative) the text record and the
    // characters, 8 to a record. A text is cut at 255 characters, the most its length byte holds.
    void WriteText(int x, int y, int angle, int size, std::string_view text);
    // The pen of a colour: 1 for black; else from the channels above 63: none 1, blue 2, green 3,
    // red 4, red and green 5, green and blue 6, red and blue 7, all three 8.
    void WriteColour(Rgb colour);
    void WritePen(int pen);
    // The first 6 characters of the name.
    void WriteLayerName(std::string_view name, int flag);
    void WriteLineType(int number, int value);
    // An arc of direction 1 (clockwise) or other, and its second record; no range test.
    void WriteArc(int direction, int startX, int startY, int centreX, int centreY, int endX, int endY);
    // A symbol record (scale and rotation in radians, each times 100) and its name's first 8
    // characters.
    void WriteSymbol(std::string_view name, double scale, double rotation);
    // A move record at (x, y), no range test.
    void WritePosition(int x, int y);

    // The end record, the last block padded and the file put in the target's place. False, with
    // Error() set, when any step of the file failed; the target then stays as it was.
    bool Close();
    const std::string& Error() const { return writer_.Error(); }

    // The pen number WriteColour writes for a colour.
    static int PenOfColour(Rgb colour);

private:
    void PutRecord(FpfKind kind, std::uint8_t value, int word1, int word2, int word3);
    void PutValues(int word0, int word1, int word2, int word3);
    void PutCharacters(std::string_view text, std::size_t width);
    void PutBytes(const std::uint8_t* bytes, std::size_t size);
    void Flush();

    SafeFileWriter writer_;
    std::vector<std::uint8_t> pending_;
    std::size_t written_ = 0;  // bytes handed to the writer so far
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace qm
