/*
 * Runs the form that adds an archive entry or edits an existing one. Edits stay in memory until
 * save passes a copy to ArchiveEntrySaver: text in the input widgets, kept stored attachments in
 * m_existing, new files in m_pending. After either list changes, rebuildAttachments replaces the
 * tiles and rows and connects them to the coroutines further down. Coroutines that touch the form
 * after waiting test a QPointer first, because the form may be deleted meanwhile. m_busy keeps a
 * save and a delete from overlapping.
 */
#include "features/archive/archive_edit_screen.h"

#include "base/log_categories.h"
#include "core/ocr/ocr_service.h"
#include "core/util/archive_list.h"
#include "core/util/attachment_opener.h"
#include "core/util/hashtag.h"
#include "core/validation/file_rules.h"
#include "data/models/uuid.h"
#include "features/archive/archive_attachment_widgets.h"
#include "l10n/archive/archive_texts.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "ports/file_dialogs.h"
#include "shared_ui/attachment_actions.h"
#include "shared_ui/category_picker_field.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/entry_tag_chips.h"
#include "shared_ui/hashtag_editing_controller.h"
#include "shared_ui/icons.h"
#include "shared_ui/image_decoder.h"
#include "shared_ui/launch.h"
#include "shared_ui/photo_source_sheet.h"
#include "shared_ui/screen_shortcut.h"
#include "shared_ui/search_reveal.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <QCoroFuture>

namespace zevrin {

namespace {

constexpr auto kDelete = Icons::Glyph(0xe872);
constexpr auto kUpload = Icons::Glyph(0xe2c6);
constexpr auto kArrowBack = Icons::Glyph(0xe5c4);
constexpr int kMaxTagChips = 8;
// Upper bound for decoded pictures, twice the 160x160 size hint of a tile in each direction.
constexpr QSize kThumbnailSize(320, 320);

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(theme::font(13, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::secondaryText.name()));
    return label;
}

} // namespace

// An item is either a stored attachment or a position in m_pending, with stored deciding which.
// The position holds only until m_pending changes, so an item must not be kept across an edit of
// that list.
QString ArchiveEditScreen::Item::fileName(const ArchiveEditScreen &form) const
{
    return stored ? stored->fileName : form.m_pending.at(pending).fileName;
}

