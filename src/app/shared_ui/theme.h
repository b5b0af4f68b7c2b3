#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QApplication;

namespace zevrin {

// The one look of the program: the same indigo theme for light and dark system appearance, so the
// vault looks the same wherever it is opened.
namespace theme {

inline const QColor primary{0x4F, 0x46, 0xE5};
inline const QColor error{0xE0, 0x55, 0x3F};
inline const QColor success{0x1B, 0x9E, 0x6B};
inline const QColor pageBackground{0xF4, 0xF5, 0xF7};
inline const QColor text{0x1B, 0x20, 0x30};
inline const QColor secondaryText{0x6B, 0x72, 0x80};
inline const QColor primarySurface{0xEE, 0xF0, 0xFE};
inline const QColor surface{0xFF, 0xFF, 0xFF};
inline const QColor outline{0xE2, 0xE4, 0xEA};
inline const QColor warningSurface{0xFF, 0xF6, 0xE0};
inline const QColor warningText{0x8A, 0x5A, 0x00};
inline const QColor errorSurface{0xFD, 0xEC, 0xE9};

// Splash gradient stops, top left to bottom right.
inline const QColor splashStart{0x4F, 0x46, 0xE5};
inline const QColor splashMiddle{0x3A, 0x32, 0xC4};
inline const QColor splashEnd{0x24, 0x1F, 0x7A};

inline constexpr auto fontFamily = "Pretendard";

// Loads the bundled Pretendard weights from the resources. Returns false when one could not be
// loaded (the program still runs, on the system's sans-serif font).
bool registerFonts();

// Families in the order Qt should try them for the given interface language: Pretendard first,
// then the Noto CJK face whose ideographs match the language, so Japanese kanji do not come out
// in Korean shapes and the other way round.
[[nodiscard]] QStringList fontFamilies(const QString &languageCode);

// A font of the interface in the given point size and weight.
[[nodiscard]] QFont font(qreal pointSize, QFont::Weight weight = QFont::Normal);

// Fusion style, palette, style sheet and font of the whole application.
void apply(QApplication &app, const QString &languageCode);

// The application style sheet (exposed so the screenshot tool and tests see the same look).
[[nodiscard]] QString styleSheet();

} // namespace theme
} // namespace zevrin
