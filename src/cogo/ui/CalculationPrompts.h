#pragma once

namespace qm {

// The status-bar prompts of the point calculation dialogs' plain fields.
inline constexpr char kPointPrompt[] = "Snap existing point or enter point number";
inline constexpr char kNewPointPrompt[] = "Enter point number of the point to be calculated";
// While two solutions are drawn and the next click in the plan chooses one.
inline constexpr char kChoosePrompt[] = "Select the appropriate intersection point";

}  // namespace qm
