/*
 * Swaps the button's label for a spinner and back. The spinner pointer doubles as the busy flag,
 * so repeating a setBusy() call has no effect, and a label set while busy is kept in m_label until
 * the spinner goes.
 */
#include "features/unlock/busy_button.h"

#include "shared_ui/spinner.h"

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {
constexpr int spinnerSize = 20;
}

BusyButton::BusyButton(const QString &objectName, QWidget *parent) : QPushButton(parent)
{
    setObjectName(objectName);
    setProperty("variant", u"primary"_s);
    setMinimumHeight(46);
}

void BusyButton::setLabel(const QString &label)
{
    m_label = label;
    if (!m_spinner)
        setText(label);
}

void BusyButton::setBusy(bool busy)
{
    if (busy && !m_spinner) {
        setText(QString());
        m_spinner = new Spinner(spinnerSize, Qt::white, this);
        // Centred by hand: on a button of 200 × 46 the spinner lands at 90, 13.
        m_spinner->move((width() - spinnerSize) / 2, (height() - spinnerSize) / 2);
        m_spinner->show();
    } else if (!busy && m_spinner) {
        delete m_spinner;
        m_spinner = nullptr;
        setText(m_label);
    }
}

} // namespace zevrin
