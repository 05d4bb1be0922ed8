/*
 * Tests road templates in two file layouts. The current one has a version, a block count and, for
 * each block, a template number, an element count and elements of 32 bytes. The old one has bare
 * blocks of 100 elements of 29 or 32 bytes, with the template number held in the block's first
 * element. Expected bytes are built field by field, apart from TemplatesFileBytes, and reads go
 * into a templates_ that was filled beforehand.
 */
#include "document/TemplatesFile.h"

#include "testing/PointStoreTesting.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::FixtureBytes;

constexpr std::uint32_t kHdistAndGrade = 0x4000;
constexpr std::uint32_t kCutCondition = 0x200;
constexpr std::uint32_t kStart = 0x800;

// Values 1, 2, 3 and 5 get different offsets from base, so swapped fields or elements are noticed.
// Base 10 gives 11.5, 12.25, 13 and 15.
TemplateElement Element(std::uint32_t flags, float base, std::uint8_t number)
{
    TemplateElement element;
    element.flags = flags;
    element.value1 = base + 1.5f;
    element.value2 = base + 2.25f;
    element.value3 = base + 3.0f;
    element.value4 = -0.02f;
    element.value5 = base + 5.0f;
    element.value6 = 1e20f;
    element.number = number;
    return element;
}

// The element in the file layout: all 32 bytes, or the first 29 of them for the old short form.
void AppendElement(FixtureBytes& bytes, const TemplateElement& e, bool shortForm = false)
{
    bytes.I32(static_cast<std::int32_t>(e.flags))
        .F32(e.value1)
        .F32(e.value2)
        .F32(e.value3)
        .F32(e.value4)
        .F32(e.value5)
        .F32(e.value6)
        .U8(e.number);
    // The flags, six floats and the number take 4 + 24 + 1 = 29 bytes, and the three reserved
    // bytes make it 32.
    if (!shortForm)
        bytes.U8(e.reserved[0]).U8(e.reserved[1]).U8(e.reserved[2]);
}

bool SameElement(const TemplateElement& a, const TemplateElement& b)
{
    // Compares bytes, so the reserved bytes count and floats must match bit for bit. This relies
    // on the element having no padding.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectTemplate(const RoadTemplates& templates, int number, const std::vector<TemplateElement>& expected)
{
    SCOPED_TRACE(number);
    // Template numbers start at 1 and the array at 0, so template 3 is at index 2.
    const std::vector<TemplateElement>& actual = templates[static_cast<std::size_t>(number - 1)];
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(SameElement(actual[i], expected[i])) << "element " << i;
}

// Every template empty but the given numbers.
void ExpectOnlyTemplates(const RoadTemplates& templates, const std::vector<int>& numbers)
{
    for (int number = 1; number <= kTemplateCount; ++number) {
        const bool wanted = std::find(numbers.begin(), numbers.end(), number) != numbers.end();
        EXPECT_EQ(templates[static_cast<std::size_t>(number - 1)].empty(), !wanted) << "template " << number;
    }
}

// Gives every template an element, so one found empty after a read was cleared by that read.
RoadTemplates Filled()
{
    RoadTemplates templates;
    for (auto& elements : templates)
        elements.push_back(Element(kStart, 99.0f, 0));
    return templates;
}

// Templates 3 (three elements, one with reserved bytes set) and 7 (one element).
RoadTemplates ThreeAndSeven()
{
    RoadTemplates templates;
    TemplateElement reservedSet = Element(kCutCondition, 20.0f, 4);
    reservedSet.reserved[0] = 0xAA;
    reservedSet.reserved[2] = 0x55;
    templates[2] = {Element(kStart, 0.0f, 0), Element(kHdistAndGrade, 10.0f, 1), reservedSet};
    templates[6] = {Element(kHdistAndGrade, 30.0f, 2)};
    return templates;
}

// The header takes 8 bytes, template 3 takes 8 + 96 and template 7 takes 8 + 32, 152 in all. The
// cuts in the damaged file test depend on these offsets.
std::vector<std::uint8_t> ThreeAndSevenFixture()
{
    const RoadTemplates templates = ThreeAndSeven();
    FixtureBytes bytes;
    bytes.I32(1).I32(2);
    bytes.I32(3).I32(3);
    for (const TemplateElement& element : templates[2])
        AppendElement(bytes, element);
    bytes.I32(7).I32(1);
    AppendElement(bytes, templates[6][0]);
    return bytes.Bytes();
}

// One block of the old file: the elements, then zero elements up to 100.
void AppendOldBlock(FixtureBytes& bytes, const std::vector<TemplateElement>& elements, bool shortForm)
{
    for (std::size_t i = 0; i < 100; ++i)
        AppendElement(bytes, i < elements.size() ? elements[i] : TemplateElement{}, shortForm);
}

class TemplatesFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name = "job.rtm") const { return (folder_ / name).string(); }
    void Write(const std::vector<std::uint8_t>& bytes, const std::string& name = "job.rtm") const
    {
        test::WriteBytes(folder_ / name, bytes);
    }

    test::TempFolder folder_;
    RoadTemplates templates_ = Filled();
    std::vector<int> skipped_;
};

