#pragma once

#include "classes/client/system/core/SWFLoader.h"

#include <string>

struct cJSON;

// Reads an animation description's JSON tree into a loader's records, checking every key's presence and type;
// the first fault stops the reading and is described in the error text.
class SWFDescription
{
public:
    struct SContents
    {
        int nBackground = 0;
        int nFps = 0;
        float rect[4] = {0, 0, 0, 0};
        int nFrameCount = 0;
        std::vector<std::string> bitmaps;
        std::vector<SWFLoader::SCharacter> characters;
        SWFLoader::TTimeline timeline;
        std::vector<SWFLoader::SLabel> labels;
    };

    // False with strError set ("missing key \"fps\"", "characters[2]: wrong type of key \"bitmap\"", ...).
    static bool Read(const cJSON* pRoot, SContents& out, std::string& strError);
    // Decimal digits accumulated as value * 10 + digit in wrapping 32-bit arithmetic; false for any other text.
    static bool ParseDigits(const char* szText, uint32_t& uValue);

private:
    static bool ReadCharacter(const cJSON* pObject, SWFLoader::SCharacter& character, std::string& strError);
    static bool ReadTimeline(const cJSON* pArray, SWFLoader::TTimeline& timeline, std::string& strError);
    static bool ReadEntry(const cJSON* pObject, SWFLoader::SEntry& entry, std::string& strError);
    static bool ReadLabels(const cJSON* pObject, std::vector<SWFLoader::SLabel>& labels, std::string& strError);
};
