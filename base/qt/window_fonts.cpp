// Font families and sizes for every control, scaled with its window.
#include "base/qt/window_fonts.h"

#include "base/controls.h"
#include "base/pixels.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace porukano {

namespace {

// In order of preference: Qt takes the first installed family and turns to later ones for glyphs
// it lacks, so moving a name changes which face the windows get.
QStringList gothicFamilies() {
    return {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック", "Noto Sans CJK JP", "VL Gothic",
            "TakaoGothic"};
}

// The rounded faces alone, without the gothic ones that stand in for them.
QStringList ownRoundedFamilies() { return {"HG丸ｺﾞｼｯｸM-PRO", "HGMaruGothicMPRO", "MotoyaLMaru", "モトヤLマルベリ3等幅"}; }

// The gothic names come last, so text in the rounded face still gets a Japanese font where no
// rounded one is installed.
QStringList roundedFamilies() { return ownRoundedFamilies() + gothicFamilies(); }

// Whether one of the families is installed.
bool anyInstalled(const QStringList& families) {
    return std::any_of(families.begin(), families.end(), [](const QString& f) { return QFontDatabase::hasFamily(f); });
}

JapaneseFaces findJapaneseFaces() {
    JapaneseFaces found;
    // One name stands for the whole group: it is listed only when none of the group's families is
    // installed.
    if (!anyInstalled(gothicFamilies())) found.missing << "IPAGothic";
    if (!anyInstalled(ownRoundedFamilies())) found.missing << "MotoyaLMaru";
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    // Stays empty when nothing is missing, and also when the system has no Japanese family at all;
    // callers tell the two apart by `missing`.
    if (!found.missing.isEmpty() && !japanese.isEmpty()) found.standIn = japanese.front();
    return found;
}

}  // namespace

const JapaneseFaces& japaneseFaces() {
    // Looked up at the first call and kept until the program ends, so a font installed meanwhile
    // is not noticed. Qt's font database needs the application object to exist by then.
    static const JapaneseFaces found = findJapaneseFaces();
    return found;
}

QString missingFacesMessage() {
    const JapaneseFaces& faces = japaneseFaces();
    if (faces.missing.isEmpty()) return {};
    const QString japanese = QString::fromStdString(
        missingFacesSentence(faces.missing.join("、").toStdString(), faces.standIn.toStdString()).text());
    const QString english = "Japanese fonts not installed: " + faces.missing.join(", ") + ". " +
                            (faces.standIn.isEmpty() ? QString("No font with Japanese glyphs is installed.")
                                                     : "The windows use " + faces.standIn + " instead.");
    return japanese + "\n" + english +
           "\nInstall them with: sudo apt install fonts-ipafont-gothic fonts-motoya-l-maruberi";
}

// Every control asks for its font again at every new size: each font is made once and kept.
QFont windowFont(FontFace face, double points, double pixelsPerTwip, bool bold, bool italic) {
    const int pixels = fontPixels(points, pixelsPerTwip);
    static QHash<int, QFont> made;
    // The low three bits hold face, bold and italic, so no two fonts share a key: 12 pixels,
    // rounded and bold gives 96 + 4 + 2 = 102. Point sizes that round to the same pixels share one
    // font.
    const int key = pixels * 8 + (face == FontFace::Gothic ? 0 : 4) + (bold ? 2 : 0) + (italic ? 1 : 0);
    const auto found = made.constFind(key);
    if (found != made.constEnd()) return *found;
    QFont font;
    QStringList families = face == FontFace::Gothic ? gothicFamilies() : roundedFamilies();
    // Added last, so every named family goes before it.
    if (!japaneseFaces().standIn.isEmpty()) families << japaneseFaces().standIn;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    made.insert(key, font);
    return font;
}

QFont windowFont(const ControlFont& font, double pixelsPerTwip) {
    return windowFont(font.face, font.points, pixelsPerTwip, font.bold, font.italic);
}

}  // namespace porukano
