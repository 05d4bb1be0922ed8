#pragma once

#include "testing/FixtureBytes.h"

#include <cstdint>
#include <vector>

namespace qm::test {

// Metafiles written by hand from the published record layouts of enhanced ([MS-EMF]) and Windows
// ([MS-WMF]) metafiles.

// An enhanced metafile of 264 bytes on a reference device of 1000 x 800 pixels, 250 x 200 mm (four
// pixels a millimetre), frame 0.01 mm (0, 0)-(2750, 1250), that is device (0, 0)-(110, 50): a red
// dashed pen 3 wide is made in object 1 and selected; a line from (10, 20) to (110, 20); a 16-bit
// polyline (0, 0), (50, 50), (100, 0); an ellipse in (10, 10)-(60, 40).
std::vector<std::uint8_t> EmfLines();
// Where each record of EmfLines starts, the end record last.
std::vector<std::size_t> EmfLinesRecordOffsets();

// The same drawing as a Windows metafile of 108 bytes (54 words), with a solid blue pen 5 wide in
// object 0, window origin (0, 0) and extent (1000, 500), a line from (100, 100) to (900, 100) and a
// polyline (0, 0), (500, 500), (1000, 0).
std::vector<std::uint8_t> PlainWmf();
// Where each record of PlainWmf starts, the end record last.
std::vector<std::size_t> PlainWmfRecordOffsets();
// PlainWmf after a 22-byte placeable header with the bounding box (0, 0)-(1000, 500) at 1000 units
// an inch: 130 bytes.
std::vector<std::uint8_t> PlaceableWmf();

// An enhanced metafile's header (108 bytes, no description) on the reference device of EmfLines,
// for records of a test's own: its sizes come from the records given, which are followed by the end
// record.
std::vector<std::uint8_t> EmfWithRecords(const std::vector<std::uint8_t>& records, std::uint32_t recordCount);

}  // namespace qm::test
