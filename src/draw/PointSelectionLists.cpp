/*
 * Decides whether a point passes three lists of include and exclude entries, by number, code and
 * layer name. One template applies the rule to each list and takes the test for a single entry as
 * a lambda; the first list that fails settles the answer.
 */
#include "draw/PointSelectionLists.h"

#include "common/CompareNatural.h"

namespace qm {

namespace {

constexpr std::size_t kSelectedCodeLength = 8;
constexpr std::int32_t kIncluded = 1;

// The include and exclude rule over one list: contains(entry) says whether an entry holds the point.
template <typename Entry, typename Contains>
bool PassesList(const std::vector<Entry>& entries, Contains contains)
{
    bool hasInclude = false;
    bool included = false;
    for (const Entry& entry : entries) {
        const bool holds = contains(entry);
        if (entry.include == kIncluded) {
            hasInclude = true;
            included = included || holds;
        } else if (holds) {
            // An exclusion wins wherever it stands: with 1 to 100 included and 50 to 60 excluded,
            // 55 fails.
            return false;
        }
    }
    return !hasInclude || included;
}

std::string_view CutCode(std::string_view code)
{
    return code.substr(0, kSelectedCodeLength);
}

}  // namespace

bool PassesSelectionLists(const std::vector<PointRange>& pointRanges,
                          const std::vector<CodeRange>& codeRanges, const std::vector<LayerSelection>& layers,
                          std::int32_t number, std::string_view code, std::string_view layerName)
{
    const bool numberPasses = PassesList(pointRanges, [number](const PointRange& range) {
        return range.from <= number && number <= range.to;
    });
    if (!numberPasses)
        return false;
    const std::string_view cutCode = CutCode(code);
    const bool codePasses = PassesList(codeRanges, [cutCode](const CodeRange& range) {
        // Cutting both sides makes codes that differ only after the eighth character equal, so
        // ABCDEFGH2 lies in a range ending at ABCDEFGH1.
        return CompareNatural(false, cutCode, CutCode(range.from)) >= 0 &&
               CompareNatural(false, cutCode, CutCode(range.to)) <= 0;
    });
    if (!codePasses)
        return false;
    return PassesList(layers, [layerName](const LayerSelection& entry) { return entry.name == layerName; });
}

}  // namespace qm
