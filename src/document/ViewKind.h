#pragma once

#include <optional>
#include <string_view>

namespace qm {

// The kinds of view a job can be shown in. Each view holds its kind, by which the document couples
// the views of a job (the tracking cursors) and the application makes them.
enum class ViewKind { Plan, ThreeD, Profile, Section };

// The class names of the four views of a job, by which the main frame tells them apart.
inline constexpr const char* kPlanViewClass = "CQm1View";
inline constexpr const char* kThreeDViewClass = "CQm13DView";
inline constexpr const char* kProfileViewClass = "CQm1ProfileView";
inline constexpr const char* kSectionViewClass = "CQm1SectionView";

// The kind of a view of that class name; none for a name that is none of the four.
std::optional<ViewKind> ViewKindOfClass(std::string_view className);
// The class name of a view of that kind.
const char* ViewClassOfKind(ViewKind kind);

}  // namespace qm
