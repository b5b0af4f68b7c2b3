/*
 * Lays pages out as rectangles in one column, paints those in view and has their images rendered
 * in the background. Setting a document, zooming and resizing lead to relayout(), which rebuilds
 * the rectangles and scroll ranges; scrolling only updates the current page and requests images.
 * Finished renders come back to the widget's thread, where a generation number decides whether
 * they still fit. Page indices are 0-based inside and 1-based in the signals, the counter and
 * scrollToPage().
 */
#include "shared_ui/pdf_pages_view.h"

#include "ports/pdf_renderer.h"
#include "shared_ui/theme.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QtConcurrent>

namespace zevrin {

PdfPagesView::PdfPagesView(QWidget *parent) : QAbstractScrollArea(parent), m_counter(new QLabel(this))
{
    setObjectName(QStringLiteral("pdfPages"));
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(0x52, 0x56, 0x5F));
    viewport()->setPalette(palette);
    // Fitted pages are never wider than the view; zoomed in, they scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(40);

    m_counter->setObjectName(QStringLiteral("pageCounter"));
    m_counter->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_counter->setStyleSheet(QStringLiteral("QLabel { background: rgba(0,0,0,170); color: white; "
                                            "border-radius: 12px; padding: 4px 12px; }"));
    m_counter->setFont(theme::font(12, QFont::Medium));
    m_counter->hide();
}

PdfPagesView::~PdfPagesView() = default;

void PdfPagesView::setDocument(std::shared_ptr<const PdfDocument> document)
{
    m_document = std::move(document);
    m_rendered.clear();
    m_pending.clear();
    // Renders of the previous document may still be running; raising the generation makes their
    // results be dropped on arrival.
    ++m_generation;
    relayout();
}

QString PdfPagesView::counterText() const
{
    return m_layout.isEmpty() ? QString() : QStringLiteral("%1 / %2").arg(m_current).arg(m_layout.size());
}

void PdfPagesView::scrollToPage(int page)
{
    // Numbers outside 1 to the page count are ignored, including the 0 that stands for no pages.
    // The spacing is subtracted so the gap above the page stays visible.
    if (page >= 1 && page <= m_layout.size())
        verticalScrollBar()->setValue(m_layout.at(page - 1).top() - kSpacing);
}

// In a view 800 wide the fitted width is 800 - 24 = 776, and a zoom of 1.5 makes it 1164. The
// lower bounds keep the width positive in a very narrow view.
int PdfPagesView::pageWidth() const
{
    const int fitted = qMin(kMaxPageWidth, qMax(100, viewport()->width() - 2 * kSpacing));
    return qMax(50, qRound(fitted * m_zoom));
}

void PdfPagesView::setZoom(qreal zoom)
{
    const qreal bounded = qBound(kMinZoom, zoom, kMaxZoom);
    // Zooming further at a limit ends here, so the rendered pages are not thrown away for nothing.
    if (qFuzzyCompare(bounded, m_zoom))
        return;
    m_zoom = bounded;
    restartAt(m_current);
}

// The page is passed by value because relayout() overwrites m_current before the scroll back to
// it.
void PdfPagesView::restartAt(int page)
{
    // The pages take the new width; renders of the old one are of no use any more.
    m_rendered.clear();
    m_pending.clear();
    ++m_generation;
    relayout();
    scrollToPage(page);
}

