#include "names.h"

#include "shooter.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QUrl>

#include <array>

namespace {

// Transliteration table: source characters and their replacements, by index.
const QString transliterationSource = QStringLiteral("áéěíóúůýčďľňřšťžÁÉĚÍÓÚŮÝČĎĽŇŘŠŤŽäöüÄÖÜßŔŕ ");
// The source string and this array both hold 42 entries. A letter added to one needs its partner
// at the same index in the other, or an index found in the string would read past the array.
const std::array<const char *, 42> transliterationTarget = {
    "a", "e", "e", "i", "o",  "u",  "u",  "y",  "c",  "d",  "l",  "n", "r", "s",
    "t", "z", "A", "E", "E",  "I",  "O",  "U",  "U",  "Y",  "C",  "D", "L", "N",
    "R", "S", "T", "Z", "ae", "oe", "ue", "Ae", "Oe", "Ue", "ss", "R", "r", "_"
};

const QString czechAlphabet = QStringLiteral(
        " AaÁáÄäBbCcČčDdĎďEeÉéĚěFfGgHhIiÍíJjKkLlĽľMmNnŇňOoÓóÖöPpQqRrŔŕŘřSsŠšTtŤťUuÚúŮůÜüVvWwXxYyÝý"
        "ZzŽž");

// Every letter of the alphabet lies below U+0180, so a small table indexed
// by the UTF-16 code unit gives each position without searching.
constexpr int alphabetTableSize = 0x180;

class AlphabetPositions
{
public:
    AlphabetPositions()
    {
        // Filled before the letters are entered, so a code unit that is no letter of the alphabet,
        // such as a digit, reads as the position after the last one.
        m_positions.fill(unlistedPosition());
        for (int i = 0; i < czechAlphabet.size(); ++i)
            m_positions[czechAlphabet.at(i).unicode()] = i;
    }

    int position(QChar c) const
    {
        return c.unicode() < alphabetTableSize ? m_positions[c.unicode()] : unlistedPosition();
    }

private:
    static int unlistedPosition() { return czechAlphabet.size(); }

    std::array<int, alphabetTableSize> m_positions;
};

// A name pasted from elsewhere may be of any length and carry line breaks or a
// NUL, which would fail the write or cut the file name short.
constexpr int maxNamePartBytes = 100;

// The name as it may stand in a file name: without control characters and no
// longer than maxNamePartBytes in the encoding of file names, cut between
// characters.
QString fileNamePart(const QString &name)
{
    QString part;
    int bytes = 0;
    for (int i = 0; i < name.size();) {
        const bool pair = name.at(i).isHighSurrogate() && i + 1 < name.size()
                && name.at(i + 1).isLowSurrogate();
        const QString character = name.mid(i, pair ? 2 : 1);
        i += character.size();
        if (character.at(0).category() == QChar::Other_Control)
            continue;
        bytes += QFile::encodeName(character).size();
        if (bytes > maxNamePartBytes)
            break;
        part += character;
    }
    return part;
}

} // namespace

QString Shooter::getTransliteratedName() const
{
    return transliterate(name());
}

QString transliterate(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        // The search is case-sensitive, and one letter may become two: "Jiří Müller" gives
        // "Jiri_Mueller".
        const int index = transliterationSource.indexOf(c);
        if (index >= 0)
            result += QLatin1String(transliterationTarget[index]);
        else
            result += c;
    }
    result.replace(QLatin1Char('/'), QLatin1Char('_'));
    result.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return result;
}

bool czechLessThan(const QString &a, const QString &b)
{
    static const AlphabetPositions alphabet;
    const int common = qMin(a.size(), b.size());
    for (int i = 0; i < common; ++i) {
        const int positionA = alphabet.position(a.at(i));
        const int positionB = alphabet.position(b.at(i));
        // Different characters outside the alphabet share one position, so "A-B" and "A.B" count
        // as equal here.
        if (positionA != positionB)
            return positionA < positionB;
    }
    return a.size() < b.size();
}

bool shooterNameLessThan(const Shooter &a, const Shooter &b)
{
    return czechLessThan(a.name(), b.name());
}

QString sheetFileName(int startNumber, const QString &transliteratedName, bool longName)
{
    QString fileName = QString::number(startNumber);
    if (longName)
        fileName += QLatin1Char('-') + fileNamePart(transliteratedName);
    return fileName + QStringLiteral(".pdf");
}

QString sheetLink(int startNumber, const QString &transliteratedName, bool longName)
{
    // Only the file name is encoded, since encoding would turn the folder's slash into "%2F".
    return QStringLiteral("pdf/")
            + QString::fromLatin1(QUrl::toPercentEncoding(
                    sheetFileName(startNumber, transliteratedName, longName)));
}

QString czechDate(const QDate &date)
{
    // The format's month name is the genitive one: "15. prosince 2026".
    return QLocale(QLocale::Czech, QLocale::CzechRepublic)
            .toString(date, QStringLiteral("d. MMMM yyyy"));
}

QString placeAndDate(const QString &place, const QDate &date)
{
    return place.isEmpty() ? czechDate(date) : place + QStringLiteral(", ") + czechDate(date);
}