TEST_F(TemplatesFileTest, WritesOnlyTheTemplatesWithElements)
{
    EXPECT_EQ(TemplatesFileBytes(ThreeAndSeven()), ThreeAndSevenFixture());
    // With no templates the file still has its version and a count of zero.
    EXPECT_EQ(TemplatesFileBytes(RoadTemplates{}), FixtureBytes().I32(1).I32(0).Bytes());
}

TEST_F(TemplatesFileTest, ReadsTemplatesThreeAndSevenBackWithTheOthersEmpty)
{
    Write(ThreeAndSevenFixture());
    ASSERT_EQ(ReadTemplatesFile(Path(), templates_, skipped_), TemplatesFileRead::Read);
    ExpectOnlyTemplates(templates_, {3, 7});
    ExpectTemplate(templates_, 3, ThreeAndSeven()[2]);
    ExpectTemplate(templates_, 7, ThreeAndSeven()[6]);
    EXPECT_TRUE(skipped_.empty());
}

TEST_F(TemplatesFileTest, RoundTripsEveryTemplate)
{
    RoadTemplates written;
    // Template n gets n % 4 elements, so 4, 8 and so on stay empty. The base is different for each
    // element: the third one of template 7 has 7 * 10 + 2 = 72.
    for (int number = 1; number <= kTemplateCount; ++number)
        for (int i = 0; i < number % 4; ++i)
            written[static_cast<std::size_t>(number - 1)].push_back(
                Element(kHdistAndGrade, static_cast<float>(number * 10 + i), static_cast<std::uint8_t>(i)));
    Write(TemplatesFileBytes(written));
    ASSERT_EQ(ReadTemplatesFile(Path(), templates_, skipped_), TemplatesFileRead::Read);
    for (int number = 1; number <= kTemplateCount; ++number)
        ExpectTemplate(templates_, number, written[static_cast<std::size_t>(number - 1)]);
}

TEST_F(TemplatesFileTest, ANumberOutsideOneToFiftyIsSkippedAndReported)
{
    const TemplateElement kept = Element(kHdistAndGrade, 1.0f, 1);
    FixtureBytes bytes;
    // Four blocks follow, numbered 0, 51, 50 and -7. The elements of a skipped block must still be
    // consumed, or the next block's number would be taken from the middle of an element and
    // template 50 would be lost.
    bytes.I32(1).I32(4);
    bytes.I32(0).I32(1);
    AppendElement(bytes, Element(kStart, 2.0f, 0));
    bytes.I32(51).I32(2);
    AppendElement(bytes, Element(kStart, 3.0f, 0));
    AppendElement(bytes, Element(kStart, 4.0f, 0));
    bytes.I32(50).I32(1);
    AppendElement(bytes, kept);
    bytes.I32(-7).I32(0);
    Write(bytes.Bytes());

    ASSERT_EQ(ReadTemplatesFile(Path(), templates_, skipped_), TemplatesFileRead::Read);
    // The numbers are reported in file order, and -7 is listed although its block has no elements.
    EXPECT_EQ(skipped_, (std::vector<int>{0, 51, -7}));
    ExpectOnlyTemplates(templates_, {50});
    ExpectTemplate(templates_, 50, {kept});
}

