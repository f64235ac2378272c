#ifndef FORMATS_H
#define FORMATS_H

#include "numberpair.h"
#include "shooter.h"
#include "shot.h"

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// The lines of the competition files, as text. Fields are separated by "," and
// never quoted; the files hold these lines in UTF-8 on every system.

// Shooters file: start number, name, discipline, target number (empty for 0),
// ended by a single LF. A competitor with details gets them in a fifth field,
// "oddil=…;kategorie=…;rocnik=…;druzstvo=…" with only the known ones, each
// value with "%", ",", ";", "=" and control characters percent-encoded, so the
// field holds no separator of the line or of its own.
QString shooterLine(int startNumber, const QString &name, int discipline, int targetNumber,
                    const CompetitorDetails &details = {});

// The shooters line with its category detail set to 'category', every other
// character as it was: the detail goes into the line's details field when it
// has one (after the club, where shooterLine() puts it), else into a new
// details field after the target field, so the other fields read as before.
// Nothing for a line that is no shooters line.
std::optional<QString> shooterLineWithCategory(const QString &line, const QString &category);

// The fields of a shooters line that the readers use.
struct ShooterFields
{
    int startNumber = 0;
    QString name;
    QString discipline;
    CompetitorDetails details;
    QString targetNumber; // field 4 as written; empty on a line of three fields
};

// Splits a shooters line. Lines with fewer than three fields, and lines whose
// first field is not a whole number (blanks around it and leading zeros are
// allowed: " 15" and "015" are 15), give nothing. The name is cleaned as
// cleanedName() cleans it. A
// name written with a comma in it makes the line longer than four fields; the
// name is then everything between the first field and the last two, so it reads
// back whole. A last field of details counts only on a line of five fields or
// more, and only when all of it reads as details: a target number never does.
std::optional<ShooterFields> decodeShooterLine(const QString &line);

// Whether a discipline field names a discipline the lookup accepts: "0" or "1".
bool isKnownDiscipline(const QString &field);

// Sets discipline, shots per target and scoring from a discipline field: "1"
// gives rifle (one shot per target, decimal points), anything else pistol (two
// shots per target, whole points).
void setShooterDiscipline(Shooter &shooter, const QString &field);

// Targets file: start number, target number and a trailing comma, ended by LF.
QString targetLine(int startNumber, int targetNumber);

// A pair when the first two fields are whole decimal numbers; later fields are
// ignored.
std::optional<NumberPair> decodeTargetLine(const QString &line);

// Results file: one shot with the inner-ten flag by the discipline's threshold,
// ended by CR LF.
QString resultLine(int startNumber, const Shot &shot, competitionType discipline);
// The same with the shot's own inner-ten flag, as it was read or set.
QString storedResultLine(int startNumber, const Shot &shot);

// The shot of a results line that belongs to the competitor with the start
// number, read from field 1 as a number as in the shooters file; nothing for
// other competitors' lines and for lines with fewer than ten fields. The value comes from field 5
// when that holds a valid value (the layout with whole points in field 2), else from field 2; the
// inner-ten flag is field 8 being "1".
std::optional<Shot> decodeResultLine(const QString &line, int startNumber);

// The value text of a results line from its fields 2 and 5, into 'value' (one
// buffer for a whole file): field 5 when it is a valid value, else field 2 read
// as whole points ("9" is "9.0"), else field 2 as written. For any field type
// QString can append (QStringRef, QLatin1String).
template<typename Field>
void takeResultValue(const Field &field2, const Field &field5, QString &value)
{
    value.clear();
    value += field5;
    if (isValidShotValue(value))
        return;
    value.clear();
    value += field2;
    value += QLatin1String(".0");
    if (isValidShotValue(value))
        return;
    value.clear();
    value += field2;
}

// Hands every line of an open device to 'take' until it returns false. Lines
// end with LF or CR LF and the last needs no line end; each is decoded on its
// own as decodedLine() decodes it, so lines that older versions or Windows
// programs wrote in Windows-1250 read right beside UTF-8 ones.
void readTextLines(QIODevice &device, const std::function<bool(const QString &line)> &take);

#endif // FORMATS_H
