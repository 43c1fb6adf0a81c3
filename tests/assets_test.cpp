// The pictures in assets/: the generator still makes exactly them, and each one shows what it should.
#include "assets/die_face.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using porukano::dieFacePips;
using porukano::kPipRadius;

// Tests the committed pictures in two ways. First the generator is run into a temporary folder and
// its output compared with the committed files, which shows when generator and pictures have
// drifted apart. Then the pip layout and the decoded pictures are judged by themselves, through
// small colour tests on single pixels and a search that counts connected red blobs, so that a
// wrong picture fails even when the generator faithfully reproduces it.
constexpr int kFaceSize = 22;

// The macro is joined to "/" at compile time, so it must expand to a string literal.
QString committed(const QString& name) { return QStringLiteral(PORUKANO_ASSETS_DIR "/") + name; }

// A file that cannot be opened reads as empty, so callers must check for emptiness before
// comparing: two unreadable files would count as equal.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Brings palette and true-colour files to one pixel format, so that == compares colours. A file
// that fails to load stays a null image.
QImage loaded(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

TEST(AssetFiles, AreWhatTheGeneratorMakesNow) {
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    // Waits for the generator to end and takes its exit code. A failed start or a crash gives a
    // negative value, so the test stops here rather than comparing missing files.
    ASSERT_EQ(QProcess::execute(QStringLiteral(PORUKANO_MAKE_ASSETS), {fresh.path()}), 0);
    // The GIF encoder is our own, so its bytes are the same wherever it runs.
    for (const char* name : {"1.gif", "2.gif", "3.gif", "4.gif", "5.gif", "6.gif", "logo.gif"}) {
        const QByteArray made = contents(fresh.filePath(name));
        EXPECT_FALSE(made.isEmpty()) << name;
        EXPECT_TRUE(made == contents(committed(name))) << name << " differs: run porukano-make-assets on assets/";
    }
    // PNG bytes depend on the compression library's version, so these are compared pixel by pixel.
    for (const char* name : {"icon.png", "icon-32.png", "icon-64.png", "icon-192.png", "icon-512.png"}) {
        const QImage made = loaded(fresh.filePath(name));
        EXPECT_FALSE(made.isNull()) << name;
        EXPECT_TRUE(made == loaded(committed(name))) << name << " differs: run porukano-make-assets on assets/";
    }
}

TEST(DieFacePips, ClassicLayoutsOfSeparateRoundPips) {
    EXPECT_TRUE(dieFacePips(0).empty());
    EXPECT_TRUE(dieFacePips(7).empty());
    EXPECT_TRUE(dieFacePips(-1).empty());
    for (int face = 1; face <= 6; ++face) {
        SCOPED_TRACE(face);
        const auto pips = dieFacePips(face);
        ASSERT_EQ(static_cast<int>(pips.size()), face);
        for (std::size_t i = 0; i < pips.size(); ++i) {
            // Clear of the edge by more than a pip's width, so the outline never touches one.
            EXPECT_GT(std::min({pips[i].x, pips[i].y, 1 - pips[i].x, 1 - pips[i].y}), 2 * kPipRadius);
            // Every classic face looks the same when turned half round.
            const bool hasOpposite = std::any_of(pips.begin(), pips.end(), [&](const porukano::Pip& p) {
                // Half a turn takes (x, y) to (1 - x, 1 - y): a pip at (0.25, 0.25) would need one
                // at (0.75, 0.75), and a centre pip is its own opposite. The tolerance absorbs
                // floating-point rounding.
                return std::abs(p.x - (1 - pips[i].x)) < 1e-9 && std::abs(p.y - (1 - pips[i].y)) < 1e-9;
            });
            EXPECT_TRUE(hasOpposite) << "pip " << i;
            for (std::size_t j = i + 1; j < pips.size(); ++j) {
                // Distance between the centres less two radii, as a fraction of the face. At 22
                // pixels a gap of 1.5 pixels is about 0.068 of the width.
                const double gap = std::hypot(pips[i].x - pips[j].x, pips[i].y - pips[j].y) - 2 * kPipRadius;
                EXPECT_GT(gap * kFaceSize, 1.5) << "pips " << i << " and " << j << " run together";
            }
        }
    }
    // Odd faces have the centre pip, even faces leave the centre white.
    const auto hasCentre = [](int face) {
        const auto pips = dieFacePips(face);
        // 0.5 is exact in binary, so == is dependable here.
        return std::any_of(pips.begin(), pips.end(), [](const porukano::Pip& p) { return p.x == 0.5 && p.y == 0.5; });
    };
    for (int face = 1; face <= 6; ++face) {
        EXPECT_EQ(hasCentre(face), face % 2 == 1) << face;
    }
}

// Lets in edge pixels blended with white as long as red prevails: (255, 96, 96) counts, (255, 128,
// 128) does not.
bool isClearlyRed(QRgb pixel) { return qRed(pixel) >= 224 && qGreen(pixel) <= 96 && qBlue(pixel) <= 96; }
// The mask drops the alpha byte, so colour alone decides here and in isPureRed.
bool isWhite(QRgb pixel) { return (pixel & RGB_MASK) == (qRgb(255, 255, 255) & RGB_MASK); }
bool isPureRed(QRgb pixel) { return (pixel & RGB_MASK) == (qRgb(255, 0, 0) & RGB_MASK); }
bool isDark(QRgb pixel) { return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128; }

// The clearly red blobs of a picture, counting pixels that touch at a corner as one blob.
struct RedBlobs {
    int count = 0;
    // Stays true for a picture without blobs, so it means something only together with count.
    bool eachHasPureRed = true;
};

// Scans row by row; the first unseen red pixel opens a blob, and a flood fill with its own stack
// then marks the rest of it, so later pixels of the same blob are skipped. Pixel (x, y) has index
// y * width + x in `seen`.
RedBlobs findRedBlobs(const QImage& image) {
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()), false);
    RedBlobs blobs;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y * image.width() + x] || !isClearlyRed(image.pixel(x, y))) {
                continue;
            }
            ++blobs.count;
            bool pure = false;
            std::vector<QPoint> open{{x, y}};
            seen[y * image.width() + x] = true;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                pure = pure || isPureRed(image.pixel(p));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        // valid() must come first: it keeps neighbours outside the picture from
                        // indexing `seen`. Marking a pixel when it is pushed, not when popped,
                        // keeps it from entering the stack twice.
                        if (image.valid(q) && !seen[q.y() * image.width() + q.x()] && isClearlyRed(image.pixel(q))) {
                            seen[q.y() * image.width() + q.x()] = true;
                            open.push_back(q);
                        }
                    }
                }
            }
            blobs.eachHasPureRed = blobs.eachHasPureRed && pure;
        }
    }
    return blobs;
}

