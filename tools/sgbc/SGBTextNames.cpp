/*
 * Translates between the numbers a layout stores and the words its text uses, in both directions,
 * from one table per field domain plus one for easings. Writing falls back to the decimal number
 * when a table has no name for it, and reading falls back to parsing a decimal number, so an
 * unnamed value survives a round trip. Control events differ from the other domains: they are
 * bits, joined with "|" on writing and split apart on reading.
 */
#include "tools/sgbc/SGBTextNames.h"

#include <charconv>
#include <utility>
#include <vector>

namespace sgbc
{
using sg2d::extension::SGBFieldDomain;

namespace
{
typedef std::vector<std::pair<const char*, uint32_t>> NameTable;

// Domains without a case get the empty table, which makes NameOfValue print plain numbers and
// IsKnownValue accept any value. One word may stand for different numbers: "percent" is 4 as a
// position type but 1 as a size type.
const NameTable& NamesOf(SGBFieldDomain domain)
{
    static const NameTable none;
    static const NameTable positions = {{"bottomLeft", 0},  {"topLeft", 1}, {"topRight", 2},
                                        {"bottomRight", 3}, {"percent", 4}, {"scaled", 5}};
    static const NameTable sizes = {{"absolute", 0}, {"percent", 1},  {"inset", 2},
                                    {"hPercent", 3}, {"vPercent", 4}, {"scaled", 5}};
    static const NameTable scales = {{"absolute", 0}, {"scaled", 1}};
    static const NameTable blends = {{"zero", 0},         {"one", 1},
                                     {"srcColor", 0x300}, {"oneMinusSrcColor", 0x301},
                                     {"srcAlpha", 0x302}, {"oneMinusSrcAlpha", 0x303},
                                     {"dstAlpha", 0x304}, {"oneMinusDstAlpha", 0x305},
                                     {"dstColor", 0x306}, {"oneMinusDstColor", 0x307}};
    static const NameTable targets = {{"none", 0}, {"root", 1}, {"owner", 2}};
    // Each entry has to be a distinct single bit, since NameOfValue tests entries with & and
    // ValueOfName combines them with |.
    static const NameTable events = {{"touchDown", 1},       {"dragInside", 2},   {"dragOutside", 4},
                                     {"dragEnter", 8},       {"dragExit", 16},    {"touchUpInside", 32},
                                     {"touchUpOutside", 64}, {"touchCancel", 128}};
    switch (domain)
    {
    case SGBFieldDomain::PositionType:
        return positions;
    case SGBFieldDomain::SizeType:
        return sizes;
    case SGBFieldDomain::ScaleType:
        return scales;
    case SGBFieldDomain::BlendFactor:
        return blends;
    case SGBFieldDomain::TargetType:
        return targets;
    case SGBFieldDomain::ControlEvents:
        return events;
    default:
        return none;
    }
}

const NameTable& Easings()
{
    static const NameTable easings = {{"instant", 0},   {"linear", 1},    {"easeIn", 2},       {"easeOut", 3},
                                      {"easeInOut", 4}, {"elasticIn", 5}, {"elasticOut", 6},   {"elasticInOut", 7},
                                      {"bounceIn", 8},  {"bounceOut", 9}, {"bounceInOut", 10}, {"backIn", 11},
                                      {"backOut", 12},  {"backInOut", 13}};
    return easings;
}

std::string NameIn(const NameTable& table, uint32_t uValue)
{
    for (const auto& entry : table)
        if (entry.second == uValue)
            return entry.first;
    return std::to_string(uValue);
}

std::optional<uint32_t> ValueIn(const NameTable& table, const std::string& strText)
{
    for (const auto& entry : table)
        if (strText == entry.first)
            return entry.second;
    return ParseUnsigned(strText);
}
} // namespace

// Takes the whole text or nothing: "12a" stops before the end, "-1" has no unsigned reading and
// "4294967296" overflows, so each gives nullopt.
std::optional<uint32_t> ParseUnsigned(const std::string& strText)
{
    uint32_t uValue = 0;
    const char* pEnd = strText.data() + strText.size();
    auto result = std::from_chars(strText.data(), pEnd, uValue);
    if (strText.empty() || result.ec != std::errc() || result.ptr != pEnd)
        return std::nullopt;
    return uValue;
}

std::string NameOfValue(SGBFieldDomain domain, uint32_t uValue)
{
    if (domain != SGBFieldDomain::ControlEvents)
        return NameIn(NamesOf(domain), uValue);
    // A set of named bits is written as names joined by "|"; anything else as its number.
    std::string strNames;
    uint32_t uNamed = 0;
    for (const auto& entry : NamesOf(domain))
        if (uValue & entry.second)
        {
            strNames += (strNames.empty() ? "" : "|") + std::string(entry.first);
            uNamed |= entry.second;
        }
    // 33 becomes "touchDown|touchUpInside". 257 includes bit 256, which has no name, so uNamed
    // stays 1 and the number is written; 0 is written as "0".
    return uValue != 0 && uNamed == uValue ? strNames : std::to_string(uValue);
}

std::optional<uint32_t> ValueOfName(SGBFieldDomain domain, const std::string& strText)
{
    // A plain number is taken as the whole set here; numbers can't be mixed with names below, so
    // "1|dragExit" gives nullopt while "touchDown|dragExit" gives 17.
    if (domain != SGBFieldDomain::ControlEvents || ParseUnsigned(strText))
        return ValueIn(NamesOf(domain), strText);
    uint32_t uValue = 0;
    size_t uStart = 0;
    // With <= an empty last piece is still looked up, so "touchDown|" and an empty text are
    // refused instead of being read as a shorter set.
    while (uStart <= strText.size())
    {
        size_t uEnd = strText.find('|', uStart);
        if (uEnd == std::string::npos)
            uEnd = strText.size();
        const std::string strName = strText.substr(uStart, uEnd - uStart);
        bool bFound = false;
        for (const auto& entry : NamesOf(domain))
            if (strName == entry.first)
            {
                uValue |= entry.second;
                bFound = true;
            }
        if (!bFound)
            return std::nullopt;
        uStart = uEnd + 1;
    }
    return uValue;
}

bool IsKnownValue(SGBFieldDomain domain, uint32_t uValue)
{
    // The limit covers the eight named bits and bit 256, which has no name; combinations of them
    // count as known, and so does 0.
    if (domain == SGBFieldDomain::ControlEvents)
        return uValue <= 0x1FF;
    const NameTable& table = NamesOf(domain);
    if (table.empty())
        return true;
    for (const auto& entry : table)
        if (entry.second == uValue)
            return true;
    return false;
}

std::string NameOfEasing(uint32_t uEasing)
{
    return NameIn(Easings(), uEasing);
}

std::optional<uint32_t> EasingOfName(const std::string& strText)
{
    return ValueIn(Easings(), strText);
}
} // namespace sgbc
