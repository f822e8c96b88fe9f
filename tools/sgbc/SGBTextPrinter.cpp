/*
 * Turns a layout document into text in one pass. A local printer object collects everything in
 * m_strOut: first the sequences, then the autoplay line, then the node tree, which printNode
 * writes by calling itself for each child. Whole lines go through line, which adds the indent and
 * the newline, while keyframes and properties are built piece by piece and must add both
 * themselves.
 */
#include "tools/sgbc/SGBTextPrinter.h"

#include <charconv>
#include <cstdio>

#include "tools/sgbc/SGBTextNames.h"

namespace sgbc
{
using namespace sg2d::extension;

std::string SGBTextPrinter::print(const SGBDocument& document)
{
    SGBTextPrinter printer;
    for (const SGBDocSequence& sequence : document.sequences)
    {
        std::string strLine = "sequence " + std::to_string(sequence.uId) + " " + quote(sequence.strName) + " " +
                              number(sequence.fDuration);
        // -1 stands for no chained sequence; an id of 0 is a real one and is printed.
        if (sequence.nChainedId != -1)
            strLine += " chain " + std::to_string(sequence.nChainedId);
        printer.line(0, strLine);
    }
    if (document.nAutoPlayId != -1)
        printer.line(0, "autoplay " + std::to_string(document.nAutoPlayId));
    printer.printNode(document.root, 0);
    return printer.m_strOut;
}

std::string SGBTextPrinter::quote(const std::string& str)
{
    std::string strOut = "\"";
    // Bytes are read as unsigned so that those from 0x80 up, such as parts of UTF-8 characters,
    // pass through unchanged. As negative chars they would satisfy c < 0x20 and be escaped.
    for (unsigned char c : str)
    {
        if (c == '"' || c == '\\')
            strOut += std::string("\\") + static_cast<char>(c);
        else if (c == '\n')
            strOut += "\\n";
        else if (c == '\t')
            strOut += "\\t";
        else if (c < 0x20 || c == 0x7F)
        {
            char szHex[8];
            // Pads to two hex digits, so byte 7 becomes \x07, which with its terminator takes 5 of
            // the 8 chars.
            std::snprintf(szHex, sizeof szHex, "\\x%02X", c);
            strOut += szHex;
        }
        else
            strOut += static_cast<char>(c);
    }
    return strOut + "\"";
}

std::string SGBTextPrinter::name(const std::string& str)
{
    // A leading digit or minus forces quotes, so icon_2 stays bare but 2icon and -x are quoted. An
    // empty name is quoted too, or it would vanish from the line.
    bool bBare = !str.empty() && !(str[0] >= '0' && str[0] <= '9') && str[0] != '-';
    for (char c : str)
        bBare = bBare && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string("_|.:/@-").find(c) != std::string::npos);
    return bBare ? str : quote(str);
}

std::string SGBTextPrinter::number(float f)
{
    char szBuffer[64];
    // With no precision given, to_chars writes the shortest text that reads back to the same
    // float, so 0.1f gives 0.1, and it ignores the locale.
    auto result = std::to_chars(szBuffer, szBuffer + sizeof szBuffer, f);
    return std::string(szBuffer, result.ptr);
}

void SGBTextPrinter::line(int nIndent, const std::string& strText)
{
    m_strOut += std::string(static_cast<size_t>(nIndent) * 4, ' ') + strText + "\n";
}

void SGBTextPrinter::printFields(const std::vector<SGBField>& value, const std::vector<SGBFieldSpec>& fields)
{
    // Stops at the end of the shorter list, so neither vector is read out of range.
    for (size_t i = 0; i < fields.size() && i < value.size(); ++i)
    {
        const SGBField& field = value[i];
        m_strOut += " ";
        switch (fields[i].kind)
        {
        case SGBFieldKind::Float:
            m_strOut += number(field.f);
            break;
        case SGBFieldKind::UInt:
            m_strOut += NameOfValue(fields[i].domain, field.u);
            break;
        case SGBFieldKind::SInt:
            m_strOut += std::to_string(field.i);
            break;
        case SGBFieldKind::Bool:
            // A stored value other than 0 or 1 is printed as its number, so 2 stays 2 instead of
            // turning into true.
            m_strOut += field.u == 0 ? "false" : field.u == 1 ? "true" : std::to_string(field.u);
            break;
        case SGBFieldKind::Byte:
            m_strOut += std::to_string(field.u);
            break;
        case SGBFieldKind::String:
            m_strOut += quote(field.s);
            break;
        }
    }
}

void SGBTextPrinter::printNode(const SGBDocNode& node, int nIndent)
{
    std::string strHead = "node " + name(node.strClass);
    if (node.uTarget != kSGBTargetTypeNone)
        strHead += " member " + NameOfValue(SGBFieldDomain::TargetType, node.uTarget) + " " + quote(node.strMember);
    line(nIndent, strHead + " {");
    for (const SGBDocTimeline& timeline : node.timelines)
    {
        line(nIndent + 1, "timeline " + std::to_string(timeline.uSequenceId) + " {");
        for (const SGBDocTrack& track : timeline.tracks)
        {
            const char* szType = SGBPropTypeName(track.uType);
            line(nIndent + 2, std::string(szType ? szType : "?") + " " + name(track.strName) + " {");
            for (const SGBDocKeyframe& keyframe : track.keyframes)
            {
                // At the root, where nIndent is 0, keyframes start 12 spaces in, one level below
                // their track.
                m_strOut += std::string(static_cast<size_t>(nIndent + 3) * 4, ' ') + number(keyframe.fTime) + " " +
                            NameOfEasing(keyframe.uEasing);
                // The option appears only for easings that have one, so the count of numbers
                // before the values depends on the easing.
                if (SGBEasingHasOption(keyframe.uEasing))
                    m_strOut += " " + number(keyframe.fEasingOption);
                printFields(keyframe.value, SGBKeyframeFields(track.uType));
                m_strOut += "\n";
            }
            line(nIndent + 2, "}");
        }
        line(nIndent + 1, "}");
    }
    for (const SGBDocProperty& property : node.properties)
    {
        m_strOut += std::string(static_cast<size_t>(nIndent + 1) * 4, ' ') + (property.bExtra ? "extra " : "") +
                    SGBPropTypeName(property.uType) + " " + name(property.strName);
        printFields(property.value, SGBPropertyFields(property.uType));
        if (property.uPlatform != 0)
            m_strOut += " platform " + std::to_string(property.uPlatform);
        m_strOut += "\n";
    }
    for (const SGBDocNode& child : node.children)
        printNode(child, nIndent + 1);
    line(nIndent, "}");
}
} // namespace sgbc
