/*
 * Passes a block of bytes through the desktop clipboard under one MIME type, which both directions
 * get from the same helper. Take gives nothing when that format is not on offer, so an empty block
 * remains distinct from no block.
 */
#include "shell/QtJobClipboard.h"

#include "shell/ClipboardFormat.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qm {

namespace {

QString MimeType()
{
    return QString::fromLatin1(kJobBlockMimeType);
}

}  // namespace

bool QtJobClipboard::Put(const std::vector<std::uint8_t>& block)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    const QByteArray bytes(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
    // Allocated with new because setMimeData hands ownership to the clipboard; it must not be
    // deleted here.
    auto* data = new QMimeData;
    data->setData(MimeType(), bytes);
    clipboard->setMimeData(data);
    // Fetched anew, since the clipboard may by now hold another owner's data.
    const QMimeData* offered = clipboard->mimeData();
    return offered != nullptr && offered->hasFormat(MimeType()) && offered->data(MimeType()) == bytes;
}

std::optional<std::vector<std::uint8_t>> QtJobClipboard::Take()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* offered = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (offered == nullptr || !offered->hasFormat(MimeType()))
        return std::nullopt;
    const QByteArray bytes = offered->data(MimeType());
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace qm
