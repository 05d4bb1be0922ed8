#pragma once

#include "testing/PointStoreTesting.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm::test {

// An FPF file written record by record from its layout: the header, 8-byte records, and at the end
// the end record and zeros up to the next 512-byte block.
class FpfFixture {
public:
    FpfFixture(double sheetWidth, double sheetHeight);
    // A record that starts an item: the kind, its small value and three words.
    FpfFixture& Item(std::uint8_t kind, std::uint8_t value, std::uint16_t word1, std::uint16_t word2,
                     std::uint16_t word3);
    // A record of four words.
    FpfFixture& Words(std::uint16_t word0, std::uint16_t word1, std::uint16_t word2, std::uint16_t word3);
    // A record of characters, zero-padded.
    FpfFixture& Characters(const std::string& text);
    FpfFixture& MoveTo(std::uint16_t x, std::uint16_t y) { return Item(2, 0, 0, x, y); }
    FpfFixture& DrawTo(std::uint16_t x, std::uint16_t y) { return Item(1, 0, 0, x, y); }
    // The three records before an entity: layer name, pen and line type.
    FpfFixture& Layer(const std::string& name, std::uint8_t pen, std::uint8_t lineType);
    std::vector<std::uint8_t> Ended() const;

private:
    FixtureBytes bytes_;
};

// What a reader of an FPF file finds in it, one item per record that starts one.
struct FpfItem {
    std::uint8_t kind = 0;
    std::uint8_t value = 0;
    std::uint16_t words[3] = {};
    std::vector<std::uint16_t> more;  // an arc's second record
    std::string text;                 // a text's characters, a symbol's or a layer's name
    bool operator==(const FpfItem&) const = default;
};

struct FpfContents {
    double sheetWidth = 0;
    double sheetHeight = 0;
    std::vector<FpfItem> items;  // up to the end record, which is not among them
    bool ended = false;          // the end record was found, followed by zeros to a block's end
};

// Reads an FPF file as a plotter would.
FpfContents ReadFpf(const std::vector<std::uint8_t>& bytes);

}  // namespace qm::test
