#ifndef TRANSLATIONS_H
#define TRANSLATIONS_H

class QCoreApplication;

// Marksel speaks Czech whatever the system's language: Qt's own texts (the
// standard buttons Ano/Ne/Zrušit/Uložit, the file and folder dialogs) come
// from Qt's Czech translation in the system's Qt translations folder, and the
// month and day names of its widgets from the Czech locale. Returns false when
// the translation is not installed; Qt's texts then stay English.
bool installCzechQtTranslations(QCoreApplication &application);

#endif // TRANSLATIONS_H
