/*
 * Tests the on-disk picture cache: pictures stored and read back by name and key, a bound on how
 * many are kept per name, refusal of altered files and of symbolic links, behaviour with no
 * folder, and the frame's side picture being drawn once and then reused from its file. SetUp
 * points the cache at a "pictures" folder inside a fresh temporary directory, and TearDown clears
 * that setting, so each test starts with an empty cache. Files and File list the cache's files on
 * disk so that tests can read or rewrite their bytes directly.
 */
#include "interview/PictureCache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "interview/TFrameWnd.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

// Converting both sides to RGB32 means comparisons look only at pixel values, whatever format the
// cache hands back.
QImage Pixels(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The odd 37x23 size and the off-centre rectangle make any shift, flip or size change show in a
// comparison.
QImage Pattern() {
  QImage image(37, 23, QImage::Format_RGB32);
  image.fill(QColor(10, 20, 30));
  QPainter p(&image);
  p.fillRect(3, 4, 20, 9, QColor(200, 100, 50));
  p.end();
  image.setDevicePixelRatio(2);
  return image;
}

class PictureCacheTest : public test::StoreTest {
 protected:
  // Order matters: the base store comes first, then the application that widgets need, then the
  // folder. A failed ASSERT here stops the test before its body runs.
  void SetUp() override {
    test::StoreTest::SetUp();
    test::TestApplication();
    ASSERT_TRUE(dir.isValid());
    SetPictureCacheFolder(dir.path() + QStringLiteral("/pictures"));
  }
  void TearDown() override {
    // Clearing the folder keeps the global setting from pointing at the temporary directory once
    // it has been removed.
    SetPictureCacheFolder({});
    test::StoreTest::TearDown();
  }
  // The files kept under a name.
  QStringList Files(const char* name) const {
    // Matches only "<name>-*.pic", so "one" does not pick up files of another name. Full paths are
    // returned.
    QStringList out;
    for (const QFileInfo& f :
         QDir(dir.path() + QStringLiteral("/pictures"))
             .entryInfoList({QString::fromLatin1(name) + QStringLiteral("-*.pic")}, QDir::Files))
      out << f.filePath();
    return out;
  }
  QString File(const char* name) const {
    const QStringList files = Files(name);
    // Exactly one file is expected. When none exists, value(0) returns an empty path, so later
    // opens fail instead of crashing.
    EXPECT_EQ(files.size(), 1) << name;
    return files.value(0);
  }

  // The side panel's picture of a new frame, as it is painted.
  static QImage SidePicture() {
    // A real frame is shown and exposed so that its side panel is painted before the child named
    // "Image1" is grabbed. If that child is missing, a null image is returned and the caller's
    // comparisons fail.
    TFrameWnd frame;
    frame.resize(800, 560);
    frame.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QWidget* picture = frame.findChild<QWidget*>(QStringLiteral("Image1"));
    EXPECT_TRUE(picture && picture->isVisible());
    return picture ? Pixels(picture->grab().toImage()) : QImage();
  }

  // QTemporaryDir removes itself and its contents when the fixture is destroyed.
  QTemporaryDir dir;
};

TEST_F(PictureCacheTest, AKeptPictureComesBackOnlyForItsNameAndKey) {
  const QImage image = Pattern();
  ASSERT_TRUE(StorePicture(QStringLiteral("one"), QStringLiteral("red 37x23"), image));
  const QImage back = CachedPicture(QStringLiteral("one"), QStringLiteral("red 37x23"));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(Pixels(back), Pixels(image));
  EXPECT_EQ(back.devicePixelRatio(), 2.0);
  // A key differing by one character, or a different name with the same key, finds nothing.
  EXPECT_TRUE(CachedPicture(QStringLiteral("one"), QStringLiteral("red 37x24")).isNull());
  EXPECT_TRUE(CachedPicture(QStringLiteral("two"), QStringLiteral("red 37x23")).isNull());
  // Pictures of other keys are kept beside it, a few of them: the oldest go.
  QImage other = Pattern();
  other.fill(Qt::white);
  // Seven pictures go under "one" in all: the red one, then "white 0" to "white 5". After the
  // first white one, both are still readable.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(StorePicture(QStringLiteral("one"), QStringLiteral("white %1").arg(i), other));
    if (i == 0) {
      EXPECT_FALSE(CachedPicture(QStringLiteral("one"), QStringLiteral("red 37x23")).isNull());
    }
  }
  // Six files remain and the red picture, stored first, is gone, while "white 0" survives: exactly
  // one, the oldest, was dropped.
  EXPECT_EQ(Files("one").size(), 6);
  EXPECT_TRUE(CachedPicture(QStringLiteral("one"), QStringLiteral("red 37x23")).isNull());
  EXPECT_EQ(Pixels(CachedPicture(QStringLiteral("one"), QStringLiteral("white 5"))), Pixels(other));
  EXPECT_FALSE(CachedPicture(QStringLiteral("one"), QStringLiteral("white 0")).isNull());
}

