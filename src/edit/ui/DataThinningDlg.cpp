/*
 * Lets the user give a number of points and an order, and thins the points of the job accordingly.
 * OnOK checks the entries and calls ThinPoints itself, so refused input or a failed thinning
 * leaves the dialog open. ThinJobPoints does the follow-up work only after an accepted dialog.
 */
#include "edit/ui/DataThinningDlg.h"

#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Simple Data Thinning";

// One radio button: the order it stands for, its text and its object name.
struct OrderChoice {
    ThinningOrder order;
    const char* text;
    const char* name;
};
constexpr OrderChoice kOrders[] = {
    {ThinningOrder::Easting, "Easting Order", "eastingOrder"},
    {ThinningOrder::Northing, "Northing Order", "northingOrder"},
    {ThinningOrder::PointNumber, "Point Order", "pointOrder"},
    {ThinningOrder::Random, "Random Order", "randomOrder"},
};

}  // namespace

CDataThinningDlg::CDataThinningDlg(CQm1Doc& document, QWidget* parent) : QDialog(parent), document_(document)
{
    setWindowTitle(QLatin1String(kTitle));
    auto* count = new QLabel(QString::number(LivePointCount(document.m_pointStore)), this);
    count->setObjectName(QStringLiteral("jobCount"));
    wanted_ = new QLineEdit(this);
    wanted_->setObjectName(QStringLiteral("wanted"));
    int none = 0;
    DataExchange dx(false);
    // The field opens with 0, which OnOK refuses, so a number has to be typed.
    DDX_Int(dx, wanted_, none);

    auto* orders = new QGroupBox(QStringLiteral("Select by"), this);
    auto* ordersLayout = new QVBoxLayout(orders);
    order_ = new QButtonGroup(this);
    for (const OrderChoice& choice : kOrders) {
        auto* radio = new QRadioButton(QLatin1String(choice.text), orders);
        radio->setObjectName(QLatin1String(choice.name));
        // The enum value serves as the button's id, and OnOK casts checkedId straight back to a
        // ThinningOrder. The values must therefore be distinct and not -1, which QButtonGroup uses
        // for no button.
        order_->addButton(radio, static_cast<int>(choice.order));
        ordersLayout->addWidget(radio);
    }
    // With one button checked from the start, and the group exclusive, checkedId cannot come back
    // as -1.
    order_->button(static_cast<int>(ThinningOrder::Easting))->setChecked(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Number points in Job"), this), 0, 0);
    grid->addWidget(count, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("~ Number of points to select"), this), 1, 0);
    grid->addWidget(wanted_, 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDataThinningDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(orders);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    wanted_->setFocus(Qt::OtherFocusReason);
    wanted_->selectAll();
}

// The checks run in a fixed order and stop at the first refusal: 0 points in Random Order brings
// up the message about the count, not the one about the order.
void CDataThinningDlg::OnOK()
{
    int wanted = 0;
    DataExchange dx(true);
    DDX_Int(dx, wanted_, wanted);
    if (dx.Failed())
        return;
    const auto order = static_cast<ThinningOrder>(order_->checkedId());
    if (wanted <= 0) {
        UiServices::Current().Message(kThinningCountMessage, MessageIcon::Warning);
        return;
    }
    if (order == ThinningOrder::Random) {
        UiServices::Current().Message(kRandomThinningMessage, MessageIcon::Information);
        return;
    }
    // Declared after the checks, so that their messages are not shown under the wait cursor.
    WaitCursorScope wait;
    if (ThinPoints(document_, wanted, order))
        accept();
}

void ThinJobPoints(CQm1Doc& document)
{
    CDataThinningDlg dialog(document, QApplication::activeWindow());
    // Accepted comes from OnOK alone, after ThinPoints has returned true, so everything below can
    // rely on a thinning having been done.
    if (dialog.exec() != QDialog::Accepted)
        return;
    document.RecalculateRoads();
    UiServices::Current().Message(kThinningDoneMessage);
}

}  // namespace qm
