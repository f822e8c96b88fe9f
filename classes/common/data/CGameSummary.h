#pragma once

#include <string>
#include <vector>

class CGameDataMgr;

// A short account of the game the data manager holds, for the developer's headless runs: one line each for the
// user, the main record's entity ID, the game world, level, coins, formation (by the name the player reads) and
// line-up, and the SHA-256 of a main record's stored text, so that two runs can be compared line by line.
class CGameSummary
{
public:
    // "user: ...", "mainDataID: ...", "world: ...", "level: N", "coins: N", "formation: NAME",
    // "lineup: SLOT=DEFID ..."; only the first three without a main record.
    static std::vector<std::string> GetLines(const CGameDataMgr& data);
    // The lowercase hexadecimal SHA-256 of the text.
    static std::string Digest(const std::string& strText);
    // The main record's text kept on the device (unscrambled), empty when there is none.
    static std::string ReadStoredText();
};
