// Draws the die faces, the splash logo and the window icons and writes them as GIF and PNG files.
#include "assets/die_face.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using porukano::dieFacePips;
using porukano::kPipRadius;

struct Rgb {
    int r;
    int g;
    int b;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kPipRed{porukano::kPipColour[0], porukano::kPipColour[1], porukano::kPipColour[2]};
constexpr Rgb kOutline{porukano::kFaceRim[0], porukano::kFaceRim[1], porukano::kFaceRim[2]};
constexpr Rgb kSplashGrey{192, 192, 192};
constexpr Rgb kShadow{128, 128, 128};

constexpr double kCornerShare = porukano::kFaceCornerShare;

// One die lying on a picture, seen from above; lengths in pixels.
struct Die {
    double centreX;
    double centreY;
    double side;
    double turn;     // radians, clockwise on the screen
    int face;
    double outline;  // width of the dark rim
};

// Dice drawn back to front over a background; without a background the picture is transparent.
struct Scene {
    int width;
    int height;
    std::optional<Rgb> background;
    std::vector<Die> dice;
    double shadowOffset = 0;  // how far right and down each die's shadow falls on the background
};

// A point of the picture in the die's own unit square, x right and y down along its edges.
struct FacePoint {
    double u;
    double v;
};

FacePoint toFace(const Die& die, double x, double y) {
    const double dx = x - die.centreX;
    const double dy = y - die.centreY;
    const double c = std::cos(die.turn);
    const double s = std::sin(die.turn);
    return {(c * dx + s * dy) / die.side + 0.5, (c * dy - s * dx) / die.side + 0.5};
}

// Inside the square of half side `half` round the face's middle, its corners rounded by `corner`.
bool inRoundedSquare(FacePoint p, double half, double corner) {
    const double ax = std::abs(p.u - 0.5);
    const double ay = std::abs(p.v - 0.5);
    if (ax > half || ay > half) {
        return false;
    }
    const double qx = std::max(ax - (half - corner), 0.0);
    const double qy = std::max(ay - (half - corner), 0.0);
    return qx * qx + qy * qy <= corner * corner;
}

std::optional<Rgb> dieColourAt(const Die& die, double x, double y) {
    const FacePoint p = toFace(die, x, y);
    if (!inRoundedSquare(p, 0.5, kCornerShare)) {
        return std::nullopt;
    }
    const double rim = die.outline / die.side;
    if (!inRoundedSquare(p, 0.5 - rim, kCornerShare - rim)) {
        return kOutline;
    }
    for (const auto& pip : dieFacePips(die.face)) {
        const double du = p.u - pip.x;
        const double dv = p.v - pip.y;
        if (du * du + dv * dv <= kPipRadius * kPipRadius) {
            return kPipRed;
        }
    }
    return kWhite;
}

std::optional<Rgb> sceneColourAt(const Scene& scene, double x, double y) {
    for (auto die = scene.dice.rbegin(); die != scene.dice.rend(); ++die) {
        if (auto colour = dieColourAt(*die, x, y)) {
            return colour;
        }
    }
    if (scene.shadowOffset > 0) {
        for (const auto& die : scene.dice) {
            if (dieColourAt(die, x - scene.shadowOffset, y - scene.shadowOffset)) {
                return kShadow;
            }
        }
    }
    return scene.background;
}

// Each pixel is the average of a grid of samples: antialiased edges that come out the same on
// every machine, so the committed files can be checked against a fresh run byte for byte.
constexpr int kSamplesPerSide = 16;

QRgb renderPixel(const Scene& scene, int px, int py) {
    constexpr int total = kSamplesPerSide * kSamplesPerSide;
    int covered = 0;
    Rgb sum{0, 0, 0};
    for (int i = 0; i < kSamplesPerSide; ++i) {
        for (int j = 0; j < kSamplesPerSide; ++j) {
            const double x = px + (i + 0.5) / kSamplesPerSide;
            const double y = py + (j + 0.5) / kSamplesPerSide;
            if (auto colour = sceneColourAt(scene, x, y)) {
                ++covered;
                sum = {sum.r + colour->r, sum.g + colour->g, sum.b + colour->b};
            }
        }
    }
    if (covered == 0) {
        return qRgba(0, 0, 0, 0);
    }
    const auto mean = [covered](int channel) { return (channel + covered / 2) / covered; };
    return qRgba(mean(sum.r), mean(sum.g), mean(sum.b), (covered * 255 + total / 2) / total);
}

QImage render(const Scene& scene) {
    QImage image(scene.width, scene.height, QImage::Format_ARGB32);
    for (int y = 0; y < scene.height; ++y) {
        for (int x = 0; x < scene.width; ++x) {
            image.setPixel(x, y, renderPixel(scene, x, y));
        }
    }
    return image;
}

// The plain colours a scene paints with, before antialiasing blends them.
std::vector<Rgb> sceneInks(const Scene& scene) {
    std::vector<Rgb> inks;
    if (scene.background) {
        inks.push_back(*scene.background);
    }
    if (scene.shadowOffset > 0) {
        inks.push_back(kShadow);
    }
    for (const Rgb ink : {kOutline, kWhite, kPipRed}) {
        if (std::find(inks.begin(), inks.end(), ink) == inks.end()) {
            inks.push_back(ink);
        }
    }
    return inks;
}

// Antialiased edges get three steps between each two inks; finer shades would not show at this size.
constexpr int kBlendSteps = 4;

std::vector<Rgb> blendedPalette(std::span<const Rgb> inks) {
    std::vector<Rgb> palette(inks.begin(), inks.end());
    const auto mix = [](int a, int b, int step) {
        return (a * (kBlendSteps - step) + b * step + kBlendSteps / 2) / kBlendSteps;
    };
    for (std::size_t a = 0; a < inks.size(); ++a) {
        for (std::size_t b = a + 1; b < inks.size(); ++b) {
            for (int step = 1; step < kBlendSteps; ++step) {
                palette.push_back({mix(inks[a].r, inks[b].r, step), mix(inks[a].g, inks[b].g, step),
                                   mix(inks[a].b, inks[b].b, step)});
            }
        }
    }
    return palette;
}

std::size_t nearestColour(std::span<const Rgb> palette, QRgb pixel) {
    const auto distance = [pixel](const Rgb& c) {
        const int dr = c.r - qRed(pixel);
        const int dg = c.g - qGreen(pixel);
        const int db = c.b - qBlue(pixel);
        return dr * dr + dg * dg + db * db;
    };
    return static_cast<std::size_t>(
        std::min_element(palette.begin(), palette.end(),
                         [&](const Rgb& a, const Rgb& b) { return distance(a) < distance(b); }) -
        palette.begin());
}

struct IndexedPicture {
    int width;
    int height;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> pixels;  // row by row, top to bottom
};

// Maps every pixel of an opaque picture to the nearest palette colour and keeps only the colours used.
IndexedPicture toIndexed(const QImage& image, std::span<const Rgb> palette) {
    std::vector<std::size_t> nearest;
    std::vector<bool> used(palette.size(), false);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            nearest.push_back(nearestColour(palette, image.pixel(x, y)));
            used[nearest.back()] = true;
        }
    }
    IndexedPicture picture{image.width(), image.height(), {}, {}};
    std::vector<std::uint8_t> slot(palette.size(), 0);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (used[i]) {
            slot[i] = static_cast<std::uint8_t>(picture.palette.size());
            picture.palette.push_back(palette[i]);
        }
    }
    for (const std::size_t i : nearest) {
        picture.pixels.push_back(slot[i]);
    }
    return picture;
}

