/*
 * Shows calculated profile points as text rows and two graphs, then stores them as job points.
 * SetSections supplies the points and the store and must come before the dialog is first shown,
 * because the first showEvent fills the fields and rows from them. The graphs hold no points of
 * their own: each paint asks the dialog for a line fitted to the present size, and Next and
 * Previous only move an index and request a repaint. OnSave checks the fields, stores the row
 * texts and re-indexes the store with progress shown in the dialog.
 */
#include "surface/ui/CalcProfileDlg.h"

#include "common/NumberText.h"
#include "common/ProgressText.h"
#include "common/Units.h"
#include "common/ValueExchange.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "platform/ServiceSlot.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace qm {

// A graph area, erased and then crossed by one black polyline.
class ProfileGraph : public QWidget {
public:
    using Line = std::function<std::vector<GraphPoint>(int width, int height)>;
    // The graph keeps a function instead of points, so a resize or a changed index needs only a
    // repaint. Whatever the function refers to must live as long as the widget can be painted.
    ProfileGraph(Line line, QWidget* parent = nullptr) : QWidget(parent), line_(std::move(line))
    {
        setMinimumSize(240, 140);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // A disabled graph stays white and its function is not called, so nothing that function
        // does, such as setting a label, happens either.
        if (!isEnabled())
            return;
        const std::vector<GraphPoint> points = line_(width(), height());
        QPolygonF polyline;
        for (const GraphPoint& point : points)
            polyline << QPointF(point.x, point.y);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPolyline(polyline);
    }

private:
    Line line_;
};

namespace {

// The store's re-indexing shown in the dialog's progress bar and text; all else goes on to the
// user interface.
class DialogProgress final : public UiServices, public ProgressTextWindow {
public:
    // The current services are taken into shown_ before install_, the last member, puts this
    // object in their place. Calls passed on thus reach the earlier services and not this object
    // again. Keep install_ last: it is also the first member destroyed, while the rest is still
    // whole.
    DialogProgress(QProgressBar& bar, QLabel& text) : shown_(UiServices::Current()), bar_(bar), text_(text) {}

