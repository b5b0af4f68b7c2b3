/*
 * Builds memos from CSV rows whose meaning depends on column position alone. The bytes are
 * decoded, with CP949 as the fallback, and split into records; each row is then checked from title
 * to note, password and date, and the first problem found becomes its single error while the
 * remaining rows go on. A file that cannot be decoded or split throws instead, so no partial
 * report comes out of it. Reading from disk is separate from parsing.
 */
#include "core/importer/csv_memo_importer.h"

#include "core/importer/import_text.h"

#include <optional>
#include <variant>

namespace zevrin {

namespace {

// Row messages are fixed texts, the same in every interface language.
const QString kTitleEmpty = QStringLiteral("제목이 비어 있습니다 / title empty");
const QString kContentEmpty = QStringLiteral("내용이 비어 있습니다 / content empty");
const QString kPasswordUnreadable =
    QStringLiteral("비밀번호에 읽을 수 없는 문자가 있습니다 / password has unreadable characters");

QString quoted(const QString &cell)
{
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

// An optional sign and decimal digits.
std::optional<int> readInteger(const QString &text)
{
    // Nine characters at most keep the value inside an int: 999999999 fits. A sign counts as one
    // of them.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    qsizetype i = (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) ? 1 : 0;
    // A sign with no digit after it is no number.
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j) {
        // Only ASCII digits pass. A negative number is accepted here and refused by the caller's
        // range check.
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

// A short row is not an error in itself: the columns it lacks read as empty.
QString cell(const QStringList &record, qsizetype index)
{
    return index < record.size() ? record.at(index) : QString();
}

// The event date of columns 4 to 7, none, or the row's error message.
std::variant<std::monostate, EventDate, QString> eventDate(const QStringList &record)
{
    const QString date = cell(record, 3).trimmed();
    // Without a month and day the row simply has no event; the year, kind and calendar columns are
    // then not looked at, whatever they hold.
    if (date.isEmpty())
        return std::monostate{};
    const QStringList parts = date.split(QLatin1Char('/'));
    // "3/15" gives two parts; "2024/3/15" gives three and is refused, as the year has its own
    // column.
    if (parts.size() != 2)
        return QStringLiteral("날짜 형식 오류 (MM/DD): ") + quoted(date);
    const auto month = readInteger(parts[0].trimmed());
    const auto day = readInteger(parts[1].trimmed());
    if (!month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return QStringLiteral("날짜 값 오류 (MM/DD): ") + quoted(date);

    const QString yearCell = cell(record, 4).trimmed();
    std::optional<int> year;
    if (!yearCell.isEmpty()) {
        // Exactly four ASCII digits, so "24" is refused and not taken for a year. An empty cell
        // leaves the year unset.
        bool fourDigits = yearCell.size() == 4;
        for (const QChar c : yearCell)
            fourDigits = fourDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!fourDigits)
            return QStringLiteral("연도 형식 오류 (4자리): ") + quoted(yearCell);
        year = yearCell.toInt();
    }

    const QString kindCell = cell(record, 5).trimmed();
    const QString kindWord = kindCell.toLower();
    EventKind kind = EventKind::anniversary;
    // Becomes true only for the repeating expiry words; the calendar choice below depends on it as
    // well.
    bool repeatYearly = false;
    if (kindWord.isEmpty() || kindWord == QLatin1String("anniversary") || kindWord == QStringLiteral("기념일") ||
        kindWord == QStringLiteral("반복")) {
        kind = EventKind::anniversary;
    } else if (kindWord == QLatin1String("birthday") || kindWord == QStringLiteral("생일")) {
        kind = EventKind::birthday;
    } else if (kindWord == QLatin1String("expiry") || kindWord == QStringLiteral("만료") ||
               kindWord == QStringLiteral("만기")) {
        kind = EventKind::expiry;
    } else if (kindWord == QLatin1String("repeat-expiry") || kindWord == QStringLiteral("반복만료") ||
               kindWord == QStringLiteral("반복만기")) {
        kind = EventKind::expiry;
        repeatYearly = true;
    } else {
        return QStringLiteral("종류 값 오류 (birthday/anniversary/expiry/repeat-expiry): ") + quoted(kindCell);
    }

    const QString calendarCell = cell(record, 6).trimmed();
    const QString calendarWord = calendarCell.toLower();
    CalendarType calendar = CalendarType::solar;
    if (calendarWord.isEmpty() || calendarWord == QLatin1String("solar") || calendarWord == QStringLiteral("양력"))
        calendar = CalendarType::solar;
    else if (calendarWord == QLatin1String("lunar") || calendarWord == QStringLiteral("음력"))
        calendar = CalendarType::lunar;
    else
        return QStringLiteral("양력/음력 값 오류 (solar/lunar): ") + quoted(calendarCell);

    // A lunar month has at most 30 days, so the limit of 31 above is too wide for it. This comes
    // before the calendar is reset for a one-off expiry, so a lunar day 31 is an error there too.
    if (calendar == CalendarType::lunar && *day > 30)
        return QStringLiteral("음력 날짜 오류 (1~30일): ") + quoted(date);
    // A one-off expiry is a plain date.
    if (kind == EventKind::expiry && !repeatYearly)
        calendar = CalendarType::solar;
    return EventDate(*month, *day, year, kind, calendar, repeatYearly);
}

} // namespace

QString CsvMemoImporter::decode(QByteArrayView bytes, bool *cp949)
{
    return ImportText::decode(bytes, ImportText::Fallback::cp949, cp949);
}

QList<QStringList> CsvMemoImporter::records(const QString &text)
{
    return ImportText::records(text);
}

ImportReport CsvMemoImporter::parse(QByteArrayView bytes, Timestamp now)
{
    ImportReport report;
    const QString text = decode(bytes, &report.readAsCp949);
    // Counted only for CP949, where the decoder puts the mark in; in other encodings the character
    // can only come from the file itself.
    if (report.readAsCp949)
        report.unreadableCharacters = int(text.count(QChar(QChar::ReplacementCharacter)));
    const QList<QStringList> all = records(text);
    for (qsizetype index = 0; index < all.size(); ++index) {
        // Counts records, not lines: a quoted field with a line break makes the two differ. Header
        // and blank rows use up a number as well.
        const int row = int(index + 1);
        const QStringList &record = all.at(index);
        // A header is recognised by its first cell alone and only in the first record; without
        // one, that record is imported like the others.
        if (row == 1) {
            const QString first = cell(record, 0).trimmed();
            if (first == QStringLiteral("제목") || first.toLower() == QLatin1String("title"))
                continue;
        }
        bool blank = true;
        for (const QString &field : record)
            blank = blank && field.trimmed().isEmpty();
        if (blank)
            continue;
        const QString title = cell(record, 0).trimmed();
        if (title.isEmpty()) {
            report.errors.append({row, kTitleEmpty});
            continue;
        }
        const QString note = cell(record, 1).trimmed();
        if (note.isEmpty()) {
            report.errors.append({row, kContentEmpty});
            continue;
        }
        // Kept untrimmed, because spaces at either end may belong to the password. Only a cell of
        // nothing but white space becomes empty.
        QString password = cell(record, 2);
        if (password.trimmed().isEmpty())
            password.clear();
        // A password garbled by decoding would be imported as a different password.
        if (password.contains(QChar(QChar::ReplacementCharacter))) {
            // Only the password is held to this; a title or note with such a character is still
            // imported.
            report.errors.append({row, kPasswordUnreadable});
            continue;
        }
        const auto date = eventDate(record);
        // The three cases of the variant: a message refuses the whole row, a date is stored below,
        // and neither leaves the memo without an event.
        if (const auto *message = std::get_if<QString>(&date)) {
            report.errors.append({row, *message});
            continue;
        }
        PasswordEntry memo = PasswordEntry::create(title, note, password, now);
        if (const auto *value = std::get_if<EventDate>(&date))
            memo.eventDate = *value;
        report.memos.append(std::move(memo));
    }
    return report;
}

QByteArray CsvMemoImporter::readFile(const QString &path)
{
    return ImportText::readFile(path, kMaxFileBytes);
}

} // namespace zevrin
