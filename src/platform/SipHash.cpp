/*
 * Computes a 64-bit keyed hash by seeding four state words from the key, absorbing the input as
 * little-endian 64-bit words and then stirring the state four more rounds.
 */
#include "platform/SipHash.h"

#include <bit>
#include <cstddef>

namespace qm {

namespace {

// Takes at most 8 bytes, since more would shift past the word; a count of 0 reads nothing and
// gives 0.
std::uint64_t LittleEndianWord(const std::uint8_t* bytes, std::size_t count)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i)
        word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return word;
}

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void Round()
    {
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    }

    void Absorb(std::uint64_t word)
    {
        v3 ^= word;
        Round();
        Round();
        v0 ^= word;
    }
};

}  // namespace

std::uint64_t SipHash24(const SipHashKey& key, std::string_view bytes)
{
    const std::uint64_t k0 = LittleEndianWord(key.data(), 8);
    const std::uint64_t k1 = LittleEndianWord(key.data() + 8, 8);
    SipState state{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
                   k1 ^ 0x7465646279746573ull};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8)
        state.Absorb(LittleEndianWord(data + at, 8));
    // The closing word is absorbed even when no bytes are left over. For 11 bytes, whole is 8, the
    // last 3 bytes fill bits 0 to 23 and the length 11 goes into bits 56 to 63.
    state.Absorb(LittleEndianWord(data + whole, bytes.size() - whole) |
                 static_cast<std::uint64_t>(bytes.size() & 0xFF) << 56);
    state.v2 ^= 0xFF;
    for (int round = 0; round < 4; ++round)
        state.Round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace qm
