#include "interview/PictureCache.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <cstring>
#include <memory>
#include <string>

#include "store/SafeFile.h"

namespace qelt {

namespace {

QString& Folder() {
  static QString folder;
  return folder;
}

// The file: a fixed header, the key it was made for, then the rows of pixels
// from an offset that keeps them aligned for the image.
constexpr char kMagic[8] = {'Q', 'E', 'L', 'T', 'P', 'I', 'C', '1'};
struct Header {
  char magic[8];
  qint32 width;
  qint32 height;
  qint32 bytesPerLine;
  qint32 format;
  qint32 keyBytes;
  qint32 pixelOffset;
  double devicePixelRatio;
};
constexpr qsizetype kAlign = 64;

// Each name keeps a few pictures, one a file named by what it shows (a
// return opened at start shows another side picture than a new one), so
// that starts of different kinds do not keep replacing each other's.
constexpr int kKeptPerName = 6;

QString PathFor(const QString& name, const QString& key) {
  const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return Folder() + QLatin1Char('/') + name + QLatin1Char('-') + QString::fromLatin1(digest) +
         QStringLiteral(".pic");
}

// The oldest pictures of a name beyond the few it keeps.
void Prune(const QString& name) {
  const QFileInfoList kept =
      QDir(Folder()).entryInfoList({name + QStringLiteral("-*.pic")}, QDir::Files, QDir::Time);
  for (qsizetype i = kKeptPerName; i < kept.size(); ++i) QFile::remove(kept[i].filePath());
}

// When a file or folder last changed, or "-" when it is not there.
QString Stamp(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return QStringLiteral("-");
  return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('/') +
         QString::number(info.size());
}

QString ConfigHome() {
  const QString set = qEnvironmentVariable("XDG_CONFIG_HOME");
  return set.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : set;
}

QString CacheHome() {
  const QString set = qEnvironmentVariable("XDG_CACHE_HOME");
  return set.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : set;
}

QString DataHome() {
  const QString set = qEnvironmentVariable("XDG_DATA_HOME");
  return set.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : set;
}

// A font installed, removed or configured differently changes how text is
// drawn: each of these places changes with it (the font caches are rebuilt
// whenever a font is installed).
QString FontConfigurationStamp() {
  QString out;
  for (const QString& env : {QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("FONTCONFIG_PATH"),
                             QStringLiteral("FONTCONFIG_SYSROOT"), QStringLiteral("QT_FONT_DPI")})
    out += env + QLatin1Char('=') + qEnvironmentVariable(env.toLatin1().constData()) + QLatin1Char(';');
  const QString home = QDir::homePath();
  for (const QString& path :
       {QStringLiteral("/etc/fonts/fonts.conf"), QStringLiteral("/etc/fonts/local.conf"),
        QStringLiteral("/etc/fonts/conf.d"), QStringLiteral("/var/cache/fontconfig"),
        QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts"),
        ConfigHome() + QStringLiteral("/fontconfig"), ConfigHome() + QStringLiteral("/fontconfig/fonts.conf"),
        CacheHome() + QStringLiteral("/fontconfig"), DataHome() + QStringLiteral("/fonts"),
        home + QStringLiteral("/.fonts"), home + QStringLiteral("/.fonts.conf")})
    out += path + QLatin1Char('@') + Stamp(path) + QLatin1Char(';');
  return out;
}

void ReleaseMapping(void* file) { delete static_cast<QFile*>(file); }

QString ComputeCommonKey() {
  const QString program = QCoreApplication::applicationFilePath();
  QString key = program + QLatin1Char('@') + Stamp(program) + QLatin1Char(';') +
                QString::fromLatin1(qVersion()) + QLatin1Char(';') + QGuiApplication::platformName() +
                QLatin1Char(';');
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    key += QString::number(screen->logicalDotsPerInch()) + QLatin1Char('/') +
           QString::number(screen->devicePixelRatio()) + QLatin1Char(';');
  key += QApplication::font().toString() + QLatin1Char(';');
  if (const QStyle* style = QApplication::style()) key += style->name() + QLatin1Char(';');
  const QPalette palette = QApplication::palette();
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role)
      key +=
          QString::number(
              palette.color(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role))
                  .rgba(),
              16) +
          QLatin1Char(',');
  return key + QLatin1Char(';') + FontConfigurationStamp();
}

