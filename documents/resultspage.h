#ifndef RESULTSPAGE_H
#define RESULTSPAGE_H

#include "shooter.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <vector>

// The results page "terce.html": an index of the competitors in Czech name
// order with links to their result sheets, built up over a competition. A
// head starts the page, every export appends one block (one cell of the
// page's table) and a tail closes it. The page is UTF-8; the sheets are
// linked in the folder "pdf" beside it.
class ResultsPage
{
public:
    explicit ResultsPage(const QString &path);

    // Each write returns whether the page took all of it (a page that cannot
    // be opened, or a full disk, gives false).
    // Replaces the page with a new one that holds only the head.
    bool start(const QString &competitionName) const;
    // Writes the head when there is no page yet, so that blocks never start
    // a page without one.
    bool startIfMissing(const QString &competitionName) const;
    bool appendBlock(const std::vector<Shooter> &shooters, bool longPDFName,
                     const QDateTime &localTime) const;
    bool appendTail() const;

    static QString head(const QString &competitionName);
    // The rows come in Czech order of the names, whatever the order given.
    static QString block(const std::vector<Shooter> &shooters, bool longPDFName,
                         const QDateTime &localTime);
    static QString tail();
    // Lowercase hexadecimal MD4 of the time in Qt's text format: the same
    // within one second.
    static QString blockIdentifier(const QDateTime &localTime);

private:
    bool write(const QString &text, QIODevice::OpenMode mode) const;

    QString m_path;
};

#endif // RESULTSPAGE_H
