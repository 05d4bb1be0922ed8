#include "platform/SipHash.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// The reference values of SipHash-2-4 under the key 00 01 .. 0f for the messages 00 01 .. (n - 1),
// as its authors publish them.
TEST(SipHash, GivesTheReferenceValues)
{
    SipHashKey key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(i);
    struct Case {
        std::size_t length;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {0, 0x726fdb47dd0e0e31ull},  {7, 0xab0200f58b01d137ull},  {8, 0x93f5f5799a932462ull},
        {15, 0xa129ca6149be45e5ull}, {63, 0x958a324ceb064572ull},
    };
    for (const Case& c : cases) {
        std::string message;
        for (std::size_t i = 0; i < c.length; ++i)
            message.push_back(static_cast<char>(i));
        EXPECT_EQ(SipHash24(key, message), c.hash) << c.length;
    }
    key[0] ^= 1;
    EXPECT_NE(SipHash24(key, ""), 0x726fdb47dd0e0e31ull) << "another key gives another value";
}

}  // namespace
}  // namespace qm
