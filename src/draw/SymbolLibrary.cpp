/*
 * Reads, writes, rebuilds and searches the list of symbol definitions. ParseSymbolLibrary turns
 * stored bytes into contents, which SymbolLibrary takes over and indexes by name and by stem.
 * RereadSymbols and AddSymbolToList make or change a plain list, sorted ignoring case and with new
 * names in lower case, and SymbolLibraryBytes stores such a list again.
 */
#include "draw/SymbolLibrary.h"

#include "draw/LoadMetafile.h"
#include "platform/Archive.h"
#include "platform/AsciiCase.h"
#include "platform/FileNames.h"

#include <algorithm>
#include <memory>

namespace qm {

namespace {

// The frame of an enhanced metafile is in 0.01 mm; a picture described "QMK..." is drawn 100 times
// larger than its size.
constexpr double kFrameUnitMm = 0.01;
constexpr double kQmkFactor = 0.01;
constexpr std::string_view kQmkDescription = "QMK";

// The fewest bytes an entry takes: an empty name's length byte, the scaled flag and the doubles.
constexpr std::size_t kLeastVersion1Entry = 1 + 4 + 3 * 8;
// That is 37 bytes against 29 for version 1, which stores one size for both width and height.
constexpr std::size_t kLeastVersion2Entry = 1 + 4 + 4 * 8;

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Comparing as unsigned char puts bytes above 127 after the ASCII letters, whether or not plain
// char is signed.
bool LessIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(LowerAsciiChar(x)) < static_cast<unsigned char>(LowerAsciiChar(y));
    });
}

// The names of the regular files of a folder that end with the extension in any case, in byte order
// so that a rebuild does not depend on the order the folder gives them in.
std::vector<std::string> PictureNames(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> names = FileNamesWithExtension(folder, extension);
    std::erase_if(names, [](const std::string& name) { return !IsSafeNameComponent(name); });
    return names;
}

// Leaves the size at its defaults; callers fill it in for enhanced metafiles.
SymbolDef NewEntry(const std::string& fileName)
{
    SymbolDef entry;
    entry.name = LowerAscii(fileName);
    entry.scaled = ScaledRuleOf(entry.name);
    return entry;
}

void SizeFromVariableFolder(SymbolDef& entry, const std::string& variableFolder)
{
    const std::string path = SymbolPicturePath(variableFolder, entry.name);
    if (!path.empty())
        EnhancedMetafileSize(path, entry.width, entry.height);
}

// Cuts at the first dot, so "oak.big.wmf" gives "OAK"; a name without a dot is kept whole.
std::string UpperStem(std::string_view name)
{
    return UpperAscii(std::string(name.substr(0, name.find('.'))));
}

}  // namespace

// The words count anywhere in the name: "northarrow.emf" gives 0, "tree.wmf" gives 1.
std::int32_t ScaledRuleOf(std::string_view name)
{
    const std::string lower = LowerAscii(std::string(name));
    return Contains(lower, "border") || Contains(lower, "north") ? 0 : 1;
}

// Width and height are written only on success, so a caller's defaults survive a file that does
// not load or is of another kind.
bool EnhancedMetafileSize(const std::string& path, double& width, double& height)
{
    const std::unique_ptr<Metafile> picture = LoadMetafile(path, nullptr);
    if (!picture || picture->Kind() != MetafileKind::Enhanced)
        return false;
    const MetafileHeader& header = picture->Header();
    // A frame 5000 units wide gives 50, or 0.5 when the description starts with "QMK".
    const double factor =
        header.description.starts_with(kQmkDescription) ? kFrameUnitMm * kQmkFactor : kFrameUnitMm;
    width = (static_cast<double>(header.frame.right) - header.frame.left) * factor;
    height = (static_cast<double>(header.frame.bottom) - header.frame.top) * factor;
    return true;
}

SymbolLibraryContents ParseSymbolLibrary(std::vector<std::uint8_t> bytes)
{
    SymbolLibraryContents contents;
    Archive archive = Archive::ForLoading(std::move(bytes));
    std::string versionText;
    archive >> versionText;
    if (archive.Failed()) {
        contents.status = SymbolLibraryRead::Damaged;
        return contents;
    }
    if (versionText != kSymbolLibraryVersionText) {
        contents.status = SymbolLibraryRead::WrongHeader;
        return contents;
    }
    std::int32_t count = 0;
    archive >> contents.version >> count;
    if (archive.Failed() || count < 0) {
        contents.status = SymbolLibraryRead::Damaged;
        return contents;
    }
    // A count beyond what the bytes can hold is damage; the entries there are are still read, one
    // at a time, so nothing is made for entries that are not there.
    const bool oneSize = contents.version == 1;
    const std::size_t least = oneSize ? kLeastVersion1Entry : kLeastVersion2Entry;
    // Has to be asked before the loop, which uses up the bytes being measured.
    const bool countFits = archive.CanRead(static_cast<std::uint64_t>(count), least);
    for (std::int32_t i = 0; i < count; ++i) {
        SymbolDef entry;
        archive >> entry.name >> entry.scaled >> entry.width;
        // Version 1 has a single size, which serves as the height too; other version numbers are
        // read in the layout with both.
        if (oneSize)
            entry.height = entry.width;
        else
            archive >> entry.height;
        archive >> entry.insertX >> entry.insertY;
        // The half-read entry is dropped, while the whole ones before it stay in the contents
        // beside the Damaged status.
        if (archive.Failed()) {
            contents.status = SymbolLibraryRead::Damaged;
            return contents;
        }
        contents.symbols.push_back(std::move(entry));
    }
    if (!countFits)
        contents.status = SymbolLibraryRead::Damaged;
    return contents;
}

