/*
 * Asks for the two limits of the step check and keeps them in the profile from one run to the
 * next. The constructor builds the fields, reads the stored values into settings_ and shows them;
 * Save goes the other way, from the fields through settings_ to the profile. Both directions run
 * through Exchange, so the fields and their ranges are listed once.
 */
#include "edit/ui/QaStepsDlg.h"

#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "common/ui/WalkOrder.h"
#include "platform/Profile.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace qm {

namespace {

constexpr const char* kSection = "QA Routines";
constexpr const char* kRadiusKey = "Step Radius";
constexpr const char* kHeightDifferenceKey = "Step Height Difference";
constexpr double kLargestRadius = 1e9;
constexpr double kLargestHeightDifference = 1e8;

// A missing entry reads as "0.0", and atof gives 0 for text that is no number, so either way the
// field opens at 0.
double ProfileValue(const char* key)
{
    return std::atof(Profile::Instance().GetProfileString(kSection, key, "0.0").c_str());
}

}  // namespace

CQaStepsDlg::CQaStepsDlg(QWidget* parent) : CQaDialog("QA Check for Steps", false, parent)
{
    radius_ = new QLineEdit(this);
    heightDifference_ = new QLineEdit(this);
    auto* body = new QGridLayout;
    body->addWidget(new QLabel(QStringLiteral("Radius"), this), 0, 0);
    body->addWidget(radius_, 0, 1);
    body->addWidget(new QLabel(QStringLiteral("Height Difference"), this), 1, 0);
    body->addWidget(heightDifference_, 1, 1);
    SetBody(body);
    SetWalkOrder({radius_, heightDifference_, OkButton(), CancelButton()});

    settings_.radius = ProfileValue(kRadiusKey);
    settings_.heightDifference = ProfileValue(kHeightDifferenceKey);
    // settings_ has to be filled by now, as this exchange copies it into the fields.
    DataExchange load(false);
    Exchange(load);
    radius_->setFocus();
    radius_->selectAll();
}

void CQaStepsDlg::Exchange(DataExchange& dx)
{
    DDX_Double(dx, radius_, settings_.radius);
    DDV_MinMaxDouble(dx, radius_, settings_.radius, 0.0, kLargestRadius);
    DDX_Double(dx, heightDifference_, settings_.heightDifference);
    DDV_MinMaxDouble(dx, heightDifference_, settings_.heightDifference, 0.0, kLargestHeightDifference);
}

bool CQaStepsDlg::Save()
{
    DataExchange save(true);
    Exchange(save);
    if (save.Failed())
        return false;
    Profile& profile = Profile::Instance();
    // Three decimals are kept: 1.23456 is stored as 1.235 and opens so next time, while settings_
    // is not rounded here.
    profile.WriteProfileString(kSection, kRadiusKey, FormatC("%.3f", settings_.radius));
    profile.WriteProfileString(kSection, kHeightDifferenceKey, FormatC("%.3f", settings_.heightDifference));
    return true;
}

}  // namespace qm