// m_newId reads the member m_entry, since the parameter has been moved from by then; this relies
// on m_entry being declared before m_newId. The id is picked once per form, so saving again after
// a failure passes the same one.
ArchiveEditScreen::ArchiveEditScreen(ArchiveContext context, std::optional<ArchiveEntry> entry, QString searchText,
                                     std::function<void()> close, QWidget *parent)
    : QWidget(parent), m_c(context), m_entry(std::move(entry)), m_newId(m_entry ? m_entry->id : newUuid()),
      m_search(std::move(searchText)), m_close(std::move(close)), m_title(new QLineEdit(this)),
      m_description(new QPlainTextEdit(this)), m_category(new CategoryPickerField(context.l10n, context.vault, this)),
      m_tiles(new QGridLayout), m_tilesBox(new QWidget(this)), m_rows(new QVBoxLayout),
      m_tagBox(new EntryTagChips(this))
{
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    setObjectName(QStringLiteral("archiveEditScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#archiveEditScreen { background: %1; }").arg(theme::pageBackground.name()));
    // A working copy: removing an attachment changes m_existing and leaves m_entry as it was when
    // the form opened.
    if (m_entry)
        m_existing = m_entry->attachments;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Title bar.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("editBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#editBar { background: white; border-bottom: 1px solid %1; }")
                           .arg(theme::outline.name()));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 8, 12, 8);
    auto *heading = new QLabel(m_entry ? texts.editArchiveItem() : texts.addArchiveItem(), bar);
    heading->setObjectName(QStringLiteral("editHeading"));
    heading->setFont(theme::font(17, QFont::Bold));
    barRow->addWidget(heading, 1);
    // Only an existing entry can be deleted. For a new one no button is made, which is why setBusy
    // tests m_delete.
    if (m_entry) {
        m_delete = new QToolButton(bar);
        m_delete->setObjectName(QStringLiteral("deleteEntry"));
        m_delete->setIcon(Icons::icon(kDelete, theme::error, 22));
        m_delete->setIconSize(QSize(22, 22));
        m_delete->setToolTip(texts.deleteAction());
        m_delete->setAccessibleName(texts.deleteAction());
        m_delete->setAutoRaise(true);
        connect(m_delete, &QToolButton::clicked, this, [this] { launch(this, deleteEntry()); });
        barRow->addWidget(m_delete);
    }
    m_save = new QPushButton(texts.save(), bar);
    m_save->setObjectName(QStringLiteral("saveEntry"));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] { launch(this, save()); });
    barRow->addWidget(m_save);
    column->addWidget(bar);

    // The scrolling form.
    auto *scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("editPage"));
    page->setStyleSheet(QStringLiteral("QWidget#editPage { background: %1; }").arg(theme::pageBackground.name()));
    auto *form = new QVBoxLayout(page);
    form->setContentsMargins(20, 16, 20, 20);
    form->setSpacing(8);

    form->addWidget(fieldLabel(m_c.l10n.tr().fieldTitle(), page));
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setText(m_entry ? m_entry->title : QString());
    form->addWidget(m_title);

    form->addSpacing(8);
    form->addWidget(fieldLabel(m_c.l10n.tr().fieldAttachments(), page));
    m_tiles->setContentsMargins(0, 0, 0, 0);
    m_tiles->setSpacing(8);
    // The grid was created without a parent; from here on m_tilesBox owns it.
    m_tilesBox->setLayout(m_tiles);
    form->addWidget(m_tilesBox);

    form->addSpacing(8);
    form->addWidget(fieldLabel(texts.description(), page));
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setPlainText(m_entry ? m_entry->description : QString());
    // Between two and six lines of text plus 16 px for the frame and margins: a line spacing of 20
    // gives 56 to 136 px, after which the field scrolls.
    const int line = m_description->fontMetrics().lineSpacing();
    m_description->setMinimumHeight(2 * line + 16);
    m_description->setMaximumHeight(6 * line + 16);
    m_highlighter = new HashtagEditingController(m_description->document());
    m_highlighter->setHighlight(m_search);
    // Connected after the stored text is set, so filling the form does not trigger it; the direct
    // call to rebuildTags near the end of the constructor covers the first state.
    connect(m_description, &QPlainTextEdit::textChanged, this, &ArchiveEditScreen::rebuildTags);
    form->addWidget(m_description);
    form->addWidget(m_tagBox);

    form->addSpacing(8);
    form->addWidget(fieldLabel(texts.category(), page));
    m_category->setObjectName(QStringLiteral("category"));
    m_category->setCategoryId(m_entry ? m_entry->categoryId : std::nullopt);
    form->addWidget(m_category);

    form->addSpacing(8);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    // Gives the rows layout its place under page, which must happen before rebuildAttachments adds
    // rows to it.
    form->addLayout(m_rows);
    auto *choose = new QPushButton(Icons::icon(kUpload, theme::primary, 20), texts.tapToChooseFiles(), page);
    choose->setObjectName(QStringLiteral("chooseFiles"));
    choose->setMinimumHeight(44);
    choose->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px dashed %2; "
                                         "border-radius: 10px; }")
                              .arg(theme::primarySurface.name(), theme::primary.name()));
    connect(choose, &QPushButton::clicked, this, [this] { launch(this, pickFiles()); });
    form->addWidget(choose);
    form->addStretch();
    scroll->setWidget(page);
    column->addWidget(scroll, 1);

    // Footer.
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("editFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(QStringLiteral("QWidget#editFooter { background: white; border-top: 1px solid %1; }")
                              .arg(theme::outline.name()));
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 8, 16, 8);
    auto *back = new QPushButton(Icons::icon(kArrowBack, theme::text, 18), texts.back(), footer);
    back->setObjectName(QStringLiteral("back"));
    connect(back, &QPushButton::clicked, this, &ArchiveEditScreen::close);
    footerRow->addWidget(back);
    footerRow->addStretch();
    m_footerSave = new QPushButton(Icons::icon(Icons::Glyph::check, Qt::white, 18), texts.save(), footer);
    m_footerSave->setObjectName(QStringLiteral("footerSave"));
    m_footerSave->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 8px; "
                                               "padding: 8px 18px; } QPushButton:disabled { background: %2; }")
                                    .arg(theme::primary.name(), theme::outline.name()));
    connect(m_footerSave, &QPushButton::clicked, this, [this] { launch(this, save()); });
    footerRow->addWidget(m_footerSave);
    column->addWidget(footer);

    // Both need the layouts and the description text from above, so they come after the form is
    // put together.
    rebuildAttachments();
    rebuildTags();

    connect(new ScreenShortcut(QKeySequence::Save, this), &ScreenShortcut::activated, this,
            [this] { launch(this, save()); });
    // Escape is ignored while a save or delete is running.
    connect(new ScreenShortcut(QKeySequence(Qt::Key_Escape), this), &ScreenShortcut::activated, this, [this] {
        if (!m_busy)
            this->close(); // the constructor's `close` parameter hides the member here
    });
    // Without a search text there is nothing to scroll to, and the form opens at its top.
    if (!m_search.isEmpty())
        revealFirstMatch(m_description, m_scroll, m_search, m_description->toPlainText());
}

