/*
 * Formats text and bytes as quoted, escaped strings and shortens SHA-256 digests, giving
 * recordings stable, comparable lines. Both quoting functions share one escaper and differ only in
 * whether bytes above 0x7F are escaped.
 */
#include "ui/replay/recording_text.h"

#include <QCryptographicHash>

namespace rovenda::test {

namespace {

// Escapes the bytes of a UTF-8 text; bytes beyond ASCII stay as they are
// unless `asciiOnly`.
QString escaped(const QByteArray& bytes, bool asciiOnly) {
  QByteArray out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // continue inside the switch moves on to the next byte of the loop, so named escapes skip the
    // generic check below.
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\r': out += "\\r"; continue;
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
    }
    if (byte < 0x20 || byte == 0x7f || (byte > 0x7f && asciiOnly)) {
      // Each byte becomes two uppercase hex digits, e.g. 0x1B gives \x1B. Unescaped bytes above
      // 0x7F keep UTF-8 sequences intact for fromUtf8.
      out += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    } else {
      out += c;
    }
  }
  return QString::fromUtf8(out + "\"");
}

}  // namespace

QString quoted(const QString& text) { return escaped(text.toUtf8(), false); }

QString quotedBytes(const QByteArray& bytes) { return escaped(bytes, true); }

QString digest(const QByteArray& bytes) {
  return QString::fromLatin1(
      QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

}  // namespace rovenda::test
