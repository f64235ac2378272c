#ifndef CHILDNAMED_H
#define CHILDNAMED_H

#include <QObject>

// The child of a form with the given object name and type, or null.
template<typename T>
T *childNamed(const QObject &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

#endif // CHILDNAMED_H
