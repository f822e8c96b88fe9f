/*
 * Turns layout text into encoded bytes and back, and lists the images a layout draws from.
 * Compiling runs the parser, the checker and the encoder in that order over one SGBDocument, and a
 * failure in either of the first two stops it before encoding. Dumping runs the decoder and then
 * the printer. The code here works on memory alone, so reading and writing files is left to the
 * caller.
 */
#include "tools/sgbc/SGBCompiler.h"

#include "extensions/SGBReader/SGBDecoder.h"
#include "extensions/SGBReader/SGBEncoder.h"

#include <algorithm>

#include "tools/sgbc/SGBTextParser.h"
#include "tools/sgbc/SGBTextPrinter.h"

namespace sgbc
{
using namespace sg2d::extension;

namespace
{
void AddFrame(std::vector<std::pair<std::string, std::string>>& frames, const std::string& strSheet,
              const std::string& strFrame)
{
    // An empty frame name draws from nothing, so it gives no entry even if a sheet is set.
    if (strFrame.empty())
        return;
    std::pair<std::string, std::string> entry(strSheet, strFrame);
    // The linear search keeps the order of first use, which a sorted set would lose.
    if (std::find(frames.begin(), frames.end(), entry) == frames.end())
        frames.push_back(entry);
}

void CollectFrames(const SGBDocNode& node, std::vector<std::pair<std::string, std::string>>& frames)
{
    // Keyframes count too, because an animation can show frames that no property names. The size
    // test skips a value that lacks its sheet or its frame.
    for (const SGBDocTimeline& timeline : node.timelines)
        for (const SGBDocTrack& track : timeline.tracks)
            for (const SGBDocKeyframe& keyframe : track.keyframes)
                if (track.uType == kSGBPropTypeSpriteFrame && keyframe.value.size() == 2)
                    AddFrame(frames, keyframe.value[0].s, keyframe.value[1].s);
    for (const SGBDocProperty& property : node.properties)
    {
        if (property.uType == kSGBPropTypeSpriteFrame && property.value.size() == 2)
            AddFrame(frames, property.value[0].s, property.value[1].s);
        else if (property.uType == kSGBPropTypeTexture && property.value.size() == 1)
            AddFrame(frames, "", property.value[0].s);
    }
    for (const SGBDocNode& child : node.children)
        CollectFrames(child, frames);
}
} // namespace

SGBCompiler::Result SGBCompiler::compile(const std::string& strText, const std::string& strFile,
                                         const SGBCompileContext& context)
{
    Result result;
    SGBDocument document;
    std::string strError;
    if (!SGBTextParser::parse(strText, strFile, document, strError))
    {
        result.errors.push_back(strError);
        return result;
    }
    // The checker appends to both lists. Errors end the compile with bOk still false and no bytes,
    // while warnings alone let it go on.
    SGBLayoutChecker::check(document, strFile, context, result.errors, result.warnings);
    if (!result.errors.empty())
        return result;
    result.bytes = SGBEncoder::encode(document);
    result.bOk = true;
    return result;
}

bool SGBCompiler::dump(const std::vector<uint8_t>& bytes, std::string& strText, std::string& strError)
{
    SGBDocument document;
    SGBDecoder::Failure failure;
    if (!SGBDecoder::decode(bytes.data(), bytes.size(), document, failure))
    {
        // The offset is where the decoder stopped; strText is left untouched on this path.
        strError = "refused at byte " + std::to_string(failure.uOffset) + ": " + failure.strCause;
        return false;
    }
    strText = SGBTextPrinter::print(document);
    return true;
}

std::vector<std::pair<std::string, std::string>> SGBCompiler::namedFrames(const SGBDocument& document)
{
    std::vector<std::pair<std::string, std::string>> frames;
    CollectFrames(document.root, frames);
    return frames;
}
} // namespace sgbc
