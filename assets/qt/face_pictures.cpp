// Finding and loading the die pictures, with a drawn face wherever a picture cannot be read.
#include "assets/qt/face_pictures.h"

#include "assets/die_face.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QHash>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// The pictures live in the window library, which is linked statically, so they are loaded by hand.
static void loadBuiltInPictures() { Q_INIT_RESOURCE(assets); }

namespace porukano {

namespace {

QString builtInPath(const QString& name) {
    static const bool loaded = (loadBuiltInPictures(), true);
    (void)loaded;
    return ":/porukano/" + name;
}

// The working directory may change while the program runs; the program's own folders do not, and are
// worked out once (the die asks on every tick).
QStringList faceFolders() {
    static const QStringList programFolders = [] {
        const QString programDir = QCoreApplication::applicationDirPath();
        return QStringList{programDir, programDir + "/../share/porukano", QStringLiteral(PORUKANO_DATA_DIR)};
    }();
    return QStringList{QDir::currentPath()} + programFolders;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr std::size_t kFaces = 6;

// A face picture is a few hundred bytes: a larger file is not one, and anything but a plain file (a
// folder, or a pipe whose opening would wait for a writer) is skipped.
constexpr qint64 kLargestFacePicture = 1 << 20;

// A file as the system describes it: when any of this differs, the file was replaced, rewritten,
// touched or had its rights changed since it was read.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

std::int64_t nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// A face picture's file, open. It is opened before it is looked at, and without waiting, so that what
// is looked at is what is read: a pipe put in a plain file's place in between is opened at once and
// then turned away, instead of holding the window until someone writes into it.
class OpenFace {
public:
    explicit OpenFace(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat file {};
        if (fd_ < 0 || ::fstat(fd_, &file) != 0) return;
        if (!S_ISREG(file.st_mode) || file.st_size > kLargestFacePicture) return;
        identity_ = FileIdentity{file.st_dev, file.st_ino, file.st_size, nanoseconds(file.st_mtim), nanoseconds(file.st_ctim)};
    }
    OpenFace(const OpenFace&) = delete;
    OpenFace& operator=(const OpenFace&) = delete;
    ~OpenFace() {
        if (fd_ >= 0) ::close(fd_);
    }

    // None for anything but a plain file that may be a face picture, or no file at all.
    const std::optional<FileIdentity>& identity() const { return identity_; }

    // Its bytes, at most one more than a face picture may have; empty when it cannot be read.
    QByteArray bytes() const {
        QByteArray read;
        char chunk[4096];
        while (read.size() <= kLargestFacePicture) {
            const ssize_t got = ::read(fd_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return {};
            if (got == 0) break;
            read.append(chunk, got);
        }
        return read;
    }

private:
    int fd_;
    std::optional<FileIdentity> identity_;
};

QPixmap pictureOf(const QByteArray& bytes) {
    QPixmap picture;
    picture.loadFromData(bytes);
    return picture;
}

QString faceName(int face) { return QString::number(face) + ".gif"; }

// The bytes of the face the program ships, read from its resources once.
const QByteArray& builtInFaceBytes(int face) {
    static std::array<QByteArray, kFaces> bytes;
    static std::array<bool, kFaces> read{};
    const auto index = static_cast<std::size_t>(face - 1);
    if (!read[index]) bytes[index] = fileBytes(builtInPath(faceName(face)));
    read[index] = true;
    return bytes[index];
}

// The file's own picture, remembering whether it is the face the program ships; a null picture when
// the file is empty or cannot be read as a picture.
DieFacePicture faceFromBytes(const QByteArray& bytes, int face) {
    if (bytes.isEmpty()) return {QPixmap(), face};
    const bool ours = bytes == builtInFaceBytes(face);
    return {pictureOf(bytes), ours ? face : 0};
}

std::int64_t nowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// A file's times are coarser than its writes: one written again within the same tick of the file
// system's clock keeps its time. What was read of a file changed shortly before is not trusted.
constexpr std::int64_t kSettledNs = 1000000000;

// The die shows a face on every tick: a file is read and decoded again only once it has changed, and
// what it gave, a picture or nothing, is kept meanwhile.
DieFacePicture faceOfFile(const QString& path, const OpenFace& file, int face) {
    const FileIdentity& identity = *file.identity();
    struct Read {
        FileIdentity identity;
        bool settled;  // changed well before it was read
        DieFacePicture picture;
    };
    static QHash<QString, Read> read;
    const auto known = read.constFind(path);
    if (known != read.constEnd() && known->settled && known->identity == identity) return known->picture;
    const bool settled = std::max(identity.modifiedNs, identity.changedNs) < nowNs() - kSettledNs;
    DieFacePicture picture = faceFromBytes(file.bytes(), face);
    read.insert(path, {identity, settled, picture});
    return picture;
}

QColor colourOf(const unsigned char (&rgb)[3]) { return {rgb[0], rgb[1], rgb[2]}; }

}  // namespace

FoundFace findDieFace(int face) {
    for (const QString& folder : faceFolders()) {
        const QString path = QDir::cleanPath(QDir(folder).filePath(faceName(face)));
        const OpenFace file(path);
        if (!file.identity()) continue;
        // A broken file does not stop the search: a later folder may hold a good one.
        DieFacePicture picture = faceOfFile(path, file, face);
        if (!picture.picture.isNull()) return {path, picture};
    }
    return {QString(), {QPixmap(), face}};
}

DieFacePicture loadDieFace(int face) { return findDieFace(face).picture; }

DieFacePicture storedDieFace(int face) { return {pictureOf(builtInFaceBytes(face)), face}; }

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
