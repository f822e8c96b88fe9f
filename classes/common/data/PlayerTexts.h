#pragma once

#include <cstddef>
#include <string>

// The bounds of the texts other players write (nicks, club names) and the cut that keeps a text within one: what
// another client stored is cut when read, before any screen shows it. A nick that addresses its player (a mail's
// sender, answered by nick) is kept whole when read and cut where it is shown.
namespace PlayerTexts
{
// The longest nick a player can choose, in characters.
inline constexpr size_t kMaxNickChars = 15;
// The longest nick kept whole to address its player: longer than any client lets a player choose, so that every
// player can be answered; a longer one is no player's.
inline constexpr size_t kMaxKeptNickChars = 64;
// The longest club name a player can choose, in characters.
inline constexpr size_t kMaxTeamNameChars = 20;

// Cuts the text to nMaxChars characters, at a character boundary, logging "<where>: <what> of N bytes cut to M
// characters" (never the text itself); true when it was cut.
bool Cut(std::string& strText, size_t nMaxChars, const char* szWhere, const char* szWhat);
// The nick as a screen shows it: cut to what a player can choose, at a character boundary, without a log line.
std::string ShownNick(std::string strNick);
} // namespace PlayerTexts
