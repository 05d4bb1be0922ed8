#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

// The annotation kinds of a string class, in their stored order; each indexes the six-entry
// annotation arrays of CStringClassDef.
enum AnnotationKind : std::size_t {
    kStringIdAnnotation,
    kAreaAnnotation,
    kBearingAnnotation,
    kDistanceAnnotation,
    kAnglesAnnotation,
    kChainageAnnotation,
};
inline constexpr std::size_t kAnnotationKindCount = 6;

// The layer each annotation kind goes on by default.
inline constexpr std::array<const char*, kAnnotationKindCount> kDefaultAnnotationLayers = {
    "STR_ID", "AREA", "BEAR", "DIST", "ANGLES", "HAO"};

// The text height of every annotation kind in the default class and in files that do not store
// heights.
inline constexpr double kDefaultAnnotationHeight = 3.5;

// One string class: how the strings that name it are filled, hatched, shown and annotated.
struct CStringClassDef {
    std::string className;  // an entry with an empty name is not stored
    int fillOn = 0;
    std::uint32_t fillColour = 0;
    int hatchOn = 0;
    std::string hatchName;
    int hatchSize = 0;
    int displayOn = 0;  // the class's display and plot switch
    std::array<int, kAnnotationKindCount> annotationOn{};
    std::array<std::uint32_t, kAnnotationKindCount> annotationColour{};
    std::array<std::string, kAnnotationKindCount> annotationFont;
    std::array<std::string, kAnnotationKindCount> annotationStyle;  // searched for "Bold" and "Italic"
    std::array<double, kAnnotationKindCount> annotationSize{};      // text size in points
    std::array<double, kAnnotationKindCount> annotationHeight{};    // text height in drawing units
    int useFolderLayer = 0;  // 1: annotations go on a layer named after the string's folder
    std::array<std::string, kAnnotationKindCount> annotationLayer;

    bool operator==(const CStringClassDef&) const = default;
};

// The class a job has when it has no class definitions file: "0", not filled or hatched, no
// annotations, olive Arial text of 12 points and height 3.5 on the folder's layer.
CStringClassDef DefaultStringClass();

}  // namespace qm
