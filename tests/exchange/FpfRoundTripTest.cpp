/*
 * Checks that a drawing of 300 lines, 300 texts and 300 symbols survives the trip through an FPF
 * file. The test adds the entities to a CDrawingExport and, in the same loop, builds by hand the
 * items a reader should find for them. WriteFpf then writes the file, ReadFpf takes it apart, and
 * the two lists must agree item by item.
 */
#include "FpfTesting.h"
#include "exchange/DrawingExport.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using test::FpfItem;

// 100 steps a millimetre; a step s is at (s + 0.5) / 100 mm.
constexpr double kSheet = 0.65535;

double Mm(int step)
{
    return (step + 0.5) / 100.0;
}

// Words and text that a record does not use stay zero or empty, as ReadFpf leaves them, because
// items are compared member by member.
FpfItem Item(std::uint8_t kind, std::uint8_t value, std::uint16_t w1, std::uint16_t w2, std::uint16_t w3,
             std::string text = {})
{
    FpfItem item;
    item.kind = kind;
    item.value = value;
    item.words[0] = w1;
    item.words[1] = w2;
    item.words[2] = w3;
    item.text = std::move(text);
    return item;
}

void ExpectLayer(std::vector<FpfItem>& items, const std::string& name, std::uint8_t pen,
                 std::uint8_t lineType)
{
    items.push_back(Item(7, 1, 0, 0, 0, name));
    items.push_back(Item(4, pen, 0, 0, 0));
    items.push_back(Item(13, lineType, 100, 0, 0));
}

TEST(FpfRoundTrip, AReaderFindsEveryItemWrittenAcrossManyBlocks)
{
    ScriptedUiServices ui;
    test::TempFolder folder;
    const std::string path = (folder / "plan.fpf").string();
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 200, 0}, {0, 0, 0}};
    const std::uint8_t pens[] = {4, 3, 2, 5, 1};

    CDrawingExport drawing;
    std::vector<FpfItem> lines;
    std::vector<FpfItem> texts;
    std::vector<FpfItem> symbols;
    for (int i = 0; i < 300; ++i) {
        // The largest x step is 1 + 299 * 200 + 50 = 59851, which still fits a 16-bit word.
        const int x = 1 + i * 200;
        const std::string layer = "layer" + std::to_string(i % 5);
        const std::string layerInFile = "LAYER" + std::to_string(i % 5);
        const std::int16_t lineType = static_cast<std::int16_t>(1 + i % 5);
        const Rgb colour = colours[i % 5];
        const std::uint8_t pen = pens[i % 5];

        drawing.AddLine(layer, Mm(x), Mm(100 + i), 0, Mm(x + 50), Mm(200 + i), 0, colour, lineType, false);
        ExpectLayer(lines, layerInFile, pen, static_cast<std::uint8_t>(lineType));
        lines.push_back(Item(2, 0, 0, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(100 + i)));
        lines.push_back(
            Item(1, 0, 0, static_cast<std::uint16_t>(x + 50), static_cast<std::uint16_t>(200 + i)));

        const std::string text =
            std::string(static_cast<std::size_t>(1 + i % 20), static_cast<char>('a' + i % 26));
        drawing.AddText(colours[(i + 1) % 5], Mm(x), Mm(300 + i), 0, 2, 0, text, layer, "", 0, 0);
        // The layer's records repeat the pen and line type of its lines; the text's own pen
        // follows as a further item. For i = 0 that is pen 4, then pen 3.
        ExpectLayer(texts, layerInFile, pen, static_cast<std::uint8_t>(lineType));
        texts.push_back(Item(4, pens[(i + 1) % 5], 0, 0, 0));
        texts.push_back(Item(2, 0, 0, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(300 + i)));
        texts.push_back(Item(3, static_cast<std::uint8_t>(text.size()), 0, 7, 0, text));

        const std::string name = "SYM" + std::to_string(i);
        drawing.AddSymbol(layer, name, Mm(x), Mm(400 + i), 0, (i + 0.5) / 100.0, 0);
        // No layer items are expected before a symbol, although AddSymbol is given a layer.
        symbols.push_back(Item(2, 0, 0, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(400 + i)));
        symbols.push_back(Item(5, 0, 0, static_cast<std::uint16_t>(i), 0, name));
    }
    ASSERT_TRUE(drawing.WriteFpf(path, kSheet, kSheet));

    const std::vector<std::uint8_t> bytes = test::FileBytes(path);
    const test::FpfContents contents = test::ReadFpf(bytes);
    EXPECT_TRUE(contents.ended);
    // The header and records come to 37960 bytes before padding, about 74 blocks, so the items
    // cross many block boundaries.
    EXPECT_GT(bytes.size(), 50u * 512u);
    EXPECT_EQ(contents.sheetWidth, kSheet);
    EXPECT_EQ(contents.sheetHeight, kSheet);
    // The file groups entities by type, though the loop added them interleaved.
    std::vector<FpfItem> expected = lines;
    expected.insert(expected.end(), texts.begin(), texts.end());
    expected.insert(expected.end(), symbols.begin(), symbols.end());
    ASSERT_EQ(contents.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(contents.items[i], expected[i]) << "item " << i << " of kind " << int(expected[i].kind);
    EXPECT_TRUE(ui.Messages().empty());
}

}  // namespace
}  // namespace qm
