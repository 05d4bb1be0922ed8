#pragma once

#include "document/GpsReadouts.h"

#include <QFrame>
#include <QString>
#include <QToolBar>

class QAction;
class QLineEdit;

namespace qm {

// A small bordered window of the GPS toolbar that shows one value in black on a fill colour.
class CGpsReadoutWindow final : public QFrame {
    Q_OBJECT

public:
    explicit CGpsReadoutWindow(QWidget* parent = nullptr);

    void SetReadout(const QString& text, Rgb fill);
    const QString& Text() const { return text_; }
    Rgb Fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Rgb fill_{};
};

// The GPS toolbar: the StartStop, Options and Reset Local buttons, then the read-outs of the last GPS
// record: easting, northing and height; the two deviations and the satellite count, each coloured by
// its alarm and warning thresholds; and the two texts of the record.
class CGpsToolBar final : public QToolBar {
    Q_OBJECT

public:
    // The actions belong to the caller; Reset Local has no handler and is shown disabled.
    CGpsToolBar(QAction* startStop, QAction* options, QAction* resetLocal, QWidget* parent = nullptr);

    void UpdateGpsReadouts(double easting, double northing, double height, double deviation1,
                           double deviation2, int satellites, const QString& text1, const QString& text2);

    void SetThresholds(const GpsThresholds& thresholds);
    const GpsThresholds& Thresholds() const { return thresholds_; }

private:
    QLineEdit* AddTextField(int gap, const char* name, int width);
    // A text field at least the given width, and wide enough to show a coordinate whole in its font.
    QLineEdit* AddCoordinateField(int gap, const char* name, int width);
    CGpsReadoutWindow* AddReadoutWindow(int gap, const char* name, int width);
    // A blank of the given width before the next field.
    void AddGap(int width);
    void UpdateColouredReadouts();

    QLineEdit* easting_ = nullptr;
    QLineEdit* northing_ = nullptr;
    QLineEdit* height_ = nullptr;
    CGpsReadoutWindow* deviation1Window_ = nullptr;
    CGpsReadoutWindow* deviation2Window_ = nullptr;
    CGpsReadoutWindow* satellitesWindow_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    GpsThresholds thresholds_;
    double deviation1_ = 0;
    double deviation2_ = 0;
    int satellites_ = 0;
};

}  // namespace qm
