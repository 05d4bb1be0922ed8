#include "document/StringClassDefs.h"

#include "platform/Archive.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::int32_t kWrittenVersion = 2;
constexpr std::int32_t kFirstVersionWithHeights = 2;
constexpr const char* kProblemReadingMessage = "Problem reading file. Rereading";
// A class definition takes about a kilobyte (twenty texts and its numbers): 16 MB holds 16,000.
constexpr std::size_t kLargestClassFile = 16u << 20;

static_assert(sizeof(int) == sizeof(std::int32_t), "class fields are stored as 32-bit integers");

// Calls visit on every stored field of def in the file's order; the heights only when the file
// holds them. One order serves storing and loading.
template <typename Def, typename Visit>
void VisitStoredFields(Def& def, bool withHeights, Visit visit)
{
    visit(def.className);
    visit(def.fillOn);
    visit(def.fillColour);
    visit(def.hatchOn);
    visit(def.hatchName);
    visit(def.hatchSize);
    visit(def.displayOn);
    auto visitAll = [&visit](auto& fields) {
        for (auto& field : fields)
            visit(field);
    };
    visitAll(def.annotationOn);
    visitAll(def.annotationColour);
    visitAll(def.annotationFont);
    visitAll(def.annotationStyle);
    visitAll(def.annotationSize);
    if (withHeights)
        visitAll(def.annotationHeight);
    visit(def.useFolderLayer);
    visitAll(def.annotationLayer);
}

enum class ClassesRead { UnusableVersion, Damaged, Whole };

// Appends the archive's records to classes, each only when it was read completely.
ClassesRead ReadClasses(Archive& archive, std::vector<CStringClassDef>& classes)
{
    std::int32_t version = 0;
    archive >> version;
    if (archive.Failed())
        return ClassesRead::Damaged;
    if (version < 1)
        return ClassesRead::UnusableVersion;
    std::int32_t count = 0;
    archive >> count;
    if (archive.Failed() || count < 0)
        return ClassesRead::Damaged;
    const bool withHeights = version >= kFirstVersionWithHeights;
    // Record by record, nothing reserved for the count: a count beyond the bytes ends in a failed
    // read, and the records before it stay.
    for (std::int32_t i = 0; i < count; ++i) {
        CStringClassDef def;
        VisitStoredFields(def, withHeights, [&archive](auto& field) { archive >> field; });
        if (archive.Failed())
            return ClassesRead::Damaged;
        if (!withHeights)
            def.annotationHeight.fill(kDefaultAnnotationHeight);
        classes.push_back(std::move(def));
    }
    return ClassesRead::Whole;
}

}  // namespace

void StringClassDefs::Load(const std::string& path)
{
    if (loaded_)
        return;
    loaded_ = true;
    Archive archive = Archive::LoadFile(path, kLargestClassFile, nullptr);
    if (archive.Failed()) {
        classes_.push_back(DefaultStringClass());
        return;
    }
    const ClassesRead read = ReadClasses(archive, classes_);
    readWhole_ = read == ClassesRead::Whole;
    if (read == ClassesRead::Damaged)
        UiServices::Current().Message(kProblemReadingMessage, MessageIcon::Warning);
}

std::vector<CStringClassDef>& StringClassDefs::EditClasses()
{
    changed_ = true;
    return classes_;
}

const CStringClassDef* StringClassDefs::Find(const std::string& name) const
{
    auto found = std::find_if(classes_.begin(), classes_.end(),
                              [&name](const CStringClassDef& def) { return def.className == name; });
    return found == classes_.end() ? nullptr : &*found;
}

std::vector<std::uint8_t> StringClassDefs::FileBytes() const
{
    const auto named = std::count_if(classes_.begin(), classes_.end(),
                                     [](const CStringClassDef& def) { return !def.className.empty(); });
    Archive archive = Archive::ForStoring();
    archive << kWrittenVersion << static_cast<std::int32_t>(named);
    for (const CStringClassDef& def : classes_) {
        if (!def.className.empty())
            VisitStoredFields(def, true, [&archive](const auto& field) { archive << field; });
    }
    return archive.Bytes();
}

bool StringClassDefs::Write(const std::string& path, std::string* error)
{
    if (!WriteFileReplacing(path, FileBytes(), error))
        return false;
    MarkWritten();
    return true;
}

void StringClassDefs::MarkWritten()
{
    readWhole_ = true;
    changed_ = false;
}

}  // namespace qm
