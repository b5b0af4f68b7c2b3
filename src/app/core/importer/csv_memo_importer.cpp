#include "core/importer/csv_memo_importer.h"

#include "core/importer/cp949_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// An optional sign and decimal digits.
std::optional<int> readInteger(const QString &text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    qsizetype i = (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

QString cell(const QStringList &record, qsizetype index)
{
    return index < record.size() ? record.at(index) : QString();
}

// The event date of columns 4 to 7, none, or the row's error message.
std::variant<std::monostate, EventDate, QString> eventDate(const QStringList &record)
{
    const QString date = cell(record, 3).trimmed();
    if (date.isEmpty())
        return std::monostate{};
    const QStringList parts = date.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return QStringLiteral("날짜 형식 오류 (MM/DD): ") + quoted(date);
    const auto month = readInteger(parts[0].trimmed());
    const auto day = readInteger(parts[1].trimmed());
    if (!month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return QStringLiteral("날짜 값 오류 (MM/DD): ") + quoted(date);

    const QString yearCell = cell(record, 4).trimmed();
    std::optional<int> year;
    if (!yearCell.isEmpty()) {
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
    QString text;
    bool fallback = false;
    if (bytes.size() > 2 && bytes.startsWith("\xEF\xBB\xBF")) {
        const auto utf8 = strictUtf8(bytes.sliced(3));
        if (!utf8)
            throw CsvImportError("The file begins as UTF-8 but is not valid UTF-8");
        text = *utf8;
    } else if (const auto utf8 = strictUtf8(bytes)) {
        text = *utf8;
    } else {
        text = Cp949::decode(bytes);
        fallback = true;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (cp949)
        *cp949 = fallback;
    return text;
}

QList<QStringList> CsvMemoImporter::records(const QString &text)
{
    QList<QStringList> result;
    QStringList record;
    QString field;
    bool inQuotes = false;
    bool recordStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty()) {
            inQuotes = true;
            recordStarted = true;
        } else if (c == QLatin1Char(',')) {
            record.append(field);
            field.clear();
            recordStarted = true;
        } else if (c == QLatin1Char('\n')) {
            record.append(field);
            result.append(record);
            record.clear();
            field.clear();
            recordStarted = false;
        } else {
            field.append(c);
            recordStarted = true;
        }
    }
    if (inQuotes)
        throw CsvImportError("A quoted field is not closed before the end of the file");
    // The last line needs no line break; a break at the very end starts no record.
    if (recordStarted) {
        record.append(field);
        result.append(record);
    }
    return result;
}

ImportReport CsvMemoImporter::parse(QByteArrayView bytes, Timestamp now)
{
    ImportReport report;
    const QString text = decode(bytes, &report.readAsCp949);
    if (report.readAsCp949)
        report.unreadableCharacters = int(text.count(QChar(QChar::ReplacementCharacter)));
    const QList<QStringList> all = records(text);
    for (qsizetype index = 0; index < all.size(); ++index) {
        const int row = int(index + 1);
        const QStringList &record = all.at(index);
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
        QString password = cell(record, 2);
        if (password.trimmed().isEmpty())
            password.clear();
        // A password garbled by decoding would be imported as a different password.
        if (password.contains(QChar(QChar::ReplacementCharacter))) {
            report.errors.append({row, kPasswordUnreadable});
            continue;
        }
        const auto date = eventDate(record);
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
    const QFileInfo info(path);
    if (!info.isFile())
        throw CsvImportError("The CSV file cannot be found");
    if (info.size() > kMaxFileBytes)
        throw CsvImportError("The CSV file is larger than 32 MiB");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvImportError("The CSV file cannot be opened: " + file.errorString().toStdString());
    // Read with a limit as well: the file may have grown since it was measured.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw CsvImportError("The CSV file is larger than 32 MiB");
    if (file.error() != QFileDevice::NoError)
        throw CsvImportError("The CSV file cannot be read: " + file.errorString().toStdString());
    return bytes;
}

} // namespace zevrin
