#pragma once

#include "document/StringClassDef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The string class definitions of a job, as <job>.cls keeps them, held once for all its views.
// The list is read once and written back only when that cannot lose definitions: when it was read
// whole from the file, or when it was changed since. A missing file gives the default class, an
// unusable version an empty list and a damaged file the classes before the damage; none of these
// replaces the file unless the list is then changed.
//
// File layout (the framework's archive): version (int32, written 2), the record count (int32) and
// per record: name, fillOn, fillColour, hatchOn, hatchName, hatchSize, displayOn, the six
// annotationOn, annotationColour, annotationFont, annotationStyle, annotationSize, the six
// annotationHeight (only from version 2), useFolderLayer and the six annotationLayer.
class StringClassDefs {
public:
    // Reads the file at path (the caller finds it without regard to case). Only the first call
    // reads; later calls do nothing. A file that cannot be opened gives the default class; a
    // version below 1 an empty list; version 1 files have no heights, which become 3.5. A file that
    // ends early or holds a negative count shows "Problem reading file. Rereading" and keeps the
    // classes read before the damage.
    void Load(const std::string& path);
    bool IsLoaded() const { return loaded_; }

    const std::vector<CStringClassDef>& Classes() const { return classes_; }
    // The list to change; from now on it counts as changed.
    std::vector<CStringClassDef>& EditClasses();
    // The class of that name, compared exactly (case counts: class names are kept as typed); null
    // when there is none. The pointer is valid until the list is next edited.
    const CStringClassDef* Find(const std::string& name) const;

    // True when the list was loaded and either read whole from a file or changed since.
    bool NeedsWriting() const { return loaded_ && (readWhole_ || changed_); }
    // False when the file was missing, could not be read or was damaged or of an unusable version.
    bool IsReadWhole() const { return readWhole_; }

    // The bytes of the file: version 2 and the classes whose name is not empty, in list order.
    std::vector<std::uint8_t> FileBytes() const;
    // After the bytes were written: the list counts as read whole and unchanged.
    void MarkWritten();

    // Replaces the file at path with version 2 and the classes whose name is not empty, in list
    // order. False with *error (when given) set when it fails; the old file then stays. After a good
    // write the list counts as read whole and unchanged.
    bool Write(const std::string& path, std::string* error);

private:
    std::vector<CStringClassDef> classes_;
    bool loaded_ = false;
    bool readWhole_ = false;
    bool changed_ = false;
};

}  // namespace qm
