/*
 * Draws single glyphs of an icon font into pixmaps and icons. registerFont() must succeed before
 * the first drawing for the font's real family name to be used; until then pixmap() asks for
 * "Material Icons" by name.
 */
#include "shared_ui/icons.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {
QString s_family; // set once the font is registered
}

bool Icons::registerFont()
{
    const int id = QFontDatabase::addApplicationFont(u":/zevrin/fonts/MaterialIcons-Regular.ttf"_s);
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        s_family = families.first();
    return !s_family.isEmpty();
}

QPixmap Icons::pixmap(Glyph glyph, const QColor &color, int size, qreal devicePixelRatio)
{
    // `size` is in logical pixels: 24 at a ratio of 2.0 allocates 48 × 48, while the painter still
    // works in a 24 × 24 square.
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(s_family.isEmpty() ? u"Material Icons"_s : s_family);
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(static_cast<char16_t>(glyph))));
    return pm;
}

QIcon Icons::icon(Glyph glyph, const QColor &color, int size)
{
    QIcon icon;
    icon.addPixmap(pixmap(glyph, color, size, 1.0));
    icon.addPixmap(pixmap(glyph, color, size, 2.0));
    return icon;
}

} // namespace zevrin
