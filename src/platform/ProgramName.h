#pragma once

namespace qm {

// The program's name, shown as the title of its main window and message boxes.
inline constexpr const char* kProgramTitle = "Quillmark";

// The maker's key under which the program's profile settings live.
inline constexpr const char* kProfileKey = "Quillmark Software";

}  // namespace qm
