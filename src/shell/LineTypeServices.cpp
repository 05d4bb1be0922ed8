/*
 * Gives callers a line-type dialog and painted line samples through one shared object. The set of
 * line types is kept after the first sample, so later samples reuse it.
 */
#include "shell/LineTypeServices.h"

#include "draw/LineTypeSet.h"
#include "draw/ui/LineTypeDlg.h"
#include "draw/ui/LineTypeSample.h"

#include <QPainter>

namespace qm {

namespace {

constexpr int kSampleInset = 3;

}  // namespace

LineTypeServices::LineTypeServices() = default;
// Defined here because the unique_ptr needs the complete CLineTypeSet to delete it, and the header
// only declares that class.
LineTypeServices::~LineTypeServices() = default;

LineTypeServices& LineTypeServices::Program()
{
    static LineTypeServices services;
    return services;
}

bool LineTypeServices::ChooseLineStyle(QWidget* parent, int& lineType, int& lineWidth)
{
    CLineTypeDlg dialog(lineWidth, lineType, parent);
    // Cancelling returns before either reference is written, so the caller keeps its old values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    lineType = dialog.m_lineType;
    lineWidth = dialog.m_width;
    return true;
}

void LineTypeServices::PaintLineSample(QPainter& painter, const QRect& rect, int lineType)
{
    if (lineTypes_ == nullptr) {
        lineTypes_ = std::make_unique<CLineTypeSet>();
        lineTypes_->Load();
    }
    DrawLineTypeSample(painter, *lineTypes_, rect, lineType, kSampleInset, false);
}

}  // namespace qm
