/*
 * Writes ranked lists out as tables, CSV and HTML. The page is made in two steps:
 * qualificationTable and finalTable turn a section into a ListTable of ready texts, and htmlTable
 * then renders either of them, telling them apart by their title. The CSV skips the tables and
 * reads the ranked rows directly. Scores arrive in tenths and become text through tenthsText, with
 * the section's scoring for the qualification and always with tenths for the final.
 */
#include "resultslist.h"

#include "names.h"
#include "resultspage.h"

namespace {

const QString noResult = QStringLiteral("bez výsledku");

QString sectionCode(competitionType discipline)
{
    return discipline == pistol ? QStringLiteral("VzPi") : QStringLiteral("VzPu");
}

QString shotCountText(int count)
{
    return QString::number(count) + QStringLiteral(" ran");
}

// A name as one CSV field: the separator and line breaks would split it.
QString csvName(QString name)
{
    // Each character is replaced by one space, so the name keeps its length and its line keeps the
    // number of fields.
    for (const QChar breaking : { QLatin1Char(';'), QLatin1Char('\n'), QLatin1Char('\r') })
        name.replace(breaking, QLatin1Char(' '));
    return name;
}

QString csvLine(const QStringList &fields)
{
    // Fields are joined without quoting, so a text that may hold a semicolon has to go through
    // csvName first.
    return fields.join(QLatin1Char(';')) + QLatin1Char('\n');
}

QStringList csvQualification(const QString &code, const QualificationRow &row, int scoring)
{
    // The rank starts out empty and is filled in below only for a ranked row. Four fields here,
    // six series and three closing fields make the 13 columns named in the header line of
    // resultsListCsv.
    QStringList fields { code, QString(), QString::number(row.startNumber), csvName(row.name) };
    const bool ranked = row.rank > 0;
    if (ranked)
        fields[1] = QString::number(row.rank);
    // Six series fields are written whatever was shot: a series not started stays empty, and a
    // seventh has no column though the total includes it.
    for (int series = 0; series < listedSeries; ++series) {
        fields << (series < int(row.seriesTenths.size())
                           ? tenthsText(row.seriesTenths[series], scoring)
                           : QString());
    }
    // An unranked row gets an empty total instead of 0, which keeps it apart from a competitor who
    // shot and scored nothing.
    fields << (ranked ? tenthsText(row.totalTenths, scoring) : QString())
           << (ranked && scoring == 0 ? QString::number(row.innerTens) : QString())
           << QString::number(row.shotCount);
    return fields;
}

QStringList csvFinal(const QString &code, const FinalRow &row)
{
    QStringList fields { code, QString::number(row.rank), QString::number(row.startNumber),
                         csvName(row.name) };
    // The empty series fields keep the final's total under the same heading as the
    // qualification's, so both kinds of line have 13 fields.
    for (int series = 0; series < listedSeries; ++series)
        fields << QString();
    fields << tenthsText(row.totalTenths, 1) << QString() << QString::number(row.shotCount);
    return fields;
}

// The class names here are repeated as plain strings in cellClass, htmlTable and resultsListHtml,
// so renaming one means changing it in both places.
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
        "tbody tr:nth-child(even){background:#f1f3f6}\n"
        "td.celkem{font-weight:bold}\n"
        "td.bez{text-align:left;color:#666;font-style:italic}\n"
        "td.odlisny{color:#b00020;font-weight:bold}\n"
        "a{color:inherit}\n"
        "@media (max-width:40em){body{font-size:.9rem;padding:0 .2em}"
        "th,td{padding:.2em .25em}}\n"
        "@media (min-width:100em){body{font-size:1.5rem}}\n");

// The class of a column's cells, for the page's style.
QString cellClass(const ListTable &table, int column)
{
    if (column == nameColumn)
        return QStringLiteral("jmeno");
    // The qualification has no title, and its total follows the six series: 2 + 6 + 1 is column 9,
    // counted from 0.
    if (table.title.isEmpty() && column == nameColumn + listedSeries + 1)
        return QStringLiteral("celkem");
    // In the final the total is the last column, here column 5.
    if (!table.title.isEmpty() && column == int(table.headers.size()) - 1)
        return QStringLiteral("celkem");
    return QString();
}