ArchiveEditScreen::~ArchiveEditScreen() = default;

void ArchiveEditScreen::setQuery(const QString &query)
{
    // A new search over the same open entry: its highlight and the first match follow the list.
    if (query == m_search && m_highlighter->highlight() == query)
        return;
    m_search = query;
    m_highlighter->setHighlight(query);
    revealFirstMatch(m_description, m_scroll, query, m_description->toPlainText());
}

QString ArchiveEditScreen::description() const
{
    return m_description->toPlainText();
}

// Stored pictures come first, then pending ones, and this order is the tile order. With two stored
// pictures and a pending list of one document and one picture, the last item is at position 2 here
// but carries pending index 1, so the two numbers must not be mixed up.
QList<ArchiveEditScreen::Item> ArchiveEditScreen::imageItems() const
{
    QList<Item> items;
    for (const Attachment &attachment : m_existing) {
        if (ArchiveList::isImage(attachment.ext))
            items.append(Item{attachment, -1});
    }
    for (int i = 0; i < m_pending.size(); ++i) {
        if (ArchiveList::isImage(m_pending.at(i).ext))
            items.append(Item{std::nullopt, i});
    }
    return items;
}

// The exact complement of imageItems, in the same order, so an attachment shows up either as a
// tile or as a row and never as both.
QList<ArchiveEditScreen::Item> ArchiveEditScreen::fileItems() const
{
    QList<Item> items;
    for (const Attachment &attachment : m_existing) {
        if (!ArchiveList::isImage(attachment.ext))
            items.append(Item{attachment, -1});
    }
    for (int i = 0; i < m_pending.size(); ++i) {
        if (!ArchiveList::isImage(m_pending.at(i).ext))
            items.append(Item{std::nullopt, i});
    }
    return items;
}

