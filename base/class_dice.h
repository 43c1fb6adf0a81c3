// The class's dice: with a class code, each roll of either side and each lot the computer draws among
// equal places is a function of the code and of how many came before it in the game, so that every
// pupil of a class, on any machine or browser, plays with the same luck.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace porukano {

constexpr int kLargestClassCode = 9999;  // a class code has four digits

// A class code as a teacher types it: one to four digits, half- or full-width, with blanks around them
// allowed; a shorter number is the code with zeros before it ("42" is 0042). None for anything else.
std::optional<int> readClassCode(std::string_view text);

// A code as the windows show it and the start words write it: four digits, "0042".
std::string classCodeText(int code);

// The address of the school's page that a tablet joins a class by: the page's address given by the
// teacher with the code and, when the aids are on, aids=1 added to its query ("https://school/porukano/?code=0042&aids=1").
std::string classAddress(std::string_view site, int code, bool aids);

// Why a page's address given by the teacher cannot be shown as a QR code to join by: only an http or
// https address without blanks, control characters or a fragment; empty when it can.
std::string siteAddressRefusal(std::string_view site);

// What the class's view of the code says under it: with the page's address, to join by the QR code or
// the address; without, how a tablet joins and how the desktop is told the page's address.
std::string classJoinSentence(bool siteKnown, int code);

enum class DieOwner { Red, Yellow };

// The value of red's or yellow's k-th roll of a game (k counts from 1), 1..limit for that side's die
// limit at the stop. Each value of 1..limit is equally likely over the rolls of a game.
int classRoll(int code, DieOwner owner, int k, int limit);

// Which of `count` equally good places (1..count, in scan order) the computer takes in its move-th
// move of a game (move counts from 1).
int classPlaceLot(int code, int move, int count);

}  // namespace porukano