TEST_F(TemplatesFileTest, AMissingFileOrAnotherVersionLeavesNoTemplates)
{
    // A readable file under another name in the same folder must not stand in for the missing one.
    Write(ThreeAndSevenFixture(), "template.job");
    EXPECT_EQ(ReadTemplatesFile(Path("other.rtm"), templates_, skipped_), TemplatesFileRead::Missing);
    ExpectOnlyTemplates(templates_, {});

    std::vector<std::uint8_t> version2 = ThreeAndSevenFixture();
    // Byte 0 is the low byte of the version, so this turns 1 into 2.
    version2[0] = 2;
    Write(version2);
    // The read before this has emptied the templates, so they are filled again to show that this
    // one clears them too.
    templates_ = Filled();
    EXPECT_EQ(ReadTemplatesFile(Path(), templates_, skipped_), TemplatesFileRead::OtherVersion);
    ExpectOnlyTemplates(templates_, {});
}

TEST_F(TemplatesFileTest, ADamagedFileKeepsTheTemplatesReadBeforeTheDamage)
{
    const std::vector<std::uint8_t> whole = ThreeAndSevenFixture();
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::vector<int> kept;
    };
    // Six bytes end inside the block count. Sixty end 12 bytes into the second element of template
    // 3 (16 + 32 = 48), and the whole first element is dropped with it, as a template is kept
    // complete or not at all. Losing the last byte costs only template 7. In the built headers,
    // 0x08000000 elements of 32 bytes make 2^32 bytes, which is 0 in 32 bits, so a size worked out
    // in 32 bits would seem to fit.
    const std::vector<Case> cases = {
        {{}, {}},
        {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 6), {}},
        {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 60), {}},
        {std::vector<std::uint8_t>(whole.begin(), whole.end() - 1), {3}},
        {FixtureBytes().I32(1).I32(0x7FFFFFFF).I32(3).I32(0).Bytes(), {}},
        {FixtureBytes().I32(1).I32(-1).Bytes(), {}},
        {FixtureBytes().I32(1).I32(1).I32(3).I32(0x08000000).I32(0).Bytes(), {}},
        {FixtureBytes().I32(1).I32(1).I32(3).I32(-2).I32(0).Bytes(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        Write(c.bytes);
        templates_ = Filled();
        EXPECT_EQ(ReadTemplatesFile(Path(), templates_, skipped_), TemplatesFileRead::Damaged);
        ExpectOnlyTemplates(templates_, c.kept);
    }
}

TEST_F(TemplatesFileTest, AnOldFileOf5800BytesHoldsTwoBlocksOf29ByteElements)
{
    // The first element's number, 4, names the template of the whole block.
    const std::vector<TemplateElement> first = {Element(kStart, 0.0f, 4), Element(kHdistAndGrade, 1.0f, 2),
                                                Element(kCutCondition, 2.0f, 3)};
    // The third element carries kTemplateEndBit, which ends the template: it and the element after
    // it are left out, and two remain.
    const std::vector<TemplateElement> second = {Element(kStart, 5.0f, 9), Element(kHdistAndGrade, 6.0f, 1),
                                                 Element(kTemplateEndBit | kHdistAndGrade, 7.0f, 1),
                                                 Element(kHdistAndGrade, 8.0f, 1)};
    FixtureBytes bytes;
    AppendOldBlock(bytes, first, true);
    AppendOldBlock(bytes, second, true);
    // 2 * 100 * 29 is 5800, which is no multiple of 32, so the size fits only the short form.
    ASSERT_EQ(bytes.Bytes().size(), 5800u);
    Write(bytes.Bytes(), "template.job");

    ASSERT_TRUE(ReadOldTemplatesFile(Path("template.job"), templates_));
    ExpectOnlyTemplates(templates_, {4, 9});
    std::vector<TemplateElement> firstRead = first;
    // The reader takes the template number out of the first element and leaves 0 there, while the
    // later elements keep their numbers 2 and 3.
    firstRead[0].number = 0;
    ExpectTemplate(templates_, 4, firstRead);
    std::vector<TemplateElement> secondRead = {second[0], second[1]};
    secondRead[0].number = 0;
    ExpectTemplate(templates_, 9, secondRead);
}

