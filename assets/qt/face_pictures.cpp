// Finding and loading the die pictures, with a drawn face wherever a picture cannot be read.
#include "assets/qt/face_pictures.h"

#include "assets/die_face.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

// The pictures live in the window library, which is linked statically, so they are loaded by hand.
static void loadBuiltInPictures() { Q_INIT_RESOURCE(assets); }

namespace porukano {

namespace {

QString builtInPath(const QString& name) {
    static const bool loaded = (loadBuiltInPictures(), true);
    (void)loaded;
    return ":/porukano/" + name;
}

QStringList faceFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {QDir::currentPath(), programDir, programDir + "/../share/porukano", QStringLiteral(PORUKANO_DATA_DIR)};
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A face picture is a few hundred bytes, read anew on every tick of the die: a larger file is not one,
// and anything but a plain file (a folder, or a pipe whose opening would wait for a writer) is skipped.
constexpr qint64 kLargestFacePicture = 1 << 20;

bool mayBeAFacePicture(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.size() <= kLargestFacePicture;
}

QPixmap pictureOf(const QByteArray& bytes) {
    QPixmap picture;
    picture.loadFromData(bytes);
    return picture;
}

QString faceName(int face) { return QString::number(face) + ".gif"; }

// The file's own picture, remembering whether it is the face the program ships.
DieFacePicture faceFromBytes(const QByteArray& bytes, int face) {
    const bool ours = bytes == fileBytes(builtInPath(faceName(face)));
    return {pictureOf(bytes), ours ? face : 0};
}

QColor colourOf(const unsigned char (&rgb)[3]) { return {rgb[0], rgb[1], rgb[2]}; }

}  // namespace

FoundFace findDieFace(int face) {
    for (const QString& folder : faceFolders()) {
        const QString path = QDir::cleanPath(QDir(folder).filePath(faceName(face)));
        if (!mayBeAFacePicture(path)) continue;
        const QByteArray bytes = fileBytes(path);
        if (bytes.isEmpty()) continue;
        // A broken file does not stop the search: a later folder may hold a good one.
        DieFacePicture picture = faceFromBytes(bytes, face);
        if (!picture.picture.isNull()) return {path, picture};
    }
    return {QString(), {QPixmap(), face}};
}

DieFacePicture loadDieFace(int face) { return findDieFace(face).picture; }

DieFacePicture storedDieFace(int face) { return {pictureOf(fileBytes(builtInPath(faceName(face)))), face}; }

void paintDieFace(QPainter& painter, const QRectF& square, int face) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(square, Qt::white);
    const double side = square.width();
    const double rim = side * kFaceRimShare;
    const QRectF body = square.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    const double corner = side * kFaceCornerShare - rim / 2;
    painter.setPen(QPen(colourOf(kFaceRim), rim));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(body, corner, corner);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOf(kPipColour));
    for (const Pip& pip : dieFacePips(face)) {
        const QPointF centre = square.topLeft() + QPointF(pip.x * side, pip.y * side);
        painter.drawEllipse(centre, kPipRadius * side, kPipRadius * side);
    }
    painter.restore();
}

QPixmap splashLogo() {
    const QPixmap picture = pictureOf(fileBytes(builtInPath("logo.gif")));
    if (!picture.isNull()) return picture;
    QPixmap drawn(82, 85);
    drawn.fill(QColor(192, 192, 192));
    QPainter painter(&drawn);
    paintDieFace(painter, QRectF(4, 6, 74, 74), 5);
    return drawn;
}

QIcon programIcon() {
    QIcon icon;
    for (const char* name : {"icon-32.png", "icon-64.png", "icon.png"}) {
        icon.addPixmap(pictureOf(fileBytes(builtInPath(name))));
    }
    return icon;
}

}  // namespace porukano