// The parameter is the number of the face, which also names its file.
class FacePicture : public testing::TestWithParam<int> {};

TEST_P(FacePicture, ShowsItsNumberInRedPipsOnWhite) {
    const int face = GetParam();
    const QImage image = loaded(committed(QString::number(face) + ".gif"));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(kFaceSize, kFaceSize));

    const RedBlobs blobs = findRedBlobs(image);
    EXPECT_EQ(blobs.count, face);
    EXPECT_TRUE(blobs.eachHasPureRed) << "a pip without a core of 255,0,0";

    int white = 0;
    for (int y = 0; y < kFaceSize; ++y) {
        for (int x = 0; x < kFaceSize; ++x) {
            white += isWhite(image.pixel(x, y)) ? 1 : 0;
        }
    }
    // More than half of 22 * 22 = 484 pixels, so at least 243 must be white.
    EXPECT_GT(white, kFaceSize * kFaceSize / 2);

    constexpr int last = kFaceSize - 1;
    for (int i = 0; i < kFaceSize; ++i) {
        // Walks all four edges at once; the corners are simply tested twice.
        for (const QPoint edge : {QPoint(i, 0), QPoint(i, last), QPoint(0, i), QPoint(last, i)}) {
            EXPECT_FALSE(isClearlyRed(image.pixel(edge))) << edge.x() << "," << edge.y();
        }
    }
    // The middle of each side is outline, so the face stands out on a white window.
    constexpr int middle = kFaceSize / 2;
    for (const QPoint side : {QPoint(middle, 0), QPoint(middle, last), QPoint(0, middle), QPoint(last, middle)}) {
        EXPECT_TRUE(isDark(image.pixel(side))) << side.x() << "," << side.y();
    }
    // The four pixels round the centre carry the middle pip of an odd face and are white on an even one.
    for (const QPoint centre : {QPoint(middle - 1, middle - 1), QPoint(middle, middle - 1), QPoint(middle - 1, middle),
                                QPoint(middle, middle)}) {
        EXPECT_EQ(isPureRed(image.pixel(centre)), face % 2 == 1) << centre.x() << "," << centre.y();
        EXPECT_EQ(isWhite(image.pixel(centre)), face % 2 == 0) << centre.x() << "," << centre.y();
    }
}

// Range leaves out its end, so this gives faces 1 to 6.
INSTANTIATE_TEST_SUITE_P(EveryFace, FacePicture, testing::Range(1, 7));

bool holds(const QImage& image, bool (*test)(QRgb)) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

TEST(LogoPicture, WhiteDiceWithRedPipsOnTheSplashGrey) {
    const QImage logo = loaded(committed("logo.gif"));
    ASSERT_EQ(logo.size(), QSize(82, 85));
    for (const QPoint corner : {QPoint(0, 0), QPoint(81, 0), QPoint(0, 84), QPoint(81, 84)}) {
        // qRgb sets alpha to 255, so a corner must be opaque as well as grey.
        EXPECT_EQ(logo.pixel(corner), qRgb(192, 192, 192));
    }
    EXPECT_TRUE(holds(logo, isWhite));
    EXPECT_TRUE(holds(logo, isPureRed));
}

TEST(IconPictures, OpaqueDieOnTransparentGround) {
    // The first entry names std::pair; the braced entries after it take their type from that one.
    for (const auto& [name, size] : {std::pair{"icon.png", 256}, {"icon-32.png", 32}, {"icon-64.png", 64},
                                     {"icon-192.png", 192}, {"icon-512.png", 512}}) {
        SCOPED_TRACE(name);
        const QImage icon = loaded(committed(name));
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        // A point halfway down and a quarter in from the left, such as (8, 16) at size 32, must
        // lie on the die, while the two opposite corners tested above lie outside it.
        EXPECT_EQ(qAlpha(icon.pixel(size / 4, size / 2)), 255);
        EXPECT_TRUE(holds(icon, isPureRed));
        EXPECT_TRUE(holds(icon, isWhite));
    }
}

}  // namespace
