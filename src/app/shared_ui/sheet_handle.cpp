/*
 * Builds the bar at a fixed 40 by 4 pixels; the 2px radius is half its height, which rounds the
 * ends fully.
 */
#include "shared_ui/sheet_handle.h"

#include "shared_ui/theme.h"

#include <QFrame>

namespace zevrin {

QFrame *makeSheetHandle(QWidget *parent)
{
    auto *handle = new QFrame(parent);
    handle->setObjectName(QStringLiteral("sheetHandle"));
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(theme::outline.name()));
    return handle;
}

} // namespace zevrin