TEST_F(PictureCacheTest, ADamagedFileIsNotShown) {
  const struct {
    const char* what;
    std::function<void(QByteArray&)> damage;
  } cases[] = {
      {"empty", [](QByteArray& b) { b.clear(); }},
      {"cut short", [](QByteArray& b) { b.chop(1); }},
      {"longer", [](QByteArray& b) { b.append('x'); }},
      {"another kind of file", [](QByteArray& b) { b[0] = 'X'; }},
      {"a wrong width", [](QByteArray& b) { b[8] = static_cast<char>(b[8] + 1); }},
      {"its key changed", [](QByteArray& b) { b[41] = static_cast<char>(b[41] ^ 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A good file is stored again on each pass, because the previous case left a damaged one under
    // the same name and key.
    ASSERT_TRUE(StorePicture(QStringLiteral("pic"), QStringLiteral("key"), Pattern()));
    QFile file(File("pic"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The edits at bytes 8 and 41 assume the stored file is at least 42 bytes long.
    c.damage(bytes);
    // Truncate lets the shortened cases really shorten the file on disk.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    EXPECT_TRUE(CachedPicture(QStringLiteral("pic"), QStringLiteral("key")).isNull());
  }
}

// A link planted in the cache (say, to a return) is replaced, never written
// through, and never read; the folder is the owner's alone, and a folder
// that is itself a link is not used.
TEST_F(PictureCacheTest, ALinkInTheCacheIsNeverFollowed) {
  ASSERT_TRUE(StorePicture(QStringLiteral("pic"), QStringLiteral("key"), Pattern()));
  const QString folder = dir.path() + QStringLiteral("/pictures");
  // The cache folder must carry no group or other permission bits.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                               QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
            QFile::Permissions());
  const QString picture = File("pic");
  const QString precious = dir.path() + QStringLiteral("/RETURN.TAX");
  QFile target(precious);
  ASSERT_TRUE(target.open(QIODevice::WriteOnly));
  target.write("the taxpayer's return");
  target.close();
  ASSERT_TRUE(QFile::remove(picture));
  // The cache file is swapped for a symbolic link to a file outside the cache. Reading through it
  // must give nothing, and storing again must replace the link instead of writing into its target.
  ASSERT_TRUE(QFile::link(precious, picture));
  EXPECT_TRUE(CachedPicture(QStringLiteral("pic"), QStringLiteral("key")).isNull());
  ASSERT_TRUE(StorePicture(QStringLiteral("pic"), QStringLiteral("key"), Pattern()));
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  EXPECT_EQ(target.readAll(), QByteArray("the taxpayer's return"));
  target.close();
  EXPECT_FALSE(QFileInfo(picture).isSymLink());
  EXPECT_EQ(Pixels(CachedPicture(QStringLiteral("pic"), QStringLiteral("key"))), Pixels(Pattern()));

  const QString linked = dir.path() + QStringLiteral("/elsewhere");
  ASSERT_TRUE(QDir().mkpath(linked));
  // A folder that is itself a link is refused: the store fails and the folder it points to stays
  // empty.
  ASSERT_TRUE(QFile::link(linked, dir.path() + QStringLiteral("/linked")));
  SetPictureCacheFolder(dir.path() + QStringLiteral("/linked"));
  EXPECT_FALSE(StorePicture(QStringLiteral("pic"), QStringLiteral("key"), Pattern()));
  EXPECT_TRUE(QDir(linked).isEmpty());
}

TEST_F(PictureCacheTest, WithoutAFolderNothingIsKept) {
  SetPictureCacheFolder({});
  // With no folder set, storing fails and creates no file.
  EXPECT_FALSE(StorePicture(QStringLiteral("pic"), QStringLiteral("key"), Pattern()));
  EXPECT_TRUE(CachedPicture(QStringLiteral("pic"), QStringLiteral("key")).isNull());
  EXPECT_TRUE(Files("pic").isEmpty());
}

TEST_F(PictureCacheTest, TheSidePictureOfAnEarlierRunLooksAsTheDrawnOneAndIsUsedAsKept) {
  // The reference picture is drawn with no cache, so it is a picture that was never read from a
  // file.
  SetPictureCacheFolder({});
  const QImage drawn = SidePicture();
  ASSERT_FALSE(drawn.isNull());
  SetPictureCacheFolder(dir.path() + QStringLiteral("/pictures"));
  EXPECT_EQ(SidePicture(), drawn) << "drawn, then kept";
  // The first frame with a cache draws and stores exactly one "side" file, and the next frame
  // reads it back unchanged.
  ASSERT_EQ(Files("side").size(), 1);
  EXPECT_EQ(SidePicture(), drawn) << "from the kept file";

  // The next frame copies the file as it is, without drawing: a kept
  // picture painted over shows as painted.
  QFile file(File("side"));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const qint64 size = file.size();
  const qint64 pixels = static_cast<qint64>(drawn.sizeInBytes());
  ASSERT_GT(size, pixels);
  // The last sizeInBytes() bytes of the file are overwritten, on the assumption that the raw RGB32
  // pixels end the file after some header. The ASSERT_GT guards that assumption.
  file.seek(size - pixels);
  QByteArray grey;
  for (qint64 i = 0; i < pixels / 4; ++i) grey.append("\x7f\x7f\x7f\xff", 4);  // 0xff7f7f7f
  file.write(grey);
  file.close();
  const QImage painted = SidePicture();
  // Grey at (5,5) proves the frame copied the file's pixels without drawing again.
  EXPECT_EQ(painted.pixel(5, 5), qRgb(0x7f, 0x7f, 0x7f));
}

}  // namespace
}  // namespace qelt
