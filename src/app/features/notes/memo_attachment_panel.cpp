/*
 * Shows and edits one kind of attachment, pictures or other files, in a draft that belongs to the
 * caller. Picked files pass the draft's rules, and each edit made here is followed by rebuild,
 * which creates the tiles or rows anew from the draft, and by draftChanged. Stored pictures are
 * loaded on demand into a cache keyed by attachment id, and a finished load triggers another
 * rebuild. The coroutines hold a guarded pointer to the panel, because it can be destroyed while
 * they wait.
 */
#include "features/notes/memo_attachment_panel.h"

#include "base/log_categories.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "ports/file_dialogs.h"
#include "shared_ui/attachment_actions.h"
#include "shared_ui/flow_layout.h"
#include "shared_ui/launch.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/photo_source_sheet.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

// Exactly one of m_flow and m_rows is created, and the rebuild tests m_flow to tell the two kinds
// apart. The draft, the localization and the vault are held by reference, so they must outlive the
// panel.
MemoAttachmentPanel::MemoAttachmentPanel(Kind kind, Services services, MemoAttachmentDraft &draft, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_s(std::move(services)), m_draft(draft), m_title(new QLabel(this)),
      m_remark(new QLabel(this)), m_items(new QWidget(this))
{
    setObjectName(kind == Kind::photo ? u"photoPanel"_s : u"filePanel"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    m_title->setProperty("role", u"fieldLabel"_s);
    header->addWidget(m_title);
    header->addStretch(1);
    m_remark->setProperty("role", u"secondary"_s);
    m_remark->setFont(theme::font(12));
    header->addWidget(m_remark);
    column->addLayout(header);
    if (kind == Kind::file) {
        m_formats = new QLabel(this);
        m_formats->setProperty("role", u"secondary"_s);
        m_formats->setFont(theme::font(12));
        column->addWidget(m_formats);
        m_rows = new QVBoxLayout(m_items);
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setSpacing(4);
        column->addWidget(m_items);
        auto *choose = new QPushButton(this);
        choose->setObjectName(u"chooseFiles"_s);
        choose->setIcon(Icons::icon(glyphs::upload, theme::primary, 18));
        // Without file dialogs the button stays visible but disabled; pickFiles makes the same
        // check for direct callers.
        choose->setEnabled(m_s.fileDialogs != nullptr);
        connect(choose, &QPushButton::clicked, this, [this] { launch(this, pickFiles()); });
        column->addWidget(choose);
        m_addButton = choose;
    } else {
        m_flow = new FlowLayout(m_items, 8);
        column->addWidget(m_items);
    }
    connect(&m_s.l10n, &LocalizationContext::languageChanged, this, &MemoAttachmentPanel::retranslate);
    // This sets the first texts and, through rebuild, also creates the first tiles or rows. The
    // layouts above must exist by then.
    retranslate();
}

// True when both sides agree: a photo panel with an image, or a file panel with anything else. An
// attachment therefore belongs to exactly one of the two kinds of panel.
bool MemoAttachmentPanel::shows(AttachmentKind kind) const
{
    return (m_kind == Kind::photo) == (kind == AttachmentKind::image);
}

QString MemoAttachmentPanel::refusal(FileRules::FileError error) const
{
    const AppLocalizations &tr = m_s.l10n.tr();
    // The size limit reads the same in both panels. Any other error is reported as a wrong format,
    // in words that depend on the panel.
    if (error == FileRules::FileError::tooLarge)
        return tr.exceedsLimitMb(FileRules::kMaxMegabytes);
    return m_kind == Kind::photo ? tr.imagesMustBeJpgOrPng() : tr.unsupportedFileFormat();
}

// A refused file gets its message and the loop goes on, so of three files with one bad the other
// two are added. The rebuild and the signal come once at the end, even when nothing was added.
void MemoAttachmentPanel::addChosen(const QList<QPair<QString, QByteArray>> &files)
{
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    const AttachmentSource source = m_kind == Kind::photo ? AttachmentSource::camera : AttachmentSource::file;
    for (const auto &[name, bytes] : files) {
        if (const auto error = m_draft.add(name, bytes, source)) {
            const QString reason = refusal(*error);
            // A message in the file panel names the file, since several can be chosen at once; the
            // photo panel shows the bare reason.
            if (m_s.showMessage)
                m_s.showMessage(m_kind == Kind::photo ? reason : t.fileProblem(name, reason));
        }
    }
    rebuild();
    Q_EMIT draftChanged();
}

QCoro::Task<void> MemoAttachmentPanel::pickPhoto()
{
    if (!m_s.fileDialogs)
        co_return;
    // The pointer turns null when the panel is destroyed. After each wait it has to be tested
    // before any member is used, m_s included, which is why it comes first in the conditions
    // below.
    QPointer<MemoAttachmentPanel> self(this);
    std::optional<PickedFile> photo;
    try {
        QCoro::Task<std::optional<PickedFile>> picking =
            PhotoSourceSheet::pickPhoto(this, m_s.l10n, *m_s.fileDialogs, FileRules::kMaxBytes);
        photo = co_await std::move(picking);
    } catch (const std::exception &error) {
        qCWarning(lcAttachmentPanel) << "picking a photo failed:" << error.what();
        if (self && m_s.showMessage)
            m_s.showMessage(NotesTexts::of(m_s.l10n.tr()).couldntLoadImage());
        co_return;
    }
    // No picture means that nothing was picked, which ends without a message.
    if (!self || !photo)
        co_return;
    // An oversized picture came back unread: refused by its size alone.
    if (const auto error = FileRules::validate(photo->name, photo->sizeBytes, AttachmentSource::camera)) {
        if (m_s.showMessage)
            m_s.showMessage(refusal(*error));
        co_return;
    }
    // addChosen measures the bytes themselves, and an unread picture has none to measure. The
    // check on the reported size therefore has to come first.
    addChosen({{photo->name, photo->bytes}});
}

QCoro::Task<void> MemoAttachmentPanel::pickFiles()
{
    if (!m_s.fileDialogs)
        co_return;
    QPointer<MemoAttachmentPanel> self(this);
    QList<PickedFile> files;
    OpenFilesRequest request;
    request.allowMultiple = true;
    request.withData = true;
    // The extensions narrow the choice in the dialog; the draft still checks each file by name and
    // size when it is added.
    request.extensions = FileRules::allowedExtensions(AttachmentSource::file);
    // A file over the limit comes back unread, with its size only.
    request.maxBytes = FileRules::kMaxBytes;
    try {
        files = co_await m_s.fileDialogs->openFiles(request);
    } catch (const std::exception &error) {
        qCWarning(lcAttachmentPanel) << "picking files failed:" << error.what();
        if (self && m_s.showMessage)
            m_s.showMessage(NotesTexts::of(m_s.l10n.tr()).couldNotOpenFile());
        co_return;
    }
    if (!self || files.isEmpty())
        co_return;
    QList<QPair<QString, QByteArray>> chosen;
    for (const PickedFile &file : std::as_const(files)) {
        // A file exactly at the limit passes here. A larger one has only its size and no content,
        // so it is refused before it can reach the draft, and the remaining files are still taken.
        if (file.sizeBytes > FileRules::kMaxBytes) {
            if (m_s.showMessage)
                m_s.showMessage(
                    NotesTexts::of(m_s.l10n.tr()).fileProblem(file.name, refusal(FileRules::FileError::tooLarge)));
            continue;
        }
        chosen.append({file.name, file.bytes});
    }
    addChosen(chosen);
}

// The attachment is taken by value so that the coroutine owns its copy. The click handler that
// started it goes away with its row, and a rebuild can remove that row while the file is being
// opened.
QCoro::Task<void> MemoAttachmentPanel::openAttachment(Attachment attachment)
{
    if (!m_s.actions)
        co_return;
    QPointer<MemoAttachmentPanel> self(this);
    try {
        co_await m_s.actions->open(this, attachment);
    } catch (const std::exception &error) {
        qCWarning(lcAttachmentPanel) << "opening an attachment failed:" << error.what();
        // A failure is logged in any case, but shown only while the panel still exists.
        if (self && m_s.showMessage)
            m_s.showMessage(NotesTexts::of(m_s.l10n.tr()).couldNotOpenFile());
    }
}

// Like openAttachment, this keeps its own copy of the attachment across the wait.
QCoro::Task<void> MemoAttachmentPanel::exportAttachment(Attachment attachment)
{
    if (!m_s.actions)
        co_return;
    QPointer<MemoAttachmentPanel> self(this);
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    try {
        const AttachmentActions::ExportOutcome outcome = co_await m_s.actions->exportAttachment(this, attachment);
        // Only a finished save is confirmed; any other outcome that is not an exception passes
        // without a message.
        if (self && outcome == AttachmentActions::ExportOutcome::saved && m_s.showMessage)
            m_s.showMessage(t.fileSaved());
    } catch (const std::exception &error) {
        qCWarning(lcAttachmentPanel) << "exporting an attachment failed:" << error.what();
        if (self && m_s.showMessage)
            m_s.showMessage(t.couldNotExport());
    }
}

QCoro::Task<void> MemoAttachmentPanel::loadThumbnail(QString id)
{
    // Each rebuild asks again for every picture still missing, so this stops a second load while
    // the first is running. The id is never taken out of m_loading, which limits an attachment to
    // one load per panel, also after a failure.
    if (m_loading.contains(id) || m_thumbnails.contains(id))
        co_return;
    m_loading.insert(id);
    QPointer<MemoAttachmentPanel> self(this);
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await m_s.vault.loadAttachment(id);
    } catch (const std::exception &error) {
        qCWarning(lcAttachmentPanel) << "a thumbnail could not be loaded:" << error.what();
    }
    if (!self)
        co_return;
    // A failed load or unreadable data leaves the pixmap null. It is stored all the same, because
    // a null entry still counts as present and keeps later rebuilds from asking again.
    QPixmap picture;
    if (bytes)
        picture.loadFromData(*bytes);
    // An attachment that cannot be loaded keeps an empty square.
    m_thumbnails.insert(id, picture);
    rebuild();
}

// Makes a tile without a parent for the caller to put into the layout. An empty onOpen leaves the
// picture without a click action, as for pictures not stored yet.
QWidget *MemoAttachmentPanel::thumbnail(const QPixmap &picture, const QString &name, std::function<void()> onRemove,
                                        std::function<void()> onOpen)
{
    auto *tile = new QWidget;
    tile->setFixedSize(64, 64);
    auto *image = new QToolButton(tile);
    image->setObjectName(u"thumbnail"_s);
    image->setGeometry(0, 0, 64, 64);
    image->setStyleSheet(u"QToolButton { background: %1; border-radius: 10px; }"_s.arg(theme::outline.name()));
    image->setAccessibleName(name);
    if (!picture.isNull()) {
        image->setIcon(QIcon(picture.scaled(64, 64, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
        image->setIconSize(QSize(64, 64));
    }
    if (onOpen)
        connect(image, &QToolButton::clicked, this, onOpen);
    // Created after the picture button, so it lies above it and receives the clicks in its corner.
    // Its right edge is at 44 + 18 = 62, two pixels inside the 64 pixel tile.
    auto *remove = new QToolButton(tile);
    remove->setObjectName(u"removeAttachment"_s);
    remove->setGeometry(44, 2, 18, 18);
    remove->setIcon(Icons::icon(Icons::Glyph::close, Qt::white, 12));
    remove->setStyleSheet(u"QToolButton { background: rgba(0,0,0,140); border-radius: 9px; padding: 0; }"_s);
    remove->setAccessibleName(NotesTexts::of(m_s.l10n.tr()).removeAttachmentNamed(name));
    connect(remove, &QToolButton::clicked, this, onRemove);
    return tile;
}

// Makes one row, also without a parent. The callbacks decide what it offers: without onOpen the
// name is disabled, and without onExport there is no export button. onRemove is expected in every
// case.
QWidget *MemoAttachmentPanel::fileRow(const QString &ext, const QString &name, qint64 size,
                                      std::function<void()> onRemove, std::function<void()> onOpen,
                                      std::function<void()> onExport)
{
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    auto *row = new QFrame;
    row->setObjectName(u"fileRow"_s);
    row->setProperty("box", u"card"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(10, 6, 6, 6);
    auto *badge = new QLabel(ext.toUpper(), row);
    badge->setStyleSheet(u"background: %1; color: %2; border-radius: 4px; padding: 2px 6px; font-size: 11px;"
                         u" font-weight: 700;"_s.arg(theme::primarySurface.name(), theme::primary.name()));
    line->addWidget(badge);
    auto *title = new QPushButton(name, row);
    title->setObjectName(u"fileName"_s);
    title->setProperty("variant", u"text"_s);
    title->setStyleSheet(u"text-align: left; color: %1;"_s.arg(theme::text.name()));
    title->setEnabled(static_cast<bool>(onOpen));
    if (onOpen)
        connect(title, &QPushButton::clicked, this, onOpen);
    line->addWidget(title, 1);
    auto *sizeLabel = new QLabel(MemoAttachmentDraft::sizeText(size), row);
    sizeLabel->setProperty("role", u"secondary"_s);
    line->addWidget(sizeLabel);
    if (onExport) {
        auto *exportButton = new QPushButton(t.export_(), row);
        exportButton->setObjectName(u"exportAttachment"_s);
        exportButton->setProperty("variant", u"text"_s);
        connect(exportButton, &QPushButton::clicked, this, onExport);
        line->addWidget(exportButton);
    }
    auto *remove = new QToolButton(row);
    remove->setObjectName(u"removeAttachment"_s);
    remove->setIcon(Icons::icon(Icons::Glyph::close, theme::secondaryText, 16));
    remove->setAccessibleName(t.removeAttachmentNamed(name));
    connect(remove, &QToolButton::clicked, this, onRemove);
    line->addWidget(remove);
    return row;
}

void MemoAttachmentPanel::rebuild()
{
    // A thumbnail that loads at once finishes inside the loop below and asks for a rebuild: that
    // one runs after the current one instead of in its middle, where it would show every tile twice.
    if (m_rebuilding) {
        m_rebuildAgain = true;
        return;
    }
    m_rebuilding = true;
    // The flag is cleared before each pass, so any number of requests during a pass lead to one
    // more. If three thumbnails load at once, a single second pass follows; it finds them in the
    // cache and starts no new load.
    do {
        m_rebuildAgain = false;
        rebuildOnce();
    } while (m_rebuildAgain);
    m_rebuilding = false;
}

void MemoAttachmentPanel::rebuildOnce()
{
    if (m_flow) {
        m_flow->clear();
    } else {
        while (QLayoutItem *item = m_rows->takeAt(0)) {
            if (QWidget *widget = item->widget()) {
                // The rebuild may come from a click on a button inside this very row. Deleting the
                // row here would destroy the button while it is still handling the click, so it is
                // hidden now and deleted from the event loop.
                widget->hide();
                widget->deleteLater();
            }
            // takeAt hands the layout item to the caller. Deleting it does not delete the widget
            // it holds.
            delete item;
        }
    }
    const bool canOpen = m_s.actions != nullptr;
    for (const Attachment &attachment : m_draft.existing()) {
        if (!shows(attachment.kind))
            continue;
        // The handlers need their own copy of the id: the rebuild replaces the rows, and
        // removeExisting destroys the entry whose string a reference would point to.
        const QString id = attachment.id;
        const auto remove = [this, id] {
            m_draft.removeExisting(id);
            m_thumbnails.remove(id);
            rebuild();
            Q_EMIT draftChanged();
        };
        std::function<void()> open;
        // Opening and exporting both depend on the actions service. Without it stored files are
        // still listed and can be removed.
        if (canOpen)
            open = [this, attachment] { launch(this, openAttachment(attachment)); };
        if (m_flow) {
            // The task is not awaited. It starts at once and calls rebuild itself when the picture
            // has arrived; until then the lookup below yields a null pixmap and the tile stays an
            // empty square.
            if (!m_thumbnails.contains(id))
                loadThumbnail(id);
            m_flow->addWidget(thumbnail(m_thumbnails.value(id), attachment.fileName, remove, open));
        } else {
            std::function<void()> exportIt;
            if (canOpen)
                exportIt = [this, attachment] { launch(this, exportAttachment(attachment)); };
            m_rows->addWidget(
                fileRow(attachment.ext, attachment.fileName, attachment.sizeBytes, remove, open, exportIt));
        }
    }
    const QList<PendingAttachment> &pending = m_draft.pending();
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (!shows(pending[i].kind))
            continue;
        // The index counts the whole pending list, including entries this panel does not show:
        // with a photo at 0 and a file at 1, the file's row removes index 1. It is right only as
        // long as the list has not changed since this pass.
        const auto remove = [this, i] {
            m_draft.removePending(i);
            rebuild();
            Q_EMIT draftChanged();
        };
        if (m_flow) {
            // A picture not stored yet is decoded from the draft's own bytes in each pass and
            // never enters the cache, which is keyed by stored ids.
            QPixmap picture;
            picture.loadFromData(pending[i].bytes);
            m_flow->addWidget(thumbnail(picture, pending[i].fileName, remove, {}));
        } else {
            // The empty callbacks leave a pending file with removal only, as it has no stored
            // attachment to open or export.
            m_rows->addWidget(fileRow(pending[i].ext, pending[i].fileName, pending[i].sizeBytes, remove, {}, {}));
        }
    }
    // The add tile is made anew in each pass, after the pictures, so it stays last and takes its
    // texts from the current language.
    if (m_flow) {
        auto *add = new QToolButton;
        add->setObjectName(u"addPhoto"_s);
        add->setFixedSize(64, 64);
        add->setIcon(Icons::icon(glyphs::addPhoto, theme::primary, 26));
        add->setIconSize(QSize(26, 26));
        add->setStyleSheet(u"QToolButton { background: %1; border: 1px dashed %2; border-radius: 10px; }"_s.arg(
            theme::primarySurface.name(), theme::primary.name()));
        const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
        add->setToolTip(t.chooseFromGallery());
        add->setAccessibleName(t.addPhoto());
        add->setEnabled(m_s.fileDialogs != nullptr);
        connect(add, &QToolButton::clicked, this, [this] { launch(this, pickPhoto()); });
        m_flow->addWidget(add);
        m_addButton = add;
    }
    // The number of tiles or rows may have changed, so the surrounding layout is told to ask for
    // the size again.
    m_items->updateGeometry();
}

void MemoAttachmentPanel::retranslate()
{
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    if (m_kind == Kind::photo) {
        m_title->setText(t.photo());
        m_remark->setText(t.photoRemark());
    } else {
        m_title->setText(t.file());
        m_remark->setText(t.fileRemark());
        m_formats->setText(t.fiveFormats());
        if (auto *choose = qobject_cast<QPushButton *>(m_addButton)) {
            choose->setText(t.tapToChooseFiles());
            choose->setAccessibleName(t.tapToChooseFiles());
        }
    }
    // Rows and tiles carry translated texts of their own, such as the export button and the
    // accessible names, and get them only when they are created.
    rebuild();
}

} // namespace zevrin
