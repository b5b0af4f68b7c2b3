/*
 * Lays out the logo, texts and a spinner in one centered column over a gradient that the widget
 * paints itself. The translated labels are members because retranslate() fills them, once at
 * construction and again at each language change; the rest is fixed when built. The
 * LocalizationContext is held by reference and must outlive the widget.
 */
#include "splash_screen.h"

#include "l10n/localization_context.h"
#include "shared_ui/brand_logo.h"
#include "shared_ui/spinner.h"
#include "shared_ui/theme.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

SplashScreen::SplashScreen(LocalizationContext &l10n, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_name(new QLabel(this)), m_tagline(new QLabel(this)), m_privacy(new QLabel(this))
{
    setObjectName(u"splash"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 40);
    column->setSpacing(0);
    // The spare height is split 3 to 4 with the stretch further down, which puts the block
    // slightly above the middle: of 350 spare pixels, 150 go above and 200 below.
    column->addStretch(3);
    column->addWidget(new BrandLogo(92, Qt::white, theme::primary, this), 0, Qt::AlignHCenter);
    column->addSpacing(22);

    m_name->setObjectName(u"splashTitle"_s);
    m_name->setFont(theme::font(34, QFont::Bold));
    m_name->setStyleSheet(u"color: white;"_s);
    m_name->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_name);
    column->addSpacing(4);

    // The wordmark comes from a static function that takes no language, so it needs no member and
    // no retranslation.
    auto *wordmark = new QLabel(AppLocalizations::brandWordmark(), this);
    QFont caps = theme::font(12, QFont::DemiBold);
    caps.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    wordmark->setFont(caps);
    wordmark->setStyleSheet(u"color: rgba(255, 255, 255, 0.72);"_s);
    wordmark->setAlignment(Qt::AlignHCenter);
    column->addWidget(wordmark);
    column->addSpacing(28);

    for (QLabel *line : {m_tagline, m_privacy}) {
        line->setFont(theme::font(15, QFont::Medium));
        line->setStyleSheet(u"color: rgba(255, 255, 255, 0.9);"_s);
        line->setAlignment(Qt::AlignHCenter);
        // Wrapping lets a long translation take more lines instead of forcing the window wider.
        line->setWordWrap(true);
        column->addWidget(line);
        column->addSpacing(6);
    }
    m_tagline->setObjectName(u"splashTagline"_s);
    m_privacy->setObjectName(u"splashPrivacy"_s);
    column->addStretch(4);
    column->addWidget(new Spinner(22, Qt::white, this), 0, Qt::AlignHCenter);

    connect(&m_l10n, &LocalizationContext::languageChanged, this, &SplashScreen::retranslate);
    // The three labels are empty until this first call.
    retranslate();
}

void SplashScreen::retranslate()
{
    const AppLocalizations &tr = m_l10n.tr();
    m_name->setText(tr.productName());
    m_tagline->setText(tr.splashTagline());
    m_privacy->setText(tr.splashPrivacy());
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradient is rebuilt from the current rectangle at each paint, so it runs corner to
    // corner at any window size. The child widgets are drawn on top afterwards.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0.0, theme::splashStart);
    gradient.setColorAt(0.55, theme::splashMiddle);
    gradient.setColorAt(1.0, theme::splashEnd);
    painter.fillRect(rect(), gradient);
}

} // namespace zevrin