// Variable-width codes packed from the lowest bit up, as the LZW stream of a GIF wants them.
class CodeWriter {
public:
    void write(int code, int width) {
        buffer_ |= static_cast<std::uint32_t>(code) << filled_;
        filled_ += width;
        while (filled_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    std::vector<std::uint8_t> finish() {
        if (filled_ > 0) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
        }
        return bytes_;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t buffer_ = 0;
    int filled_ = 0;
};

// Codes are at most 12 bits wide; the table starts afresh before its last code would be taken,
// the way common encoders do it, so that no reader has to cope with a full table.
constexpr int kCodeLimit = 4095;

std::vector<std::uint8_t> compressLzw(std::span<const std::uint8_t> indices, int minCodeSize) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    std::unordered_map<int, int> table;  // (code of a run << 8 | next index) -> code of the longer run
    int nextCode = 0;
    int width = 0;
    CodeWriter out;
    // A reader widens its codes once the table has outgrown the current width; follow it in step.
    const auto writeCode = [&](int code) {
        out.write(code, width);
        if (nextCode >= (1 << width)) {
            ++width;
        }
    };
    const auto restart = [&] {
        table.clear();
        nextCode = endCode + 1;
        width = minCodeSize + 1;
    };
    restart();
    writeCode(clearCode);
    int run = indices.front();
    for (const std::uint8_t index : indices.subspan(1)) {
        const int key = run << 8 | index;
        if (const auto found = table.find(key); found != table.end()) {
            run = found->second;
            continue;
        }
        writeCode(run);
        if (nextCode == kCodeLimit) {
            writeCode(clearCode);
            restart();
        } else {
            table.emplace(key, nextCode++);
        }
        run = index;
    }
    writeCode(run);
    writeCode(endCode);
    return out.finish();
}

void put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A GIF89a file with one global palette and one full-size image, neither interlaced nor transparent.
std::vector<std::uint8_t> encodeGif(const IndexedPicture& picture) {
    int bits = 2;  // the smallest LZW code size a GIF allows
    while ((std::size_t{1} << bits) < picture.palette.size()) {
        ++bits;
    }
    std::vector<std::uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
    put16(out, picture.width);
    put16(out, picture.height);
    out.push_back(static_cast<std::uint8_t>(0xF0 | (bits - 1)));  // global palette, 8-bit channels
    out.push_back(0);  // background colour index
    out.push_back(0);  // pixel aspect ratio not given
    for (int i = 0; i < (1 << bits); ++i) {
        const Rgb c = i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : Rgb{0, 0, 0};
        out.insert(out.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                               static_cast<std::uint8_t>(c.b)});
    }
    out.push_back(0x2C);  // image descriptor
    put16(out, 0);
    put16(out, 0);
    put16(out, picture.width);
    put16(out, picture.height);
    out.push_back(0);  // no local palette, not interlaced
    out.push_back(static_cast<std::uint8_t>(bits));
    const std::vector<std::uint8_t> data = compressLzw(picture.pixels, bits);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    out.push_back(0);     // end of the image data
    out.push_back(0x3B);  // end of the file
    return out;
}

