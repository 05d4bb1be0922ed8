#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class CQm1Doc;

// The attributes a piece of a code can go to; their positions in kSplitAttributeNames are the codes
// the dialog's lists and grid hold.
enum class SplitAttribute {
    Code = 0,
    Description,
    Number,
    Layer,
    Height,
    Road,
    Chainage,
    Offset,
    DesignHeight,
    None,
};
inline constexpr std::array<const char*, 10> kSplitAttributeNames{
    "code", "desc", "ptno", "layer", "rl", "rdno", "chain", "offset", "dsn rl", "none"};

// The attribute of a name, compared without regard to case; None for an empty or unknown name.
SplitAttribute SplitAttributeOf(const std::string& name);
// The attribute of a list position; None outside the list (-1: nowhere).
SplitAttribute SplitAttributeAt(int position);

// One block of the Fixed Length layout.
struct CodeBlock {
    bool variable = false;
    int length = 0;
    SplitAttribute attribute = SplitAttribute::None;

    // A grid row's block: variable when the Block Type begins with "V", the Length read as a whole
    // number ("NA" and empty read as 0), the Attribute by its name.
    static CodeBlock FromTexts(const std::string& blockType, const std::string& length,
                               const std::string& attribute);
};

struct CodeSplitting {
    enum class Mode { SplitCharacter = 0, FixedLength = 1 };
    Mode mode = Mode::SplitCharacter;
    char splitCharacter = '\0';
    SplitAttribute prefix = SplitAttribute::None;
    SplitAttribute suffix = SplitAttribute::None;
    std::vector<CodeBlock> blocks;
};

// The pieces of a (trimmed) code in the order they are written: at the split character the text
// before it, then the text after it (none without the character); by the blocks, the fixed blocks
// from the front up to the first variable block, then from the back down to it, which takes what is
// left.
std::vector<std::pair<SplitAttribute, std::string>> SplitCode(const std::string& code,
                                                              const CodeSplitting& splitting);

inline constexpr const char* kSplitNumbersRefusedMessage =
    "No code was split:\nthe point numbers in the codes would be below 1,\nbeyond the largest number or "
    "already used.";

// Code Splitting of the selected points (each once, in selection order): each piece is written to
// its attribute; an empty piece leaves a numeric attribute or the layer as it was. Point numbers from "ptno"
// pieces are given last, across the job (PointRenumbering); when one would be below 1, too large,
// repeated or of another point, the whole split is refused with a message and nothing changes.
// False when refused.
bool SplitCodes(CQm1Doc& document, const CodeSplitting& splitting);

}  // namespace qm
