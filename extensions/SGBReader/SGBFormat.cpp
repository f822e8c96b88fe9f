/*
 * Describes how the values of a layout are encoded, as lists of field kinds looked up by type
 * code. One table, built on first use, serves the name lookups and the property shapes, while
 * keyframe shapes come from a separate switch. Unknown codes or names yield null, -1 or an empty
 * list, so a caller can pass on a code before checking it.
 */
#include "extensions/SGBReader/SGBFormat.h"

namespace sg2d::extension
{
namespace
{
constexpr SGBFieldSpec F{SGBFieldKind::Float, SGBFieldDomain::None};
constexpr SGBFieldSpec S{SGBFieldKind::SInt, SGBFieldDomain::None};
constexpr SGBFieldSpec U{SGBFieldKind::UInt, SGBFieldDomain::None};
constexpr SGBFieldSpec B{SGBFieldKind::Bool, SGBFieldDomain::None};
constexpr SGBFieldSpec Y{SGBFieldKind::Byte, SGBFieldDomain::None};
constexpr SGBFieldSpec T{SGBFieldKind::String, SGBFieldDomain::None};
// Encoded like T, as an index into the string cache; the domain marks the string as the name of a
// bundle file.
constexpr SGBFieldSpec FILE{SGBFieldKind::String, SGBFieldDomain::FileName};
constexpr SGBFieldSpec POS{SGBFieldKind::UInt, SGBFieldDomain::PositionType};
constexpr SGBFieldSpec SIZE{SGBFieldKind::UInt, SGBFieldDomain::SizeType};
constexpr SGBFieldSpec SCALE{SGBFieldKind::UInt, SGBFieldDomain::ScaleType};
constexpr SGBFieldSpec BLEND{SGBFieldKind::UInt, SGBFieldDomain::BlendFactor};
constexpr SGBFieldSpec TARGET{SGBFieldKind::UInt, SGBFieldDomain::TargetType};
constexpr SGBFieldSpec EVENTS{SGBFieldKind::UInt, SGBFieldDomain::ControlEvents};

struct TypeInfo
{
    const char* szName;
    std::vector<SGBFieldSpec> fields;
};

// A row's position is its type code, so the rows must stay in the order of SGBPropType: Position
// is row 0, FloatScale row 26. A row moved or inserted in the middle would give other codes the
// wrong name and fields.
const std::vector<TypeInfo>& Types()
{
    static const std::vector<TypeInfo> types = {
        {"Position", {F, F, POS}},
        {"Size", {F, F, SIZE}},
        {"Point", {F, F}},
        {"PointLock", {F, F}},
        {"ScaleLock", {F, F, SCALE}},
        {"Degrees", {F}},
        {"Integer", {S}},
        {"Float", {F}},
        {"FloatVar", {F, F}},
        {"Check", {B}},
        {"SpriteFrame", {FILE, FILE}},
        {"Texture", {FILE}},
        {"Byte", {Y}},
        {"Color3", {Y, Y, Y}},
        {"Color4FVar", {F, F, F, F, F, F, F, F}},
        {"Flip", {B, B}},
        {"BlendFunc", {BLEND, BLEND}},
        {"FntFile", {FILE}},
        {"Text", {T}},
        {"FontTTF", {T}},
        {"IntegerLabeled", {S}},
        {"Block", {T, TARGET}},
        {"Animation", {FILE, T}},
        {"SGBFile", {FILE}},
        {"String", {T}},
        {"BlockSGControl", {T, TARGET, EVENTS}},
        {"FloatScale", {F, SCALE}},
    };
    return types;
}

// Gives the lookups an empty list that outlives the call, since they return references.
const std::vector<SGBFieldSpec>& NoFields()
{
    static const std::vector<SGBFieldSpec> none;
    return none;
}
} // namespace

const char* SGBPropTypeName(uint32_t uType)
{
    return uType < Types().size() ? Types()[uType].szName : nullptr;
}

// The match is exact, case included, and the row index found is the code.
int SGBPropTypeFromName(const std::string& strName)
{
    for (size_t i = 0; i < Types().size(); ++i)
        if (strName == Types()[i].szName)
            return static_cast<int>(i);
    return -1;
}

const std::vector<SGBFieldSpec>& SGBPropertyFields(uint32_t uType)
{
    return uType < Types().size() ? Types()[uType].fields : NoFields();
}

// Not the property shape: a Position property has two floats and a position type, its keyframe
// just the two floats. The cases must agree with SGBReader::readKeyframe, which reads these values
// by a switch of its own.
const std::vector<SGBFieldSpec>& SGBKeyframeFields(uint32_t uType)
{
    static const std::vector<SGBFieldSpec> one{F};
    static const std::vector<SGBFieldSpec> two{F, F};
    static const std::vector<SGBFieldSpec> check{B};
    static const std::vector<SGBFieldSpec> byte{Y};
    static const std::vector<SGBFieldSpec> color{Y, Y, Y};
    static const std::vector<SGBFieldSpec> frame{FILE, FILE};
    switch (uType)
    {
    case kSGBPropTypeCheck:
        return check;
    case kSGBPropTypeByte:
        return byte;
    case kSGBPropTypeColor3:
        return color;
    case kSGBPropTypeDegrees:
        return one;
    case kSGBPropTypePosition:
    case kSGBPropTypeScaleLock:
        return two;
    case kSGBPropTypeSpriteFrame:
        return frame;
    default:
        return NoFields();
    }
}
} // namespace sg2d::extension
