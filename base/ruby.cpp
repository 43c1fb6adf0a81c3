// The ruby notation read into its pieces, and written around names from outside.
#include "base/ruby.h"

#include <array>

namespace porukano {

namespace {

// Splits text in the ruby notation into plain and ruby pieces, and escapes outside text so that
// the split gives it back unchanged. rubySegments scans from bar to bar and feeds a SegmentList,
// which joins neighbouring plain pieces. plainText runs the same scan and keeps only the bases, so
// both agree on what counts as a reading. rubyLiteral puts a bar before each mark, which the scan
// then takes as an escape.
constexpr std::string_view kOpenBase = "｜";
constexpr std::string_view kOpenReading = "《";
constexpr std::string_view kCloseReading = "》";
constexpr std::array kMarks{kOpenBase, kOpenReading, kCloseReading};

bool holdsMark(std::string_view text) {
    for (const std::string_view mark : kMarks) {
        if (text.find(mark) != std::string_view::npos) return true;
    }
    return text.find('\n') != std::string_view::npos;
}

// The mark that `text` starts with, or an empty view.
std::string_view markAtStart(std::string_view text) {
    for (const std::string_view mark : kMarks) {
        if (text.starts_with(mark)) return mark;
    }
    return {};
}

class SegmentList {
public:
    void addPlain(std::string_view text) {
        if (text.empty()) return;
        // A ruby piece has a reading, since rubySegments turns an empty one down, so an empty
        // reading at the back means a plain run that can still grow.
        if (segments_.empty() || !segments_.back().reading.empty()) segments_.push_back({});
        segments_.back().base += text;
    }
    void addRuby(std::string_view base, std::string_view reading) {
        segments_.push_back({std::string(base), std::string(reading)});
    }
    std::vector<RubySegment> take() { return std::move(segments_); }

private:
    std::vector<RubySegment> segments_;
};

}  // namespace

std::vector<RubySegment> rubySegments(std::string_view text) {
    SegmentList list;
    while (!text.empty()) {
        const std::size_t bar = text.find(kOpenBase);
        list.addPlain(text.substr(0, bar));
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + kOpenBase.size());
        // Tested before a base is looked for: "｜《" gives a plain 《, and the bar itself is dropped.
        if (const std::string_view escaped = markAtStart(text); !escaped.empty()) {
            list.addPlain(escaped);
            text.remove_prefix(escaped.size());
            continue;
        }
        const std::size_t open = text.find(kOpenReading);
        // A missing 《 hands its npos on, so the one test below covers both marks.
        const std::size_t close = open == std::string_view::npos ? open : text.find(kCloseReading, open);
        if (close != std::string_view::npos) {
            const std::string_view base = text.substr(0, open);
            const std::string_view reading = text.substr(open + kOpenReading.size(), close - open - kOpenReading.size());
            // In "｜a｜b《c》" the first bar would take "a｜b" as its base. The mark in it makes that
            // bar plain text, and the scan goes on right behind it, so the second bar still gets
            // base b and reading c.
            if (!base.empty() && !reading.empty() && !holdsMark(base) && !holdsMark(reading)) {
                list.addRuby(base, reading);
                text.remove_prefix(close + kCloseReading.size());
                continue;
            }
        }
        list.addPlain(kOpenBase);  // no base with a reading follows: the bar is text
    }
    return list.take();
}

std::string plainText(std::string_view withReadings) {
    std::string text;
    for (const RubySegment& segment : rubySegments(withReadings)) text += segment.base;
    return text;
}

std::string rubyLiteral(std::string_view outside) {
    std::string written;
    while (!outside.empty()) {
        if (const std::string_view mark = markAtStart(outside); !mark.empty()) {
            written += kOpenBase;
            written += mark;
            outside.remove_prefix(mark.size());
            continue;
        }
        // Going byte by byte is sound because in UTF-8 no mark can match from the middle of
        // another character.
        written += outside.front();
        outside.remove_prefix(1);
    }
    return written;
}

}  // namespace porukano
