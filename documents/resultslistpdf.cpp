/*
 * Makes the results list as a PDF in memory, in two passes. Pagination first spreads the tables
 * over pages as lists of lines, then PagePainter draws those lines from the top down. Both take
 * their heights from lineHeight, so what was found to fit is what gets drawn. Sizes are in
 * millimetres and become dots only when something is drawn. The lines point into the tables, which
 * must therefore stay where they are until the last page is done.
 */
#include "resultslistpdf.h"

#include "names.h"
#include "resultstables.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <deque>
#include <map>
#include <numeric>
#include <vector>

namespace {

// Page geometry in millimetres.
constexpr double pageWidth = 210;
constexpr double margin = 12;
constexpr double contentTop = 32;
// Lines have 278 - 32 = 246 mm of each page; the head lies above and the page number below.
constexpr double contentBottom = 278;
constexpr double footerTop = 284;
constexpr double tableWidth = pageWidth - 2 * margin;

constexpr int resolution = 300; // dots per inch
// The writer must be set to the same resolution, or everything would be drawn at the wrong size.
constexpr double dotsPerMm = resolution / 25.4;

const QString fontFamily = QStringLiteral("Helvetica");

// Least width of a column; the name (or the team) takes what the others leave.
double columnWidth(ListColumn column)
{
    switch (column) {
    case ListColumn::Rank:
        return 9;
    case ListColumn::StartNumber:
        return 12;
    case ListColumn::Name:
    case ListColumn::Team:
        return 0;
    case ListColumn::Club:
        return 25;
    case ListColumn::BirthYear:
        return 14;
    case ListColumn::Series:
        return 9;
    case ListColumn::Total:
        return 15;
    case ListColumn::InnerTens:
        return 12;
    case ListColumn::Shots:
        return 12;
    case ListColumn::Qualification:
        return 20;
    case ListColumn::FinalTotal:
        return 16;
    }
    return 10;
}

bool leftAligned(ListColumn column)
{
    return column == ListColumn::Name || column == ListColumn::Team || column == ListColumn::Club;
}

// Space between a cell's text and its column's edges.
constexpr double cellPadding = 1.2;

// A row with a note (a team's members) takes a second line for it.
constexpr double noteHeight = 4.5;

// One line of a page, in the order it is drawn from the top.
struct PageLine
{
    enum Kind { SectionTitle, TableTitle, HeaderRow, TableRow };

    Kind kind;
    const ListTable *table;
    int row; // TableRow only
    QString text; // the titles only
};

// A plain row is 6 mm high, one with a note 6 + 4.5 = 10.5 mm.
double lineHeight(PageLine::Kind kind, bool withNote = false)
{
    switch (kind) {
    case PageLine::SectionTitle:
        return 11;
    case PageLine::TableTitle:
        return 8;
    case PageLine::HeaderRow:
        return 7;
    case PageLine::TableRow:
        return withNote ? 6 + noteHeight : 6;
    }
    return 6;
}

// The kind is tested before the row is looked up, because the other kinds carry the index -1.
double lineHeight(const PageLine &line)
{
    return lineHeight(line.kind,
                      line.kind == PageLine::TableRow
                              && !line.table->rows[line.row].note.isEmpty());
}

// Lays the tables out on pages. A table starts on a new page when its titles,
// header and first row do not fit any more; a table on a new page, started or
// continued, comes under its discipline's title and its header.
class Pagination
{
public:
    // Starts with one empty page, so back() is valid from the first call and a list without tables
    // still gives a page with its head and foot.
    std::vector<std::vector<PageLine>> pages { {} };

    // Reserves room for the titles, the header and the first row together, so no heading is left
    // alone at the foot of a page. The table is kept by address and must outlive the pages.
    void addTable(const ListTable &table, const QString &sectionTitle, bool firstOfSection)
    {
        // Every page names the discipline it shows: a final that starts a page
        // gets the discipline's title again, as a continued table does.
        const std::vector<PageLine> lead = heads(table, sectionTitle, firstOfSection);
        // A table without rows has no row 0 to measure, so the height of a plain row stands in.
        const double firstRow = table.rows.empty()
                ? lineHeight(PageLine::TableRow)
                : lineHeight({ PageLine::TableRow, &table, 0, QString() });
        if (fits(lead, firstRow)) {
            place(lead);
        } else {
            newPage();
            // The headings are made again with the discipline's title, even if the table is not
            // the first of its section.
            place(heads(table, sectionTitle, true));
        }
        for (int row = 0; row < int(table.rows.size()); ++row) {
            const PageLine line { PageLine::TableRow, &table, row, QString() };
            // A page with a discipline title and a header but no table title has 11 + 7 = 18 mm
            // taken. The remaining 228 mm hold exactly 38 plain rows, and the 39th opens a new
            // page.
            if (!fits({}, lineHeight(line))) {
                newPage();
                place(heads(table, sectionTitle, true));
            }
            place({ line });
        }
    }

private:
    static std::vector<PageLine> heads(const ListTable &table, const QString &sectionTitle,
                                       bool withSectionTitle)
    {
        std::vector<PageLine> lines;
        if (withSectionTitle)
            lines.push_back({ PageLine::SectionTitle, &table, -1, sectionTitle });
        if (!table.title.isEmpty())
            lines.push_back({ PageLine::TableTitle, &table, -1, table.title });
        lines.push_back({ PageLine::HeaderRow, &table, -1, QString() });
        return lines;
    }