    void SetText(const std::string& text) override { text_.setText(QString::fromStdString(text)); }
    void Message(const std::string& text, MessageIcon icon) override { shown_.Message(text, icon); }
    Answer Ask(const std::string& text, AskButtons buttons, MessageIcon icon) override
    {
        return shown_.Ask(text, buttons, icon);
    }
    void Status(const std::string& text) override { shown_.Status(text); }
    void StatusPane(int pane, const std::string& text) override { shown_.StatusPane(pane, text); }
    void StatusPointNumber(int number) override { shown_.StatusPointNumber(number); }
    void WaitCursor(bool on) override { shown_.WaitCursor(on); }
    void Progress(long done, long total) override
    {
        // A total of 0 is raised to 1, because a QProgressBar with the range 0 to 0 shows a busy
        // indicator instead of a position.
        bar_.setRange(0, static_cast<int>(std::max(total, 1L)));
        bar_.setValue(static_cast<int>(done));
    }
    void ProcessPendingEvents() override { shown_.ProcessPendingEvents(); }
    bool EscapePressed() override { return shown_.EscapePressed(); }

private:
    UiServices& shown_;
    QProgressBar& bar_;
    QLabel& text_;
    ProgressTextWindows windows_{this, this};
    ScopedInstall<UiServices> install_{*this};
};

// Widgets made without a parent get one when their layout is attached to the dialog or to a group
// box, which then owns them.
QLineEdit* Edit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* Button(const char* text, const char* name)
{
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CCalcProfileDlg::CCalcProfileDlg(CQm1Doc& document, QWidget* parent) : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("Calculated Profile"));
    number_ = Edit("pointNumber");
    roadEdit_ = Edit("road");
    code_ = Edit("pointCode");
    layerEdit_ = Edit("layer");
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Point Number")), 0, 0);
    fields->addWidget(number_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Road")), 0, 2);
    fields->addWidget(roadEdit_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Point Code")), 1, 0);
    fields->addWidget(code_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Layer")), 1, 2);
    fields->addWidget(layerEdit_, 1, 3);

    points_ = new QListWidget;
    points_->setObjectName(QStringLiteral("points"));
    // A fixed-width font keeps the columns of the text rows aligned.
    points_->setFont(QFont(QStringLiteral("Monospace")));
    points_->setUniformItemSizes(true);

    // The list is looked up at each paint, so the graph can be built before SetSections has
    // supplied one; until then the line is empty.
    longSection_ = new ProfileGraph([this](int width, int height) {
        return list_ != nullptr ? LongSectionLine(*list_, width, height) : std::vector<GraphPoint>{};
    });
    longSection_->setObjectName(QStringLiteral("longSectionGraph"));
    auto* longBox = new QGroupBox(QStringLiteral("Long Section"));
    longBox->setObjectName(QStringLiteral("longSection"));
    (new QVBoxLayout(longBox))->addWidget(longSection_);

    crossSectionGraph_ =
        new ProfileGraph([this](int width, int height) { return CurrentCrossSection(width, height); });
    crossSectionGraph_->setObjectName(QStringLiteral("crossSectionGraph"));
    crossChainage_ = new QLabel;
    crossChainage_->setObjectName(QStringLiteral("crossChainage"));
    next_ = Button("Next", "next");
    previous_ = Button("Previous", "previous");
    deleteSection_ = Button("Delete Section", "deleteSection");
    auto* crossBox = new QGroupBox(QStringLiteral("Cross Section"));
    crossBox->setObjectName(QStringLiteral("crossSection"));
    auto* crossLayout = new QVBoxLayout(crossBox);
    crossLayout->addWidget(crossSectionGraph_);
    auto* crossButtons = new QHBoxLayout;
    crossButtons->addWidget(crossChainage_);
    crossButtons->addStretch();
    crossButtons->addWidget(previous_);
    crossButtons->addWidget(next_);
    crossButtons->addWidget(deleteSection_);
    crossLayout->addLayout(crossButtons);
    auto* graphs = new QHBoxLayout;
    graphs->addWidget(longBox, 1);
    graphs->addWidget(crossBox, 1);

    asCrossSection_ = new QCheckBox(QStringLiteral("Store as Xsection"));
    asCrossSection_->setObjectName(QStringLiteral("storeAsXsection"));
    chain_ = Edit("chain");
    startOffset_ = Edit("startOffset");
    auto* storing = new QHBoxLayout;
    storing->addWidget(asCrossSection_);
    storing->addWidget(new QLabel(QStringLiteral("Chain")));
    storing->addWidget(chain_);
    storing->addWidget(new QLabel(QStringLiteral("Start Offset")));
    storing->addWidget(startOffset_);

    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setValue(0);
    progressText_ = new QLabel;
    progressText_->setObjectName(QStringLiteral("progressText"));
    auto* save = Button("OK + Save", "okSave");
    auto* cancel = Button("Cancel", "cancel");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_, 1);
    bottom->addWidget(progressText_, 1);
    bottom->addWidget(save);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(points_, 1);
    layout->addLayout(graphs, 2);
    layout->addLayout(storing);
    layout->addLayout(bottom);

    connect(asCrossSection_, &QCheckBox::toggled, this, &CCalcProfileDlg::OnStoreAsCrossSection);
    connect(next_, &QPushButton::clicked, this, &CCalcProfileDlg::OnNext);
    connect(previous_, &QPushButton::clicked, this, &CCalcProfileDlg::OnPrevious);
    connect(save, &QPushButton::clicked, this, &CCalcProfileDlg::OnSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CCalcProfileDlg::~CCalcProfileDlg()
{
    // Only a store opened by this dialog is closed here; one passed in by the caller is left as it
    // is. Release is the fallback when Close reports failure.
    if (ownStore_ && !ownStore_->Close())
        ownStore_->Release();
}

void CCalcProfileDlg::SetSections(const ProfilePointList* list, CPointStore* store,
                                  const std::string& jobPath)
{
    list_ = list;
    // The chainages are gathered once, so a list changed afterwards would no longer match the
    // index that picks from them.
    crossChainages_ = list_ != nullptr ? CrossSectionChainages(*list_) : std::vector<double>{};
    store_ = store;
    if (store_ != nullptr)
        return;
    auto own = std::make_unique<CPointStore>();
    // The new store becomes a member only after it has opened. Otherwise store_ stays null, a case
    // that showEvent and OnSave both test for.
    if (own->OpenPath(jobPath, kAllFields)) {
        ownStore_ = std::move(own);
        store_ = ownStore_.get();
    }
}

void CCalcProfileDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for instance after being hidden. Filling the fields
    // again would overwrite what the user typed and add every row a second time.
    if (opened_)
        return;
    opened_ = true;
    const int unit = document_.m_modes.distanceOutputUnit;
    // With a highest number of 120 in the store the field starts at 121. A number preset by the
    // caller is kept.
    if (m_pointNumber == -1 && store_ != nullptr)
        m_pointNumber = store_->GetHighestNumber() + 1;
    number_->setText(QString::number(m_pointNumber));
    roadEdit_->setText(QString::number(m_road));
    code_->setText(QString::fromStdString(m_pointCode));
    layerEdit_->setText(QString::fromStdString(m_layer));
    deleteSection_->setEnabled(false);
    if (profileOnly_) {
        next_->setEnabled(false);
        previous_->setEnabled(false);
        crossChainage_->setEnabled(false);
        crossSectionGraph_->setEnabled(false);
        crossSectionGraph_->parentWidget()->setEnabled(false);
    }
    bool offCentre = false;
    QStringList lines;
    if (list_ != nullptr) {
        for (const auto& point : *list_) {
            lines.push_back(QString::fromStdString(ProfileListLine(*point, unit)));
            // One point more than 0.001 off the centre line, to either side, is enough to rule out
            // storing as a cross section: an offset of -0.25 does, 0.0005 does not.
            offCentre = offCentre || std::fabs(point->offset) > 0.001;
        }
    }
    points_->addItems(lines);
    // An empty or absent list has no first point, so the chain field starts at zero.
    const double firstChainage = list_ != nullptr && !list_->empty() ? list_->front()->chainage : 0.0;
    chain_->setText(QString::fromStdString(DistanceFieldText(firstChainage, unit, 3)));
    startOffset_->setText(QString::fromStdString(DistanceFieldText(0.0, unit, 3)));
    asCrossSection_->setEnabled(!offCentre);
    // These two fields open together with the check box, which starts unchecked. They are filled
    // even so, because OnSave reads them whether or not they are enabled.
    chain_->setEnabled(false);
    startOffset_->setEnabled(false);
}

// Called from the graph's paint event, so the chainage label is set by the same pass that draws
// the section and the two agree.
std::vector<GraphPoint> CCalcProfileDlg::CurrentCrossSection(int width, int height)
{
    if (list_ == nullptr)
        return {};
    // OnNext raises the index without a limit, so the limit is applied here before the vector is
    // read. It also covers a profile without cross sections, where index 0 already reaches the
    // size 0.
    if (crossSection_ >= static_cast<int>(crossChainages_.size())) {
        crossSection_ = 0;
        return {};
    }
    const double chainage = crossChainages_[static_cast<std::size_t>(crossSection_)];
    // The chainage is held in metres and converted for display only; in metres, 12.5 is shown as
    // 12.500, padded to eight characters.
    crossChainage_->setText(QString::fromStdString(
        FormatC("%8.3f", MetresToDisplayValue(document_.m_modes.distanceOutputUnit, chainage))));
    return CrossSectionLine(*list_, chainage, width, height);
}

void CCalcProfileDlg::OnStoreAsCrossSection()
{
    const bool on = asCrossSection_->isChecked();
    chain_->setEnabled(on);
    startOffset_->setEnabled(on);
}

void CCalcProfileDlg::OnNext()
{
    ++crossSection_;
    crossSectionGraph_->update();
}

void CCalcProfileDlg::OnPrevious()
{
    // Stepping back stops at the first section; the index must not go negative, since it is cast
    // to an unsigned type for the lookup.
    if (crossSection_ > 0)
        --crossSection_;
    crossSectionGraph_->update();
}

void CCalcProfileDlg::OnSave()
{
    if (store_ == nullptr)
        return;
    UiServices& ui = UiServices::Current();
    const int unit = document_.m_modes.distanceOutputUnit;
    // All four fields are read and checked before anything is stored, so a refused entry leaves
    // the store untouched and the dialog open.
    const auto number = ReadPointNumberField(number_->text().toStdString());
    const auto road = ReadIntField(roadEdit_->text().toStdString());
    const auto chain = ReadDistanceField(chain_->text().toStdString(), unit);
    const auto startOffset = ReadDistanceField(startOffset_->text().toStdString(), unit);
    if (!number || !road) {
        ui.Message("Please enter an integer.", MessageIcon::Warning);
        (number ? roadEdit_ : number_)->setFocus();
        return;
    }
    if (!chain || !startOffset) {
        ui.Message("Please enter a number.", MessageIcon::Warning);
        (chain ? startOffset_ : chain_)->setFocus();
        return;
    }
    ProfileStoreSettings settings;
    settings.firstNumber = *number;
    settings.road = *road;
    settings.code = code_->text().toStdString();
    settings.layer = layerEdit_->text().toStdString();
    settings.description = m_description;
    // The row texts were written in the display unit, so the same unit has to go along for them to
    // be read back correctly.
    settings.distanceUnit = unit;
    settings.asCrossSection = asCrossSection_->isChecked();
    settings.chain = *chain;
    settings.startOffset = *startOffset;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(points_->count()));
    // The stored points come from the row texts and not from list_. A change to the row format
    // therefore also affects what StoreProfilePoints receives.
    for (int row = 0; row < points_->count(); ++row)
        lines.push_back(points_->item(row)->text().toStdString());
    StoreProfilePoints(*store_, lines, settings);
    {
        // The block ends the progress object before accept() closes the dialog, so the earlier
        // services are back in place by then.
        const DialogProgress progress(*progress_, *progressText_);
        store_->ReindexPointStore();
    }
    accept();
}

}  // namespace qm
