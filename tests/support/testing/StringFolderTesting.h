#pragma once

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A new folder of the job's; none (a test failure) when the job did not take it.
inline CStringFolder* AddJobFolder(CQm1Doc& document, const std::string& name)
{
    auto folder = std::make_unique<CStringFolder>();
    EXPECT_TRUE(folder->SetName(name));
    document.FindOrCreateStringFolder(std::move(folder), 0, 0);
    CStringFolder* added = document.FindStringFolder(name);
    EXPECT_NE(added, nullptr) << name;
    return added;
}

// A string of those points, without arcs; its index.
inline int AddPlainString(CStringFolder& folder, const std::string& id, const std::vector<int>& numbers)
{
    const int s = folder.AddString(id, 1, 1);
    for (const int number : numbers)
        folder.AppendVertex(number, 0);
    return s;
}

// The vertices of string s: {point number, arc direction}.
inline std::vector<std::pair<int, int>> VertexList(const CStringFolder& folder, int s)
{
    std::vector<std::pair<int, int>> vertices;
    const CStringStore& strings = folder.GetStore();
    for (int i = 0; i < strings.GetVertexCount(s); ++i)
        vertices.emplace_back(strings.GetVertexPoint(s, i), strings.GetArcDirection(s, i));
    return vertices;
}

}  // namespace qm::test
