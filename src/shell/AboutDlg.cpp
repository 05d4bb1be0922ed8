/*
 * Builds a fixed-size information box and fills in its system readings. The constructor creates
 * the labels, lays them out as caption and value rows, and last calls ShowSystemInfo, which writes
 * into three labels it must already find in place. Readings arrive as optionals, so a failed one
 * turns into a fixed text instead of a number.
 */
#include "shell/AboutDlg.h"

#include "common/NumberText.h"
#include "platform/Profile.h"
#include "platform/ProgramName.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr const char* kTitlePrefix = "About ";
constexpr const char* kNoticeText = "Copyright (C) Quillmark Software. All rights reserved.";
constexpr const char* kVersionCaption = "Version";
constexpr const char* kDefaultVersion = "1.05";

constexpr const char* kTotalMemoryCaption = "Total Physical Memory";
constexpr const char* kAvailableMemoryCaption = "Avail. Physical Memory";
constexpr const char* kDiskSpaceCaption = "Avail. Disk Space";
constexpr const char* kKilobytesFormat = "%lu KB";
constexpr const char* kDiskSpaceFormat = "%lu KB Free on %s";
constexpr const char* kUnavailableText = "Unavailable";

constexpr std::uint64_t kBytesPerKilobyte = 1024;

unsigned long Kilobytes(std::uint64_t bytes)
{
    // Division rounds down, so 2047 bytes give 1. The result is unsigned long to match %lu in the
    // formats, whatever type std::uint64_t is on the platform.
    return static_cast<unsigned long>(bytes / kBytesPerKilobyte);
}

QString KilobytesText(const std::optional<std::uint64_t>& bytes)
{
    // Only a missing value counts as unavailable; a reading of 0 bytes shows as "0 KB".
    if (!bytes)
        return QString::fromUtf8(kUnavailableText);
    return QString::fromStdString(FormatC(kKilobytesFormat, Kilobytes(*bytes)));
}

QLabel* ValueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The object name lets the label be looked up with findChild.
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(const QString& folder, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTitlePrefix) + QString::fromUtf8(kProgramTitle));

    auto* title = new QLabel(QString::fromUtf8(kProgramTitle), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    title->setFont(titleFont);

    auto* version = ValueLabel("versionLabel", this);
    version->setText(QString::fromStdString(
        Profile::Instance().GetProfileString(kOptionsSection, kVersionKey, kDefaultVersion)));

    totalMemory_ = ValueLabel("totalMemoryLabel", this);
    availableMemory_ = ValueLabel("availableMemoryLabel", this);
    diskSpace_ = ValueLabel("diskSpaceLabel", this);
    // Created without a parent; addLayout below hands it to the dialog's layout.
    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(16);
    const std::pair<const char*, QLabel*> rows[] = {
        {kVersionCaption, version},
        {kTotalMemoryCaption, totalMemory_},
        {kAvailableMemoryCaption, availableMemory_},
        {kDiskSpaceCaption, diskSpace_},
    };
    for (int row = 0; const auto& [caption, value] : rows) {
        facts->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        facts->addWidget(value, row, 1);
        ++row;
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    // The Ok button has the accept role, so a click on it emits accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QString::fromUtf8(kNoticeText), this));
    layout->addSpacing(12);
    layout->addLayout(facts);
    layout->addSpacing(12);
    layout->addWidget(buttons);
    // Holds the dialog at its size hint, so it follows the length of the texts and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The free space query gets the folder in the file system's own encoding; the text shown uses
    // the QString.
    ShowSystemInfo(ReadMemoryStatus(), FreeDiskSpace(QFile::encodeName(folder).toStdString()), folder);
}

void CAboutDlg::ShowSystemInfo(const std::optional<MemoryStatus>& memory,
                               const std::optional<std::uint64_t>& freeSpace, const QString& folder)
{
    // Both memory values come from one reading, so they are missing together.
    const auto total = memory ? std::optional(memory->totalPhysical) : std::nullopt;
    const auto available = memory ? std::optional(memory->availablePhysical) : std::nullopt;
    totalMemory_->setText(KilobytesText(total));
    availableMemory_->setText(KilobytesText(available));
    // 5242880 free bytes in /srv/jobs show as "5120 KB Free on /srv/jobs". The temporary behind
    // c_str() lives until the whole expression ends, so the pointer holds during FormatC.
    diskSpace_->setText(freeSpace ? QString::fromStdString(FormatC(kDiskSpaceFormat, Kilobytes(*freeSpace),
                                                                   folder.toStdString().c_str()))
                                  : QString::fromUtf8(kUnavailableText));
}

}  // namespace qm
