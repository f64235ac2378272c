/*
 * Builds the whole page as one string: a head with the style inside it, then a heading per
 * discipline and its tables. htmlTable walks the columns of each row and picks the form of the
 * cell from the column's kind and the row's flags. htmlCell puts the tags around content that is
 * already HTML, so text is escaped before it gets there. Nothing is read or written outside the
 * string.
 */
#include "resultslisthtml.h"

#include "htmltext.h"
#include "names.h"
#include "resultstables.h"

namespace {

// The class names here must match those given by cellClass and htmlTable. Cells do not wrap, so on
// a narrow screen the "tabulka" block scrolls sideways instead of the page; "clenove" turns
// wrapping on again, or a long list of members would stretch the table.
const QString pageStyle = QStringLiteral(
        "body{font-family:Helvetica,Arial,sans-serif;margin:1em auto;max-width:72em;"
        "padding:0 .5em;color:#111;background:#fff;font-size:1.1rem;line-height:1.35}\n"
        "h1{font-size:1.7em;margin:.2em 0 0}\n"
        ".datum{margin:.1em 0 1em;color:#444}\n"
        "h2{font-size:1.35em;margin:1.4em 0 .4em;border-bottom:2px solid #1d3557}\n"
        "h3{font-size:1.15em;margin:1.2em 0 .4em}\n"
        ".tabulka{overflow-x:auto}\n"
        "table{border-collapse:collapse;width:100%}\n"
        "th,td{padding:.25em .45em;text-align:right;white-space:nowrap;"
        "border-bottom:1px solid #d0d0d0}\n"
        "th{background:#1d3557;color:#fff;font-weight:normal}\n"
        "th.jmeno,td.jmeno{text-align:left;width:100%}\n"
        "th.oddil,td.oddil{text-align:left}\n"
        "tbody tr:nth-child(even){background:#f1f3f6}\n"
        "td.celkem{font-weight:bold}\n"
        "td.bez{text-align:left;color:#666;font-style:italic}\n"
        "td.odlisny{color:#b00020;font-weight:bold}\n"
        ".clenove{white-space:normal;color:#444;font-size:.85em}\n"
        "a{color:inherit}\n"
        "@media (max-width:40em){body{font-size:.9rem;padding:0 .2em}"
        "th,td{padding:.2em .25em}}\n"
        "@media (min-width:100em){body{font-size:1.5rem}}\n");

// The class of a column's cells, for the page's style.
QString cellClass(ListColumn column)
{
    switch (column) {
    case ListColumn::Name:
    case ListColumn::Team:
        return QStringLiteral("jmeno");
    case ListColumn::Club:
        return QStringLiteral("oddil");
    case ListColumn::Total:
    case ListColumn::FinalTotal:
        return QStringLiteral("celkem");
    default:
        return QString();
    }
}

// The content goes in unescaped because it may hold a link or a block, so each caller escapes its
// own text.
QString htmlCell(const QString &tag, const QString &cssClass, const QString &content, int span = 1)
{
    QString cell = QLatin1Char('<') + tag;
    if (!cssClass.isEmpty())
        cell += QStringLiteral(" class=\"") + cssClass + QLatin1Char('"');
    if (span > 1)
        cell += QStringLiteral(" colspan=\"") + QString::number(span) + QLatin1Char('"');
    return cell + QLatin1Char('>') + content + QStringLiteral("</") + tag + QLatin1Char('>');
}

// Headers, columns and the cells of each row run in parallel: one index reads all three, so they
// must have the same length.
QString htmlTable(const ListTable &table, bool longPDFName)
{
    QString html;
    if (!table.title.isEmpty())
        html += QStringLiteral("<h3>") + htmlEscaped(table.title) + QStringLiteral("</h3>\n");
    html += QStringLiteral("<div class=\"tabulka\"><table>\n<thead><tr>");
    for (int column = 0; column < table.headers.size(); ++column)
        html += htmlCell(QStringLiteral("th"), cellClass(table.columns[column]),
                         htmlEscaped(table.headers[column]));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    const int lastColumn = int(table.headers.size()) - 1;
    // The column where the text of a row without a result begins.
    const int noResultColumn = table.columnOf(ListColumn::Series);
    for (const ListTable::Row &row : table.rows) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column <= lastColumn; ++column) {
            const ListColumn kind = table.columns[column];
            const QString text = htmlEscaped(row.cells[column]);
            if (kind == ListColumn::Name) {
                // The link is made from the plain name and escaped only when it goes into the
                // attribute. Escaping first would put entities into the file name.
                const QString link =
                        sheetLink(row.startNumber, transliterate(row.name), longPDFName);
                html += htmlCell(QStringLiteral("td"), cellClass(kind),
                                 QStringLiteral("<a href=\"") + htmlEscaped(link)
                                         + QStringLiteral("\">") + text + QStringLiteral("</a>"));
            } else if (kind == ListColumn::Team && !row.note.isEmpty()) {
                // The members under the team's name.
                html += htmlCell(QStringLiteral("td"), cellClass(kind),
                                 text + QStringLiteral("<div class=\"clenove\">")
                                         + htmlEscaped(row.note) + QStringLiteral("</div>"));
            } else if (row.noResult && column == noResultColumn) {
                // The text spans every column up to the shot count.
                html += htmlCell(QStringLiteral("td"), QStringLiteral("bez"), text,
                                 lastColumn - column);
                // With the text in column 5 and the shot count in column 13, the span is 8 and
                // covers columns 5 to 12. Setting the index to 12 lets the loop step on to 13, so
                // the shot count still gets its own cell and the row keeps its full width.
                column = lastColumn - 1;
            } else if (row.countDiffers && column == lastColumn) {
                // Reached for a row without a result as well, since the jump above ends on the
                // last column.
                html += htmlCell(QStringLiteral("td"), QStringLiteral("odlisny"), text);
            } else {
                html += htmlCell(QStringLiteral("td"), cellClass(kind), text);
            }
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</tbody></table></div>\n");
}

} // namespace

QString resultsListHtml(const ResultsLists &lists, const CompetitionInfo &info, bool refreshing)
{
    // Escaped once for both the title and the heading.
    const QString name = htmlEscaped(info.competitionName);
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n"
                                  "<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, "
                                  "initial-scale=1\">\n");
    // The browser does the reloading from this tag, so the page needs no script.
    if (refreshing)
        html += QStringLiteral("<meta http-equiv=\"refresh\" content=\"30\">\n");
    html += QStringLiteral("<title>Výsledková listina – ") + name
            + QStringLiteral("</title>\n<style>\n") + pageStyle
            + QStringLiteral("</style>\n</head>\n<body>\n<h1>") + name
            + QStringLiteral("</h1>\n<p class=\"datum\">")
            + htmlEscaped(placeAndDate(info.competitionPlace, info.competitionDate))
            + QStringLiteral("</p>\n");
    for (size_t i = 0; i < lists.sections.size(); ++i) {
        const ResultsSection &section = lists.sections[i];
        // A discipline may have several sections; its heading is written only before the one that
        // opens it.
        if (opensDiscipline(lists, i))
            html += QStringLiteral("<h2>") + htmlEscaped(disciplineTitle(section.discipline))
                    + QStringLiteral("</h2>\n");
        // The option is handed down to sheetLink, which makes the names of the linked sheets.
        for (const ListTable &table : sectionTables(section))
            html += htmlTable(table, info.longPDFName);
    }
    return html + QStringLiteral("</body>\n</html>\n");
}
