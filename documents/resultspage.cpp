/*
 * Builds an HTML index page in pieces and writes each piece to the file at m_path. The object
 * holds nothing but that path, so the state of the page lives in the file, which every write opens
 * anew. The static methods make the text; start, appendBlock and appendTail pass it to write with
 * an open mode. The order of calls matters: the head opens the outer table and its row, blocks add
 * cells to that row, and the tail closes it.
 */
#include "resultspage.h"

#include "htmltext.h"
#include "names.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

ResultsPage::ResultsPage(const QString &path) : m_path(path) { }

bool ResultsPage::start(const QString &competitionName) const
{
    // The result is not checked: there may be no page to remove, and WriteOnly empties a file that
    // is still there.
    QFile::remove(m_path);
    // Bytes as they are, so the page is the same on every system (no CR LF on
    // Windows in the head only).
    return write(head(competitionName), QIODevice::WriteOnly);
}

bool ResultsPage::startIfMissing(const QString &competitionName) const
{
    // Only existence counts: the content of an existing page is not looked at, and competitionName
    // is then unused.
    return QFile::exists(m_path) || start(competitionName);
}

bool ResultsPage::appendBlock(const std::vector<Shooter> &shooters, bool longPDFName,
                              const QDateTime &localTime) const
{
    // Append creates a file that does not exist, so a block written before start or startIfMissing
    // would give a page without a head.
    return write(block(shooters, longPDFName, localTime), QIODevice::WriteOnly | QIODevice::Append);
}

bool ResultsPage::appendTail() const
{
    return write(tail(), QIODevice::WriteOnly | QIODevice::Append);
}

bool ResultsPage::write(const QString &text, QIODevice::OpenMode mode) const
{
    QFile file(m_path);
    if (!file.open(mode))
        return false;
    // The count is compared in bytes, not characters: "č" is one character but two bytes in UTF-8.
    // The flush brings out a failure of the buffered write here, where it can still be returned.
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

QString ResultsPage::head(const QString &competitionName)
{
    const QString name = htmlEscaped(competitionName);
    return QStringLiteral("<html>\n<head>\n<meta charset='utf-8'>\n"
                          "<meta http-equiv='X-UA-Compatible' content='IE=edge,chrome=1'>\n"
                          "<title>Výsledky soutěže ")
            + name
            + QStringLiteral("</title>\n<meta name='viewport' content='width=device-width'>\n"
                             "<link rel='stylesheet' href='MK_styly.css' type='text/css'>\n"
                             "</head><body><h1 class='zavod'>")
            + name + QStringLiteral("</h1><br>\n<table cellspacing='10'><tr>\n");
}

QString ResultsPage::block(const std::vector<Shooter> &shooters, bool longPDFName,
                           const QDateTime &localTime)
{
    // Sorting pointers keeps the records as they are: assigning a Shooter
    // validates every shot again.
    std::vector<const Shooter *> rows;
    rows.reserve(shooters.size());
    for (const Shooter &shooter : shooters)
        rows.push_back(&shooter);
    // The pointers lead into the caller's vector and are used within this call only. Shooters that
    // compare equal may come in any order, as std::sort is not stable.
    std::sort(rows.begin(), rows.end(),
              [](const Shooter *a, const Shooter *b) { return shooterNameLessThan(*a, *b); });

    QString text = QStringLiteral("<td class='seznam'><h2 id='") + blockIdentifier(localTime)
            + QStringLiteral("' class='smena'></h2><br>\n<table>\n<tr><th class='jmeno'>Jméno</th>"
                             "<th class='cislo'>St. č.</th></tr>\n");
    for (const Shooter *shooter : rows) {
        const QString number = QString::number(shooter->startNumber());
        text += QStringLiteral("<tr><td class='jmeno'><a href='")
                + sheetLink(shooter->startNumber(), shooter->getTransliteratedName(), longPDFName)
                + QStringLiteral("'>") + htmlEscaped(shooter->name())
                + QStringLiteral("</a></td><td class='cislo'>") + number
                + QStringLiteral("</td></tr>\n");
    }
    return text + QStringLiteral("</table></td>\n");
}

QString ResultsPage::tail()
{
    return QStringLiteral("</td></tr></table></body></html>");
}

QString ResultsPage::blockIdentifier(const QDateTime &localTime)
{
    return QString::fromLatin1(QCryptographicHash::hash(localTime.toString(Qt::TextDate).toUtf8(),
                                                        QCryptographicHash::Md4)
                                       .toHex());
}
