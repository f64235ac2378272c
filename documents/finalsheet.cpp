#include "finalsheet.h"

#include "logger.h"
#include "names.h"
#include "sheetlayout.h"
#include "sheetscene.h"

#include <array>

namespace {

// Final values are always listed as stored, with the wider decimal list.
constexpr double finalArrowOffset = 110;

} // namespace

bool Shooter::createFinalPDF(const QString &folder, int orientation) const
{
    return FinalSheet(*this, competitionInfo(), orientation).write(folder);
}

FinalSheet::FinalSheet(const Shooter &shooter, const CompetitionInfo &info, int orientation)
    : m_shooter(shooter), m_info(info), m_orientation(orientation)
{
}

QString FinalSheet::filePath(const QString &folder) const
{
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
    for (int group = 0; group < finalGroupCount; ++group) {
        const FaceChoice face = chooseFace(discipline, lowest[group]);
        zoom[group] = face.faceZoom * faceImageScale(discipline);
        if (lowest[group] != noShotValue)
            pages[finalGroupPage(group)]->addFace(discipline, face.fileName,
                                                  finalGroupPosition(group));
    }

    for (int u = 0; u < shotCount; ++u) {
        const int group = finalGroup(u, seriesLength);
        const Shot &shot = shots[u];
        pages[finalGroupPage(group)]->addShot(
                { u + 1, shot, m_orientation, faceCentre(finalGroupPosition(group)), zoom[group],
                  finalListAnchor(u, seriesLength), shot.value, finalArrowOffset });
    }

    firstPage.addHeader(m_info.competitionName, m_info.competitionDate, m_shooter.startNumber(),
                        m_shooter.name());
    firstPage.addFooter();
    secondPage.addFooter();
}
