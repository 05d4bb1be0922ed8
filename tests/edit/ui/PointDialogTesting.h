#pragma once

#include "document/CalcMsg.h"
#include "testing/ModalDialogs.h"
#include "testing/NamedChild.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace qm::test {

// Replaces a field's text as a user does: select everything, then type (or delete).
inline void Retype(QLineEdit& edit, const char* text)
{
    edit.selectAll();
    if (*text == '\0')
        QTest::keyClick(&edit, Qt::Key_Delete);
    else
        QTest::keyClicks(&edit, QLatin1String(text));
}

// A plan view that records the calculation messages a dialog sends it.
class RecordingCalcView final : public CalcMsgReceiver {
public:
    struct Request {
        int opcode = 0;
        CalcMarker marker{};                        // opcode 21
        const CoordMsgReceiver* closing = nullptr;  // opcode 2
    };

    int OnCalcMsg(int opcode, const CalcMsgPayload& payload) override
    {
        Request request;
        request.opcode = opcode;
        if (const auto* marker = std::get_if<CalcMarker>(&payload))
            request.marker = *marker;
        if (const auto* closing = std::get_if<const CoordMsgReceiver*>(&payload))
            request.closing = *closing;
        requests.push_back(request);
        return 1;
    }

    // The requests of one opcode.
    std::vector<Request> Of(int opcode) const
    {
        std::vector<Request> found;
        for (const Request& request : requests) {
            if (request.opcode == opcode)
                found.push_back(request);
        }
        return found;
    }

    std::vector<Request> requests;
};

}  // namespace qm::test