QString htmlCell(const QString &tag, const QString &cssClass, const QString &content, int span = 1)
{
    // The content goes in as it is, because the name cell passes a whole link element. Callers
    // therefore escape their text beforehand.
    QString cell = QLatin1Char('<') + tag;
    if (!cssClass.isEmpty())
        cell += QStringLiteral(" class=\"") + cssClass + QLatin1Char('"');
    if (span > 1)
        cell += QStringLiteral(" colspan=\"") + QString::number(span) + QLatin1Char('"');
    return cell + QLatin1Char('>') + content + QStringLiteral("</") + tag + QLatin1Char('>');
}

QString htmlTable(const ListTable &table, bool longPDFName)
{
    QString html;
    if (!table.title.isEmpty())
        html += QStringLiteral("<h3>") + ResultsPage::escaped(table.title)
                + QStringLiteral("</h3>\n");
    html += QStringLiteral("<div class=\"tabulka\"><table>\n<thead><tr>");
    for (int column = 0; column < table.headers.size(); ++column)
        html += htmlCell(QStringLiteral("th"), cellClass(table, column),
                         ResultsPage::escaped(table.headers[column]));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    const int lastColumn = int(table.headers.size()) - 1;
    // Each row must have as many cells as the table has headers, since the cells are read by the
    // header's index.
    for (const ListTable::Row &row : table.rows) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column <= lastColumn; ++column) {
            const QString text = ResultsPage::escaped(row.cells[column]);
            if (column == nameColumn) {
                // The link is built from the same transliteration, start number and long name
                // setting as ResultSheet::filePath. If that setting changes after the sheets were
                // written, the links no longer match the files.
                const QString link =
                        sheetLink(row.startNumber, transliterate(row.name), longPDFName);
                html += htmlCell(QStringLiteral("td"), cellClass(table, column),
                                 QStringLiteral("<a href=\"") + ResultsPage::escaped(link)
                                         + QStringLiteral("\">") + text + QStringLiteral("</a>"));
            } else if (row.noResult && column == nameColumn + 1) {
                // The text spans every column up to the shot count.
                html += htmlCell(QStringLiteral("td"), QStringLiteral("bez"), text,
                                 lastColumn - column);
                // With 12 columns the text starts at column 3 and spans 8, that is columns 3 to
                // 10. Setting column to 10 lets the loop's increment go on with 11, the shot
                // count.
                column = lastColumn - 1;
            } else if (row.countDiffers && column == lastColumn) {
                html += htmlCell(QStringLiteral("td"), QStringLiteral("odlisny"), text);
            } else {
                html += htmlCell(QStringLiteral("td"), cellClass(table, column), text);
            }
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</tbody></table></div>\n");
}

} // namespace

QString disciplineTitle(competitionType discipline)
{
    return discipline == pistol ? QStringLiteral("Vzduchová pistole")
                                : QStringLiteral("Vzduchová puška");
}

ListTable qualificationTable(const ResultsSection &section)
{
    ListTable table;
    // The order of the headers has to match the order in which the cells are appended below: three
    // fixed columns, six series and three closing ones, 12 in all.
    table.headers = QStringList { QStringLiteral("Poř."), QStringLiteral("St. č."),
                                  QStringLiteral("Jméno") };
    for (int series = 1; series <= listedSeries; ++series)
        table.headers << QString::number(series);
    table.headers << QStringLiteral("Celkem") << QStringLiteral("Vn. 10") << QStringLiteral("Rány");

    for (const QualificationRow &qualified : section.qualification) {
        ListTable::Row row;
        row.startNumber = qualified.startNumber;
        row.name = qualified.name;
        row.cells << (qualified.rank > 0 ? QString::number(qualified.rank) : QString())
                  << QString::number(qualified.startNumber) << qualified.name;
        if (qualified.rank == 0) {
            row.noResult = true;
            row.cells << noResult;
            // The row has four cells by now, so seven empty ones bring it to 11 and the shot count
            // lands in the last column. htmlTable covers the empty cells with its span, yet they
            // must exist for the indexes to fit.
            while (row.cells.size() < table.headers.size() - 1)
                row.cells << QString();
            row.cells << QString::number(qualified.shotCount);
        } else {
            for (int series = 0; series < listedSeries; ++series) {
                // A series that was not started gets an empty cell, not a 0.
                row.cells << (series < int(qualified.seriesTenths.size())
                                      ? tenthsText(qualified.seriesTenths[series], section.scoring)
                                      : QString());
            }
            row.countDiffers = qualified.shotCountDiffers;
            // Inner tens are counted in whole-point scoring only, so in tenths scoring their cell
            // stays empty instead of showing a 0.
            row.cells << tenthsText(qualified.totalTenths, section.scoring)
                      << (section.scoring == 0 ? QString::number(qualified.innerTens) : QString())
                      << (row.countDiffers ? shotCountText(qualified.shotCount)
                                           : QString::number(qualified.shotCount));
        }
        table.rows.push_back(row);
    }
    return table;
}

