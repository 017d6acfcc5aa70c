#pragma once
// Pictures the program draws at every start and that cost far more to draw
// than to read back (the splash, the side panel's picture: smooth shapes and
// text in fonts nothing else on the first screen loads). Once drawn they are
// kept in a folder of their own, each under a key made of everything that
// decides its pixels, and later starts copy them from the file instead.

#include <QImage>
#include <QString>

namespace qelt {

// The folder the pictures are kept in; empty (the default) keeps none.
void SetPictureCacheFolder(const QString& folder);
QString PictureCacheFolder();

// What every kept picture depends on besides its own content: this build of
// the program, Qt, the platform, the screen's resolution, the application's
// font, style and colours, and the font configuration's files.
QString PictureCacheCommonKey();

// The picture kept under `name` for `key` (what the picture shows and its
// size; the common key is added to it), or a null image when there is none,
// the folder is unset, or the file is damaged or was made for another key.
QImage CachedPicture(const QString& name, const QString& key);

// Keeps `image` under `name` for `key`, beside the pictures of a few other
// keys of the same name (the oldest go). False when there is no folder or it
// cannot be written; the picture is then simply drawn again next time.
bool StorePicture(const QString& name, const QString& key, const QImage& image);

}  // namespace qelt
