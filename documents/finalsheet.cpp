/*
 * Paints a competitor's final shots as a PDF of one or two pages. write() does nothing for a
 * competitor without a final; otherwise it passes the result of paint() to writeSheet(). paint()
 * has build() fill two scenes and adds the second to the PDF only when needsSecondPage() says so.
 * build() goes over the shots twice, because the lowest value of a group decides the face and zoom
 * that all shots of that group are drawn with.
 */
#include "finalsheet.h"

#include "logger.h"
#include "names.h"
#include "sheetlayout.h"
#include "sheetscene.h"
#include "shottotals.h"

#include <array>

namespace {

// Final values are always listed as stored, with the wider decimal list.
constexpr double finalArrowOffset = 110;

} // namespace

bool Shooter::createFinalPDF(const QString &folder, int orientation) const
{
    // Unlike createPDF(), no scoring setting is read here: build() uses finalScoring for the sums
    // and lists the stored values.
    return FinalSheet(*this, competitionInfo(), orientation).write(folder);
}

FinalSheet::FinalSheet(const Shooter &shooter, const CompetitionInfo &info, int orientation)
    : m_shooter(shooter), m_info(info), m_orientation(orientation)
{
}

QString FinalSheet::filePath(const QString &folder) const
{
    // The leading "f" keeps this name apart from the result sheet's in the same folder: start
    // number 12 gives "f12.pdf" beside "12.pdf" when long names are off.
    return folder + QLatin1Char('f')
            + sheetFileName(m_shooter.startNumber(), m_shooter.getTransliteratedName(),
                            m_info.longPDFName);
}

bool FinalSheet::write(const QString &folder) const
{
    if (m_shooter.finalShots().empty())
        return true;
    return writeSheet(paint(folder));
}

PaintedSheet FinalSheet::paint(const QString &folder) const
{
    Logger::log(QStringLiteral("Creating a final PDF file for shooter ")
                        + QString::number(m_shooter.startNumber()),
                INFO);
    SheetPdf pdf(filePath(folder));
    // A failed begin() still gives a PaintedSheet, so write() needs no separate path for it.
    if (!pdf.begin())
        return pdf.failed();
    SheetScene firstPage;
    SheetScene secondPage;
    build(firstPage, secondPage);
    pdf.addPage(firstPage);
    if (needsSecondPage())
        pdf.addPage(secondPage);
    return pdf.end();
}

bool FinalSheet::needsSecondPage() const
{
    return finalNeedsSecondPage(int(m_shooter.finalShots().size()),
                                finalSeriesLength(m_info.threeShotsFinal));
}

void FinalSheet::build(SheetScene &firstPage, SheetScene &secondPage) const
{
    const std::vector<Shot> shots = m_shooter.finalShots();
    const int seriesLength = finalSeriesLength(m_info.threeShotsFinal);
    // Shots past the limit are neither drawn nor summed; every later loop is bounded by shotCount,
    // not by the size of the list.
    const int shotCount = qMin(int(shots.size()), finalShotLimit(seriesLength));
    const int discipline = m_shooter.discipline();
    SheetScene *pages[] = { &firstPage, &secondPage };

    // An empty value counts as 0 here, so it widens the face of its group.
    std::array<double, finalGroupCount> lowest;
    lowest.fill(noShotValue);
    for (int u = 0; u < shotCount; ++u) {
        const int group = finalGroup(u, seriesLength);
        lowest[group] = qMin(lowest[group], shots[u].value.toDouble());
    }

    std::array<double, finalGroupCount> zoom;
    // Each group gets a zoom, but a face is added only where a shot has lowered the starting
    // value, so groups not yet shot stay blank.
    for (int group = 0; group < finalGroupCount; ++group) {
        const FaceChoice face = chooseFace(discipline, lowest[group]);
        zoom[group] = face.faceZoom * faceImageScale(discipline);
        if (lowest[group] != noShotValue)
            pages[finalGroupPage(group)]->addFace(discipline, face.fileName,
                                                  finalGroupPosition(group));
    }

    // The sums are in tenths whatever the match scoring, as finals are scored.
    std::array<int, finalGroupCount> sumTenths;
    sumTenths.fill(0);
    for (int u = 0; u < shotCount; ++u) {
        const int group = finalGroup(u, seriesLength);
        const Shot &shot = shots[u];
        pages[finalGroupPage(group)]->addShot(
                { u + 1, shot, m_orientation, faceCentre(finalGroupPosition(group)), zoom[group],
                  finalListAnchor(u, seriesLength), shot.value, finalArrowOffset });
        sumTenths[group] += scoreTenths(shot.value, finalScoring);
    }
    // With no shots lastGroup is -1 and the loop below does not run. Otherwise every group up to
    // the last one started gets a sum, even if that sum is 0.
    const int lastGroup = shotCount == 0 ? -1 : finalGroup(shotCount - 1, seriesLength);
    for (int group = 0; group <= lastGroup; ++group) {
        pages[finalGroupPage(group)]->addSeriesSum(tenthsText(sumTenths[group], finalScoring),
                                                   finalGroupSumPosition(group, seriesLength));
    }

    // Each page names the competitor: the pages of a final are often handed
    // out apart. The total, of the shots on the sheet so that it matches the
    // sums, stands under the last shots.
    const std::vector<Shot> listed(shots.begin(), shots.begin() + shotCount);
    for (SheetScene *page : pages) {
        page->addHeader(m_info, m_shooter.startNumber(), m_shooter.name());
    }
    // This has to be the same test as in paint(): a total put on the second scene when that page
    // is not added would be missing from the PDF.
    pages[needsSecondPage() ? 1 : 0]->addFinalTotal(finalTotalText(listed));
    firstPage.addFooter();
    secondPage.addFooter();
}
