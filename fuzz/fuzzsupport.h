#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// What every harness shares: the entry points libFuzzer calls, the property
// check that fails like a crash, and the way bytes become lines of a file.

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// A broken property aborts, so the fuzzer keeps the input as a crash.
void fuzzCheck(bool holds, const char *property, const QString &detail = QString());

// The input as a byte array of its own, NUL-terminated like every array Qt
// hands out (the line text of the serial link relies on it).
QByteArray inputBytes(const uint8_t *data, size_t size);

// The lines of a file holding these bytes, read the way the file store reads
// every competition file.
void forEachFileLine(const QByteArray &bytes, const std::function<void(const QString &)> &take);

// Whether UTF-8, in which the program writes its files, can carry the text.
// Text read from a file that announces UTF-16 by its byte-order mark may hold a
// lone surrogate, which UTF-8 cannot write: a line holding one cannot read back
// the same, whatever the program does.
bool encodableInUtf8(const QString &text);

#endif // FUZZSUPPORT_H
