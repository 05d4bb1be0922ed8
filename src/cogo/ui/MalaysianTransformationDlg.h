#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace qm {

class CQm1Doc;
class CReportLines;
struct MalaysianTransformationSettings;

// "Malaysian Transformations": the zone, the direction and the units of the state grid conversion,
// kept in the profile, for the job's selected points or for typed coordinates. OK converts the
// selected points (always through the job's metres) or runs the point dialog, then writes the
// report into the job's folder when "Printable Output" is checked.
class CMalaysianTransformationDlg final : public QDialog {
    Q_OBJECT

public:
    // What runs the typed coordinates' dialog; the point dialog modally unless a test sets another.
    using PointDialogRunner =
        std::function<void(const MalaysianTransformationSettings&, CReportLines&, QWidget* parent)>;

    CMalaysianTransformationDlg(CQm1Doc& document, QWidget* parent = nullptr);

    void SetPointDialogRunner(PointDialogRunner runner) { runPointDialog_ = std::move(runner); }
    void OnOk();

private:
    MalaysianTransformationSettings ChosenSettings() const;
    void EnableUnits();

    CQm1Doc& document_;
    QRadioButton* selectedPoints_ = nullptr;
    QRadioButton* enterCoordinates_ = nullptr;
    QButtonGroup* zones_ = nullptr;
    QButtonGroup* direction_ = nullptr;
    QButtonGroup* inputUnits_ = nullptr;
    QButtonGroup* outputUnits_ = nullptr;
    QCheckBox* printable_ = nullptr;
    PointDialogRunner runPointDialog_;
};

// Runs the dialog over the active window.
void RunMalaysianTransformation(CQm1Doc& document);

}  // namespace qm
