/*
 * Joins the subsystems' row lists into one table and answers lookups by command number. The first
 * query builds the index, which holds pointers into the lists' own arrays and is not changed
 * afterwards, so the spans handed out stay valid. Each list must therefore refer to rows that live
 * as long as the program.
 */
#include "shell/commands/CommandTable.h"

#include "shell/commands/CommandRows.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace qm {

namespace {

using RowList = std::span<const CommandRow> (*)();

constexpr RowList kRowLists[] = {
    JobDatabaseCommandRows, ProgramCommandRows, JobCommandRows,      ViewCommandRows,
    DrawingCommandRows,     EditingCommandRows, CogoCommandRows,     SurfaceCommandRows,
    RoadCommandRows,        GradingCommandRows, ExchangeCommandRows, ThreeDViewCommandRows,
};

// The table's rows, and for each number its rows in route order: built once, so that routing a
// command and the enable rules of a menu cost no search.
struct Index {
    Index()
    {
        for (RowList list : kRowLists)
            for (const CommandRow& row : list())
                rows.push_back(&row);
        for (const CommandRow* row : rows)
            byId[row->id].push_back(row);
        // Target's enumerators are declared in route order, so comparing them sorts by route, and
        // reordering the enum would reroute commands. The stable sort leaves rows of equal target
        // in kRowLists order.
        for (auto& [id, ofId] : byId)
            std::stable_sort(ofId.begin(), ofId.end(), [](const CommandRow* a, const CommandRow* b) {
                return a->handler.target < b->handler.target;
            });
    }
    std::vector<const CommandRow*> rows;
    std::unordered_map<int, std::vector<const CommandRow*>> byId;
};

const Index& TheIndex()
{
    static const Index index;
    return index;
}

}  // namespace

std::span<const CommandRow* const> AllCommandRows()
{
    return TheIndex().rows;
}

std::span<const CommandRow* const> RowsOf(int id)
{
    const auto& byId = TheIndex().byId;
    const auto found = byId.find(id);
    if (found == byId.end())
        return {};
    return found->second;
}

const char* CommandText(int id)
{
    for (const CommandRow* row : RowsOf(id))
        if (row->text != nullptr)
            return row->text;
    return nullptr;
}

}  // namespace qm
