/*
 * Checks the app's texts in two ways. Some tests load a language through AppLocalizationsDelegate
 * and compare what its messages return; others read the catalogue headers, the page script and the
 * screens' .cpp files as plain text below ZEVRIN_SOURCE_DIR, so they need the source tree at run
 * time. The helpers turn these sources into flat lists (cppLiterals and pageTexts feed
 * catalogueTexts, accessibleNameCalls feeds gluesTexts), and the test slots apply their rules to
 * each entry. The remaining tests pin the choice of language, the labels and the date formats.
 */
#include "data/models/event_date.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/date_formats.h"
#include "l10n/l10n_helpers.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <functional>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

using Message = std::function<QString(const AppLocalizations &)>;

// A named group of messages. The name goes into the title of the test row, and the messages are
// callables so that one entry can be run on English and on a translation.
struct Area
{
    const char *name;
    QList<QPair<const char *, Message>> messages;
};

// Every message of the catalogue, grouped like the catalogue's areas, with sample values for those
// that take one.
const QList<Area> &areas()
{
    // Built once and returned by reference, since both the data slot and the test index into it. A
    // new message is compared with English only once it is listed here. The sample numbers are the
    // same for each language, so two results differ by their wording and not by the number.
    static const QList<Area> table = {
        {"general",
         {
             {"appTitle", [](auto &l) { return l.appTitle(); }},
             {"productName", [](auto &l) { return l.productName(); }},
             {"cancel", [](auto &l) { return l.cancel(); }},
             {"ok", [](auto &l) { return l.ok(); }},
             {"close", [](auto &l) { return l.close(); }},
             {"language", [](auto &l) { return l.language(); }},
             {"systemDefault", [](auto &l) { return l.systemDefault(); }},
             {"showPassword", [](auto &l) { return l.showPassword(); }},
             {"hidePassword", [](auto &l) { return l.hidePassword(); }},
             {"password", [](auto &l) { return l.password(); }},
             {"enterAtLeastChars", [](auto &l) { return l.enterAtLeastChars(8); }},
             {"importedMemos", [](auto &l) { return l.importedMemos(3); }},
             {"afterMinutes", [](auto &l) { return l.afterMinutes(5); }},
         }},
        {"splash",
         {
             {"splashTagline", [](auto &l) { return l.splashTagline(); }},
             {"splashPrivacy", [](auto &l) { return l.splashPrivacy(); }},
         }},
        {"home",
         {
             {"navNotes", [](auto &l) { return l.navNotes(); }},
             {"navSchedule", [](auto &l) { return l.navSchedule(); }},
             {"navArchive", [](auto &l) { return l.navArchive(); }},
             {"navSettings", [](auto &l) { return l.navSettings(); }},
             {"guideNotes", [](auto &l) { return l.guideNotes(); }},
             {"guideSchedule", [](auto &l) { return l.guideSchedule(); }},
             {"guideArchive", [](auto &l) { return l.guideArchive(); }},
             {"newBadge", [](auto &l) { return l.newBadge(); }},
             {"lock", [](auto &l) { return l.lock(); }},
             {"localVault", [](auto &l) { return l.localVault(); }},
             {"sectionInPreparation", [](auto &l) { return l.sectionInPreparation(); }},
         }},
        {"unlock",
         {
             {"setupIntro", [](auto &l) { return l.setupIntro(); }},
             {"unlockIntro", [](auto &l) { return l.unlockIntro(); }},
             {"masterPassword", [](auto &l) { return l.masterPassword(); }},
             {"confirmPassword", [](auto &l) { return l.confirmPassword(); }},
             {"passwordHint", [](auto &l) { return l.passwordHint(); }},
             {"hintPlaceholder", [](auto &l) { return l.hintPlaceholder(); }},
             {"ruleMinLength", [](auto &l) { return l.ruleMinLength(); }},
             {"ruleMixedCase", [](auto &l) { return l.ruleMixedCase(); }},
             {"ruleDigit", [](auto &l) { return l.ruleDigit(); }},
             {"ruleSymbol", [](auto &l) { return l.ruleSymbol(); }},
             {"ruleHintLength", [](auto &l) { return l.ruleHintLength(); }},
             {"ruleHintLettersOnly", [](auto &l) { return l.ruleHintLettersOnly(); }},
             {"passwordsDontMatch", [](auto &l) { return l.passwordsDontMatch(); }},
             {"getStarted", [](auto &l) { return l.getStarted(); }},
             {"restoreFromBackup", [](auto &l) { return l.restoreFromBackup(); }},
             {"setupWarning", [](auto &l) { return l.setupWarning(); }},
             {"nonLatinWarning", [](auto &l) { return l.nonLatinWarning(); }},
             {"unlock", [](auto &l) { return l.unlock(); }},
             {"retryIn", [](auto &l) { return l.retryIn(10); }},
             {"unlockWithBiometrics", [](auto &l) { return l.unlockWithBiometrics(); }},
             {"showHint", [](auto &l) { return l.showHint(); }},
             {"noHintSaved", [](auto &l) { return l.noHintSaved(); }},
             {"stillCantRemember", [](auto &l) { return l.stillCantRemember(); }},
             {"resetAppLink", [](auto &l) { return l.resetAppLink(); }},
             {"incorrectPassword", [](auto &l) { return l.incorrectPassword(); }},
             {"biometricReason", [](auto &l) { return l.biometricReason(); }},
             {"resetTitle", [](auto &l) { return l.resetTitle(); }},
             {"resetWarning", [](auto &l) { return l.resetWarning(); }},
             {"resetCloudNote", [](auto &l) { return l.resetCloudNote(); }},
             {"resetTypePrompt", [](auto &l) { return l.resetTypePrompt(l.resetConfirmWord()); }},
             {"resetConfirmWord", [](auto &l) { return l.resetConfirmWord(); }},
             {"permanentlyDelete", [](auto &l) { return l.permanentlyDelete(); }},
             {"resetComplete", [](auto &l) { return l.resetComplete(); }},
             {"enterMasterPasswordTitle", [](auto &l) { return l.enterMasterPasswordTitle(); }},
             {"enterBackupPasswordMessage", [](auto &l) { return l.enterBackupPasswordMessage(); }},
             {"wrongBackupPassword", [](auto &l) { return l.wrongBackupPassword(); }},
             {"couldntReadFile", [](auto &l) { return l.couldntReadFile(); }},
             {"restoreFailed", [](auto &l) { return l.restoreFailed(u"x"_s); }},
         }},
        {"input rules",
         {
             {"exceedsLimitMb", [](auto &l) { return l.exceedsLimitMb(10); }},
             {"hintErrorEmpty", [](auto &l) { return l.hintErrorEmpty(); }},
             {"hintErrorInvalidChars", [](auto &l) { return l.hintErrorInvalidChars(); }},
             {"hintErrorTooShortKo", [](auto &l) { return l.hintErrorTooShortKo(); }},
             {"hintErrorTooShortEn", [](auto &l) { return l.hintErrorTooShortEn(); }},
             {"imagesMustBeJpgOrPng", [](auto &l) { return l.imagesMustBeJpgOrPng(); }},
             {"unsupportedFileFormat", [](auto &l) { return l.unsupportedFileFormat(); }},
         }},
        {"record labels",
         {
             {"eventBirthday", [](auto &l) { return l.eventBirthday(); }},
             {"eventAnniversary", [](auto &l) { return l.eventAnniversary(); }},
             {"eventDueDate", [](auto &l) { return l.eventDueDate(); }},
             {"fieldTitle", [](auto &l) { return l.fieldTitle(); }},
             {"fieldSite", [](auto &l) { return l.fieldSite(); }},
             {"fieldLoginId", [](auto &l) { return l.fieldLoginId(); }},
             {"fieldNote", [](auto &l) { return l.fieldNote(); }},
             {"fieldAttachments", [](auto &l) { return l.fieldAttachments(); }},
             {"fieldImages", [](auto &l) { return l.fieldImages(); }},
             {"fieldDate", [](auto &l) { return l.fieldDate(); }},
         }},
    };
    return table;
}