    bool fits(const std::vector<PageLine> &lines, double rowHeight) const
    {
        double height = rowHeight;
        for (const PageLine &line : lines)
            height += lineHeight(line);
        // An empty page accepts anything. Otherwise a block taller than the page would leave a
        // blank page behind and still not fit on the next.
        return pages.back().empty() || m_used + height <= contentBottom - contentTop;
    }

    // Does not check the room: the caller has asked fits or has just opened a page.
    void place(const std::vector<PageLine> &lines)
    {
        for (const PageLine &line : lines) {
            pages.back().push_back(line);
            m_used += lineHeight(line);
        }
    }

    void newPage()
    {
        pages.emplace_back();
        // The height counts for the last page only, so it starts again with each new one.
        m_used = 0;
    }

    double m_used = 0;
};

QFont font(double points, bool bold = false, bool italic = false)
{
    QFont font(fontFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Coordinates are measured from the top left corner of the paper, which holds because the writer's
// margins are set to zero.
QRectF mmRect(double x, double y, double width, double height)
{
    return QRectF(x * dotsPerMm, y * dotsPerMm, width * dotsPerMm, height * dotsPerMm);
}

// The widths of the columns of each layout of columns the tables have.
using ColumnWidths = std::map<std::vector<ListColumn>, std::vector<double>>;

// Each number column is widened to the widest text of its layout's tables
// (tenths and team sums do not fit the narrowest), so tables of one layout
// line up; the club keeps its width and the name (or the team) takes the rest.
ColumnWidths fitColumns(const std::deque<ListTable> &tables, QPaintDevice *device)
{
    // Bold is the widest the cells are drawn in.
    const QFontMetricsF metrics(font(9, true), device);
    // A text 100 dots wide takes 100 / 11.81 = 8.5 mm, and with 1.2 mm of padding on each side
    // 10.9 mm, so a column of 9 mm would grow.
    const auto fitted = [&metrics](const QString &text) {
        return metrics.horizontalAdvance(text) / dotsPerMm + 2 * cellPadding;
    };
    ColumnWidths layouts;
    for (const ListTable &table : tables) {
        std::vector<double> &widths = layouts[table.columns];
        // The first table of a layout sets the least widths; later ones can only widen them.
        if (widths.empty())
            std::transform(table.columns.begin(), table.columns.end(), std::back_inserter(widths),
                           columnWidth);
        for (int column = 0; column < int(widths.size()); ++column) {
            // A zero width must stay zero here, because the second round finds the column by it.
            // Long clubs and names are cut when drawn instead.
            if (widths[column] == 0 || table.columns[column] == ListColumn::Club)
                continue;
            widths[column] = std::max(widths[column], fitted(table.headers[column]));
            for (const ListTable::Row &row : table.rows) {
                // "bez výsledku" spans from the first series.
                if (!row.noResult || column < table.columnOf(ListColumn::Series))
                    widths[column] = std::max(widths[column], fitted(row.cells[column]));
            }
        }
    }
    for (auto &layout : layouts) {
        std::vector<double> &widths = layout.second;
        // With rank, start number, club, birth year, six series, total, inner tens and shots at
        // their least widths, the others take 153 mm and the name gets 186 - 153 = 33 mm. The sum
        // is taken before the zero is replaced.
        const double others = std::accumulate(widths.begin(), widths.end(), 0.0);
        for (double &width : widths) {
            if (width == 0)
                width = tableWidth - others;
        }
    }
    return layouts;
}

// Draws the parts of a page on a painter it does not own. Each drawing method sets the pen and
// font it needs, since those left by the previous one are still in force.
class PagePainter
{
public:
    // The painter must already have begun: its device is used at once to measure the texts.
    PagePainter(QPainter &painter, const std::deque<ListTable> &tables)
        : m_painter(painter), m_widths(fitColumns(tables, painter.device()))
    {
    }

    void drawHead(const CompetitionInfo &info)
    {
        m_painter.setPen(Qt::black);
        m_painter.setFont(font(15, true));
        m_painter.drawText(mmRect(margin, 11, tableWidth, 9), Qt::AlignLeft | Qt::AlignVCenter,
                           info.competitionName);
        m_painter.setFont(font(10));
        // Shares its line with the list's title, which is aligned to the right in the same
        // rectangle.
        m_painter.drawText(mmRect(margin, 20, tableWidth, 6), Qt::AlignLeft | Qt::AlignVCenter,
                           placeAndDate(info.competitionPlace, info.competitionDate));
        m_painter.setFont(font(10, true));
        m_painter.drawText(mmRect(margin, 20, tableWidth, 6), Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("Výsledková listina"));
        m_painter.setPen(QPen(Qt::black, 0.3 * dotsPerMm));
        m_painter.drawLine(QPointF(margin * dotsPerMm, 27.5 * dotsPerMm),
                           QPointF((pageWidth - margin) * dotsPerMm, 27.5 * dotsPerMm));
    }

    void drawFoot(int page, int pages)
    {
        m_painter.setPen(Qt::black);
        m_painter.setFont(font(9));
        m_painter.drawText(mmRect(margin, footerTop, tableWidth, 6), Qt::AlignCenter,
                           QStringLiteral("strana %1/%2").arg(page).arg(pages));
    }

    void drawLine(const PageLine &line, double y)
    {
        // The height without a note; a table row passes its full height on separately.
        const double height = lineHeight(line.kind);
        switch (line.kind) {
        case PageLine::SectionTitle:
            m_painter.setPen(Qt::black);
            m_painter.setFont(font(13, true));
            // The title is set 2 mm lower, which leaves a gap after the table above.
            m_painter.drawText(mmRect(margin, y + 2, tableWidth, height - 2),
                               Qt::AlignLeft | Qt::AlignVCenter, line.text);
            break;
        case PageLine::TableTitle:
            m_painter.setPen(Qt::black);
            m_painter.setFont(font(11, true));
            m_painter.drawText(mmRect(margin, y + 1, tableWidth, height - 1),
                               Qt::AlignLeft | Qt::AlignVCenter, line.text);
            break;
        case PageLine::HeaderRow:
            m_painter.fillRect(mmRect(margin, y, tableWidth, height), QColor(29, 53, 87));
            m_painter.setPen(Qt::white);
            m_painter.setFont(font(9));
            drawCells(*line.table, line.table->headers, y, height);
            break;
        case PageLine::TableRow:
            drawRow(*line.table, line.row, y, lineHeight(line));
            break;
        }
    }

private:
    // at() throws for a layout that was not measured, so only tables given to the constructor can
    // be drawn.
    const std::vector<double> &widths(const ListTable &table) const
    {
        return m_widths.at(table.columns);
    }

    // Draws the columns from "from" to "to", both included; a negative "to" means the last one.
    // The caller sets pen and font first, because the text is cut to the width it has in the
    // current font.
    void drawCells(const ListTable &table, const QStringList &cells, double y, double height,
                   int from = 0, int to = -1)
    {
        const std::vector<double> &columnWidths = widths(table);
        if (to < 0)
            to = int(columnWidths.size()) - 1;
        double x = margin;
        for (int column = 0; column < from; ++column)
            x += columnWidths[column];
        for (int column = from; column <= to; ++column) {
            const QRectF cell =
                    mmRect(x + cellPadding, y, columnWidths[column] - 2 * cellPadding, height);
            const Qt::Alignment alignment =
                    (leftAligned(table.columns[column]) ? Qt::AlignLeft : Qt::AlignRight)
                    | Qt::AlignVCenter;
            const QString text = QFontMetricsF(m_painter.font(), m_painter.device())
                                         .elidedText(cells[column], Qt::ElideRight, cell.width());
            m_painter.drawText(cell, alignment, text);
            x += columnWidths[column];
        }
    }

    double columnX(const ListTable &table, int column)
    {
        double x = margin;
        const std::vector<double> &columnWidths = widths(table);
        for (int before = 0; before < column; ++before)
            x += columnWidths[before];
        return x;
    }

    // The band is painted first, since anything painted earlier would be covered by it. The note,
    // the cells and the shot count follow, each with its own pen and font.
    void drawRow(const ListTable &table, int index, double y, double fullHeight)
    {
        const ListTable::Row &row = table.rows[index];
        // Shades every second row, counting within the table, so the pattern goes on over a page
        // break. The full height puts a team's note in the same band.
        if (index % 2 == 1)
            m_painter.fillRect(mmRect(margin, y, tableWidth, fullHeight), QColor(238, 241, 245));
        const double height = lineHeight(PageLine::TableRow);
        const int last = int(table.headers.size()) - 1;
        m_painter.setPen(Qt::black);
        m_painter.setFont(font(9));
        if (!row.note.isEmpty()) {
            const double x = columnX(table, table.columnOf(ListColumn::Team)) + cellPadding;
            // The note starts 6 - 1.5 = 4.5 mm below the row's top and ends at 9 mm, inside the
            // 10.5 mm of the row. It may run from the team's column to the right margin, under the
            // numbers.
            const QRectF noteRect = mmRect(x, y + height - 1.5, pageWidth - margin - x, noteHeight);
            m_painter.setPen(QColor(70, 70, 70));
            m_painter.setFont(font(8));
            m_painter.drawText(noteRect, Qt::AlignLeft | Qt::AlignVCenter,
                               QFontMetricsF(m_painter.font(), m_painter.device())
                                       .elidedText(row.note, Qt::ElideRight, noteRect.width()));
            // Back to the pen and font of the cells, which would otherwise come out small and
            // grey.
            m_painter.setPen(Qt::black);
            m_painter.setFont(font(9));
        }
        // Three parts: the cells before the first series, the text in italics across the empty
        // columns, and the shot count. The text has 60 mm to itself because one series column is
        // too narrow for it.
        if (row.noResult) {
            const int noResultColumn = table.columnOf(ListColumn::Series);
            drawCells(table, row.cells, y, height, 0, noResultColumn - 1);
            m_painter.setPen(QColor(90, 90, 90));
            m_painter.setFont(font(9, false, true));
            const double x = columnX(table, noResultColumn);
            m_painter.drawText(mmRect(x + cellPadding, y, 60, height),
                               Qt::AlignLeft | Qt::AlignVCenter, row.cells[noResultColumn]);
            m_painter.setPen(Qt::black);
            m_painter.setFont(font(9));
            drawCells(table, row.cells, y, height, last, last);
            return;
        }
        // The last cell is held back so that a differing shot count can be drawn in bold red.
        drawCells(table, row.cells, y, height, 0, last - 1);
        if (row.countDiffers) {
            m_painter.setPen(QColor(176, 0, 32));
            m_painter.setFont(font(9, true));
        }
        drawCells(table, row.cells, y, height, last, last);
    }

    // Not owned; the painter has to outlive this object.
    QPainter &m_painter;
    const ColumnWidths m_widths;
};

} // namespace

// Empty bytes mean that the PDF could not be painted; the caller has to check for them.
QByteArray resultsListPdf(const ResultsLists &lists, const CompetitionInfo &info)
{
    // The tables live as long as the pages that point into them.
    std::deque<ListTable> tables;
    Pagination pagination;
    for (size_t i = 0; i < lists.sections.size(); ++i) {
        const ResultsSection &section = lists.sections[i];
        const QString title = disciplineTitle(section.discipline);
        bool first = opensDiscipline(lists, i);
        for (ListTable &table : sectionTables(section)) {
            // Adding to the end of a deque leaves its elements where they are, so the pointers
            // kept by the pagination stay valid. A vector could move them as it grows.
            tables.push_back(std::move(table));
            pagination.addTable(tables.back(), title, first);
            // Later tables of the section get the discipline's title only when they start a page.
            first = false;
        }
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Set before the painter begins, so that measuring and drawing use the same scale.
    writer.setResolution(resolution);
    writer.setTitle(QStringLiteral("Výsledková listina – ") + info.competitionName);
    writer.setCreator(QStringLiteral("Marksel"));

    QPainter painter;
    if (!painter.begin(&writer))
        return QByteArray();
    PagePainter page(painter, tables);
    const int pageCount = int(pagination.pages.size());
    for (int number = 1; number <= pageCount; ++number) {
        // Beginning to paint has already opened the first page.
        if (number > 1)
            writer.newPage();
        page.drawHead(info);
        double y = contentTop;
        for (const PageLine &line : pagination.pages[number - 1]) {
            page.drawLine(line, y);
            // Moves down by the same heights the pagination added up, so the last line ends above
            // the foot.
            y += lineHeight(line);
        }
        page.drawFoot(number, pageCount);
    }
    // end() finishes the document in the buffer, so it must come before the bytes are returned; if
    // it fails, the incomplete file is dropped.
    return painter.end() ? bytes : QByteArray();
}
