/*
 * Selects a road's points by offset and joins them into a string. RunAutoline checks the folder
 * name, then the point count, so a refusal comes before any string is built.
 */
#include "cogo/Autoline.h"

#include "document/JobFolders.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"

#include <memory>

namespace qm {

namespace {

constexpr double kBandTolerance = 0.001;

}  // namespace

std::vector<int> AutolinePoints(CPointStore& store, const AutolineBand& band)
{
    std::vector<int> numbers;
    const int count = store.GetCount();
    for (int i = 0; i < count; ++i) {
        const std::uint16_t record = store.GetChainageOrder(i);
        if (record == kNotFound)
            continue;
        const int number = store.GetNumber(record);
        if (number <= 0 || store.GetRoadNumber(record) != band.road)
            continue;
        const double offset = store.GetOffset(record);
        // Limits of 0 and 5 take offsets from -0.001 to 5.001, so rounding does not lose a point
        // on the edge.
        if (offset >= band.minOffset - kBandTolerance && offset <= band.maxOffset + kBandTolerance)
            numbers.push_back(number);
    }
    return numbers;
}

std::string RunAutoline(CQm1Doc& document, const AutolineBand& band, const AutolineString& string)
{
    if (!CStringFolder::IsValidName(string.folder))
        return kFolderNameMessage;
    const std::vector<int> numbers = AutolinePoints(document.m_pointStore, band);
    // A string needs two points to make a line.
    if (numbers.size() < 2)
        return kAutolineNothing;
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName(string.folder);
    folder->SetPointStore(&document.m_pointStore);
    folder->AddString(string.id, string.pen, string.lineType);
    // The vertices keep the chainage order of the selection.
    for (const int number : numbers)
        folder->AppendVertex(number, 0);
    // Ownership moves out here; the local pointer is empty afterwards.
    document.FindOrCreateStringFolder(std::move(folder), 0, 1);
    return {};
}

}  // namespace qm