bool reportWritten(bool ok, const std::filesystem::path& file) {
    if (!ok) {
        std::cerr << "porukano-make-assets: cannot write " << file.string() << '\n';
    }
    return ok;
}

bool writeGif(const std::filesystem::path& file, const Scene& scene) {
    const std::vector<Rgb> palette = blendedPalette(sceneInks(scene));
    const std::vector<std::uint8_t> bytes = encodeGif(toIndexed(render(scene), palette));
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return reportWritten(static_cast<bool>(out), file);
}

bool writePng(const std::filesystem::path& file, const Scene& scene) {
    return reportWritten(render(scene).save(QString::fromStdString(file.string()), "PNG"), file);
}

// The 22-pixel face of the main window and of the die: the die fills the picture, on white.
Scene faceScene(int face) {
    constexpr int size = 22;
    return {size, size, kWhite, {{size / 2.0, size / 2.0, size, 0, face, size * porukano::kFaceRimShare}}};
}

// The splash picture: three dice tumbled onto the grey of the splash frame.
Scene logoScene() {
    constexpr double side = 34;
    constexpr double rim = 1.5;
    return {82,
            85,
            kSplashGrey,
            {{24, 24, side, -0.30, 5, rim}, {57, 30, side, 0.22, 3, rim}, {40, 58, side, 0.08, 6, rim}},
            2};
}

// The window icon: an upright face with a margin, on transparent ground.
Scene iconScene(int size) {
    return {size, size, std::nullopt, {{size / 2.0, size / 2.0, size * 7 / 8.0, 0, 5, size / 32.0}}};
}

// Writes every picture, going on past a failure so that one message names each file not written.
bool writeAll(const std::filesystem::path& folder) {
    bool written = true;
    for (int face = 1; face <= 6; ++face) {
        written = writeGif(folder / (std::to_string(face) + ".gif"), faceScene(face)) && written;
    }
    written = writeGif(folder / "logo.gif", logoScene()) && written;
    // 192 and 512 for the browser version's web app manifest.
    for (const auto& [size, name] : {std::pair{256, "icon.png"}, {32, "icon-32.png"}, {64, "icon-64.png"},
                                     {192, "icon-192.png"}, {512, "icon-512.png"}}) {
        written = writePng(folder / name, iconScene(size)) && written;
    }
    return written;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: porukano-make-assets OUTPUT-FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;  // a folder that cannot be made shows up as files that cannot be written
    std::filesystem::create_directories(folder, error);
    return writeAll(folder) ? 0 : 1;
}
