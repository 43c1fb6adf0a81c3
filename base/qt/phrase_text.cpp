// Joiners inside the phrases and break opportunities between them.
#include "base/qt/phrase_text.h"

#include "base/phrases.h"

namespace porukano {

QString wrappingAtPhrases(const std::string& sentence) {
    constexpr QChar kWordJoiner(0x2060);
    constexpr QChar kZeroWidthSpace(0x200B);
    QString shown;
    for (const std::string& phrase : phrasesOf(sentence)) {
        if (!shown.isEmpty() && phrase != "\n" && !shown.endsWith('\n')) shown += kZeroWidthSpace;
        const QString characters = QString::fromStdString(phrase);
        for (qsizetype i = 0; i < characters.size(); ++i) {
            // Never between the two halves of a character beyond the basic plane.
            if (i > 0 && !characters[i].isLowSurrogate()) shown += kWordJoiner;
            shown += characters[i];
        }
    }
    return shown;
}

}  // namespace porukano
