/*
 * Small helpers for circle dialogs: a radius check that works within a data exchange pass, and the
 * text and look of read-only lengths.
 */
#include "cogo/ui/CircleFields.h"

#include "cogo/CircleTangents.h"

#include "common/Units.h"
#include "common/ui/DataExchange.h"

#include <QLabel>

namespace qm::circle_fields {

void RequirePositiveRadius(DataExchange& dx, QLineEdit* edit, double radius)
{
    // Negating the comparison makes a NaN radius fail too, which a test for 0 or below would let
    // through.
    if (dx.IsSaving() && dx.Active() && !(radius > 0.0))
        dx.Fail(edit, kNoCircle);
}

std::string LengthText(double metres, int distanceUnit)
{
    constexpr int kDecimals = 3;
    return FormatDistanceString(distanceUnit, MetresToDisplayValue(distanceUnit, metres), 0, kDecimals);
}

QLabel* SunkenText(QLabel* label)
{
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000000.000")));
    return label;
}

}  // namespace qm::circle_fields
