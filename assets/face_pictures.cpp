// Finding and loading the die pictures, with a drawn face wherever a picture cannot be read.
#include "assets/face_pictures.h"

#include "assets/die_face.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

// The pictures live in the window library, which is linked statically, so they are loaded by hand.
static void loadBuiltInPictures() { Q_INIT_RESOURCE(assets); }

namespace porukano {

namespace {


QStringList faceFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {QDir::currentPath(), programDir, programDir + "/../share/porukano", QStringLiteral(PORUKANO_DATA_DIR)};
}

QPixmap readPicture(const QString& path) {
    QImageReader reader(path);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap readBuiltIn(const QString& name) {
    static const bool loaded = (loadBuiltInPictures(), true);
    (void)loaded;
    return readPicture(":/porukano/" + name);
}

}  // namespace

QPixmap loadDieFace(int face) {
    const QString name = QString::number(face) + ".gif";
    for (const QString& folder : faceFolders()) {
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo::exists(path)) continue;
        // A broken file does not stop the search: a later folder may hold a good one.
        const QPixmap picture = readPicture(path);
        if (!picture.isNull()) return picture;
    }
    return drawnDieFace(face);
}

QPixmap storedDieFace(int face) {
    const QPixmap picture = readBuiltIn(QString("%1.gif").arg(face));
    return picture.isNull() ? drawnDieFace(face) : picture;
}

QPixmap drawnDieFace(int face, int pixels) {
    QPixmap picture(pixels, pixels);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    for (const Pip& pip : dieFacePips(face)) {
        painter.drawEllipse(QPointF(pip.x * pixels, pip.y * pixels), kPipRadius * pixels, kPipRadius * pixels);
    }
    return picture;
}

QPixmap splashLogo() {
    const QPixmap picture = readBuiltIn("logo.gif");
    if (!picture.isNull()) return picture;
    return drawnDieFace(5, 85);
}

QIcon programIcon() {
    QIcon icon;
    for (const char* name : {"icon-32.png", "icon-64.png", "icon.png"}) icon.addPixmap(readBuiltIn(name));
    return icon;
}

}  // namespace porukano
