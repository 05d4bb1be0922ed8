/*
 * Fills a fixed table of key-frame rows, by typing or from one of two generators, and appends the
 * filled rows to the caller's key-frame list on OK. Both generators end in WriteRows, which turns
 * numbers into cell text, so the grid's text is the only copy of the rows until accept parses it
 * back. Nothing is added to keyFrames_ before accept. The folder combo drives the string combo,
 * and TakeValues moves both, with the distance, into the public members before a string is looked
 * up.
 */
#include "surface/ui/FlightPathDlg.h"

#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DialogButtons.h"
#include "common/ui/GridCtrl.h"
#include "document/JobFolders.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "platform/Cp1252.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

constexpr int kColumns = 6;
constexpr int kColumnWidth = 90;
const char* const kHeadings[kColumns] = {"East (from)", "North (from)", "Height (from)",
                                         "East (to)",   "North (to)",   "Height (to)"};

QPushButton* Button(QWidget* parent, const char* text, const char* name)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromUtf8(name));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field could
    // then press it and overwrite the table.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CFlightPathDlg::CFlightPathDlg(FlightPathLists& keyFrames, CQm1Doc& document, QWidget* parent)
    : QDialog(parent), keyFrames_(keyFrames), document_(document), grid_(new CGridCtrl(this)),
      folders_(new CFolderCombo(this)), stringIds_(new CStringIdCombo(this)), distance_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("flightPathDialog"));
    setWindowTitle(QStringLiteral("Flight Path Table"));
    grid_->setObjectName(QStringLiteral("keyFrames"));
    grid_->setColumnCount(kColumns);
    grid_->setRowCount(kFlightPathRows);
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << QString::fromUtf8(heading);
    grid_->setHorizontalHeaderLabels(headings);
    for (int column = 0; column < kColumns; ++column)
        grid_->setColumnWidth(column, kColumnWidth);
    grid_->NumberRowHeadings();

    folders_->setObjectName(QStringLiteral("folder"));
    folders_->setEditable(true);
    folders_->SetDocument(&document.GetStringFolders());
    folders_->FillFolderNames();
    stringIds_->setObjectName(QStringLiteral("stringId"));
    stringIds_->setEditable(true);
    stringIds_->SetDocument(&document.GetStringFolders());
    // The string list follows the folder typed or chosen.
    const auto fillIds = [this] {
        stringIds_->Fill(Utf8ToCp1252(folders_->currentText().toStdString()), false);
    };
    connect(folders_, &QComboBox::currentTextChanged, this, fillIds);
    // The folder names were filled in before the connection was made, so the first string list has
    // to be asked for by hand.
    fillIds();
    distance_->setObjectName(QStringLiteral("distance"));
    DataExchange load(false);
    DDX_Double(load, distance_, m_distance);
    auto* angle = new QLineEdit(QStringLiteral("22.5"), this);
    angle->setObjectName(QStringLiteral("angle"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    layout->addLayout(side);
    QPushButton* rotation = Button(this, "Rotation", "rotation");
    connect(rotation, &QPushButton::clicked, this, &CFlightPathDlg::OnRotation);
    side->addWidget(rotation);
    auto* rotationForm = new QFormLayout;
    rotationForm->addRow(QStringLiteral("Angle between shots (degs)"), angle);
    side->addLayout(rotationForm);
    QPushButton* byString = Button(this, "By String", "byString");
    connect(byString, &QPushButton::clicked, this, &CFlightPathDlg::OnByString);
    side->addWidget(byString);
    auto* stringForm = new QFormLayout;
    stringForm->addRow(QStringLiteral("Folder"), folders_);
    stringForm->addRow(QStringLiteral("String"), stringIds_);
    stringForm->addRow(QStringLiteral("Distance between views"), distance_);
    side->addLayout(stringForm);
    side->addStretch(1);
    side->addWidget(OkCancelButtons(this));
    resize(900, 600);
}

void CFlightPathDlg::WriteRows(const std::vector<FlightPathRow>& rows)
{
    // Rows beyond the table's size are dropped, and table rows beyond the end of a shorter list
    // keep their text.
    for (std::size_t row = 0; row < rows.size() && row < kFlightPathRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            grid_->SetCellText(
                column, static_cast<int>(row),
                QString::fromStdString(FlightPathCellText(rows[row][static_cast<std::size_t>(column)])));
}

void CFlightPathDlg::OnRotation()
{
    // An empty column 0 is what ends the table for accept. If 50 rows were filled earlier, the 16
    // rotation rows replace rows 0 to 15 and accept stops at row 16, although columns 2 to 5 there
    // still hold old text.
    for (int row = 0; row < kFlightPathRows; ++row) {
        grid_->SetCellText(0, row, {});
        grid_->SetCellText(1, row, {});
    }
    if (keyFrames_.Count() > 0)
        WriteRows(RotationRows(keyFrames_.At(0)));
}

bool CFlightPathDlg::TakeValues()
{
    // The folder and string members are set before the distance is checked, so they hold the new
    // choice even when this returns false.
    m_folder = Utf8ToCp1252(folders_->currentText().toStdString());
    m_stringId = Utf8ToCp1252(stringIds_->currentText().toStdString());
    DataExchange save(true);
    DDX_Double(save, distance_, m_distance);
    return !save.Failed();
}

void CFlightPathDlg::OnByString()
{
    if (!TakeValues())
        return;
    CStringFolder* folder = FindJobFolder(document_, m_folder);
    if (folder == nullptr)
        return;
    // A negative index means that the folder has no string of that ID.
    const int s = folder->FindString(m_stringId);
    if (s < 0)
        return;
    WriteRows(StringRows(*folder, s, m_distance));
}

void CFlightPathDlg::accept()
{
    // A cell edit still open has to end before the cells are read.
    grid_->EndEditing();
    for (int row = 0; row < kFlightPathRows; ++row) {
        // A cell of spaces counts as empty, and rows below the first empty one are ignored even
        // when filled.
        if (grid_->GetCellText(0, row).trimmed().isEmpty())
            break;
        std::array<double, kColumns> cells{};
        for (int column = 0; column < kColumns; ++column)
            cells[static_cast<std::size_t>(column)] =
                ReadLeadingDouble(grid_->GetCellText(column, row).toStdString());
        // Columns 0 to 2 are the eye and 3 to 5 the target: cells 100, 200, 50, 110, 210, 40 give
        // eye (100, 200, 50) and target (110, 210, 40).
        keyFrames_.Add({{cells[0], cells[1], cells[2]}, {cells[3], cells[4], cells[5]}});
    }
    QDialog::accept();
}

}  // namespace qm
