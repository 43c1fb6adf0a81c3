// The class's draws: one 64-bit key per code, sequence and number, mixed by the game's own generator
// and read as one of n equal outcomes, in integers only.
#include "base/class_dice.h"

#include "base/random_source.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace porukano {

namespace {

// The three sequences of a code, each the k-th draw of its own.
enum class Sequence : std::uint64_t { RedDie = 1, YellowDie = 2, PlaceLot = 3 };

// key = (code x 4 + sequence) x 2^32 + k; the first value of splitmix64 seeded with the key gives 64
// bits h; its top 32 bits read as r = (h >> 32) / 2^32 give the outcome floor(r x n) + 1, the same
// rule as the die's floor(r x limit + 1). Of the 2^32 values of r, each outcome takes floor(2^32 / n)
// or one more, so no outcome is favoured by more than one in 700 million for n up to 6.
int draw(int code, Sequence sequence, int k, int n) {
    const auto count = static_cast<std::uint64_t>(std::max(n, 1));
    std::uint64_t key = ((static_cast<std::uint64_t>(code) * 4 + static_cast<std::uint64_t>(sequence)) << 32) |
                        static_cast<std::uint32_t>(k);
    const std::uint64_t h = splitmix64(key);
    return static_cast<int>(((h >> 32) * count) >> 32) + 1;
}

constexpr int kCodeDigits = 4;

// The digit that `text` starts with at `at`, half-width "0" or full-width "０" (EF BC 90..99), and how
// many bytes it takes; none for anything else.
std::optional<std::pair<int, std::size_t>> digitAt(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') return std::pair{c - '0', std::size_t{1}};
    if (text.substr(at, 2) == "\xEF\xBC" && at + 2 < text.size()) {
        const auto last = static_cast<unsigned char>(text[at + 2]);
        if (last >= 0x90 && last <= 0x99) return std::pair{last - 0x90, std::size_t{3}};
    }
    return std::nullopt;
}

// How many bytes of blank `text` starts with at `at`: a space, a tab or the ideographic space.
std::size_t blankAt(std::string_view text, std::size_t at) {
    if (text[at] == ' ' || text[at] == '\t') return 1;
    return text.substr(at, 3) == "\xE3\x80\x80" ? 3 : 0;
}

}  // namespace

std::optional<int> readClassCode(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && blankAt(text, at)) at += blankAt(text, at);
    int code = 0;
    int digits = 0;
    while (at < text.size()) {
        const auto digit = digitAt(text, at);
        if (!digit) break;
        if (++digits > kCodeDigits) return std::nullopt;
        code = code * 10 + digit->first;
        at += digit->second;
    }
    while (at < text.size() && blankAt(text, at)) at += blankAt(text, at);
    if (digits == 0 || at != text.size()) return std::nullopt;
    return code;
}

std::string classCodeText(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", std::clamp(code, 0, kLargestClassCode));
    return text;
}

std::string classAddress(std::string_view site, int code, bool aids) {
    std::string address(site);
    address += address.find('?') == std::string::npos ? '?' : '&';
    address += "code=" + classCodeText(code);
    if (aids) address += "&aids=1";
    return address;
}

std::string siteAddressRefusal(std::string_view site) {
    const bool web = site.starts_with("https://") || site.starts_with("http://");
    if (!web || site.size() <= std::string_view(site.starts_with("https://") ? "https://" : "http://").size()) {
        return "the page's address must start with https:// or http://";
    }
    for (const char c : site) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F) return "the page's address has a blank or a control character";
        if (c == '#') return "the page's address has a fragment (#)";
    }
    return {};
}

std::string classJoinSentence(bool siteKnown, int code) {
    if (siteKnown) return "タブレットのカメラでQRコードを読むか、下のアドレスを開きます。";
    return "タブレットでは、ポルカノのページのアドレスのあとに ?code=" + classCodeText(code) +
           " をつけて開きます。（QRコードは、ポルカノを --site-address ページのアドレス で起動すると出ます）";
}

int classRoll(int code, DieOwner owner, int k, int limit) {
    return draw(code, owner == DieOwner::Red ? Sequence::RedDie : Sequence::YellowDie, k, limit);
}

int classPlaceLot(int code, int move, int count) { return draw(code, Sequence::PlaceLot, move, count); }

}  // namespace porukano