ListTable finalTable(const ResultsSection &section)
{
    ListTable table;
    table.title = QStringLiteral("Finále");
    table.headers = QStringList { QStringLiteral("Poř."),  QStringLiteral("St. č."),
                                  QStringLiteral("Jméno"), QStringLiteral("Kvalifikace"),
                                  QStringLiteral("Rány"),  QStringLiteral("Finále") };
    // Outside a class or a virtual function's declaration "final" is an ordinary identifier, so it
    // can name the row and the section's member.
    for (const FinalRow &final : section.final) {
        ListTable::Row row;
        row.startNumber = final.startNumber;
        row.name = final.name;
        // The qualification total follows the section's scoring, while the final total is shown in
        // tenths for both disciplines.
        row.cells << QString::number(final.rank) << QString::number(final.startNumber) << final.name
                  << tenthsText(final.qualificationTenths, section.scoring)
                  << QString::number(final.shotCount) << tenthsText(final.totalTenths, 1);
        table.rows.push_back(row);
    }
    return table;
}

QString resultsListCsv(const ResultsLists &lists)
{
    // The names stand in the order in which csvQualification and csvFinal fill their fields; a new
    // column has to be added in all three places.
    QString csv = QStringLiteral("sekce;poradi;startovni_cislo;jmeno;serie1;serie2;serie3;serie4;"
                                 "serie5;serie6;celkem;vnitrni_desitky;pocet_ran\n");
    for (const ResultsSection &section : lists.sections) {
        const QString code = sectionCode(section.discipline);
        for (const QualificationRow &row : section.qualification)
            csv += csvLine(csvQualification(code, row, section.scoring));
        // The final's lines carry the section's code with a suffix, such as "VzPi-finale", which
        // tells them from the qualification lines of the same competitors.
        for (const FinalRow &row : section.final)
            csv += csvLine(csvFinal(code + QStringLiteral("-finale"), row));
    }
    return csv;
}

QString resultsListHtml(const ResultsLists &lists, const CompetitionInfo &info, bool refreshing)
{
    // Escaped once here, as the name is put into both the title and the heading.
    const QString name = ResultsPage::escaped(info.competitionName);
    // The page declares UTF-8, so whoever saves the returned text has to encode it that way.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n"
                                  "<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, "
                                  "initial-scale=1\">\n");
    if (refreshing)
        html += QStringLiteral("<meta http-equiv=\"refresh\" content=\"30\">\n");
    html += QStringLiteral("<title>Výsledková listina – ") + name
            + QStringLiteral("</title>\n<style>\n") + pageStyle
            + QStringLiteral("</style>\n</head>\n<body>\n<h1>") + name
            + QStringLiteral("</h1>\n<p class=\"datum\">")
            + ResultsPage::escaped(czechDate(info.competitionDate)) + QStringLiteral("</p>\n");
    for (const ResultsSection &section : lists.sections) {
        html += QStringLiteral("<h2>") + ResultsPage::escaped(disciplineTitle(section.discipline))
                + QStringLiteral("</h2>\n")
                + htmlTable(qualificationTable(section), info.longPDFName);
        // Without this test a section that had no final would show a heading and an empty table.
        if (!section.final.empty())
            html += htmlTable(finalTable(section), info.longPDFName);
    }
    return html + QStringLiteral("</body>\n</html>\n");
}
