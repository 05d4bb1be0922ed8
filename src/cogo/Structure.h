#pragma once

#include "cogo/StructureSegmentList.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class Archive;
class CQm1Doc;

inline constexpr char kStoreStructureTitle[] = "Store a Structure";
inline constexpr char kStorePileStructureTitle[] = "Store a Pile Structure";
inline constexpr char kStructureNameMessage[] =
    "The structure name must be a plain name (no separators, \"..\", \":\", leading \".\" or control "
    "characters)";

// Whether a structure name can name its file in the Variable folder: a plain file name.
bool IsStructureName(const std::string& name);

// The file of a named structure in the Variable folder (ending with '/'): an existing file
// <name>.str in any case, else <folder><name>.str.
std::string StructureFilePath(const std::string& variableFolder, const std::string& name);

// A reusable drawing of lines and arcs stored relative to an insertion point, one file <name>.str a
// structure in the Variable folder (not the job's string file of the same extension). It names
// itself by the title it was made with until it is loaded by name, holds what was last loaded or
// stored, and walks the Variable folder's structure files.
class CStructure {
public:
    CStructure(CQm1Doc* document, std::string title);

    const std::string& Name() const { return name_; }
    // The loaded or stored content; none before a load or store.
    const StructureSegmentList* Content() const { return content_ ? &*content_ : nullptr; }

    // Reads <Variable>/<name>.str; the name becomes the structure's name. False, with no content,
    // when the name is not plain or the file cannot be opened; a damaged file is shown
    // ("Problem reading Structure file. Rereading") and keeps the segments read before the damage.
    bool LoadByName(const std::string& name);
    // Stores the content into a storing archive, or makes the archive's content the structure's
    // from a loading one.
    void Serialize(Archive& archive);

    // The name the user gives a new structure, asked with the structure's title; none when cancelled.
    using NameAsker = std::function<std::optional<std::string>(const std::string& title)>;
    // Takes the document's first selected point as the insertion point and its selected strings as
    // the drawing, asks for a name and writes <Variable>/<name>.str. False when it stops: the
    // insertion point is missing ("Unable to find insertion point"), the name is cancelled or not
    // plain, the Variable folder is not known ("error finding base directory") or the file cannot
    // be written (shown).
    bool StoreFromSelection(const NameAsker& askName);

    // The first of the Variable folder's structure files (*.str, any case, in name order) that
    // loads, and then the next; none at the end. A file that cannot be opened is passed over.
    const StructureSegmentList* FindFirst();
    const StructureSegmentList* FindNext();

private:
    // The Variable folder, or empty after showing "error finding base directory".
    static std::string VariableFolderOrMessage();
    bool LoadFile(const std::string& path);
    StructureSegmentList SegmentsOfSelection(double insertE, double insertN, double insertH) const;

    CQm1Doc* document_ = nullptr;
    std::string name_;
    std::optional<StructureSegmentList> content_;
    // The running enumeration: the files found and the next to look at.
    std::vector<std::string> foundFiles_;
    std::size_t nextFound_ = 0;
};

}  // namespace qm
