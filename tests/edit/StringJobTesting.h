#pragma once

// What the tests of string editing share: a job of nine points, a folder's strings as texts and a
// text as file bytes.

#include "document/Qm1Doc.h"
#include "edit/StringDefinition.h"
#include "jobdb/StringFolder.h"
#include "testing/FixtureBytes.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qm::test {

// Opens the empty job "db.job" in the folder and stores points 1 to 9 at (10 n, 5 (n mod 3)).
inline void OpenNinePointJob(CQm1Doc& document, const TempFolder& folder)
{
    WriteBytes(folder / "db.job", {});
    ASSERT_TRUE(document.OnOpenDocument(folder.Folder() + "db.job"));
    for (int number = 1; number <= 9; ++number) {
        PointValues values;
        values.easting = number * 10.0;
        values.northing = number % 3 * 5.0;
        ASSERT_NE(document.m_pointStore.addpoints(0, number, values, true), kNotFound);
    }
}

// Each string of the folder as "ID:definition".
inline std::vector<std::string> Definitions(CStringFolder& folder)
{
    std::vector<std::string> out;
    for (int s = 0; s < folder.GetStore().GetStringCount(); ++s)
        out.push_back(folder.GetStringId(s) + ":" + FormatStringDefinition(folder, s));
    return out;
}

inline std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

}  // namespace qm::test
