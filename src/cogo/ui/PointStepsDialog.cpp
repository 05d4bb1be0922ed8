/*
 * Carries out a list of calculated steps in order, so that audit lines, warnings and new points
 * appear in the trail in the sequence the calculation gave them. Derived dialogs supply OnOk,
 * which the Enter keys run, and call CarryOut from it.
 */
#include "cogo/ui/PointStepsDialog.h"

#include "common/AuditTrail.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QKeyEvent>

namespace qm {

void CPointStepsDialog::AuditLine(const std::string& line)
{
    // A job may have no audit trail, and the line is then dropped.
    if (CAuditTrail* trail = Document().GetAuditTrail())
        trail->AddLine(line);
}

bool CPointStepsDialog::CarryOut(const PointSteps& steps, int& nextNumber)
{
    for (const PointStep& step : steps) {
        switch (step.kind) {
        case PointStep::Kind::AuditLine: AuditLine(step.text); break;
        case PointStep::Kind::NoIntersection:
            UiServices::Current().Message(step.text, MessageIcon::Warning);
            AuditLine(step.text);
            break;
        case PointStep::Kind::NewPoint: {
            // The caller's number moves on only after a successful store. Starting from 120, a
            // stored point is marked and recorded as 120 and leaves 121; a refused one leaves 120.
            int number = nextNumber;
            if (StorePoint(number, step.point.easting, step.point.northing, 1e15f, 1e15f) == kNotFound)
                return false;
            MarkStoredPoint(number);
            AuditLine(NewPointAuditLine(number, step.point));
            nextNumber = number + 1;
            break;
        }
        }
    }
    return true;
}

void CPointStepsDialog::keyPressEvent(QKeyEvent* event)
{
    // Covers the main Return key and the keypad's Enter. Returning here keeps the base class from
    // acting on the same key press as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOk();
        event->accept();
        return;
    }
    CCalculationDialog::keyPressEvent(event);
}

}  // namespace qm