// Texts that are rightly the same as in English: the brand in Latin letters, the "NEW" badge
// outside Vietnamese, and "OK" in Japanese.
bool mayEqualEnglish(const QString &language, const QString &message)
{
    static const QSet<QString> everywhere = {};
    // Keyed by language, then by the message name used in areas(). A language without an entry
    // gives an empty set. For example ja with newBadge gives true, while vi with newBadge gives
    // false, so the Vietnamese badge has to differ from English.
    static const QHash<QString, QSet<QString>> perLanguage = {
        {u"vi"_s, {u"appTitle"_s, u"productName"_s}},
        {u"ko"_s, {u"newBadge"_s}},
        {u"ja"_s, {u"newBadge"_s, u"ok"_s}},
    };
    return everywhere.contains(message) || perLanguage.value(language).contains(message);
}

// One text of a catalogue as written in its source, and where it stands.
struct CatalogueText
{
    QString where;
    // Escapes are already decoded here, but placeholders such as %1 are still in the text.
    QString text;
};

// Decodes as UTF-8, which the Korean, Japanese and Vietnamese rules below depend on. A file that
// can't be opened gives an empty string, from which the parsers take no texts or calls.
QString readSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The C++ string literals of a source, comments and preprocessor lines skipped; literals that follow each other (a long
// text split over lines) are one text.
QStringList cppLiterals(const QString &source)
{
    QStringList literals;
    // True while only white space or skipped lines have come since the last string, so the next
    // string continues it. "ab" "cd"_s gives the one text abcd; a comma, a suffix or a prefix
    // between two strings keeps them separate.
    bool joinNext = false;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        const bool lineStart = i == 0 || source.at(i - 1) == u'\n';
        if (source.mid(i, 2) == u"//" || (lineStart && c == u'#')) { // comments and #include lines
            // Stops on the line break, and the loop's ++i then enters the next line with lineStart
            // true. joinNext keeps its value, so a comment between two halves of a split text
            // doesn't part them.
            i = source.indexOf(u'\n', i);
            if (i < 0)
                break;
            continue;
        }
        if (c == u'\'') { // a character literal such as '0' or '"'
            // Lands on the closing quote, two characters on for '0' and three for an escaped one
            // such as '\n'. Without this step the quote in '"' would open a string.
            i += source.at(i + 1) == u'\\' ? 3 : 2;
            joinNext = false;
            continue;
        }
        if (c != u'"') {
            if (!c.isSpace())
                joinNext = false;
            continue;
        }
        QString text;
        for (++i; i < source.size() && source.at(i) != u'"'; ++i) {
            if (source.at(i) == u'\\' && i + 1 < source.size()) {
                ++i;
                // An escaped n becomes a line break; after another escape the character itself is
                // kept, so \" gives a plain quote, which the Japanese rule on quotation marks can
                // then find.
                text += source.at(i) == u'n' ? QChar(u'\n') : source.at(i);
            } else {
                text += source.at(i);
            }
        }
        if (joinNext && !literals.isEmpty())
            literals.last() += text;
        else
            literals.append(text);
        joinNext = true;
    }
    return literals;
}

