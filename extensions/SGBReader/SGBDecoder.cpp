/*
 * Turns the bytes of a layout file into an SGBDocument in one forward pass: header, string cache,
 * sequences, then the root node and its children by recursion. The order is fixed, because names
 * are stored as indices into the string cache, which must be filled before the first of them is
 * resolved. A failure is kept in the stream rather than thrown: the loops test it before each
 * round, and run() copies its offset and cause out at the end.
 */
#include "extensions/SGBReader/SGBDecoder.h"

#include <cmath>

namespace sg2d::extension
{
SGBDecoder::SGBDecoder(const uint8_t* pBytes, size_t uLength) : m_stream(pBytes, uLength)
{
}

bool SGBDecoder::decode(const uint8_t* pBytes, size_t uLength, SGBDocument& document, Failure& failure)
{
    SGBDecoder decoder(pBytes, uLength);
    return decoder.run(document, failure);
}

bool SGBDecoder::run(SGBDocument& document, Failure& failure)
{
    readHeader();
    readStrings();
    readSequences(document);
    if (!m_stream.failed())
        readNode(document.root, 1);
    // A refused file can leave the document partly filled, so its content counts only when the
    // result is true.
    if (m_stream.failed())
    {
        failure.uOffset = m_stream.failureOffset();
        failure.strCause = m_stream.failureCause();
        return false;
    }
    return true;
}

void SGBDecoder::readHeader()
{
    const uint8_t* pMagic = m_stream.readBytes(4);
    if (!pMagic)
        return;
    // Joined least significant byte first whatever the host's byte order, as the encoder writes
    // them.
    const uint32_t uMagic =
        uint32_t(pMagic[0]) | (uint32_t(pMagic[1]) << 8) | (uint32_t(pMagic[2]) << 16) | (uint32_t(pMagic[3]) << 24);
    if (uMagic != kSGBMagic)
    {
        m_stream.fail("not a layout file");
        return;
    }
    const uint32_t uVersion = m_stream.readUInt();
    if (!m_stream.failed() && uVersion != kSGBVersion)
        m_stream.fail("version " + std::to_string(uVersion) + " is not " + std::to_string(kSGBVersion));
}

// Refuses a count whose items, at uMinBytesEach bytes or more apiece, cannot fit in the rest of
// the data. With 10 bytes left and a minimum of 4, 10 / 4 gives 2, so a count of 3 fails, reported
// at the offset of the count itself. A failure gives 0, so the caller's loop does not run. The
// minimum must not be 0, as it is a divisor.
uint32_t SGBDecoder::readCount(size_t uMinBytesEach, const char* szWhat)
{
    const size_t uAt = m_stream.offset();
    const uint32_t uCount = m_stream.readUInt();
    if (!m_stream.failed() && uCount > m_stream.remaining() / uMinBytesEach)
    {
        m_stream.failAt(uAt, std::string(szWhat) + " count " + std::to_string(uCount) + " above the bytes left");
        return 0;
    }
    return m_stream.failed() ? 0 : uCount;
}

void SGBDecoder::readStrings()
{
    // 2 is the length prefix alone, which is all an empty string takes.
    const uint32_t uCount = readCount(2, "string");
    for (uint32_t i = 0; i < uCount && !m_stream.failed(); ++i)
    {
        const uint8_t* pLength = m_stream.readBytes(2);
        if (!pLength)
            return;
        // High byte first: 1 and 4 give 1 * 256 + 4 = 260.
        const size_t uLength = size_t(pLength[0]) * 256 + pLength[1];
        const uint8_t* pText = m_stream.readBytes(uLength);
        if (!pText)
            return;
        // A zero byte ends the text, as the reader's strings do.
        size_t uEnd = 0;
        while (uEnd < uLength && pText[uEnd] != 0)
            ++uEnd;
        m_strings.emplace_back(reinterpret_cast<const char*>(pText), uEnd);
    }
}

float SGBDecoder::readFloat()
{
    const size_t uAt = m_stream.offset();
    const float f = m_stream.readFloat();
    // NaN and the infinities are refused here; the value is still returned, so callers depend on
    // the stream's failure state and not on the number.
    if (!m_stream.failed() && !std::isfinite(f))
        m_stream.failAt(uAt, "float that is not finite");
    return f;
}

const std::string& SGBDecoder::readString()
{
    static const std::string empty;
    // Taken before the read, so that a bad index is reported where it starts and not after it.
    const size_t uAt = m_stream.offset();
    const uint32_t uIndex = m_stream.readUInt();
    if (m_stream.failed())
        return empty;
    if (uIndex >= m_strings.size())
    {
        m_stream.failAt(uAt, "string index " + std::to_string(uIndex) + " outside the cache of " +
                                 std::to_string(m_strings.size()));
        return empty;
    }
    return m_strings[uIndex];
}

void SGBDecoder::readSequences(SGBDocument& document)
{
    // A sequence is four items of at least one byte each: duration, name, id and chained id.
    const uint32_t uCount = readCount(4, "sequence");
    for (uint32_t i = 0; i < uCount && !m_stream.failed(); ++i)
    {
        SGBDocSequence sequence;
        sequence.fDuration = readFloat();
        sequence.strName = readString();
        sequence.uId = m_stream.readUInt();
        sequence.nChainedId = m_stream.readInt();
        document.sequences.push_back(sequence);
    }
    document.nAutoPlayId = m_stream.readInt();
}

void SGBDecoder::readValue(const std::vector<SGBFieldSpec>& fields, std::vector<SGBField>& value)
{
    // One slot per field, made up front, so the value matches the field list even when reading
    // stops midway.
    value.resize(fields.size());
    for (size_t i = 0; i < fields.size() && !m_stream.failed(); ++i)
    {
        SGBField& field = value[i];
        switch (fields[i].kind)
        {
        case SGBFieldKind::Float:
            field.f = readFloat();
            break;
        case SGBFieldKind::UInt:
            field.u = m_stream.readUInt();
            break;
        case SGBFieldKind::SInt:
            field.i = m_stream.readInt();
            break;
        case SGBFieldKind::Bool:
        case SGBFieldKind::Byte:
            field.u = m_stream.readByte();
            break;
        case SGBFieldKind::String:
            field.s = readString();
            break;
        }
    }
}

void SGBDecoder::readTimelines(SGBDocNode& node)
{
    const uint32_t uBlocks = readCount(2, "sequence block");
    for (uint32_t b = 0; b < uBlocks && !m_stream.failed(); ++b)
    {
        SGBDocTimeline& timeline = node.timelines.emplace_back();
        timeline.uSequenceId = m_stream.readUInt();
        const uint32_t uTracks = readCount(3, "animated property");
        for (uint32_t t = 0; t < uTracks && !m_stream.failed(); ++t)
        {
            SGBDocTrack& track = timeline.tracks.emplace_back();
            track.strName = readString();
            const size_t uAt = m_stream.offset();
            track.uType = m_stream.readUInt();
            if (!m_stream.failed() && track.uType >= kSGBPropTypeCount)
                m_stream.failAt(uAt, "animated property type " + std::to_string(track.uType) + " above 26");
            // After a bad type this returns 0, so SGBKeyframeFields is not asked about a type out
            // of range.
            const uint32_t uKeys = readCount(2, "keyframe");
            for (uint32_t k = 0; k < uKeys && !m_stream.failed(); ++k)
            {
                SGBDocKeyframe& keyframe = track.keyframes.emplace_back();
                keyframe.fTime = readFloat();
                keyframe.uEasing = m_stream.readUInt();
                // The option is present just for the easings that have one, by the same test as in
                // the encoder; a mismatch would shift everything read after it.
                if (SGBEasingHasOption(keyframe.uEasing))
                    keyframe.fEasingOption = readFloat();
                readValue(SGBKeyframeFields(track.uType), keyframe.value);
            }
        }
    }
}

void SGBDecoder::readNode(SGBDocNode& node, int nDepth)
{
    // The root is at depth 1. Testing before anything is read bounds the recursion, however the
    // data nests.
    if (nDepth > kSGBMaxNodeDepth)
    {
        m_stream.fail("nodes nested deeper than " + std::to_string(kSGBMaxNodeDepth));
        return;
    }
    node.strClass = readString();
    node.uTarget = m_stream.readUInt();
    if (node.uTarget != kSGBTargetTypeNone)
        node.strMember = readString();
    readTimelines(node);

    const uint32_t uRegular = readCount(4, "property");
    const uint32_t uExtra = readCount(4, "extra property");
    // Each count was checked alone, but both lists share the same bytes. With 40 bytes left, 6 and
    // 5 pass singly while their sum of 11 exceeds 40 / 4 = 10. The sum is taken in 64 bits so it
    // cannot wrap.
    if (!m_stream.failed() && uint64_t(uRegular) + uExtra > m_stream.remaining() / 4)
        m_stream.fail("property counts above the bytes left");
    const uint32_t uTotal = m_stream.failed() ? 0 : uRegular + uExtra;
    for (uint32_t i = 0; i < uTotal && !m_stream.failed(); ++i)
    {
        SGBDocProperty& property = node.properties.emplace_back();
        // The file has no flag per property; position decides. With counts 3 and 2, indices 3 and
        // 4 are the extra ones.
        property.bExtra = i >= uRegular;
        const size_t uAt = m_stream.offset();
        property.uType = m_stream.readUInt();
        if (!m_stream.failed() && property.uType >= kSGBPropTypeCount)
        {
            m_stream.failAt(uAt, "property type " + std::to_string(property.uType) + " above 26");
            return;
        }
        property.strName = readString();
        property.uPlatform = m_stream.readByte();
        readValue(SGBPropertyFields(property.uType), property.value);
    }

    const uint32_t uChildren = readCount(4, "child");
    // The recursion grows the child's own vectors and not this one, so the reference to the new
    // child stays valid.
    for (uint32_t i = 0; i < uChildren && !m_stream.failed(); ++i)
        readNode(node.children.emplace_back(), nDepth + 1);
}
} // namespace sg2d::extension
