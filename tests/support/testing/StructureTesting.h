#pragma once

#include "testing/FixtureBytes.h"

#include <cstdint>
#include <vector>

namespace qm::test {

// A structure file "cap" in the file's layout: a line from 1 m west and 2 m north of the insertion
// point to 3 m east of it (heights 0.5 and none), then an arc of direction -1 (byte 0xFF) about
// (3, 0) to (5, 0).
inline std::vector<std::uint8_t> CapStructureFile(std::int32_t version = 1)
{
    FixtureBytes bytes;
    bytes.I32(version).Str("cap").I32(2);
    bytes.U32(0).U8(0);
    for (double value : {-1.0, 2.0, 0.5, 3.0, 2.0, 1e15, 0.0, 0.0, 0.0})
        bytes.F64(value);
    bytes.U32(0).U8(0xFF);
    for (double value : {3.0, 2.0, 0.0, 3.0, 0.0, 0.0, 5.0, 0.0, -0.25})
        bytes.F64(value);
    return bytes.Bytes();
}

}  // namespace qm::test