// Throws away the tiles and rows and builds them again from m_existing and m_pending. Starting
// over keeps the positions captured in the click handlers in step with the lists; without it, a
// handler could act on a neighbour of the attachment it was made for.
void ArchiveEditScreen::rebuildAttachments()
{
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    while (QLayoutItem *item = m_tiles->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<Item> images = imageItems();
    // Runs one step past the last picture to place the add tile, so an entry without pictures
    // still shows that one.
    for (int i = 0; i <= images.size(); ++i) {
        const bool addTile = i == images.size();
        auto *tile = new ArchiveImageTile(addTile, m_tilesBox);
        if (addTile) {
            tile->setObjectName(QStringLiteral("addPhoto"));
            tile->setToolTip(NotesTexts::of(m_c.l10n.tr()).addPhoto());
            tile->setAccessibleName(NotesTexts::of(m_c.l10n.tr()).addPhoto());
            connect(tile, &ArchiveImageTile::clicked, this, [this] { launch(this, pickPhoto()); });
        } else {
            const Item item = images.at(i);
            tile->setObjectName(QStringLiteral("imageTile"));
            tile->setToolTip(item.fileName(*this));
            tile->setAccessibleName(item.fileName(*this));
            if (item.stored) {
                // Lets loadThumbnail find the tile again by id when its picture arrives.
                tile->setProperty("attachmentId", item.stored->id);
                // Asks whether the id is known, not whether its picture is usable: an empty cached
                // image means the load already ended without one, and the tile stays blank.
                if (m_thumbnails.contains(item.stored->id))
                    tile->setImage(m_thumbnails.value(item.stored->id));
                else
                    loadThumbnail(item.stored->id);
            } else {
                // Pending bytes are already in memory and have no id to cache under, so they are
                // decoded on the spot.
                tile->setImage(ImageDecoder::decode(m_pending.at(item.pending).bytes, kThumbnailSize));
            }
            // Opening passes the position, which openImage looks up and range-checks again;
            // removing passes a copy of the item itself.
            connect(tile, &ArchiveImageTile::clicked, this, [this, i] { launch(this, openImage(i)); });
            connect(tile, &ArchiveImageTile::removeClicked, this, [this, item] { removeItem(item); });
        }
        // Two tiles per row: with five pictures the add tile has i = 5 and lands in row 2, column
        // 1.
        m_tiles->addWidget(tile, i / 2, i % 2);
    }

    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<Item> files = fileItems();
    for (int i = 0; i < files.size(); ++i) {
        const Item item = files.at(i);
        // The form is only the first parent; adding the row to m_rows moves it under the scrolling
        // page.
        auto *row = new ArchiveFileRow(item.fileName(*this), texts.exportAction(), texts.removeAction(), this);
        connect(row, &ArchiveFileRow::opened, this, [this, i] { launch(this, openFile(i)); });
        connect(row, &ArchiveFileRow::exportClicked, this, [this, i] { launch(this, exportFile(i)); });
        connect(row, &ArchiveFileRow::removeClicked, this, [this, item] { removeItem(item); });
        m_rows->addWidget(row);
    }
}

// Runs on every change of the description. The chips are set only if the list of tags differs, so
// ordinary typing leaves them alone, and the box is hidden when there are no tags.
void ArchiveEditScreen::rebuildTags()
{
    const QStringList tags = parseHashtags(m_description->toPlainText());
    if (tags != m_tagBox->tags())
        m_tagBox->setTags(tags, kMaxTagChips);
    m_tagBox->setVisible(!tags.isEmpty());
}

// Fetches and decodes one stored picture in the background. Ids are not taken out of m_loading
// again, so however often the tiles are rebuilt, a picture is requested once per form.
void ArchiveEditScreen::loadThumbnail(const QString &id)
{
    if (m_loading.contains(id))
        return;
    m_loading.insert(id);
    QPointer<ArchiveEditScreen> self(this);
    // Everything is passed as a parameter and nothing captured: parameters are kept in the
    // coroutine frame, while captures live in the lambda object, which is gone once loadThumbnail
    // returns.
    auto load = [](QPointer<ArchiveEditScreen> self, VaultController &vault, QString id) -> QCoro::Task<void> {
        std::optional<QByteArray> bytes;
        try {
            QCoro::Task<std::optional<QByteArray>> loading = vault.loadAttachment(id);
            bytes = co_await std::move(loading);
        } catch (const std::exception &error) {
            // A failed load goes on with no bytes, so it ends as an empty image in the cache just
            // like a missing file.
            qCWarning(lcArchiveEdit) << "cannot load a thumbnail:" << error.what();
        }
        QImage image;
        if (bytes) {
            // Decoding runs on a thread pool thread, so a large picture does not hold up the
            // interface.
            QFuture<QImage> decoding = QtConcurrent::run(ImageDecoder::decode, *bytes, kThumbnailSize);
            image = co_await decoding;
        }
        if (!self)
            co_return;
        // Kept also when empty, so a missing file is not asked for again.
        self->m_thumbnails.insert(id, image);
        // The tiles may have been rebuilt during the wait, so the picture goes to whichever tile
        // carries the id now and not to a remembered pointer. If the attachment was removed, none
        // matches.
        for (ArchiveImageTile *tile : self->m_tilesBox->findChildren<ArchiveImageTile *>()) {
            if (tile->property("attachmentId").toString() == id)
                tile->setImage(image);
        }
    };
    launch(this, load(self, m_c.vault, id));
}

// Changes only the lists of this form; the vault hears of it when the user saves. Stored
// attachments are matched by id, pending ones by position.
void ArchiveEditScreen::removeItem(const Item &item)
{
    if (item.stored) {
        m_existing.removeIf([&](const Attachment &a) { return a.id == item.stored->id; });
        m_thumbnails.remove(item.stored->id);
    } else if (item.pending >= 0 && item.pending < m_pending.size()) {
        // Later files move down: with three pending files, removing index 0 turns 1 and 2 into 0
        // and 1. The rebuild below replaces the handlers that still hold the old numbers.
        m_pending.removeAt(item.pending);
    }
    rebuildAttachments();
}

void ArchiveEditScreen::addPending(PendingArchiveFile attachment)
{
    m_pending.append(std::move(attachment));
    rebuildAttachments();
}

// Blank recognition results leave the description untouched. Otherwise the merged text replaces
// it, and the change signal brings the tag chips up to date.
void ArchiveEditScreen::applyRecognizedText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    m_description->setPlainText(mergeOcrText(m_description->toPlainText(), text));
}

