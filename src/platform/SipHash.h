#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qm {

// The 128-bit key of a SipHash.
using SipHashKey = std::array<std::uint8_t, 16>;

// SipHash-2-4 of the bytes under the key: a keyed hash whose values cannot be foretold, nor its
// key found, from other values, so names made with it cannot be guessed by whoever lacks the key.
std::uint64_t SipHash24(const SipHashKey& key, std::string_view bytes);

}  // namespace qm
