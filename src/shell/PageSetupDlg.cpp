/*
 * Lets the user pick a paper and an orientation, starting from a given page layout. The
 * constructor fills the list and selects what the layout holds; each entry carries its QPageSize
 * as item data, and Layout reads the choice back from the controls. Layout does not look at how
 * the dialog was closed, so the caller has to check the result of exec first.
 */
#include "shell/PageSetupDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Page Setup";

// The papers offered, smallest first among each series.
constexpr QPageSize::PageSizeId kPapers[] = {
    QPageSize::A5, QPageSize::A4,     QPageSize::A3,    QPageSize::A2,      QPageSize::A1,
    QPageSize::A0, QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid,
};

}  // namespace

CPageSetupDlg::CPageSetupDlg(const QPageLayout& layout, QWidget* parent) : QDialog(parent), layout_(layout)
{
    setWindowTitle(QLatin1String(kTitle));

    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("paper"));
    const QPageSize current = layout_.pageSize();
    bool listed = false;
    for (const QPageSize::PageSizeId id : kPapers) {
        paper_->addItem(QPageSize::name(id), QVariant::fromValue(QPageSize(id)));
        // The comparison is by size and ignores the name, so a custom paper with the dimensions of
        // A4 counts as listed.
        listed = listed || QPageSize(id).isEquivalentTo(current);
    }
    // A paper kept from before that the list does not hold is offered first.
    if (current.isValid() && !listed)
        paper_->insertItem(0, current.name(), QVariant::fromValue(current));
    // The search runs after the insertion, because a new entry at 0 shifts the others: A4 is at
    // index 1, or at 2 behind an extra paper. If nothing matches, as with an invalid size, the
    // first entry stays selected.
    for (int index = 0; index < paper_->count(); ++index)
        if (paper_->itemData(index).value<QPageSize>().isEquivalentTo(current))
            paper_->setCurrentIndex(index);

    portrait_ = new QRadioButton(QStringLiteral("Portrait"), this);
    portrait_->setObjectName(QStringLiteral("portrait"));
    landscape_ = new QRadioButton(QStringLiteral("Landscape"), this);
    landscape_->setObjectName(QStringLiteral("landscape"));
    (layout_.orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait_);
    orientation->addWidget(landscape_);
    orientation->addStretch();

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Paper"), paper_);
    fields->addRow(QStringLiteral("Orientation"), orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addWidget(buttons);
}

QPageLayout CPageSetupDlg::Layout() const
{
    QPageLayout chosen = layout_;
    // The second argument is the least margins allowed, so the present margins become the lower
    // limit in the returned copy; layout_ itself stays unchanged.
    chosen.setPageSize(paper_->currentData().value<QPageSize>(), chosen.margins());
    chosen.setOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return chosen;
}

}  // namespace qm