void PdfPagesView::relayout()
{
    m_layout.clear();
    if (m_document) {
        const int width = pageWidth();
        int y = kSpacing;
        for (int page = 0; page < m_document->pageCount(); ++page) {
            const QSizeF points = m_document->pageSize(page);
            // Keeps the page's proportions: 595 x 842 points at width 776 gives a height of 1098.
            // A page without a usable size becomes a square, which also avoids dividing by zero.
            const int height = points.isEmpty() ? width : qMax(1, int(width * points.height() / points.width()));
            m_layout.append(QRect(0, y, width, height));
            y += height + kSpacing;
        }
        // The rectangles must be complete by now: a shrinking range can move the scroll value,
        // which calls scrollContentsBy() at once and reads them.
        verticalScrollBar()->setRange(0, qMax(0, y - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        horizontalScrollBar()->setRange(0, qMax(0, width + 2 * kSpacing - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
    }
    updateCurrentPage();
    renderVisiblePages();
    viewport()->update();
}

// First and last 0-based index of the pages touching the view, or -1 for both when there are none.
std::pair<int, int> PdfPagesView::visibleRange() const
{
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    int first = -1;
    int last = -1;
    for (int i = 0; i < m_layout.size(); ++i) {
        const QRect &r = m_layout.at(i);
        if (r.bottom() >= top && r.top() <= bottom) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

void PdfPagesView::updateCurrentPage()
{
    int current = 0;
    if (!m_layout.isEmpty()) {
        // The page that holds the middle of the view; the last one at the very end.
        const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
        current = 1;
        for (int i = 0; i < m_layout.size(); ++i) {
            // The gap above a page counts as part of it. With page 1 at 12 and 1098 high, page 2
            // starts at 1122 and becomes current once the middle reaches 1110.
            if (m_layout.at(i).top() - kSpacing <= middle)
                current = i + 1;
        }
        // A short last page may never reach the middle, so the end of the scroll range selects it.
        // A maximum of 0 means everything fits without scrolling, and the middle decides.
        if (verticalScrollBar()->value() >= verticalScrollBar()->maximum() && verticalScrollBar()->maximum() > 0)
            current = int(m_layout.size());
    }
    const bool changed = current != m_current;
    m_current = current;
    m_counter->setText(counterText());
    m_counter->setVisible(!m_layout.isEmpty());
    placeCounter();
    if (changed)
        Q_EMIT currentPageChanged(m_current);
}

void PdfPagesView::placeCounter()
{
    // The text changes the label's width, so it is resized before being placed by its right edge.
    m_counter->adjustSize();
    const QRect area = viewport()->geometry();
    m_counter->move(area.right() - m_counter->width() - 16, area.bottom() - m_counter->height() - 16);
    m_counter->raise();
}

void PdfPagesView::renderVisiblePages()
{
    if (!m_document || m_layout.isEmpty())
        return;
    const auto [first, last] = visibleRange();
    if (first < 0)
        return;
    // Keeping reaches one page further than rendering, so small scrolls back and forth do not
    // repeat work: with pages 4 to 5 visible, 3 to 6 are requested and 2 to 7 kept.
    const int keepFrom = qMax(0, first - kKeptAround);
    const int keepTo = qMin(int(m_layout.size()) - 1, last + kKeptAround);
    for (auto it = m_rendered.begin(); it != m_rendered.end();) {
        if (it.key() < keepFrom || it.key() > keepTo)
            it = m_rendered.erase(it);
        else
            ++it;
    }
    const qreal ratio = devicePixelRatioF();
    for (int page = qMax(0, first - 1); page <= qMin(int(m_layout.size()) - 1, last + 1); ++page) {
        if (m_rendered.contains(page) || m_pending.contains(page))
            continue;
        m_pending.insert(page);
        // Rendered in device pixels: at a ratio of 2, a 776 x 1098 page becomes 1552 x 2196, and
        // the ratio set on the result restores its logical size.
        const QSize pixels = (QSizeF(m_layout.at(page).size()) * ratio).toSize();
        auto *watcher = new QFutureWatcher<QImage>(this);
        const int generation = m_generation;
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, page, generation, ratio] {
            watcher->deleteLater();
            // A stale result must leave m_pending alone, since the same page may already be queued
            // there for the new generation.
            if (generation != m_generation)
                return;
            m_pending.remove(page);
            QImage image = watcher->result();
            image.setDevicePixelRatio(ratio);
            m_rendered.insert(page, image);
            viewport()->update();
            Q_EMIT pageRendered(page + 1);
        });
        // The future is set after connecting so that finished cannot be missed. The task holds its
        // own share of the document, which thus outlives a setDocument() during the render;
        // several pages may render at once.
        watcher->setFuture(
            QtConcurrent::run([document = m_document, page, pixels] { return document->render(page, pixels); }));
    }
}

void PdfPagesView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    int dx = 0;
    if (!m_layout.isEmpty()) {
        const int width = m_layout.first().width();
        // Pages that fit with their margins are centred. Otherwise, at width 1164 in a view of
        // 800, the offset runs from 12 to -376, leaving 12 on the right at the end.
        dx = width + 2 * kSpacing <= viewport()->width() ? (viewport()->width() - width) / 2
                                                         : kSpacing - horizontalScrollBar()->value();
    }
    const int dy = -verticalScrollBar()->value();
    for (int i = 0; i < m_layout.size(); ++i) {
        const QRect r = m_layout.at(i).translated(dx, dy);
        if (!r.intersects(viewport()->rect()))
            continue;
        const auto rendered = m_rendered.constFind(i);
        // White stands in for a page still rendering and also for a null image, which stays stored
        // and so is not requested again while kept.
        if (rendered != m_rendered.constEnd() && !rendered->isNull())
            painter.drawImage(r, *rendered);
        else
            painter.fillRect(r, Qt::white);
    }
}

void PdfPagesView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int width = m_layout.isEmpty() ? 0 : m_layout.first().width();
    // All pages share one width, so the first speaks for them. If it is unchanged, as when only
    // the height differs, the renders stay valid and only ranges and positions are redone.
    if (width != pageWidth()) {
        restartAt(m_current);
    } else {
        relayout();
    }
    placeCounter();
}

void PdfPagesView::scrollContentsBy(int, int)
{
    updateCurrentPage();
    renderVisiblePages();
    viewport()->update();
}

} // namespace zevrin