void ArchiveEditScreen::showMessage(const QString &text)
{
    Snackbar::of(this)->showMessage(text);
}

// Call with true before the first wait of a save or delete and with false once it ends, on failure
// too, or the form stays locked.
void ArchiveEditScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setEnabled(!busy);
    m_footerSave->setEnabled(!busy);
    if (m_delete)
        m_delete->setEnabled(!busy);
}

// Hides QWidget::close and does not close the widget itself: the callback given to the constructor
// decides what happens, and the closed signal is sent only if there is none. save and deleteEntry
// call it last, so they use no member after the owner has reacted.
void ArchiveEditScreen::close()
{
    if (m_close)
        m_close();
    else
        Q_EMIT closed();
}

// Fills either storedId or bytes, never both: a stored attachment is named by its id, while a
// pending one has to bring its content along.
AttachmentActions::EditorFile ArchiveEditScreen::editorFile(const Item &item) const
{
    AttachmentActions::EditorFile file{.fileName = item.fileName(*this), .storedId = {}, .bytes = {}};
    if (item.stored)
        file.storedId = item.stored->id;
    else
        file.bytes = m_pending.at(item.pending).bytes;
    return file;
}

// Shows an attachment and, if the viewer returns recognized text, merges it into the description.
// No text means no change. Takes the item by value, so it lives in the coroutine frame for as long
// as the viewer is open.
QCoro::Task<void> ArchiveEditScreen::view(Item item)
{
    if (!m_c.attachments)
        co_return;
    QPointer<ArchiveEditScreen> self(this);
    std::optional<QString> text;
    try {
        QCoro::Task<std::optional<QString>> viewing = m_c.attachments->viewWithRecognition(this, editorFile(item));
        text = co_await std::move(viewing);
    } catch (const std::exception &error) {
        qCWarning(lcArchiveEdit) << "cannot show an attachment:" << error.what();
        if (self)
            showMessage(ArchiveTexts::of(m_c.l10n.tr()).couldNotOpen());
        co_return;
    }
    if (self && text)
        applyRecognizedText(*text);
}

QCoro::Task<void> ArchiveEditScreen::openImage(int index)
{
    const QList<Item> images = imageItems();
    if (index < 0 || index >= images.size())
        co_return;
    // Named first: GCC 12 destroys a temporary built inside a co_await expression twice.
    auto viewing = view(images.at(index));
    co_await std::move(viewing);
}

