#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace qm::test {

// How long a dialog acted on may stay open before it counts as left open.
inline constexpr int kLeftOpenMilliseconds = 5000;

// Acts on the first visible modal dialog of type T, from inside its own event loop; gives up after
// a few seconds. A dialog the action leaves open for long is closed and the test fails.
template <typename T>
void WhenModalOpens(std::function<void(T&)> act)
{
    auto* timer = new QTimer;
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if ((dialog == nullptr || !dialog->isVisible()) && ++*waited < 500)
            return;
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (dialog == nullptr)
            return;
        const QPointer<T> acted(dialog);
        act(*dialog);
        // A dialog the action left open, with any it opened in turn, is closed after a while, so
        // that the test fails instead of waiting for ever.
        QTimer::singleShot(kLeftOpenMilliseconds, [acted] {
            if (acted.isNull() || !acted->isVisible())
                return;
            ADD_FAILURE() << "a modal dialog was left open";
            for (int k = 0; k < 10; ++k) {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal == nullptr)
                    break;
                if (auto* open = qobject_cast<QDialog*>(modal))
                    open->reject();
                else
                    modal->close();
            }
        });
    });
    timer->start(10);
}

// Chooses a file in a file dialog and opens it, as a user would: the file is selected (which leaves
// the name box alone while it has the focus), then its whole path typed into the name box, which
// counts as it stands whatever folder the dialog shows.
inline void ChooseFileIn(QFileDialog& files, const std::string& path)
{
    const QString whole = QString::fromStdString(path);
    files.selectFile(whole);
    if (auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(whole);
    QMetaObject::invokeMethod(&files, "accept");
}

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

}  // namespace qm::test
