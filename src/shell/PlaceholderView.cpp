/*
 * Paints a centred text where a drawing would be. Lines builds the text anew at every paint, so a
 * refresh only has to queue a repaint to bring the job's current counts on screen.
 */
#include "shell/PlaceholderView.h"

#include "document/Qm1Doc.h"

#include <QPainter>

namespace qm {

CPlaceholderView::CPlaceholderView(CQm1Doc& document, const char* className, QString title, QWidget* parent)
    : CQmSuperView(document, className, parent), title_(std::move(title))
{
    setAutoFillBackground(true);
    setMinimumSize(200, 120);
}

QStringList CPlaceholderView::Lines() const
{
    QStringList lines{title_};
    // Without a document the title and the closing notice remain.
    if (const CQm1Doc* document = GetDocument()) {
        // Both names go into one arg call, so a "%2" inside a job name is not taken for a place
        // marker.
        lines << QStringLiteral("Job %1 in %2")
                     .arg(QString::fromStdString(document->GetJobName()),
                          QString::fromStdString(document->GetJobFolder()));
        lines << QStringLiteral("%1 points, %2 string folders")
                     .arg(document->m_pointStore.GetCount())
                     .arg(document->GetStringFolders().size());
    }
    lines << QStringLiteral("This view is not available yet.");
    return lines;
}

int CPlaceholderView::OnCalcMsg(int opcode, int)
{
    // Other opcodes have no effect, yet they also return 1.
    if (opcode == calc_msg::kRefresh)
        update();
    return 1;
}

void CPlaceholderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                     Lines().join('\n'));
}

}  // namespace qm