// PDFs go to the built-in viewer whether stored or pending. Other files are opened through
// AttachmentActions, which takes a stored attachment here, so clicking a pending one that is not a
// PDF does nothing.
QCoro::Task<void> ArchiveEditScreen::openFile(int index)
{
    const QList<Item> files = fileItems();
    if (index < 0 || index >= files.size())
        co_return;
    const Item item = files.at(index);
    const QString name = item.fileName(*this);
    if (AttachmentViewer::kindFor(name) == AttachmentViewer::Kind::pdf) {
        auto viewing = view(item);
        co_await std::move(viewing);
        co_return;
    }
    if (!item.stored || !m_c.attachments)
        co_return;
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    // Tested before opening, so an unsupported type gets its own message and not the general one
    // for a failed open.
    if (!AttachmentOpener::canOpen(name)) {
        showMessage(texts.cantOpenType());
        co_return;
    }
    QPointer<ArchiveEditScreen> self(this);
    try {
        QCoro::Task<void> opening = m_c.attachments->open(this, *item.stored);
        co_await std::move(opening);
    } catch (const std::exception &error) {
        qCWarning(lcArchiveEdit) << "cannot open an attachment:" << error.what();
        if (self)
            showMessage(texts.couldNotOpen());
    }
}

// Works for pending files as well, because editorFile supplies their bytes.
QCoro::Task<void> ArchiveEditScreen::exportFile(int index)
{
    const QList<Item> files = fileItems();
    if (index < 0 || index >= files.size() || !m_c.attachments)
        co_return;
    const Item item = files.at(index);
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    QPointer<ArchiveEditScreen> self(this);
    // Set by success or by failure and shown in one place, after the check that the form still
    // exists. It stays empty for any outcome other than saved, and then nothing is shown.
    QString message;
    try {
        QCoro::Task<AttachmentActions::ExportOutcome> exporting = m_c.attachments->exportFile(this, editorFile(item));
        // Awaited outside the condition: GCC 12 leaks the frame of a coroutine that awaits inside an if.
        const AttachmentActions::ExportOutcome outcome = co_await std::move(exporting);
        if (outcome == AttachmentActions::ExportOutcome::saved)
            message = texts.fileSaved();
    } catch (const std::exception &error) {
        qCWarning(lcArchiveEdit) << "cannot export an attachment:" << error.what();
        message = texts.couldNotExport();
    }
    if (self && !message.isEmpty())
        showMessage(message);
}

// Adds the files chosen in the dialog to m_pending. Nothing is stored until the user saves.
QCoro::Task<void> ArchiveEditScreen::pickFiles()
{
    if (!m_c.fileDialogs)
        co_return;
    QPointer<ArchiveEditScreen> self(this);
    OpenFilesRequest request{.allowMultiple = true,
                             .withData = true,
                             .extensions = FileRules::allowedExtensions(AttachmentSource::file),
                             .maxBytes = FileRules::kMaxBytes};
    QCoro::Task<QList<PickedFile>> picking = m_c.fileDialogs->openFiles(request);
    const QList<PickedFile> picked = co_await std::move(picking);
    if (!self)
        co_return;
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    for (const PickedFile &file : picked) {
        // The dialog gets the same kind of limits in its request, but this check decides what is
        // added. A refused file is reported by name and skipped, and the rest of the selection
        // still goes in.
        const std::optional<FileRules::FileError> refusal =
            FileRules::validate(file.name, file.sizeBytes, AttachmentSource::file);
        if (refusal) {
            const QString reason = *refusal == FileRules::FileError::tooLarge
                                       ? m_c.l10n.tr().exceedsLimitMb(FileRules::kMaxMegabytes)
                                       : m_c.l10n.tr().unsupportedFileFormat();
            showMessage(texts.fileRefused(file.name, reason));
            continue;
        }
        // The kind is file even for a picture chosen here; whether it becomes a tile or a row
        // depends on the extension alone.
        m_pending.append(PendingArchiveFile{file.bytes, file.name, FileRules::extOf(file.name), AttachmentKind::file});
    }
    // One rebuild for the whole selection, where addPending would do one per file.
    rebuildAttachments();
}