// The texts of one language of the browser page's table (assets/pasquet/app.js), written there in
// ASCII with \u escapes.
QStringList pageTexts(const QString &language)
{
    const QString script = readSource(QStringLiteral(ZEVRIN_SOURCE_DIR "/assets/pasquet/app.js"));
    // Finds the language's block by its indentation: it opens with the code at four spaces and
    // ends at the first closing brace at four spaces. The lazy match keeps it from running on into
    // the next block, so the layout of the script matters here.
    const QRegularExpression block(u"\n    "_s + language + u": \\{\n(.*?)\n    \\}"_s,
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression value(u"'((?:[^'\\\\]|\\\\.)*)'"_s);
    QStringList texts;
    auto values = value.globalMatch(block.match(script).captured(1));
    while (values.hasNext()) {
        const QString escaped = values.next().captured(1);
        QString text;
        for (qsizetype i = 0; i < escaped.size(); ++i) {
            if (escaped.at(i) == u'\\' && escaped.mid(i + 1, 1) == u"u") {
                text += QChar(escaped.mid(i + 2, 4).toUShort(nullptr, 16));
                i += 5;
            } else if (escaped.at(i) == u'\\') {
                text += escaped.at(++i);
            } else {
                text += escaped.at(i);
            }
        }
        texts.append(text);
    }
    return texts;
}

// Every text of one language: each catalogue under l10n/ (the files ending in _<language>.h) and
// the browser page's table.
QList<CatalogueText> catalogueTexts(const QString &language)
{
    QList<CatalogueText> texts;
    const QString root = QStringLiteral(ZEVRIN_SOURCE_DIR "/src/app/l10n");
    QDirIterator files(root, {u"*_"_s + language + u".h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString where = path.mid(root.size() + 1);
        const QStringList literals = cppLiterals(readSource(path));
        if (literals.isEmpty())
            texts.append({where, u"(no texts read)"_s});
        for (const QString &literal : literals)
            texts.append({where, literal});
    }
    for (const QString &text : pageTexts(language))
        texts.append({u"assets/pasquet/app.js"_s, text});
    return texts;
}

// One setAccessibleName or setAccessibleDescription of the screens, with its argument as written
// (a local variable is replaced by the expression it was made from).
struct NameCall
{
    QString where;
    QString argument;
};

QList<NameCall> accessibleNameCalls()
{
    QList<NameCall> calls;
    const QString root = QStringLiteral(ZEVRIN_SOURCE_DIR "/src/app");
    const QRegularExpression call(u"setAccessible(?:Name|Description)\\("_s);
    QDirIterator files(root, {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString source = readSource(path);
        auto found = call.globalMatch(source);
        while (found.hasNext()) {
            const auto match = found.next();
            qsizetype end = match.capturedEnd();
            // The argument starts inside one open bracket and nested calls raise the depth, so
            // their closing brackets don't end it. The loop leaves end one past the bracket that
            // closes the call, hence the end - 1 below.
            int depth = 1;
            for (; end < source.size() && depth > 0; ++end) {
                const QChar c = source.at(end);
                // Strings are passed over, since a bracket inside quotes must not change the
                // depth. An escape moves end one further, so \" doesn't end the string.
                if (c == u'"') {
                    for (++end; end < source.size() && source.at(end) != u'"'; ++end)
                        end += source.at(end) == u'\\' ? 1 : 0;
                } else if (c == u'(') {
                    ++depth;
                } else if (c == u')') {
                    --depth;
                }
            }
            QString argument = source.mid(match.capturedEnd(), end - 1 - match.capturedEnd()).simplified();
            // A bare variable would hide how its text was made. The first declaration of that name
            // in the file, with QString or auto and an =, is looked up, and its value up to the
            // semicolon takes the variable's place. A name without one, a parameter for instance,
            // stays as it is and counts as not glued.
            if (QRegularExpression(u"^\\w+$"_s).match(argument).hasMatch()) {
                const QRegularExpression made(u"\\b(?:QString|auto)\\s*&?\\s*"_s + argument + u"\\s*=\\s*([^;]+);"_s);
                const auto definition = made.match(source);
                if (definition.hasMatch())
                    argument = definition.captured(1).simplified();
            }
            const qsizetype line = source.left(match.capturedStart()).count(u'\n') + 1;
            calls.append({path.mid(root.size() + 1) + u":"_s + QString::number(line), argument});
        }
    }
    return calls;
}

// Whether an expression builds a text from a catalogue text and something else: a `+` whose operands
// include a call (a catalogue text), or a format written in the code.
bool gluesTexts(const QString &expression)
{
    QStringList operands{QString()};
    int depth = 0;
    // Splits at each + outside brackets and strings. t.edit() + u" "_s + tr.password() gives three
    // operands, while f(a + b) stays a single one.
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression.at(i);
        if (c == u'"') {
            const qsizetype start = i;
            for (++i; i < expression.size() && expression.at(i) != u'"'; ++i)
                i += expression.at(i) == u'\\' ? 1 : 0;
            operands.last() += expression.mid(start, i - start + 1);
            continue;
        }
        if (c == u'(' || c == u'[')
            ++depth;
        else if (c == u')' || c == u']')
            --depth;
        if (c == u'+' && depth == 0)
            operands.append(QString());
        else
            operands.last() += c;
    }
    // An operand that ends in a closing bracket and doesn't begin with a string literal is taken
    // for a call that returns a text. So u"#"_s + tag isn't glued: the first operand is a literal
    // and the second is no call.
    const auto isText = [](const QString &operand) {
        const QString trimmed = operand.trimmed();
        return trimmed.endsWith(u')') && !trimmed.startsWith(u'"') && !trimmed.startsWith(u"u\"") &&
               !trimmed.startsWith(u"QStringLiteral(");
    };
    const bool joined = operands.size() > 1 && std::any_of(operands.cbegin(), operands.cend(), isText);
    // Finds .arg( straight after a literal, as in "..."_s.arg( or QStringLiteral("...").arg(. No +
    // is involved there, so the split above wouldn't notice it.
    static const QRegularExpression format(u"(\"_s|\"\\))\\s*\\.arg\\("_s);
    return joined || format.match(expression).hasMatch();
}

} // namespace

// Qt Test runs a slot once for each row that its _data slot adds. The class keeps no data of its
// own, so the slots don't depend on each other's order. A failed check returns from the slot, so a
// loop over texts reports only the first offending text of its row.
class TestAppLocalizations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Six areas for three languages make 18 rows, named like "ko general". English has no row
    // because it is what the others are compared with. The row carries the area's index, so its
    // columns need only simple types.
    void everyMessageIsTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("area");
        for (const QString &code : {u"ko"_s, u"ja"_s, u"vi"_s}) {
            for (int area = 0; area < areas().size(); ++area)
                QTest::addRow("%s %s", qPrintable(code), areas().at(area).name) << code << area;
        }
    }
    // Runs each message of the area on both catalogues. The English text is checked for being
    // empty too: an empty one would differ from a translation and pass the last comparison
    // unnoticed.
    void everyMessageIsTranslated()
    {
        QFETCH(QString, language);
        QFETCH(int, area);
        const AppLocalizations &english = AppLocalizationsDelegate::load(u"en"_s);
        const AppLocalizations &other = AppLocalizationsDelegate::load(language);
        for (const auto &[name, message] : areas().at(area).messages) {
            const QString text = message(other);
            const QString key = QString::fromLatin1(name);
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(language + u": empty "_s + key));
            QVERIFY2(!message(english).trimmed().isEmpty(), qPrintable(u"en: empty "_s + key));
            if (!mayEqualEnglish(language, key))
                QVERIFY2(text != message(english), qPrintable(language + u": still English: "_s + key));
        }
    }

    // Words and forms the glossary rules out, because they mislead or because another word is the one
    // term. Every catalogue under l10n/ and the browser page's own table are read, so a catalogue
    // added later is checked without being listed here. The scope, when given, limits a row to the
    // files whose path contains it.
    void followsTheGlossary_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("avoided");
        // Takes plain words: the text is escaped, so punctuation is matched literally, and the
        // empty scope applies the row to each text of the language.
        const auto word = [](const char *name, const QString &language, const QString &text) {
            QTest::newRow(name) << language << QString() << QRegularExpression::escape(text);
        };
        const auto pattern = [](const char *name, const QString &language, const QString &regex) {
            QTest::newRow(name) << language << QString() << regex;
        };
        // One Japanese character. ー is listed apart because Unicode assigns it to the Common
        // script, not to Katakana.
        const QString kana = u"[\\p{Han}\\p{Hiragana}\\p{Katakana}ー]"_s;
        // Row names state the wording wanted, the last argument the wording that fails. Words are
        // found inside longer ones too, so the choice of word matters: the next row refuses 期限日
        // and lets 期限 pass.
        word("ja vault is 保管庫", u"ja"_s, u"金庫"_s);
        word("ja due date is 期限", u"ja"_s, u"期限日"_s);
        word("ja hide is 非表示", u"ja"_s, u"隠す"_s);
        word("ja system language", u"ja"_s, u"システムの設定"_s);
        word("ja quotes are 「」", u"ja"_s, u"\""_s);
        word("ja password is recovered, not restored", u"ja"_s, u"パスワードは復元"_s);
        pattern("ja long vowels: フォルダ, カテゴリ, ブラウザ", u"ja"_s, u"フォルダー|カテゴリー|ブラウザー"_s);
        word("ja a desktop is clicked", u"ja"_s, u"タップ"_s);
        word("ja a suggestion is 候補", u"ja"_s, u"提案"_s);
        word("ja export is エクスポート", u"ja"_s, u"書き出"_s);
        word("ja password rule is パスワードのルール", u"ja"_s, u"パスワードルール"_s);
        word("ja edit history is 編集履歴", u"ja"_s, u"更新履歴"_s);
        word("ja device is 端末", u"ja"_s, u"デバイス"_s);
        word("ja product is ゼブリン", u"ja"_s, u"Zevrin"_s);
        // Refuses the middle dot and the long dash anywhere, but a half-width colon or comma only
        // straight after a Japanese character: 名前: fails, 10:30 passes.
        pattern("ja full-width punctuation", u"ja"_s, u"·|—|"_s + kana + u"[:,]"_s);
        // A space fails on either side of Latin text or digits: 8 文字 and パスワード ABC both match, 8文字
        // doesn't.
        pattern("ja no space beside Latin text", u"ja"_s, kana + u" [A-Za-z0-9!@#$%^&*(]|[A-Za-z0-9.:/] "_s + kana);
        word("ja the note field is 内容", u"ja"_s, u"内容 / メモ"_s);
        word("ja data folder names the folder", u"ja"_s, u"そこに保存"_s);
        // The only row with a scope, so it is built without the two helpers. The word stays
        // allowed in Korean catalogues whose path doesn't contain the scope.
        QTest::newRow("ko rule rows are noun phrases") << u"ko"_s << u"catalogue/unlock_texts_ko"_s << u"없이"_s;
        word("ko login id is 아이디", u"ko"_s, u"로그인 ID"_s);
        pattern("ko no particle after a value", u"ko"_s, u"을\\(를\\)|이\\(가\\)|은\\(는\\)|와\\(과\\)"_s);
        word("ko remove is 삭제", u"ko"_s, u"빼기"_s);
        word("ko edit is 수정", u"ko"_s, u"편집"_s);
        word("ko lock is 잠금", u"ko"_s, u"잠그기"_s);
        pattern("ko no space before a bracket", u"ko"_s, u"\\p{Hangul} \\("_s);
        word("ko product is 제브린", u"ko"_s, u"Zevrin"_s);
        // The sources are searched before values are filled in, so %1 is matched as written.
        pattern("ko entries are counted in 건", u"ko"_s, u"%1개 결과|총 %1"_s);
        word("ko the note field is 내용", u"ko"_s, u"내용 / 메모"_s);
        word("ko data folder names the folder", u"ko"_s, u"그 안에 저장"_s);
        word("vi symbols are ký tự đặc biệt", u"vi"_s, u"ký hiệu"_s);
        word("vi images are ảnh", u"vi"_s, u"Hình ảnh"_s);
        word("vi accented letters are Latin", u"vi"_s, u"Latinh"_s);
        word("vi password is recovered, not restored", u"vi"_s, u"khôi phục mật khẩu"_s);
        pattern("vi gợi ý is the hint only", u"vi"_s, u"[Mm]ật khẩu gợi ý|(để|chỉ) gợi ý"_s);
        pattern("vi an event is sự kiện", u"vi"_s, u"(Thêm|Sửa|Gỡ|thêm|gỡ) lịch"_s);
        pattern("vi one order: sao lưu tự động", u"vi"_s, u"[Tt]ự động sao lưu"_s);
        pattern("vi a reminder is lời nhắc", u"vi"_s, u"[Nn]hắc nhở"_s);
        word("vi edit history is lịch sử chỉnh sửa", u"vi"_s, u"Lịch sử cập nhật"_s);
        pattern("vi login id is tên đăng nhập", u"vi"_s, u"\\bID\\b"_s);
        pattern("vi the encryption key, not the lock", u"vi"_s, u"dữ liệu và khóa(?! mã hóa)"_s);
        word("vi a failure is thất bại", u"vi"_s, u"Không nhận dạng được"_s);
        // Nhập %1 ghi chú passes; Nhập %1 followed by something else, or by the end of the text,
        // fails.
        pattern("vi an import count names the memos", u"vi"_s, u"Nhập %1(?! ghi chú)"_s);
        word("vi the note field is Nội dung", u"vi"_s, u"Nội dung / Ghi chú"_s);
        word("vi no doubled words", u"vi"_s, u"lưu lưu"_s);
        // Refuses the tone mark on the second vowel at the end of a word: hoà matches, hòa
        // doesn't. In hoàn a letter follows, so the lookahead lets it pass. The rule looks for
        // composed letters, and catalogueTextsAreComposed checks that the texts use them.
        pattern("vi old-style tone marks", u"vi"_s, u"(o[àáảãạèéẻẽẹ]|u[ýỳỷỹỵ])(?!\\p{L})"_s);
    }
    void followsTheGlossary()
    {
        QFETCH(QString, language);
        QFETCH(QString, scope);
        QFETCH(QString, avoided);
        // The Unicode option makes \b treat accented letters as parts of words, which matters for
        // the Vietnamese rule on ID.
        const QRegularExpression rule(avoided, QRegularExpression::UseUnicodePropertiesOption);
        // An invalid expression matches nothing, so without this check a mistyped rule would pass.
        QVERIFY2(rule.isValid(), qPrintable(rule.errorString()));
        const QList<CatalogueText> texts = catalogueTexts(language);
        QVERIFY(!texts.isEmpty());
        for (const CatalogueText &text : texts) {
            if (scope.isEmpty() || text.where.contains(scope))
                QVERIFY2(!rule.match(text.text).hasMatch(), qPrintable(text.where + u": "_s + text.text));
        }
    }

    // Texts are compared with what users type (the reset word) and shown as they are: one Unicode
    // form, the composed one, in every catalogue.
    void catalogueTextsAreComposed()
    {
        // Covers English as well. QString compares code units, so é stored as e plus a combining
        // accent differs from its normalized form and fails, though both look the same.
        for (const QString &language : AppLocalizationsDelegate::supportedLanguages()) {
            for (const CatalogueText &text : catalogueTexts(language)) {
                QVERIFY2(text.text == text.text.normalized(QString::NormalizationForm_C),
                         qPrintable(text.where + u": "_s + text.text));
            }
        }
    }

    // A screen reader reads a control's name as one phrase, so the phrase must be one catalogue text
    // (with a placeholder for a name or a value), written per language; a verb and a noun glued in
    // English order ("수정 비밀번호") is what this rules out. Every setAccessibleName and
    // setAccessibleDescription of the screens is read; the first rows check the reading itself.
    void accessibleNamesAreWholeTexts_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("glued");
        QTest::newRow("sample: verb and noun glued") << u"t.edit() + u\" \"_s + tr.password()"_s << true;
        QTest::newRow("sample: text and a name glued") << u"t.removeAttachment() + u\" \"_s + name"_s << true;
        // Has no + at all, so only the .arg( expression in gluesTexts can find it.
        QTest::newRow("sample: joined by a format") << u"u\"%1 %2\"_s.arg(t.view(), t.previousPassword())"_s << true;
        QTest::newRow("sample: one text") << u"t.copyPassword()"_s << false;
        QTest::newRow("sample: one text with a placeholder") << u"t.deleteCategoryNamed(category.name)"_s << false;
        QTest::newRow("sample: a tag with its sign") << u"u\"#\"_s + tag"_s << false;
        const QList<NameCall> calls = accessibleNameCalls();
        // If the reader found no calls, the samples alone would still pass and no screen would be
        // checked.
        QVERIFY(!calls.isEmpty());
        for (const NameCall &call : calls)
            QTest::newRow(qPrintable(call.where)) << call.argument << false;
    }
    void accessibleNamesAreWholeTexts()
    {
        QFETCH(QString, argument);
        QTEST(gluesTexts(argument), "glued");
    }

    // The hint and password rules accept only some letters; the texts say which, in the words of
    // each language, and name the input method that usually put the others there.
    void inputRulesNameWhatIsAllowed_data()
    {
        // Both columns are fragments that must occur in the message, not full texts, so the
        // wording around them may change.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("hintAllows");
        QTest::addColumn<QString>("warningNames");
        QTest::newRow("ko") << u"ko"_s << u"한글과 영문"_s << u"한/영 키"_s;
        QTest::newRow("ja") << u"ja"_s << u"英字とハングル"_s << u"IME"_s;
        QTest::newRow("vi") << u"vi"_s << u"chữ không dấu"_s << u"Telex/VNI"_s;
    }
    void inputRulesNameWhatIsAllowed()
    {
        QFETCH(QString, language);
        QFETCH(QString, hintAllows);
        QFETCH(QString, warningNames);
        const AppLocalizations &l = AppLocalizationsDelegate::load(language);
        QVERIFY2(l.hintErrorInvalidChars().contains(hintAllows), qPrintable(l.hintErrorInvalidChars()));
        QVERIFY2(l.nonLatinWarning().contains(warningNames), qPrintable(l.nonLatinWarning()));
    }

    // Shows that the number can stand anywhere in a sentence: Korean begins with it (3건 등록 완료),
    // English has it in the middle (Imported 3 memo(s)). The expected texts contain 3, 8, 5 and
    // 10, so they must change together with the arguments in the test.
    void placesNumbersWhereTheLanguageNeedsThem_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("imported");
        QTest::addColumn<QString>("atLeast");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("exceeds");
        QTest::newRow("en") << u"en"_s << u"Imported 3 memo(s)"_s << u"Enter at least 8 characters"_s
                            << u"After 5 min"_s << u"Exceeds the 10MB limit"_s;
        QTest::newRow("ko") << u"ko"_s << u"3건 등록 완료"_s << u"8자 이상 입력하세요"_s << u"5분 후"_s
                            << u"10MB를 초과했습니다"_s;
        QTest::newRow("ja") << u"ja"_s << u"3件を登録しました"_s << u"8文字以上入力してください"_s << u"5分後"_s
                            << u"10MBを超えています"_s;
        QTest::newRow("vi") << u"vi"_s << u"Đã nhập 3 ghi chú"_s << u"Nhập ít nhất 8 ký tự"_s << u"Sau 5 phút"_s
                            << u"Vượt quá giới hạn 10MB"_s;
    }
    void placesNumbersWhereTheLanguageNeedsThem()
    {
        QFETCH(QString, language);
        const AppLocalizations &l = AppLocalizationsDelegate::load(language);
        QTEST(l.importedMemos(3), "imported");
        QTEST(l.enterAtLeastChars(8), "atLeast");
        QTEST(l.afterMinutes(5), "after");
        QTEST(l.exceedsLimitMb(10), "exceeds");
    }

    // Pins exact wording, for English and for some short texts of the other languages, which also
    // shows that load() returns the catalogue asked for.
    void fixedEnglishTexts()
    {
        const AppLocalizations &l = AppLocalizationsDelegate::load(u"en"_s);
        QCOMPARE(l.retryIn(10), u"Retry in 10s"_s);
        QCOMPARE(l.resetTypePrompt(l.resetConfirmWord()), u"To continue, type \"DELETE\" below."_s);
        QCOMPARE(l.cancel(), u"Cancel"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"ko"_s).cancel(), u"취소"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"ja"_s).cancel(), u"キャンセル"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"vi"_s).ok(), u"Đồng ý"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"vi"_s).newBadge(), u"MỚI"_s);
        QCOMPARE(AppLocalizationsDelegate::load(u"ko"_s).appTitle(), u"제브린?"_s);
    }

    // A set drops duplicates, so two languages sharing a word would leave fewer than 4 entries.
    // Supporting a further language changes the expected number too.
    void eachLanguageHasItsOwnConfirmationWord()
    {
        QSet<QString> words;
        for (const QString &code : AppLocalizationsDelegate::supportedLanguages())
            words.insert(AppLocalizationsDelegate::load(code).resetConfirmWord());
        QCOMPARE(words.size(), 4);
    }

    // The rows mix both separators and bare codes. languageCodeOf turns iw into he, which isn't
    // supported either, so false is expected there.
    void delegateSupportsTheFourLanguagesOnly_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("supported");
        QTest::newRow("en_US") << u"en_US"_s << true;
        QTest::newRow("ko-KR") << u"ko-KR"_s << true;
        QTest::newRow("ja") << u"ja"_s << true;
        QTest::newRow("vi_VN") << u"vi_VN"_s << true;
        QTest::newRow("de_DE") << u"de_DE"_s << false;
        QTest::newRow("iw maps to he") << u"iw"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void delegateSupportsTheFourLanguagesOnly()
    {
        QFETCH(QString, locale);
        QFETCH(bool, supported);
        QCOMPARE(AppLocalizationsDelegate::isSupported(locale), supported);
        // left(2) is the language code because the supported rows start with a two-letter one:
        // ko-KR must load as ko. For the others load() must throw; falling back to English is left
        // to resolve().
        if (supported)
            QCOMPARE(AppLocalizationsDelegate::load(locale).localeName(), locale.left(2));
        else
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)AppLocalizationsDelegate::load(locale));
        // These two checks don't use the row and are repeated for each. languageCodeOf drops the
        // region and replaces the old code, so iw_IL gives he.
        QVERIFY(!AppLocalizationsDelegate::shouldReload());
        QCOMPARE(AppLocalizationsDelegate::languageCodeOf(u"iw_IL"_s), u"he"_s);
    }

    // An empty optional means that no choice is given. The order expected is a supported choice,
    // then the system's language, then English: xx isn't supported, so vi_VN decides and gives vi,
    // while de_DE, C and an empty system name end in en.
    void resolvesTheLanguageInForce_data()
    {
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("choice wins") << std::optional<QString>(u"ja"_s) << u"ko_KR"_s << u"ja"_s;
        QTest::newRow("korean system") << std::optional<QString>() << u"ko_KR"_s << u"ko"_s;
        QTest::newRow("german system") << std::optional<QString>() << u"de_DE"_s << u"en"_s;
        QTest::newRow("french system") << std::optional<QString>() << u"fr_FR"_s << u"en"_s;
        QTest::newRow("no system language") << std::optional<QString>() << QString() << u"en"_s;
        QTest::newRow("C locale") << std::optional<QString>() << u"C"_s << u"en"_s;
        QTest::newRow("unknown stored choice") << std::optional<QString>(u"xx"_s) << u"vi_VN"_s << u"vi"_s;
    }
    void resolvesTheLanguageInForce()
    {
        QFETCH(std::optional<QString>, chosen);
        QFETCH(QString, system);
        QTEST(AppLocalizationsDelegate::resolve(chosen, system), "resolved");
    }

    void helpersNameKindsAndFields()
    {
        const AppLocalizations &en = AppLocalizationsDelegate::load(u"en"_s);
        QCOMPARE(L10nHelpers::eventKindLabel(en, EventKind::expiry), u"Due date"_s);
        QCOMPARE(L10nHelpers::fieldLabel(en, u"userId"_s), u"Login ID"_s);
        QCOMPARE(L10nHelpers::fieldLabel(en, u"note"_s), u"Notes"_s);
        // A key without a label of its own comes back unchanged.
        QCOMPARE(L10nHelpers::fieldLabel(en, u"category"_s), u"category"_s);
        QCOMPARE(L10nHelpers::fieldLabel(AppLocalizationsDelegate::load(u"ko"_s), u"password"_s), u"비밀번호"_s);
    }

    // The first of March tells the orders apart: English puts the month first (3/1), Vietnamese
    // the day (1/3), Korean and Japanese the year. The dates have no leading zeros, the time does.
    void formatsDatesPerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("skeleton");
        QTest::addColumn<QString>("text");
        QTest::newRow("en numeric") << u"en"_s << u"yMd"_s << u"3/1/2025"_s;
        QTest::newRow("ko numeric") << u"ko"_s << u"yMd"_s << u"2025. 3. 1."_s;
        QTest::newRow("ja numeric") << u"ja"_s << u"yMd"_s << u"2025/3/1"_s;
        QTest::newRow("vi numeric") << u"vi"_s << u"yMd"_s << u"1/3/2025"_s;
        QTest::newRow("24-hour time") << u"en"_s << u"Hm"_s << u"09:05"_s;
    }
    void formatsDatesPerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, skeleton);
        // The zone is fixed, so the expected 09:05 doesn't depend on the machine's setting. It is
        // the wall-clock time in that zone; in UTC the same moment is 00:05.
        const QDateTime when(QDate(2025, 3, 1), QTime(9, 5), QTimeZone(QByteArrayLiteral("Asia/Seoul")));
        QTEST(DateFormats::format(when, skeleton, language), "text");
    }
};

// Runs the class with a QCoreApplication, so no display is needed. The moc include after it has to
// stay, because a Q_OBJECT class defined in a .cpp file needs its generated code compiled there.
QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "test_app_localizations.moc"
