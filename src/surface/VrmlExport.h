#pragma once

#include "document/StringFoldersFile.h"

#include <string>

namespace qm {

class CPointStore;
class CTriangleSetEx;

// The job as a VRML 97 world: every point record (deleted ones too, so that a record's index is
// its place in the point list) at (easting, height, northing) when a triangle or string indexes
// them, held by the first geometry that does, the model's valid triangles in
// clockwise plan order and the strings of more than one vertex in their pen colours, moved so that
// the job's middle lies at the origin. False when no record has a height: the text then holds the
// header only.
bool VrmlWorldText(CPointStore& store, const CTriangleSetEx* model, const StringFolderItems& folders,
                   std::string& text);

// Export VRML 3D: writes the world to exportPath + ".wrl" in one write; the path written, or empty
// when nothing was (an export name not yet defined, a file that cannot be made, a job without
// heights: each said).
std::string ExportVrml(const std::string& exportPath, CPointStore& store, const CTriangleSetEx* model,
                       const StringFolderItems& folders);

}  // namespace qm
