#include "testing/MetafileFixtures.h"

namespace qm::test {

namespace {

// EMR_HEADER without a description: type, size, bounds, frame, signature, version, bytes,
// records, handles and a reserved word, description length and offset, palette entries, the
// device in pixels and in millimetres, no pixel format, not OpenGL, the device in micrometres.
FixtureBytes EmfHeader(std::uint32_t totalBytes, std::uint32_t records, std::uint16_t handles)
{
    FixtureBytes b;
    b.U32(1).U32(108);
    b.I32(0).I32(0).I32(110).I32(50);
    b.I32(0).I32(0).I32(2750).I32(1250);
    b.U32(0x464D4520).U32(0x00010000);
    b.U32(totalBytes).U32(records);
    b.U16(handles).U16(0);
    b.U32(0).U32(0);
    b.U32(0);
    b.I32(1000).I32(800);
    b.I32(250).I32(200);
    b.U32(0).U32(0).U32(0);
    b.I32(250000).I32(200000);
    return b;
}

// EMR_EOF: no palette entries, their offset, the size again.
void EmfEof(FixtureBytes& b)
{
    b.U32(14).U32(20).U32(0).U32(16).U32(20);
}

// The Windows metafile header: a memory metafile, 9 words of header, version 3.0, its size in
// words, one object, the largest record (10 words), no members.
void WmfHeader(FixtureBytes& b)
{
    b.U16(1).U16(9).U16(0x0300).U32(54).U16(1).U32(10).U16(0);
}

}  // namespace

std::vector<std::uint8_t> EmfLines()
{
    FixtureBytes b = EmfHeader(264, 8, 2);
    // EMR_CREATEPEN: object 1, PS_DASH, width (3, 0), red.
    b.U32(38).U32(28).U32(1).U32(1).I32(3).I32(0).U32(0x000000FF);
    // EMR_SELECTOBJECT 1.
    b.U32(37).U32(12).U32(1);
    // EMR_MOVETOEX (10, 20); EMR_LINETO (110, 20).
    b.U32(27).U32(16).I32(10).I32(20);
    b.U32(54).U32(16).I32(110).I32(20);
    // EMR_POLYLINE16: bounds, three points.
    b.U32(87).U32(40).I32(0).I32(0).I32(100).I32(50).U32(3);
    b.I16(0).I16(0).I16(50).I16(50).I16(100).I16(0);
    // EMR_ELLIPSE in (10, 10)-(60, 40).
    b.U32(42).U32(24).I32(10).I32(10).I32(60).I32(40);
    EmfEof(b);
    return b.Bytes();
}

std::vector<std::size_t> EmfLinesRecordOffsets()
{
    return {108, 136, 148, 164, 180, 220, 244};
}

std::vector<std::uint8_t> PlainWmf()
{
    FixtureBytes b;
    WmfHeader(b);
    // META_CREATEPENINDIRECT (8 words): PS_SOLID, width (5, 0), blue.
    b.U32(8).U16(0x02FA).U16(0).I16(5).I16(0).U32(0x00FF0000);
    // META_SELECTOBJECT 0.
    b.U32(4).U16(0x012D).U16(0);
    // META_SETWINDOWORG y 0, x 0; META_SETWINDOWEXT y 500, x 1000.
    b.U32(5).U16(0x020B).I16(0).I16(0);
    b.U32(5).U16(0x020C).I16(500).I16(1000);
    // META_MOVETO y 100, x 100; META_LINETO y 100, x 900.
    b.U32(5).U16(0x0214).I16(100).I16(100);
    b.U32(5).U16(0x0213).I16(100).I16(900);
    // META_POLYLINE (10 words): three points, x before y.
    b.U32(10).U16(0x0325).I16(3).I16(0).I16(0).I16(500).I16(500).I16(1000).I16(0);
    // META_EOF.
    b.U32(3).U16(0x0000);
    return b.Bytes();
}

std::vector<std::size_t> PlainWmfRecordOffsets()
{
    return {18, 34, 42, 52, 62, 72, 82, 102};
}

std::vector<std::uint8_t> PlaceableWmf()
{
    FixtureBytes b;
    // The key, no handle, the bounding box left, top, right, bottom, 1000 units an inch, reserved,
    // the XOR of the ten words before it.
    b.U32(0x9AC6CDD7).U16(0).I16(0).I16(0).I16(1000).I16(500).U16(1000).U32(0).U16(0x56E5);
    b.Append(PlainWmf());
    return b.Bytes();
}

std::vector<std::uint8_t> EmfWithRecords(const std::vector<std::uint8_t>& records, std::uint32_t recordCount)
{
    FixtureBytes b = EmfHeader(static_cast<std::uint32_t>(108 + records.size() + 20), recordCount + 2, 8);
    b.Append(records);
    EmfEof(b);
    return b.Bytes();
}

}  // namespace qm::test
