/*
 * Gives each test a clean place to work: a new temporary directory, no config file, and a simple
 * way to read results back.
 */
#include "workdir.h"

#include "configfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

QString enterFreshWorkingDirectory()
{
    // A QTemporaryDir deletes its folder when destroyed, so the objects are kept in a static list.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    folders.push_back(std::make_unique<QTemporaryDir>());
    const QString path = folders.back()->path();
    QDir::setCurrent(path);
    return path;
}

void removeConfigFile()
{
    QFile::remove(ConfigFile::path());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
