#pragma once

#include "document/CalcMsg.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qm::test {

// Runs call, during which a user acts on the modal dialog of type Dialog that it opens. A dialog the
// action leaves open is cancelled so that the call returns. True when such a dialog was shown.
template <typename Dialog, typename Call, typename Act>
bool WithModalDialog(Call&& call, Act&& act)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        shown = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    call();
    // Runs the action's timer when no dialog was shown.
    QCoreApplication::processEvents();
    return shown;
}

// The child of that object name; the test fails when there is none.
template <typename Widget>
Widget& Child(QWidget& parent, const char* name)
{
    auto* child = parent.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    if (child == nullptr)
        throw std::runtime_error(std::string("no child ") + name);
    return *child;
}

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
