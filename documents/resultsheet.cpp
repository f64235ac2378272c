/*
 * Paints a competitor's match shots on one PDF page, ten to a target, with series sums and a
 * total. createPDF() looks up the scoring of the discipline and passes it in, so the sheet itself
 * does not consult the competition's settings. write() hands the result of paint() to
 * writeSheet(), and paint() has build() fill the page. build() first finds the lowest value of
 * each series, as that decides the face and zoom for all its shots, and then places the shots.
 */
#include "resultsheet.h"

#include "competition.h"
#include "logger.h"
#include "names.h"
#include "sheetlayout.h"
#include "sheetscene.h"
#include "shottotals.h"

#include <array>

namespace {

// Together with shotsPerSeries this allows 60 shots; build() leaves later ones out of the drawing,
// the sums and the total.
constexpr int targetsPerSheet = 6;
constexpr int shotsPerSeries = 10;

} // namespace

bool Shooter::createPDF(const QString &folder, int orientation) const
{
    const int scoring = Competition::instance().settings(discipline()).scoring;
    return ResultSheet(*this, competitionInfo(), scoring, orientation).write(folder);
}

ResultSheet::ResultSheet(const Shooter &shooter, const CompetitionInfo &info, int scoring,
                         int orientation)
    : m_shooter(shooter), m_info(info), m_scoring(scoring), m_orientation(orientation)
{
}

QString ResultSheet::filePath(const QString &folder) const
{
    return folder
            + sheetFileName(m_shooter.startNumber(), m_shooter.getTransliteratedName(),
                            m_info.longPDFName);
}

bool ResultSheet::write(const QString &folder) const
{
    return writeSheet(paint(folder));
}

PaintedSheet ResultSheet::paint(const QString &folder) const
{
    Logger::log(QStringLiteral("Creating a PDF file for shooter ")
                        + QString::number(m_shooter.startNumber()),
                INFO);
    SheetPdf pdf(filePath(folder));
    if (!pdf.begin())
        return pdf.failed();
    SheetScene page;
    build(page);
    pdf.addPage(page);
    return pdf.end();
}

void ResultSheet::build(SheetScene &page) const
{
    const std::vector<Shot> shots = m_shooter.shots();
    const int shotCount = qMin(int(shots.size()), targetsPerSheet * shotsPerSeries);
    const int discipline = m_shooter.discipline();

    std::array<double, targetsPerSheet> lowest;
    lowest.fill(noShotValue);
    for (int k = 0; k < shotCount; ++k) {
        // An empty value would read as 0 and widen the face of the whole series, so it is skipped.
        // A series with only empty values therefore gets no face.
        if (!shots[k].value.isEmpty())
            lowest[k / shotsPerSeries] =
                    qMin(lowest[k / shotsPerSeries], shots[k].value.toDouble());
    }

    std::array<double, targetsPerSheet> zoom;
    for (int s = 0; s < targetsPerSheet; ++s) {
        const FaceChoice face = chooseFace(discipline, lowest[s]);
        zoom[s] = face.faceZoom * faceImageScale(discipline);
        if (lowest[s] != noShotValue)
            page.addFace(discipline, face.fileName, s);
    }

    std::array<int, targetsPerSheet> sumTenths;
    sumTenths.fill(0);
    for (int k = 0; k < shotCount; ++k) {
        // Integer division finds the series: k = 23 is shot number 24 and belongs to s = 2, the
        // third target.
        const int s = k / shotsPerSeries;
        const Shot &shot = shots[k];
        page.addShot({ k + 1, shot, m_orientation, faceCentre(s), zoom[s], shotListAnchor(k),
                       listedShotValue(shot.value, m_scoring), arrowListOffset(m_scoring) });
        sumTenths[s] += scoreTenths(shot.value, m_scoring);
    }
    // Every series with shots has its sum, as in the table: ten misses sum to 0.
    for (int s = 0; s * shotsPerSeries < shotCount; ++s)
        page.addSeriesSum(tenthsText(sumTenths[s], m_scoring), seriesSumPosition(discipline, s));

    // The total is that of the shots on the sheet, so it matches its series sums.
    const std::vector<Shot> listed(shots.begin(), shots.begin() + shotCount);
    const CompetitorDetails details = m_shooter.details();
    QStringList clubAndCategory;
    // Leaving out the empty ones keeps a stray dash from the header when only the club or only the
    // category is known.
    for (const QString &known : { details.club, details.category }) {
        if (!known.isEmpty())
            clubAndCategory << known;
    }
    page.addHeader(m_info, m_shooter.startNumber(), m_shooter.name(), totalText(listed, m_scoring),
                   clubAndCategory.join(QStringLiteral(" – ")));
    page.addFooter();
}