// The order of the fields must match the reading in ParseSymbolLibrary. Width and height are both
// written, so entries read from a version 1 library are stored in the newer layout.
std::vector<std::uint8_t> SymbolLibraryBytes(const std::vector<SymbolDef>& symbols)
{
    Archive archive = Archive::ForStoring();
    archive << kSymbolLibraryVersionText << kSymbolLibraryVersion
            << static_cast<std::int32_t>(symbols.size());
    for (const SymbolDef& entry : symbols)
        archive << entry.name << entry.scaled << entry.width << entry.height << entry.insertX
                << entry.insertY;
    return archive.Bytes();
}

// Stable, so names differing only in case keep their order; the library's index lets the first of
// them win.
void SortSymbolsByName(std::vector<SymbolDef>& symbols)
{
    std::stable_sort(symbols.begin(), symbols.end(), [](const SymbolDef& a, const SymbolDef& b) {
        return LessIgnoringAsciiCase(a.name, b.name);
    });
}

std::vector<SymbolDef> RereadSymbols(const std::string& variableFolder)
{
    std::vector<SymbolDef> symbols;
    if (variableFolder.empty())
        return symbols;
    for (const std::string& name : PictureNames(variableFolder, ".wmf"))
        symbols.push_back(NewEntry(name));
    for (const std::string& name : PictureNames(variableFolder, ".emf")) {
        SymbolDef entry = NewEntry(name);
        // The path uses the name as the folder spells it, not the lowered entry name, and
        // variableFolder must already end with its separator.
        EnhancedMetafileSize(variableFolder + name, entry.width, entry.height);
        symbols.push_back(std::move(entry));
    }
    SortSymbolsByName(symbols);
    return symbols;
}

// Keeps only the file name of chosenPath and takes the size from the picture of that name in
// variableFolder. An entry of the same name in any case is replaced; a refused name leaves the
// list unchanged.
bool AddSymbolToList(std::vector<SymbolDef>& symbols, const std::string& chosenPath,
                     const std::string& variableFolder)
{
    const std::string fileName = SplitFolderAndName(chosenPath).name;
    if (!IsSafeNameComponent(fileName))
        return false;
    SymbolDef entry = NewEntry(fileName);
    if (Contains(entry.name, ".emf"))
        SizeFromVariableFolder(entry, variableFolder);
    std::erase_if(symbols,
                  [&entry](const SymbolDef& old) { return EqualIgnoringAsciiCase(old.name, entry.name); });
    symbols.push_back(std::move(entry));
    SortSymbolsByName(symbols);
    return true;
}

// Entry names are in lower case while the files may not be, hence the search ignoring case. An
// empty folder or refused name gives an empty path.
std::string SymbolPicturePath(const std::string& variableFolder, const std::string& name)
{
    if (variableFolder.empty() || !IsSafeNameComponent(name))
        return {};
    return FindFileNoCase(variableFolder, name);
}

SymbolLibrary::SymbolLibrary(SymbolLibraryContents contents) : contents_(std::move(contents))
{
    for (std::size_t i = 0; i < contents_.symbols.size(); ++i) {
        const std::string& name = contents_.symbols[i].name;
        // try_emplace keeps the first entry of a key. In a sorted list "tree.emf" comes before
        // "tree.wmf", so the stem "TREE" finds the .emf. The maps hold indices, so the symbols
        // must keep their order.
        byLowerName_.try_emplace(LowerAscii(name), i);
        byUpperStem_.try_emplace(UpperStem(name), i);
    }
}

const SymbolDef* SymbolLibrary::FindByName(std::string_view name) const
{
    const auto found = byLowerName_.find(LowerAscii(std::string(name)));
    return found != byLowerName_.end() ? &contents_.symbols[found->second] : nullptr;
}

// Unlike FindByName, takes the stem as given: it must already be in upper case, as the keys are.
// The pointer leads into the library's own list, and is null when nothing matches.
const SymbolDef* SymbolLibrary::FindByStem(std::string_view stem) const
{
    const auto found = byUpperStem_.find(std::string(stem));
    return found != byUpperStem_.end() ? &contents_.symbols[found->second] : nullptr;
}

}  // namespace qm
