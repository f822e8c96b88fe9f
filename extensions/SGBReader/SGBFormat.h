#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The layout file format: constants, property types and the shape of each value, shared by the reader, the
// structure check, the encoder and the layout tools.
namespace sg2d::extension
{
constexpr uint32_t kSGBMagic = 0x73676269;
constexpr uint32_t kSGBVersion = 3;
// Nodes nested deeper than this in one file, or sub-layouts nested deeper than this, are refused.
constexpr int kSGBMaxNodeDepth = 64;
constexpr int kSGBMaxSubLayoutDepth = 8;

enum SGBPropType
{
    kSGBPropTypePosition = 0,
    kSGBPropTypeSize,
    kSGBPropTypePoint,
    kSGBPropTypePointLock,
    kSGBPropTypeScaleLock,
    kSGBPropTypeDegrees,
    kSGBPropTypeInteger,
    kSGBPropTypeFloat,
    kSGBPropTypeFloatVar,
    kSGBPropTypeCheck,
    kSGBPropTypeSpriteFrame,
    kSGBPropTypeTexture,
    kSGBPropTypeByte,
    kSGBPropTypeColor3,
    kSGBPropTypeColor4FVar,
    kSGBPropTypeFlip,
    kSGBPropTypeBlendFunc,
    kSGBPropTypeFntFile,
    kSGBPropTypeText,
    kSGBPropTypeFontTTF,
    kSGBPropTypeIntegerLabeled,
    kSGBPropTypeBlock,
    kSGBPropTypeAnimation,
    kSGBPropTypeSGBFile,
    kSGBPropTypeString,
    kSGBPropTypeBlockSGControl,
    kSGBPropTypeFloatScale,
    kSGBPropTypeCount
};

enum SGBTargetType
{
    kSGBTargetTypeNone = 0,
    kSGBTargetTypeDocumentRoot = 1,
    kSGBTargetTypeOwner = 2
};

enum SGBPositionType
{
    kSGBPositionTypeRelativeBottomLeft = 0,
    kSGBPositionTypeRelativeTopLeft,
    kSGBPositionTypeRelativeTopRight,
    kSGBPositionTypeRelativeBottomRight,
    kSGBPositionTypePercent,
    kSGBPositionTypeMultiplyResolution
};

enum SGBSizeType
{
    kSGBSizeTypeAbsolute = 0,
    kSGBSizeTypePercent,
    kSGBSizeTypeRelativeContainer,
    kSGBSizeTypeHorizontalPercent,
    kSGBSizeTypeVerticalPercent,
    kSGBSizeTypeMultiplyResolution
};

enum SGBScaleType
{
    kSGBScaleTypeAbsolute = 0,
    kSGBScaleTypeMultiplyResolution
};

enum SGBEasingType
{
    kSGBKeyframeEasingInstant = 0,
    kSGBKeyframeEasingLinear,
    kSGBKeyframeEasingCubicIn,
    kSGBKeyframeEasingCubicOut,
    kSGBKeyframeEasingCubicInOut,
    kSGBKeyframeEasingElasticIn,
    kSGBKeyframeEasingElasticOut,
    kSGBKeyframeEasingElasticInOut,
    kSGBKeyframeEasingBounceIn,
    kSGBKeyframeEasingBounceOut,
    kSGBKeyframeEasingBounceInOut,
    kSGBKeyframeEasingBackIn,
    kSGBKeyframeEasingBackOut,
    kSGBKeyframeEasingBackInOut,
    kSGBKeyframeEasingCount
};

// The encodings a value is made of.
enum class SGBFieldKind : uint8_t
{
    Float, // a float (type byte, then its value)
    UInt,  // an unsigned integer
    SInt,  // a signed integer
    Bool,  // one byte, not 0 is true
    Byte,  // one byte
    String // an index into the string cache
};

// What a number means, for the names the text form gives it.
enum class SGBFieldDomain : uint8_t
{
    None,
    PositionType,
    SizeType,
    ScaleType,
    BlendFactor,
    TargetType,
    ControlEvents,
    FileName // a string naming a file of the bundle
};

struct SGBFieldSpec
{
    SGBFieldKind kind;
    SGBFieldDomain domain;
};

// One decoded field; only the member of its kind is used.
struct SGBField
{
    float f = 0.0f;
    uint32_t u = 0;
    int32_t i = 0;
    std::string s;
};

// "Position" ... "FloatScale"; null for a code above 26.
const char* SGBPropTypeName(uint32_t uType);
// The code of a type name, or -1.
int SGBPropTypeFromName(const std::string& strName);
// The fields of a property value of this type (empty for a code above 26).
const std::vector<SGBFieldSpec>& SGBPropertyFields(uint32_t uType);
// The fields of a keyframe value of an animated property of this type (empty: the keyframe has no value).
const std::vector<SGBFieldSpec>& SGBKeyframeFields(uint32_t uType);
// Whether a keyframe of this easing type carries an easing option.
inline bool SGBEasingHasOption(uint32_t uEasing)
{
    return uEasing >= kSGBKeyframeEasingCubicIn && uEasing <= kSGBKeyframeEasingElasticInOut;
}
} // namespace sg2d::extension
