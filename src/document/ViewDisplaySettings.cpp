/*
 * Writes one view's display settings to an Archive, reads them back, and keeps the point labels
 * exclusive. The record has no field names or markers, so Store and Load must name the same fields
 * in the same order and with the same types. ToggleLabel works through member pointers, so one
 * routine serves all the label switches.
 */
#include "document/ViewDisplaySettings.h"

#include "platform/Archive.h"

namespace qm {

void ViewDisplaySettings::Store(Archive& archive) const
{
    archive << m_showPoints << m_pointsInRange << m_pointsFrom << m_pointsTo << m_showNumbers
            << m_numbersInRange << m_numbersFrom << m_numbersTo << m_showHeights << m_heightsInRange;
    archive << m_heightsFrom << m_heightsTo;
    // Codes have no range switch in the record, unlike numbers and heights; adding m_codesInRange
    // here would shift every field after it.
    archive << m_showCodes << m_codesFrom << m_codesTo;
    archive << m_showDescriptions << m_showLayerNames << m_showRoadNumbers << m_roadNumbersInRange
            << m_roadNumbersFrom << m_roadNumbersTo << m_showChainages << m_chainagesInRange;
    archive << m_chainagesFrom << m_chainagesTo;
    archive << m_showOffsets << m_showDesignHeights << m_showCutFill << m_spareDisplayFlag << m_displaySwitch
            << m_showTriangles << m_showContours << m_showSymbols << m_displayByLayer << m_showAreaPolygons;
    archive << m_surfaceNumber << m_interpolateFromContours;
}

void ViewDisplaySettings::Load(Archive& archive)
{
    // Starting from the current settings lets m_codesInRange, which the record lacks, survive the
    // final assignment.
    ViewDisplaySettings read = *this;
    archive >> read.m_showPoints >> read.m_pointsInRange >> read.m_pointsFrom >> read.m_pointsTo >>
        read.m_showNumbers >> read.m_numbersInRange >> read.m_numbersFrom >> read.m_numbersTo >>
        read.m_showHeights >> read.m_heightsInRange;
    archive >> read.m_heightsFrom >> read.m_heightsTo;
    archive >> read.m_showCodes >> read.m_codesFrom >> read.m_codesTo;
    archive >> read.m_showDescriptions >> read.m_showLayerNames >> read.m_showRoadNumbers >>
        read.m_roadNumbersInRange >> read.m_roadNumbersFrom >> read.m_roadNumbersTo >> read.m_showChainages >>
        read.m_chainagesInRange;
    archive >> read.m_chainagesFrom >> read.m_chainagesTo;
    archive >> read.m_showOffsets >> read.m_showDesignHeights >> read.m_showCutFill >>
        read.m_spareDisplayFlag >> read.m_displaySwitch >> read.m_showTriangles >> read.m_showContours >>
        read.m_showSymbols >> read.m_displayByLayer >> read.m_showAreaPolygons;
    archive >> read.m_surfaceNumber >> read.m_interpolateFromContours;
    // Tested once after the last field: a record that ends early leaves the settings untouched,
    // not half replaced.
    if (!archive.Failed())
        *this = read;
}

namespace {

// The point-label switches, of which at most one is on.
constexpr int ViewDisplaySettings::*kLabelSwitches[] = {
    &ViewDisplaySettings::m_showNumbers,       &ViewDisplaySettings::m_showHeights,
    &ViewDisplaySettings::m_showCodes,         &ViewDisplaySettings::m_showDescriptions,
    &ViewDisplaySettings::m_showLayerNames,    &ViewDisplaySettings::m_showRoadNumbers,
    &ViewDisplaySettings::m_showChainages,     &ViewDisplaySettings::m_showOffsets,
    &ViewDisplaySettings::m_showDesignHeights, &ViewDisplaySettings::m_showCutFill,
};

}  // namespace

void ViewDisplaySettings::ToggleLabel(int ViewDisplaySettings::*label)
{
    // Taken before the loop, which also clears the chosen switch. With heights on, toggling codes
    // clears all the labels and sets codes to 1; toggling codes again sets it to 0 and brings no
    // other label back.
    const bool switchingOn = this->*label == 0;
    if (switchingOn)
        for (int ViewDisplaySettings::*other : kLabelSwitches)
            this->*other = 0;
    this->*label = switchingOn ? 1 : 0;
}

}  // namespace qm
