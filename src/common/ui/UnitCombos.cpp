/*
 * Fills combo boxes with unit names in code order through one shared loop; two small adapters give
 * that loop a common function signature, although one unit table is reached by reference and the
 * other by pointer.
 */
#include "common/ui/UnitCombos.h"

#include "common/UnitTables.h"

#include <QComboBox>

namespace qm {

namespace {

QComboBox* UnitCombo(const QString& name, int count, const char* (*unitName)(int), QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // Codes are added from 0 upwards, so currentIndex() is the unit code itself.
    for (int code = 0; code < count; ++code)
        combo->addItem(QLatin1String(unitName(code)));
    return combo;
}

const char* DistanceUnitName(int code)
{
    return DistanceUnitOf(code).modeSheetName;
}

const char* AngleUnitName(int code)
{
    return AngleUnitOf(code)->modeSheetName;
}

}  // namespace

QComboBox* MakeDistanceUnitCombo(const QString& name, QWidget* parent)
{
    return UnitCombo(name, kDistanceUnitCount, DistanceUnitName, parent);
}

QComboBox* MakeAngleUnitCombo(const QString& name, QWidget* parent)
{
    return UnitCombo(name, kAngleUnitCount, AngleUnitName, parent);
}

}  // namespace qm
