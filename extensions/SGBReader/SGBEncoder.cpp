/*
 * Writes an SGBDocument in the item order SGBDecoder reads, in two passes over the same data. The
 * first pass gathers the strings and gives each an index; the second writes the header, the string
 * cache, the sequences and the node tree, with indices in place of text. The cache comes before
 * its users in the file, so it must be complete before anything is written. Integers are bit codes
 * padded to whole bytes, which lets plain bytes follow them directly.
 */
#include "extensions/SGBReader/SGBEncoder.h"

#include <cmath>
#include <cstring>

namespace sg2d::extension
{
std::vector<uint8_t> SGBEncoder::encode(const SGBDocument& document)
{
    SGBEncoder encoder;
    encoder.collectStrings(document);
    for (int i = 0; i < 4; ++i)
        encoder.writeByte(static_cast<uint8_t>(kSGBMagic >> (8 * i)));
    encoder.writeUInt(kSGBVersion);
    encoder.writeUInt(static_cast<uint32_t>(encoder.m_strings.size()));
    for (const std::string& str : encoder.m_strings)
    {
        // Two length bytes, high one first: a length of 260 gives 1 and 4.
        encoder.writeByte(static_cast<uint8_t>(str.size() >> 8));
        encoder.writeByte(static_cast<uint8_t>(str.size() & 0xFF));
        encoder.m_bytes.insert(encoder.m_bytes.end(), str.begin(), str.end());
    }
    encoder.writeUInt(static_cast<uint32_t>(document.sequences.size()));
    for (const SGBDocSequence& sequence : document.sequences)
    {
        encoder.writeFloat(sequence.fDuration);
        encoder.writeString(sequence.strName);
        encoder.writeUInt(sequence.uId);
        encoder.writeInt(sequence.nChainedId);
    }
    encoder.writeInt(document.nAutoPlayId);
    encoder.writeNode(document.root);
    return encoder.m_bytes;
}

void SGBEncoder::addString(const std::string& str)
{
    // The index is the size before the push, so it is the string's place in m_strings. A repeated
    // string is not inserted and keeps its first index.
    if (m_stringIndex.emplace(str, static_cast<uint32_t>(m_strings.size())).second)
        m_strings.push_back(str);
}

void SGBEncoder::collectStrings(const SGBDocument& document)
{
    for (const SGBDocSequence& sequence : document.sequences)
        addString(sequence.strName);
    collectNode(document.root);
}

void SGBEncoder::collectValue(const std::vector<SGBField>& value, const std::vector<SGBFieldSpec>& fields)
{
    for (size_t i = 0; i < fields.size() && i < value.size(); ++i)
        if (fields[i].kind == SGBFieldKind::String)
            addString(value[i].s);
}

// Visits strings in the order writeNode writes them, which makes the cache order that of first
// use. A string newly written there must be collected here too: writeString looks it up with at(),
// which throws when it is absent.
void SGBEncoder::collectNode(const SGBDocNode& node)
{
    addString(node.strClass);
    if (node.uTarget != kSGBTargetTypeNone)
        addString(node.strMember);
    for (const SGBDocTimeline& timeline : node.timelines)
        for (const SGBDocTrack& track : timeline.tracks)
        {
            addString(track.strName);
            for (const SGBDocKeyframe& keyframe : track.keyframes)
                collectValue(keyframe.value, SGBKeyframeFields(track.uType));
        }
    for (const SGBDocProperty& property : node.properties)
    {
        addString(property.strName);
        collectValue(property.value, SGBPropertyFields(property.uType));
    }
    for (const SGBDocNode& child : node.children)
        collectNode(child);
}

void SGBEncoder::writeByte(uint8_t u)
{
    m_bytes.push_back(u);
}

void SGBEncoder::writeBits(uint64_t uValue, int nCount)
{
    // Most significant first, each into the current byte from its least significant bit up.
    for (int i = nCount - 1; i >= 0; --i)
    {
        // m_nBit is the next free bit of the last byte; 0 means a new byte has to be started.
        if (m_nBit == 0)
            m_bytes.push_back(0);
        if ((uValue >> i) & 1)
            m_bytes.back() |= static_cast<uint8_t>(1 << m_nBit);
        m_nBit = (m_nBit + 1) % 8;
    }
}

// Writes as many zeros as there are bits below the code's highest set bit, then a one, then those
// lower bits. The code must be at least 1. For 5 (binary 101) the bits are 0, 0, 1, 0, 1, which
// fill a byte from its low end as 4 + 16 = 20.
void SGBEncoder::writeCode(uint64_t uCode)
{
    int nBits = 0;
    while ((uCode >> (nBits + 1)) != 0)
        ++nBits;
    writeBits(0, nBits);
    writeBits(1, 1);
    writeBits(uCode & ((uint64_t(1) << nBits) - 1), nBits);
    // Leaves the rest of the byte unused, so the next item starts on a byte of its own.
    m_nBit = 0;
}

void SGBEncoder::writeUInt(uint32_t u)
{
    // Shifted by one because the code cannot express 0, and widened first so that the largest
    // 32-bit value does not wrap to 0.
    writeCode(uint64_t(u) + 1);
}

void SGBEncoder::writeInt(int32_t n)
{
    // Signs alternate: 0, -1, 1, -2, 2 become 1, 2, 3, 4, 5. The 64-bit copy lets the lowest
    // int32_t be negated without overflow.
    const int64_t nWide = n;
    writeCode(nWide > 0 ? uint64_t(nWide) * 2 + 1 : uint64_t(-nWide) * 2 + (nWide == 0 ? 1 : 0));
}

void SGBEncoder::writeFloat(float f)
{
    // Negative zero equals 0.0f, so the sign bit is tested; it falls through to the 4-byte form,
    // which keeps its sign.
    if (f == 0.0f && !std::signbit(f))
        writeByte(0);
    else if (f == 1.0f)
        writeByte(1);
    else if (f == -1.0f)
        writeByte(2);
    else if (f == 0.5f)
        writeByte(3);
    else if (f != 0.0f && std::trunc(f) == f && std::fabs(f) < 2147483648.0f)
    {
        // Whole numbers go out as integers, 12.0 as this tag and the code for 12. The limit on the
        // size keeps the cast within int32_t.
        writeByte(4);
        writeInt(static_cast<int32_t>(f));
    }
    else
    {
        writeByte(5);
        uint32_t uBits;
        std::memcpy(&uBits, &f, sizeof uBits);
        for (int i = 0; i < 4; ++i)
            writeByte(static_cast<uint8_t>(uBits >> (8 * i)));
    }
}

void SGBEncoder::writeString(const std::string& str)
{
    writeUInt(m_stringIndex.at(str));
}

void SGBEncoder::writeValue(const std::vector<SGBField>& value, const std::vector<SGBFieldSpec>& fields)
{
    // The field list sets how many items are written, since the file holds no count for them.
    // Slots missing from a short value are written from a default field, and surplus ones are
    // ignored.
    for (size_t i = 0; i < fields.size(); ++i)
    {
        static const SGBField none;
        const SGBField& field = i < value.size() ? value[i] : none;
        switch (fields[i].kind)
        {
        case SGBFieldKind::Float:
            writeFloat(field.f);
            break;
        case SGBFieldKind::UInt:
            writeUInt(field.u);
            break;
        case SGBFieldKind::SInt:
            writeInt(field.i);
            break;
        case SGBFieldKind::Bool:
        case SGBFieldKind::Byte:
            writeByte(static_cast<uint8_t>(field.u));
            break;
        case SGBFieldKind::String:
            writeUInt(m_stringIndex.count(field.s) ? m_stringIndex.at(field.s) : 0);
            break;
        }
    }
}

void SGBEncoder::writeNode(const SGBDocNode& node)
{
    writeString(node.strClass);
    writeUInt(node.uTarget);
    if (node.uTarget != kSGBTargetTypeNone)
        writeString(node.strMember);
    writeUInt(static_cast<uint32_t>(node.timelines.size()));
    for (const SGBDocTimeline& timeline : node.timelines)
    {
        writeUInt(timeline.uSequenceId);
        writeUInt(static_cast<uint32_t>(timeline.tracks.size()));
        for (const SGBDocTrack& track : timeline.tracks)
        {
            writeString(track.strName);
            writeUInt(track.uType);
            writeUInt(static_cast<uint32_t>(track.keyframes.size()));
            for (const SGBDocKeyframe& keyframe : track.keyframes)
            {
                writeFloat(keyframe.fTime);
                writeUInt(keyframe.uEasing);
                if (SGBEasingHasOption(keyframe.uEasing))
                    writeFloat(keyframe.fEasingOption);
                writeValue(keyframe.value, SGBKeyframeFields(track.uType));
            }
        }
    }
    // Just the two counts tell regular from extra properties in the file, while the properties go
    // out in their stored order. The regular ones must therefore come first in node.properties, or
    // the decoder will mark the wrong ones as extra.
    uint32_t uRegular = 0;
    for (const SGBDocProperty& property : node.properties)
        uRegular += property.bExtra ? 0 : 1;
    writeUInt(uRegular);
    writeUInt(static_cast<uint32_t>(node.properties.size()) - uRegular);
    for (const SGBDocProperty& property : node.properties)
    {
        writeUInt(property.uType);
        writeString(property.strName);
        writeByte(property.uPlatform);
        writeValue(property.value, SGBPropertyFields(property.uType));
    }
    writeUInt(static_cast<uint32_t>(node.children.size()));
    for (const SGBDocNode& child : node.children)
        writeNode(child);
}
} // namespace sg2d::extension