QCoro::Task<void> ArchiveEditScreen::pickPhoto()
{
    if (!m_c.fileDialogs)
        co_return;
    QPointer<ArchiveEditScreen> self(this);
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    try {
        QCoro::Task<std::optional<PickedFile>> picking =
            PhotoSourceSheet::pickPhoto(this, m_c.l10n, *m_c.fileDialogs, FileRules::kMaxBytes);
        const std::optional<PickedFile> picked = co_await std::move(picking);
        // An empty result means no photo was picked, which is not an error and ends without a
        // message.
        if (!self || !picked)
            co_return;
        const PickedFile &file = *picked;
        // Checked against the camera rules, not the file rules that pickFiles uses, hence the
        // different message for a wrong format.
        if (const auto refusal = FileRules::validate(file.name, file.sizeBytes, AttachmentSource::camera)) {
            showMessage(*refusal == FileRules::FileError::tooLarge
                            ? m_c.l10n.tr().exceedsLimitMb(FileRules::kMaxMegabytes)
                            : m_c.l10n.tr().imagesMustBeJpgOrPng());
            co_return;
        }
        addPending(PendingArchiveFile{file.bytes, file.name, FileRules::extOf(file.name), AttachmentKind::image});
    } catch (const std::exception &error) {
        qCWarning(lcArchiveEdit) << "cannot pick a photo:" << error.what();
        if (self)
            showMessage(texts.couldntLoadImage());
    }
}

// Checks the title, hands a snapshot of the form to ArchiveEntrySaver and closes on success. After
// an error or a conflict the form stays open with its text and attachments, so the user can try
// again.
QCoro::Task<void> ArchiveEditScreen::save()
{
    // The save shortcut does not go through the buttons, so disabling them is not enough to stop a
    // second save.
    if (m_busy)
        co_return;
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    // Trimming is for this test only; the title is passed on as typed.
    if (m_title->text().trimmed().isEmpty()) {
        showMessage(texts.enterTitle());
        co_return;
    }
    QPointer<ArchiveEditScreen> self(this);
    // Copies of the lists, so an attachment added or removed while the save is running does not
    // alter what is being written.
    ArchiveForm form{.title = m_title->text(),
                     .description = m_description->toPlainText(),
                     .categoryId = m_category->shownCategoryId(),
                     .existing = m_existing,
                     .pending = m_pending};
    setBusy(true);
    QString failure;
    ChangeOutcome outcome = ChangeOutcome::nothingToSave;
    try {
        QCoro::Task<ChangeOutcome> saving = ArchiveEntrySaver::save(m_c.vault, m_entry, m_newId, std::move(form));
        outcome = co_await std::move(saving);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    setBusy(false);
    if (!failure.isEmpty()) {
        showMessage(texts.changeFailed(failure));
        co_return;
    }
    // These two outcomes mean the entry was changed or deleted elsewhere while it was open here,
    // so the form stays and says so. Others, nothingToSave included, go on to close it.
    if (outcome == ChangeOutcome::changedElsewhere || outcome == ChangeOutcome::deletedMeanwhile) {
        showMessage(outcome == ChangeOutcome::changedElsewhere ? texts.itemChangedMeanwhile()
                                                               : texts.itemGoneMeanwhile());
        co_return;
    }
    close();
}

// Asks first, then deletes the entry and closes the form. A form for a new entry has nothing to
// delete and returns at once.
QCoro::Task<void> ArchiveEditScreen::deleteEntry()
{
    if (!m_entry || m_busy)
        co_return;
    const ArchiveTexts &texts = ArchiveTexts::of(m_c.l10n.tr());
    QPointer<ArchiveEditScreen> self(this);
    ConfirmOptions options{.title = texts.deleteTitle(),
                           .text = texts.deleteQuestion(m_entry->title),
                           .cancelLabel = m_c.l10n.tr().cancel(),
                           .acceptLabel = texts.deleteAction(),
                           .destructive = true};
    QCoro::Task<bool> asking = askConfirmation(this, std::move(options));
    const bool confirmed = co_await std::move(asking);
    // m_busy is tested a second time because it is not set while the question is open, so a save
    // may have started in the meantime.
    if (!self || !confirmed || m_busy)
        co_return;
    setBusy(true);
    QString failure;
    try {
        QCoro::Task<void> deleting = m_c.vault.deleteArchive(m_entry->id);
        co_await std::move(deleting);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    setBusy(false);
    if (!failure.isEmpty()) {
        showMessage(texts.changeFailed(failure));
        co_return;
    }
    close();
}

} // namespace zevrin
