/*
 * Gives tests a dialog whose received picks can be read back in order of arrival. Picks come in
 * through OnCoordMsg, and closing the dialog runs closeEvent, which notifies the view before Qt
 * deletes the object. A pointer kept past the close should therefore be a QPointer.
 */
#pragma once

#include "common/CoordMsg.h"
#include "document/CalcMsg.h"
#include "shell/Qm1View.h"

#include <QCloseEvent>
#include <QDialog>
#include <QPointer>

#include <string>
#include <variant>
#include <vector>

namespace qm::test {

// A modeless dialog that takes picks as the calculation dialogs do: it records every "CoordMsg" it
// gets and tells its view with "CalcMsg" 2 when it closes.
class PickRecordingDialog final : public QDialog, public CoordMsgReceiver {
public:
    struct Pick {
        int code = 0;
        int number = 0;             // codes 0 and 1
        PickedPosition position{};  // codes 8 and 10
        std::string stringId;       // code 7
        int stringIndex = -1;       // code 7
    };

    explicit PickRecordingDialog(CQm1View* view) : view_(view) { setAttribute(Qt::WA_DeleteOnClose); }

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override
    {
        // The type held by the payload, not the code, decides which fields are filled; the others
        // keep their defaults. Positions and strings arrive as pointers, which must not be null,
        // and are copied so that the record outlives the message.
        Pick pick;
        pick.code = code;
        if (const int* number = std::get_if<int>(&payload))
            pick.number = *number;
        else if (const auto* pair = std::get_if<ArcPointPair>(&payload))
            pick.number = pair->pointNumber;
        else if (const auto* position = std::get_if<const PickedPosition*>(&payload))
            pick.position = **position;
        else if (const auto* string = std::get_if<const PickedString*>(&payload)) {
            pick.stringId = (*string)->stringId;
            pick.stringIndex = (*string)->stringIndex;
        }
        picks.push_back(pick);
        return 1;
    }

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Pick& pick : picks)
            codes.push_back(pick.code);
        return codes;
    }

    std::vector<Pick> picks;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // view_ turns null if the view is destroyed first, and then no message is sent. The cast
        // passes the dialog as its CoordMsgReceiver base.
        if (view_ != nullptr)
            view_->OnCalcMsg(calc_msg::kDialogClosing, static_cast<const CoordMsgReceiver*>(this));
        QDialog::closeEvent(event);
    }

private:
    QPointer<CQm1View> view_;
};

}  // namespace qm::test
