/*
 * Builds the default string class on the zeros and empty texts of a fresh CStringClassDef, so
 * whatever is not set here, such as the fill, hatch, display and annotation switches, stays off.
 */
#include "document/StringClassDef.h"

namespace qm {

namespace {

constexpr const char* kDefaultClassName = "0";
constexpr std::uint32_t kDefaultAnnotationColour = 0x8080;  // RGB 128, 128, 0
constexpr const char* kDefaultAnnotationFont = "arial";
constexpr double kDefaultAnnotationSize = 12.0;

}  // namespace

CStringClassDef DefaultStringClass()
{
    CStringClassDef def;
    def.className = kDefaultClassName;
    def.hatchSize = 1;
    def.annotationColour.fill(kDefaultAnnotationColour);
    def.annotationFont.fill(kDefaultAnnotationFont);
    def.annotationSize.fill(kDefaultAnnotationSize);
    def.annotationHeight.fill(kDefaultAnnotationHeight);
    def.useFolderLayer = 1;
    // The layer differs by kind, unlike the filled values above: index 0 gets "STR_ID", index 5
    // "HAO".
    for (std::size_t kind = 0; kind < kAnnotationKindCount; ++kind)
        def.annotationLayer[kind] = kDefaultAnnotationLayers[kind];
    return def;
}

}  // namespace qm
