/*
 * Reads and writes text and zero filler as archive fields of a fixed byte size.
 */
#include "surface/SurfaceFileFields.h"

#include "platform/Archive.h"

#include <algorithm>
#include <vector>

namespace qm {

std::string ReadFixedText(Archive& archive, std::size_t fieldSize, std::size_t maxLength)
{
    std::vector<char> field(fieldSize, '\0');
    // The whole field is consumed however short the text is, so the next read starts at the next
    // field.
    archive.ReadBytes(field.data(), fieldSize);
    // Without a zero byte within the limit, the text ends at the limit.
    const auto end = std::find(
        field.begin(), field.begin() + static_cast<std::ptrdiff_t>(std::min(fieldSize, maxLength)), '\0');
    return std::string(field.begin(), end);
}

void WriteFixedText(Archive& archive, const std::string& text, std::size_t fieldSize, std::size_t maxLength)
{
    std::vector<char> field(fieldSize, '\0');
    // Text that fills the field is stored without a closing zero.
    std::copy_n(text.begin(), std::min({text.size(), fieldSize, maxLength}), field.begin());
    archive.WriteBytes(field.data(), fieldSize);
}

void WriteZeros(Archive& archive, std::size_t fieldSize)
{
    const std::vector<char> zeros(fieldSize, '\0');
    archive.WriteBytes(zeros.data(), fieldSize);
}

}  // namespace qm