TEST_F(TemplatesFileTest, AnOldFileOf6400BytesHoldsTwoBlocksOf32ByteElements)
{
    std::vector<TemplateElement> full;
    // All 100 places are used, so no zero element marks the end. The reader has to stop at the
    // block's length and take the next element as the start of template 50.
    for (int i = 0; i < 100; ++i)
        full.push_back(Element(kHdistAndGrade, static_cast<float>(i), i == 0 ? 12 : 1));
    const std::vector<TemplateElement> second = {Element(kStart, 5.0f, 50)};
    FixtureBytes bytes;
    AppendOldBlock(bytes, full, false);
    AppendOldBlock(bytes, second, false);
    // 2 * 100 * 32 is 6400, which is no multiple of 29.
    ASSERT_EQ(bytes.Bytes().size(), 6400u);
    Write(bytes.Bytes(), "template.job");

    ASSERT_TRUE(ReadOldTemplatesFile(Path("template.job"), templates_));
    ExpectOnlyTemplates(templates_, {12, 50});
    std::vector<TemplateElement> fullRead = full;
    fullRead[0].number = 0;
    ExpectTemplate(templates_, 12, fullRead);
    std::vector<TemplateElement> secondRead = second;
    secondRead[0].number = 0;
    ExpectTemplate(templates_, 50, secondRead);
}

TEST_F(TemplatesFileTest, OldBlocksNumberedZeroOrFiftyOneAreSkipped)
{
    for (bool shortForm : {true, false}) {
        SCOPED_TRACE(shortForm);
        FixtureBytes bytes;
        AppendOldBlock(bytes, {Element(kStart, 0.0f, 0), Element(kStart, 1.0f, 0)}, shortForm);
        AppendOldBlock(bytes, {Element(kStart, 2.0f, 51)}, shortForm);
        // The good block comes last, so it is found only if each skipped block is passed over at
        // its full 100 elements.
        AppendOldBlock(bytes, {Element(kStart, 3.0f, 5)}, shortForm);
        Write(bytes.Bytes(), "template.job");
        templates_ = Filled();
        ASSERT_TRUE(ReadOldTemplatesFile(Path("template.job"), templates_));
        ExpectOnlyTemplates(templates_, {5});
        TemplateElement expected = Element(kStart, 3.0f, 0);
        ExpectTemplate(templates_, 5, {expected});
    }
}

TEST_F(TemplatesFileTest, AShortLastOldBlockGivesItsWholeElements)
{
    FixtureBytes bytes;
    AppendOldBlock(bytes, {Element(kStart, 0.0f, 1)}, true);
    std::vector<TemplateElement> tail;
    // Fifty elements without zero filler: the end of the file ends this block. Only the first one
    // names template 8.
    for (int i = 0; i < 50; ++i)
        tail.push_back(Element(kHdistAndGrade, static_cast<float>(i), i == 0 ? 8 : 2));
    for (const TemplateElement& element : tail)
        AppendElement(bytes, element, true);
    // One and a half blocks, 4350 bytes, are still a whole number of elements.
    ASSERT_EQ(bytes.Bytes().size(), 150u * 29u);
    Write(bytes.Bytes(), "template.job");

    ASSERT_TRUE(ReadOldTemplatesFile(Path("template.job"), templates_));
    ExpectOnlyTemplates(templates_, {1, 8});
    tail[0].number = 0;
    ExpectTemplate(templates_, 8, tail);
}

TEST_F(TemplatesFileTest, AMissingOldFileIsNotRead)
{
    EXPECT_FALSE(ReadOldTemplatesFile(Path("template.job"), templates_));
    // A failed read also clears the templates, so none of the earlier ones remain.
    ExpectOnlyTemplates(templates_, {});
}

}  // namespace
}  // namespace qm
