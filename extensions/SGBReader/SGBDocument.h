#pragma once

#include "extensions/SGBReader/SGBFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sg2d::extension
{
// A layout file as data, with its strings in place of cache indices: what the structure check decodes, the
// encoder writes and the layout tools turn into text and back.
struct SGBDocKeyframe
{
    float fTime = 0.0f;
    uint32_t uEasing = 0;
    float fEasingOption = 0.0f;
    std::vector<SGBField> value;
};

struct SGBDocTrack
{
    std::string strName;
    uint32_t uType = 0;
    std::vector<SGBDocKeyframe> keyframes;
    int nLine = 0;
};

struct SGBDocTimeline
{
    uint32_t uSequenceId = 0;
    std::vector<SGBDocTrack> tracks;
};

struct SGBDocProperty
{
    uint32_t uType = 0;
    std::string strName;
    uint8_t uPlatform = 0;
    bool bExtra = false;
    std::vector<SGBField> value;
    int nLine = 0;
};

struct SGBDocNode
{
    std::string strClass;
    uint32_t uTarget = kSGBTargetTypeNone;
    std::string strMember;
    std::vector<SGBDocTimeline> timelines;
    std::vector<SGBDocProperty> properties; // regular ones first, then the extra ones
    std::vector<SGBDocNode> children;
    int nLine = 0; // where a text source declared it (0 when decoded)
};

struct SGBDocSequence
{
    float fDuration = 0.0f;
    std::string strName;
    uint32_t uId = 0;
    int32_t nChainedId = -1;
    int nLine = 0;
};

struct SGBDocument
{
    std::vector<SGBDocSequence> sequences;
    int32_t nAutoPlayId = -1;
    SGBDocNode root;
};
} // namespace sg2d::extension
