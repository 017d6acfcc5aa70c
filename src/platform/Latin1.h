#pragma once
// The engine's texts are 8-bit Latin-1, the desktop's are QStrings: every
// text crosses between them through these two.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace qelt {

inline QString ToQString(std::string_view latin1) {
  return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

// A character Latin-1 cannot hold becomes '?'.
inline std::string ToLatin1(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace qelt
