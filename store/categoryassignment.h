#ifndef CATEGORYASSIGNMENT_H
#define CATEGORYASSIGNMENT_H

#include "categories.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One line of the shooters file given a category.
struct CategoryAssignment
{
    int startNumber = 0;
    QString name;
    QString category;
};

// What giving the categories did.
struct CategoryAssignments
{
    enum class Result {
        Done, // the file read, and replaced when someone got a category
        LockRefused, // the competition lock could not be taken: nothing changed
        Unreadable, // the shooters file could not be read: nothing changed
        WriteFailed, // the new file could not be written: nothing changed
    };
    Result result = Result::Done;
    std::vector<CategoryAssignment> assigned; // in file order
    // Competitors (start numbers) given a category, and those left without
    // one: no year of birth, or no category of the table fits them.
    int competitorsAssigned = 0;
    int competitorsWithout = 0;
    QString reason; // LockRefused: why, for the operator
};

// The shooters file's bytes with a category given to every line whose
// competitor has none and whose year of birth and sex fit one of the table
// (categoryToAssign): such a line changes only in its category detail
// (shooterLineWithCategory; a line that was not UTF-8 is written in UTF-8), every
// other line stays byte for byte, line ends included. Fills 'assignments'
// (all but result and reason).
QByteArray withAssignedCategories(const QByteArray &shooters,
                                  const std::vector<Category> &categories, int competitionYear,
                                  CategoryAssignments &assignments);

// Gives the categories in the shooters file (withAssignedCategories) under one
// hold of the competition lock, against the file as it is then, replacing it
// once and only when someone gets a category. Logs each assignment and every
// failure. Touches no widget: the caller tells the operator.
CategoryAssignments assignCategories(const QString &shootersPath,
                                     const std::vector<Category> &categories, int competitionYear);

// The operator's text of assignments that were made (Done): how many got a
// category, or that nobody needed one, and how many are left without one.
QString categoryAssignmentsText(const CategoryAssignments &assignments);

#endif // CATEGORYASSIGNMENT_H
