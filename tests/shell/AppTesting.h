#pragma once

#include "shell/Qm1App.h"
#include "shell/QmSuperView.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;

namespace qm {
class CQm1View;
struct CPointRecord;
}  // namespace qm

namespace qm::test {

// A plan view that records the calculation messages and GPS texts relayed to it.
class RecordingPlanView final : public CQmSuperView {
public:
    explicit RecordingPlanView(CQm1Doc& document) : CQmSuperView(document, kPlanViewClass) {}
    int OnCalcMsg(int opcode, int number) override
    {
        calcMessages.emplace_back(opcode, number);
        return 1;
    }
    int OnGpsInput(const std::string& text) override
    {
        gpsTexts.push_back(text);
        return 1;
    }
    std::vector<std::pair<int, int>> calcMessages;
    std::vector<std::string> gpsTexts;
};

// The program started as a user starts it (without the splash), with a profile, a socket folder and
// a jobs folder of the test's own, and a scripted user interface for the messages.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program (again, after a restart).
    void StartApp();
    // Ends the program as the user does: the main window closes.
    void QuitApp();

    // Writes the job "name" with points 1 to pointCount into the jobs folder; its point file path.
    std::string MakeJob(const std::string& name, int pointCount = 3);
    // Writes the job "name" of those points into the jobs folder, opens it and forms its model in
    // the plan view; that view.
    CQm1View& OpenJobWithModel(const std::string& name, const std::vector<CPointRecord>& records);
    // Opens the job of the point file in its plan view, shown maximised; that view.
    CQm1View& OpenShownView(const std::string& pointFile);
    std::string JobFolder() const { return jobs_.Folder(); }
    // Runs the command as the menu or toolbar does, acting on the modal dialog it opens when given.
    void RunCommand(int id, const std::function<void(QWidget& dialog)>& actOnDialog = {});
    // Runs File Open or File New with the file name typed into the job file dialog and OK pressed.
    void ChooseInJobFileDialog(int command, const std::string& fileName);
    QAction* Action(int id);

    ScriptedUiServices ui_;
    TempFolder profileFolder_;
    TempFolder runtimeFolder_;
    TempFolder jobs_;
    std::unique_ptr<ScopedEnvironment> runtimeDir_;
    std::unique_ptr<CQm1App> app_;
};

}  // namespace qm::test
