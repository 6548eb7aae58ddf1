#pragma once

#include <QByteArray>
#include <QString>

namespace rovenda::test {

// A text in double quotes as the recordings write it: UTF-8, with \" \\ \r
// \n \t and the other control characters (\xHH) escaped.
QString quoted(const QString& text);

// Bytes in double quotes: printable ASCII as it is, everything else escaped,
// each byte beyond ASCII as \xHH.
QString quotedBytes(const QByteArray& bytes);

// The first 16 hex digits of the SHA-256 of `bytes`.
QString digest(const QByteArray& bytes);

}  // namespace rovenda::test
