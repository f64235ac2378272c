#ifndef TRANSLATIONS_H
#define TRANSLATIONS_H

#include <QStringList>

class QCoreApplication;

// Marksel speaks Czech whatever the system's language: Qt's own texts (the
// standard buttons Ano/Ne/Zrušit/Uložit, the file and folder dialogs) come
// from Qt's Czech translation qtbase_cs.qm, looked for in the folders
// qtTranslationFolders() gives, and the month and day names of its widgets
// from the Czech locale. Returns false when the translation is not found;
// Qt's texts then stay English.
bool installCzechQtTranslations(QCoreApplication &application);

// Where Qt's translations are looked for, in order: "translations" beside
// the executable, then (not on Windows) the system's Qt translations folder.
QStringList qtTranslationFolders();

#endif // TRANSLATIONS_H
