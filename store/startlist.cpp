#include "startlist.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>

#include <limits>

namespace {

const QChar separator = QLatin1Char(';');
const int headerLines = 8;
const int competitorFields = 9;

int disciplineOf(const QString &line)
{
    if (line.contains(QLatin1String("pi"), Qt::CaseInsensitive))
        return 0;
    if (line.contains(QLatin1String("pu"), Qt::CaseInsensitive))
        return 1;
    return 2;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// The codec the text is read with: the local encoding for valid UTF-8 (a
// byte-order mark of UTF-16 or UTF-32 choosing another), else Windows-1250.
QTextCodec *codecOf(const QByteArray &bytes)
{
    if (QTextCodec *marked = QTextCodec::codecForUtfText(bytes, nullptr))
        return marked;
    QTextCodec *local = QTextCodec::codecForLocale();
    if (isValidUtf8(bytes))
        return local;
    // Every Qt build carries Windows-1250; the local encoding is only a fallback.
    QTextCodec *windows1250 = QTextCodec::codecForName("Windows-1250");
    return windows1250 ? windows1250 : local;
}

// The whole number from 1 to highest in the field, else 0. A strip number has
// no upper bound, but one below 1 can never be looked up, so a pair with it
// would only stand in the targets file.
int numberFrom1(const QString &field, int highest = std::numeric_limits<int>::max())
{
    bool isNumber = false;
    const int number = field.toInt(&isNumber);
    return isNumber && number >= 1 && number <= highest ? number : 0;
}

QString describedEntry(const StartListEntry &entry)
{
    return entry.name.isEmpty()
            ? QStringLiteral("startovní číslo „%1“").arg(entry.startNumberText)
            : QStringLiteral("startovní číslo „%1“, %2").arg(entry.startNumberText, entry.name);
}

} // namespace

StartList readStartList(const QByteArray &bytes)
{
    StartList list;
    QTextCodec *codec = codecOf(bytes);
    list.encoding = QString::fromLatin1(codec->name());
    // Read in text mode, as the lines of every other file are.
    QByteArray text = bytes;
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&buffer);
    in.setCodec(codec);

    QStringList header;
    for (int i = 0; i < headerLines; ++i)
        header << (in.atEnd() ? QString() : in.readLine());

    list.competitionName = cleanedName(header.at(0).split(separator).at(0));
    list.discipline = disciplineOf(header.at(2));
    const QStringList dateLine = header.at(4).split(separator);
    if (dateLine.size() >= 3)
        list.competitionDate = QDate::fromString(dateLine.at(2), QStringLiteral("d.M.yyyy"));

    for (int lineNumber = headerLines + 1; !in.atEnd(); ++lineNumber) {
        const QString line = in.readLine();
        const QStringList fields = line.split(separator);
        if (fields.size() < competitorFields) {
            // An empty line or one of bare separators loses nothing.
            if (!cleanedName(line).remove(separator).trimmed().isEmpty())
                list.otherLines.push_back(lineNumber);
            continue;
        }
        StartListEntry entry;
        entry.lineNumber = lineNumber;
        entry.startNumberText = cleanedName(fields.at(2));
        entry.startNumber = numberFrom1(entry.startNumberText, highestStartNumber);
        entry.name = cleanedName(fields.at(3) + QLatin1Char(' ') + fields.at(4));
        entry.targetNumberText = cleanedName(fields.at(8));
        entry.targetNumber = numberFrom1(entry.targetNumberText);
        entry.fields = fields;
        list.entries.push_back(entry);
    }
    return list;
}

std::optional<StartList> readStartListFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return readStartList(bytes);
}

CompetitorDetails detailsFromColumns(const QStringList &fields, const StartListColumns &columns)
{
    const auto field = [&fields](int column) {
        return column >= 1 && column <= fields.size() ? cleanedName(fields.at(column - 1))
                                                      : QString();
    };
    return CompetitorDetails { field(columns.club), field(columns.category),
                               field(columns.birthYear), field(columns.team) };
}

std::optional<QString> reasonLeftOut(const StartListEntry &entry, const std::set<int> &stored,
                                     const std::map<int, int> &listed)
{
    const QString who = describedEntry(entry);
    // Both name fields empty: a placeholder line of the registration system.
    if (entry.name.isEmpty())
        return who + QStringLiteral(" – chybí jméno");
    if (entry.startNumber == 0)
        return who
                + QStringLiteral(" – startovní číslo není celé číslo od 1 do %1")
                          .arg(highestStartNumber);
    if (stored.count(entry.startNumber))
        return who + QStringLiteral(" – startovní číslo už je v souboru závodníků");
    const auto earlier = listed.find(entry.startNumber);
    if (earlier != listed.end())
        return who
                + QStringLiteral(" – startovní číslo je v listině už na řádku %1")
                          .arg(earlier->second);
    return std::nullopt;
}

std::optional<QString> reasonUnpaired(const StartListEntry &entry)
{
    // Nothing or 0 is how a list says that no strip is assigned yet.
    bool isNumber = false;
    const int number = entry.targetNumberText.toInt(&isNumber);
    if (entry.targetNumber != 0 || entry.targetNumberText.isEmpty() || (isNumber && number == 0))
        return std::nullopt;
    return describedEntry(entry)
            + QStringLiteral(" – „%1“ není číslo terče, závodník je přidán bez terče")
                      .arg(entry.targetNumberText);
}

QString importSummary(const StartListImport &import, int pairsAdded)
{
    QString text =
            QStringLiteral("Přidáno závodníků: %1\nPřidáno dvojic startovní číslo – terč: %2")
                    .arg(import.added)
                    .arg(pairsAdded);
    if (import.added == 0 && import.leftOut.empty())
        text += QStringLiteral("\n\nStartovní listina neobsahuje žádné závodníky.");
    if (!import.leftOut.empty())
        text += QStringLiteral("\n\n") + leftOutText(import);
    if (!import.unpaired.empty()) {
        text += QStringLiteral("\n\nBez terče (%1):").arg(import.unpaired.size());
        for (const LeftOutLine &line : import.unpaired)
            text += QStringLiteral("\nřádek %1: %2").arg(line.lineNumber).arg(line.description);
    }
    return text;
}

QString leftOutText(const StartListImport &import)
{
    QString text = QStringLiteral("Vynechané řádky (%1):").arg(import.leftOut.size());
    for (const LeftOutLine &line : import.leftOut)
        text += QStringLiteral("\nřádek %1: %2").arg(line.lineNumber).arg(line.description);
    return text;
}

QString importStatus(const StartListImport &import, int pairsAdded)
{
    if (!import.read)
        return QStringLiteral("Startovní listina nebyla načtena");
    return QStringLiteral("Import startovní listiny: přidáno závodníků %1, dvojic %2, "
                          "vynecháno řádků %3%4%5")
            .arg(import.added)
            .arg(pairsAdded)
            .arg(import.leftOut.size())
            .arg(import.unpaired.empty()
                         ? QString()
                         : QStringLiteral(", bez terče %1").arg(import.unpaired.size()))
            .arg(import.writeFailed ? QStringLiteral(", zápis selhal") : QString());
}
