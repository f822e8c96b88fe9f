#include "extensions/SGBReader/SGBClassTable.h"

#include "extensions/SGBReader/SGBFormat.h"

namespace sg2d::extension
{
namespace
{
std::vector<SGBPropertyInfo> ColoredProperties(std::vector<SGBPropertyInfo> own)
{
    own.push_back({"color", kSGBPropTypeColor3});
    own.push_back({"opacity", kSGBPropTypeByte});
    own.push_back({"blendFunc", kSGBPropTypeBlendFunc});
    return own;
}
std::vector<SGBPropertyInfo> ParticleProperties()
{
    std::vector<SGBPropertyInfo> properties = {{"emitterMode", kSGBPropTypeIntegerLabeled},
                                               {"posVar", kSGBPropTypePoint},
                                               {"gravity", kSGBPropTypePoint},
                                               {"emissionRate", kSGBPropTypeFloat},
                                               {"duration", kSGBPropTypeFloat},
                                               {"totalParticles", kSGBPropTypeInteger},
                                               {"startColor", kSGBPropTypeColor4FVar},
                                               {"endColor", kSGBPropTypeColor4FVar},
                                               {"blendFunc", kSGBPropTypeBlendFunc},
                                               {"texture", kSGBPropTypeTexture}};
    for (const char* szName : {"life", "startSize", "endSize", "startSpin", "endSpin", "angle", "speed",
                               "tangentialAccel", "radialAccel", "startRadius", "endRadius", "rotatePerSecond"})
        properties.push_back({szName, kSGBPropTypeFloatVar});
    return properties;
}
} // namespace

SGBClassTable& SGBClassTable::shared()
{
    static SGBClassTable table;
    return table;
}

SGBClassTable::SGBClassTable()
{
    m_classes = {
        {"SGNode",
         "",
         {{"position", kSGBPropTypePosition},
          {"anchorPoint", kSGBPropTypePoint},
          {"contentSize", kSGBPropTypeSize},
          {"scale", kSGBPropTypeScaleLock},
          {"rotation", kSGBPropTypeDegrees},
          {"tag", kSGBPropTypeInteger},
          {"visible", kSGBPropTypeCheck},
          {"ignoreAnchorPointForPosition", kSGBPropTypeCheck}}},
        {"SGLayer",
         "SGNode",
         {{"isTouchEnabled", kSGBPropTypeCheck},
          {"isAccelerometerEnabled", kSGBPropTypeCheck},
          {"isMouseEnabled", kSGBPropTypeCheck},
          {"isKeyboardEnabled", kSGBPropTypeCheck}}},
        {"SGLayerColor", "SGLayer", ColoredProperties({})},
        {"SGLayerGradient",
         "SGLayer",
         {{"startColor", kSGBPropTypeColor3},
          {"endColor", kSGBPropTypeColor3},
          {"startOpacity", kSGBPropTypeByte},
          {"endOpacity", kSGBPropTypeByte},
          {"blendFunc", kSGBPropTypeBlendFunc},
          {"vector", kSGBPropTypePoint}}},
        {"SGBFile", "SGNode", {{"sgbFile", kSGBPropTypeSGBFile}}},
        {"SGLabelTTF",
         "SGNode",
         ColoredProperties({{"fontName", kSGBPropTypeFontTTF},
                            {"string", kSGBPropTypeText},
                            {"fontSize", kSGBPropTypeFloatScale},
                            {"horizontalAlignment", kSGBPropTypeIntegerLabeled},
                            {"verticalAlignment", kSGBPropTypeIntegerLabeled},
                            {"dimensions", kSGBPropTypeSize}})},
        {"SGSprite",
         "SGNode",
         ColoredProperties({{"displayFrame", kSGBPropTypeSpriteFrame}, {"flip", kSGBPropTypeFlip}})},
        {"SGLabelBMFont",
         "SGNode",
         ColoredProperties({{"fntFile", kSGBPropTypeFntFile}, {"string", kSGBPropTypeText}})},
        {"SGMenu", "SGLayer", {}},
        {"SGMenuItem", "SGNode", {{"block", kSGBPropTypeBlock}, {"isEnabled", kSGBPropTypeCheck}}, true},
        {"SGMenuItemImage",
         "SGMenuItem",
         {{"normalSpriteFrame", kSGBPropTypeSpriteFrame},
          {"selectedSpriteFrame", kSGBPropTypeSpriteFrame},
          {"disabledSpriteFrame", kSGBPropTypeSpriteFrame}}},
        {"SGParticleSystemQuad", "SGNode", ParticleProperties()},
    };
}

void SGBClassTable::addClass(const SGBClassInfo& info)
{
    for (SGBClassInfo& existing : m_classes)
        if (existing.strName == info.strName)
        {
            existing = info;
            return;
        }
    m_classes.push_back(info);
}

const SGBClassInfo* SGBClassTable::findClass(const std::string& strName) const
{
    for (const SGBClassInfo& info : m_classes)
        if (info.strName == strName)
            return &info;
    return nullptr;
}

const SGBPropertyInfo* SGBClassTable::findProperty(const std::string& strClass, const std::string& strProperty) const
{
    // A bounded walk up the bases: a table with a loop of bases stops.
    const SGBClassInfo* pClass = findClass(strClass);
    for (size_t uDepth = 0; pClass && uDepth <= m_classes.size(); ++uDepth)
    {
        for (const SGBPropertyInfo& property : pClass->properties)
            if (property.strName == strProperty)
                return &property;
        pClass = pClass->strBase.empty() ? nullptr : findClass(pClass->strBase);
    }
    return nullptr;
}

bool SGBClassTable::isKindOf(const std::string& strClass, const std::string& strBase) const
{
    const SGBClassInfo* pClass = findClass(strClass);
    for (size_t uDepth = 0; pClass && uDepth <= m_classes.size(); ++uDepth)
    {
        if (pClass->strName == strBase)
            return true;
        pClass = pClass->strBase.empty() ? nullptr : findClass(pClass->strBase);
    }
    return false;
}

std::vector<SGBPropertyInfo> SGBClassTable::allProperties(const std::string& strClass) const
{
    std::vector<SGBPropertyInfo> properties;
    const SGBClassInfo* pClass = findClass(strClass);
    for (size_t uDepth = 0; pClass && uDepth <= m_classes.size(); ++uDepth)
    {
        properties.insert(properties.end(), pClass->properties.begin(), pClass->properties.end());
        pClass = pClass->strBase.empty() ? nullptr : findClass(pClass->strBase);
    }
    return properties;
}
} // namespace sg2d::extension
