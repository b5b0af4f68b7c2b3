#include "qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zevrin {

QtClipboard::QtClipboard(QClipboard *clipboard) : m_clipboard(clipboard ? clipboard : QGuiApplication::clipboard()) {}

QMimeData *QtClipboard::secretMimeData(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
#if defined(Q_OS_WIN)
    // Clipboard monitors, the clipboard history (Win+V) and the cloud clipboard skip content that
    // carries these formats.
    const QByteArray zero(4, '\0');
    data->setData(
        QStringLiteral("application/x-qt-windows-mime;value=\"ExcludeClipboardContentFromMonitorProcessing\""),
        QByteArray(1, '\0'));
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"CanIncludeInClipboardHistory\""), zero);
    data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"CanUploadToCloudClipboard\""), zero);
#elif defined(Q_OS_MACOS)
    // The pasteboard convention that clipboard managers on macOS honour for passwords.
    data->setData(QStringLiteral("application/x-nspasteboard-concealed-type"), QByteArrayLiteral("secret"));
#else
    // Klipper and the clipboard managers that follow it keep no history of this content.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
#endif
    return data;
}

void QtClipboard::setSecretText(const QString &text)
{
    m_clipboard->setMimeData(secretMimeData(text), QClipboard::Clipboard);
}

QString QtClipboard::text() const
{
    return m_clipboard->text(QClipboard::Clipboard);
}

} // namespace zevrin
