/*
 * Maps view kinds to class names and back by searching one table, so both directions stay in
 * agreement.
 */
#include "document/ViewKind.h"

namespace qm {

namespace {

struct ViewClass {
    ViewKind kind;
    const char* className;
};
constexpr ViewClass kViewClasses[] = {{ViewKind::Plan, kPlanViewClass},
                                      {ViewKind::ThreeD, kThreeDViewClass},
                                      {ViewKind::Profile, kProfileViewClass},
                                      {ViewKind::Section, kSectionViewClass}};

}  // namespace

std::optional<ViewKind> ViewKindOfClass(std::string_view className)
{
    // The string_view comparison goes by the characters, case included, not by the pointer.
    for (const ViewClass& entry : kViewClasses)
        if (className == entry.className)
            return entry.kind;
    return std::nullopt;
}

const char* ViewClassOfKind(ViewKind kind)
{
    for (const ViewClass& entry : kViewClasses)
        if (entry.kind == kind)
            return entry.className;
    // Reached only for a kind without a table row; the caller still gets a usable name.
    return kPlanViewClass;
}

}  // namespace qm