// What a picture is kept for: the common part and its own.
QByteArray FullKey(const QString& key) {
  return (PictureCacheCommonKey() + QLatin1Char('\n') + key).toUtf8();
}

}  // namespace

void SetPictureCacheFolder(const QString& folder) { Folder() = folder; }

QString PictureCacheFolder() { return Folder(); }

QString PictureCacheCommonKey() {
  // Worked out once: the program's start-up settings do not change while it runs.
  static const QString common = ComputeCommonKey();
  return common;
}

namespace {

// The cache holds only what this program wrote: a link planted in it, or a
// folder that is itself a link, is never read or written through.
bool UsableFolder() {
  if (Folder().isEmpty()) return false;
  const QFileInfo folder(Folder());
  return !folder.isSymLink();
}

}  // namespace

QImage CachedPicture(const QString& name, const QString& key) {
  if (!UsableFolder()) return {};
  const QString path = PathFor(name, key);
  if (QFileInfo(path).isSymLink()) return {};
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) return {};
  const qint64 size = file->size();
  if (size < static_cast<qint64>(sizeof(Header))) return {};
  const uchar* data = file->map(0, size);
  if (!data) return {};
  Header header;
  std::memcpy(&header, data, sizeof header);
  const QByteArray wanted = FullKey(key);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.width <= 0 || header.height <= 0 ||
      header.format != QImage::Format_RGB32 || header.bytesPerLine < header.width * 4 ||
      header.bytesPerLine % 4 != 0 || header.keyBytes != wanted.size() || header.pixelOffset % kAlign != 0 ||
      header.pixelOffset < static_cast<qint64>(sizeof header) + header.keyBytes ||
      size != header.pixelOffset + static_cast<qint64>(header.bytesPerLine) * header.height ||
      !(header.devicePixelRatio > 0) ||
      std::memcmp(data + sizeof header, wanted.constData(), static_cast<size_t>(wanted.size())) != 0)
    return {};
  // The image reads the mapped file in place; the file goes with its last copy.
  QFile* owner = file.release();
  QImage image(data + header.pixelOffset, header.width, header.height, header.bytesPerLine,
               QImage::Format_RGB32, &ReleaseMapping, owner);
  image.setDevicePixelRatio(header.devicePixelRatio);
  return image;
}

bool StorePicture(const QString& name, const QString& key, const QImage& image) {
  if (!UsableFolder() || image.isNull()) return false;
  const QImage pixels =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  // The pictures show what the taxpayer typed on a screen: the owner's alone.
  if (!QDir().mkpath(Folder()) ||
      !QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
    return false;
  const QByteArray keyBytes = FullKey(key);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.width = pixels.width();
  header.height = pixels.height();
  header.bytesPerLine = static_cast<qint32>(pixels.bytesPerLine());
  header.format = QImage::Format_RGB32;
  header.keyBytes = static_cast<qint32>(keyBytes.size());
  header.pixelOffset = static_cast<qint32>(
      (static_cast<qsizetype>(sizeof header) + keyBytes.size() + kAlign - 1) / kAlign * kAlign);
  header.devicePixelRatio = pixels.devicePixelRatio();
  std::string content(static_cast<size_t>(header.pixelOffset), '\0');
  std::memcpy(content.data(), &header, sizeof header);
  std::memcpy(content.data() + sizeof header, keyBytes.constData(), static_cast<size_t>(keyBytes.size()));
  for (int y = 0; y < pixels.height(); ++y)
    content.append(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                   static_cast<size_t>(header.bytesPerLine));
  SafeWriteOptions options;
  options.ownerOnly = true;
  options.followLinks = false;
  if (!WriteFileSafely(QFile::encodeName(PathFor(name, key)).toStdString(), content, options).ok)
    return false;
  Prune(name);
  return true;
}

}  // namespace qelt
