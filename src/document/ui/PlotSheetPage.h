#pragma once

#include <QWidget>

namespace qm {

class DataExchange;

// A page of the plot sheet: it moves its values between its controls and the sheet's page values.
// The interface lives here, below the folders whose pages the sheet shows, so that each of them can
// make its own.
class PlotSheetPage : public QWidget {
public:
    using QWidget::QWidget;

    // Loading shows the values, saving takes the controls' values (a refused value fails the pass).
    virtual void Exchange(DataExchange& dx) = 0;
    // The sheet is closing with Cancel: a page that writes to the job while it is open stops.
    virtual void Cancel() {}
};

}  // namespace qm
