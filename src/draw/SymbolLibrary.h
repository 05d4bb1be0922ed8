#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

// One entry of the symbol library: a picture file of the Variable folder with its drawing size at
// placement scale 1, whether that size follows the plot scale, and the offset of its insertion point
// from the picture's centre.
struct SymbolDef {
    std::string name;         // the picture's file name with its extension, lower case when made here
    std::int32_t scaled = 1;  // 1: ground lengths at the plot scale; 0: sheet millimetres on paper
    double width = 1.0;
    double height = 1.0;
    double insertX = 0.0;  // east of the centre
    double insertY = 0.0;  // north of the centre

    bool operator==(const SymbolDef&) const = default;
};

inline constexpr const char* kSymbolLibraryFileName = "library.sym";
inline constexpr const char* kSymbolLibraryVersionText = "VERSION";
inline constexpr std::int32_t kSymbolLibraryVersion = 2;
// The largest library.sym read: a few thousand entries take well under a megabyte.
inline constexpr std::size_t kMaxSymbolLibraryFileBytes = 16u * 1024 * 1024;

inline constexpr const char* kSymbolLibraryHeaderMessage = "Problem reading symbol library.\nrereading it";
inline constexpr const char* kSymbolLibraryDamagedMessage = "Problem reading Symbol Library. Rereading";

// The Scaled rule of a new entry: 0 for a name that holds "border" or "north" in any case, else 1.
std::int32_t ScaledRuleOf(std::string_view name);

// The size in millimetres of the enhanced metafile at path, from its header's frame (0.01 mm), a
// hundredth of that again when its description begins with "QMK"; false, with the sizes left, when
// the file is no enhanced metafile that loads.
bool EnhancedMetafileSize(const std::string& path, double& width, double& height);

// How reading library.sym went.
enum class SymbolLibraryRead {
    Missing,      // no such file, or it cannot be read: the list is rebuilt from the folder
    Read,         // every entry was read
    WrongHeader,  // the first text is not "VERSION": the list is rebuilt
    Damaged,      // the file ends early or holds a count beyond its bytes: the entries before the
                  // damage are kept, the rebuilt list follows them
};

struct SymbolLibraryContents {
    std::vector<SymbolDef> symbols;
    std::int32_t version = kSymbolLibraryVersion;
    SymbolLibraryRead status = SymbolLibraryRead::Read;
};

// Reads the bytes of library.sym: "VERSION", the version, the count and the entries (version 1: one
// size for width and height; any other version: both). The count and every text are bounded by the
// bytes that remain. Status Read, WrongHeader or Damaged; the entries read before damage are kept.
SymbolLibraryContents ParseSymbolLibrary(std::vector<std::uint8_t> bytes);

// The bytes of library.sym for the list, always of version 2.
std::vector<std::uint8_t> SymbolLibraryBytes(const std::vector<SymbolDef>& symbols);

// Sorts by name, ascending, without regard to ASCII case; entries of equal names keep their order.
void SortSymbolsByName(std::vector<SymbolDef>& symbols);

// The list rebuilt from the pictures of a folder (ending with '/'): every *.wmf, then every *.emf
// (extensions in any case), named in lower case, by the Scaled rule, 1.0 × 1.0 for a Windows
// metafile and the size of an enhanced one, then sorted by name.
std::vector<SymbolDef> RereadSymbols(const std::string& variableFolder);

// Add Symbol: the picture chosen at chosenPath is entered by its file name alone, lower-cased, by the
// Scaled rule, sized from the file of that name in the Variable folder when it is an enhanced
// metafile (1.0 × 1.0 otherwise); an entry of the same name in any case is replaced; the list is
// sorted. False when the chosen path has no usable file name.
bool AddSymbolToList(std::vector<SymbolDef>& symbols, const std::string& chosenPath,
                     const std::string& variableFolder);

// The path of a picture named by a placed symbol, the library or the user, found in the Variable
// folder without regard to case; empty when the name is not one plain file name (separators, "..",
// a drive, control characters) or there is no such file.
std::string SymbolPicturePath(const std::string& variableFolder, const std::string& name);

// A loaded library, looked up by name without regard to case.
class SymbolLibrary {
public:
    SymbolLibrary() = default;
    explicit SymbolLibrary(SymbolLibraryContents contents);

    const std::vector<SymbolDef>& Symbols() const { return contents_.symbols; }
    SymbolLibraryRead ReadStatus() const { return contents_.status; }
    // True when library.sym is there but could not be read: writing it replaces what the user had.
    bool StoredFileUnreadable() const
    {
        return contents_.status == SymbolLibraryRead::WrongHeader ||
               contents_.status == SymbolLibraryRead::Damaged;
    }

    // The first entry whose name equals name without regard to case; none when there is none.
    const SymbolDef* FindByName(std::string_view name) const;
    // The first entry whose name, upper-cased and cut before its first '.', equals stem (upper case).
    const SymbolDef* FindByStem(std::string_view stem) const;

private:
    SymbolLibraryContents contents_;
    std::unordered_map<std::string, std::size_t> byLowerName_;
    std::unordered_map<std::string, std::size_t> byUpperStem_;
};

}  // namespace qm
