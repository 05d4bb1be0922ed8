/*
 * Lays out the GPS toolbar and keeps its read-outs up to date. Plain values go straight into
 * read-only line edits, while the deviations and the satellite count are also stored, because
 * their colours depend on the thresholds as well. UpdateGpsReadouts and SetThresholds each change
 * one side of that pair, and both end in UpdateColouredReadouts, which works out text and colour
 * anew. CGpsReadoutWindow only paints what it was last given.
 */
#include "shell/GpsToolBar.h"

#include "common/NullValue.h"
#include "platform/ui/QtColour.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qm {

namespace {

// Fields, read-outs and gaps all share this height, in pixels.
constexpr int kFieldHeight = 20;
// The widest coordinate text the fields are made to show whole ("%12.3f" of eight whole digits).
constexpr const char* kWidestCoordinate = "00000000.000";
// Space a line edit keeps beside its text inside the frame (Qt's own, plus the cursor).
constexpr int kLineEditTextMargin = 3;
// Where the value starts inside a coloured read-out.
constexpr int kReadoutTextTop = 3;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The width a line edit needs to show the text whole in its font and style.
int WidthToShow(const QLineEdit& field, const QString& text)
{
    // The option takes on the field's own state and font, so the style below measures this very
    // widget.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QMargins margins = field.textMargins() + field.contentsMargins();
    // The text margin counts once for each side: a text 72 pixels wide in a field without margins
    // needs 72 + 2 * 3 = 78 inside, to which the style then adds its frame.
    const int inside = field.fontMetrics().horizontalAdvance(text) + 2 * kLineEditTextMargin +
                       margins.left() + margins.right();
    return field.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inside, kFieldHeight), &field)
        .width();
}

}  // namespace

CGpsReadoutWindow::CGpsReadoutWindow(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

void CGpsReadoutWindow::SetReadout(const QString& text, Rgb fill)
{
    text_ = text;
    fill_ = fill;
    // Only asks for a repaint; the painting happens later in paintEvent, from the two stored
    // values.
    update();
}

void CGpsReadoutWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The contents rectangle leaves out the frame, so the fill does not run under the border.
    const QRect inside = contentsRect();
    painter.fillRect(inside, ToQColor(fill_));
    painter.setPen(Qt::black);
    painter.drawText(inside.adjusted(0, kReadoutTextTop, 0, 0), Qt::AlignLeft | Qt::AlignTop, text_);
    // The base class's paintEvent is not called, so the frame has to be drawn here.
    drawFrame(&painter);
}

CGpsToolBar::CGpsToolBar(QAction* startStop, QAction* options, QAction* resetLocal, QWidget* parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("gpsToolBar"));
    setWindowTitle(QStringLiteral("GPS"));
    addAction(startStop);
    addAction(options);
    resetLocal->setEnabled(false);
    addAction(resetLocal);
    addSeparator();
    // Widgets appear in the order they are added, so these calls fix the layout; the first number
    // of each is the gap before the field and the last its width.
    easting_ = AddCoordinateField(3, "gpsEasting", 80);
    northing_ = AddCoordinateField(2, "gpsNorthing", 80);
    height_ = AddCoordinateField(2, "gpsHeight", 60);
    deviation1Window_ = AddReadoutWindow(12, "gpsDeviation1", 60);
    deviation2Window_ = AddReadoutWindow(2, "gpsDeviation2", 60);
    satellitesWindow_ = AddReadoutWindow(12, "gpsSatellites", 40);
    text1_ = AddTextField(2, "gpsText1", 120);
    text2_ = AddTextField(2, "gpsText2", 120);
    addSeparator();

    const QString null = QLatin1String(kGpsNullText);
    // Shows a starting state before any record has come: zero coordinates, null deviations, no
    // satellites. It must follow the calls above, since it writes to the fields they create.
    UpdateGpsReadouts(0, 0, 0, kNullValue, kNullValue, 0, null, null);
}

void CGpsToolBar::UpdateGpsReadouts(double easting, double northing, double height, double deviation1,
                                    double deviation2, int satellites, const QString& text1,
                                    const QString& text2)
{
    easting_->setText(Text(GpsCoordinateText(easting)));
    northing_->setText(Text(GpsCoordinateText(northing)));
    height_->setText(Text(GpsCoordinateText(height)));
    // Kept so that a later change of thresholds can recolour the last record without a new one.
    deviation1_ = deviation1;
    deviation2_ = deviation2;
    satellites_ = satellites;
    text1_->setText(text1);
    text2_->setText(text2);
    UpdateColouredReadouts();
}

void CGpsToolBar::SetThresholds(const GpsThresholds& thresholds)
{
    thresholds_ = thresholds;
    UpdateColouredReadouts();
}

QLineEdit* CGpsToolBar::AddTextField(int gap, const char* name, int width)
{
    AddGap(gap);
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    // The read-outs can be clicked to copy from, but take no part in the tab order.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setFixedSize(width, kFieldHeight);
    addWidget(field);
    return field;
}

QLineEdit* CGpsToolBar::AddCoordinateField(int gap, const char* name, int width)
{
    QLineEdit* field = AddTextField(gap, name, width);
    const int widthToShow = WidthToShow(*field, QLatin1String(kWidestCoordinate));
    // The given width is a lower limit: with 80 asked for, a need of 92 widens the field to 92,
    // while a need of 70 leaves it at 80.
    if (widthToShow > width)
        field->setFixedWidth(widthToShow);
    return field;
}

CGpsReadoutWindow* CGpsToolBar::AddReadoutWindow(int gap, const char* name, int width)
{
    AddGap(gap);
    auto* window = new CGpsReadoutWindow(this);
    window->setObjectName(QLatin1String(name));
    window->setFixedSize(width, kFieldHeight);
    addWidget(window);
    return window;
}

void CGpsToolBar::AddGap(int width)
{
    // An empty widget of fixed size serves as the gap, which allows a different width before each
    // field.
    auto* gap = new QWidget(this);
    gap->setObjectName(QStringLiteral("gpsGap"));
    gap->setFixedSize(width, kFieldHeight);
    addWidget(gap);
}

// The only place that fills the coloured windows. Each gets its text from the value alone and its
// colour from the value with its own alarm and warning limits, passed in that order.
void CGpsToolBar::UpdateColouredReadouts()
{
    deviation1Window_->SetReadout(
        Text(GpsDeviationText(deviation1_)),
        GpsReadoutColour(deviation1_, thresholds_.alarmDeviation1, thresholds_.warningDeviation1));
    deviation2Window_->SetReadout(
        Text(GpsDeviationText(deviation2_)),
        GpsReadoutColour(deviation2_, thresholds_.alarmDeviation2, thresholds_.warningDeviation2));
    satellitesWindow_->SetReadout(
        Text(GpsSatellitesText(satellites_)),
        GpsReadoutColour(satellites_, thresholds_.alarmSatellites, thresholds_.warningSatellites));
}

}  // namespace qm
