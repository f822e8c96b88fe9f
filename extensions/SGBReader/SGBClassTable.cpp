/*
 * Holds a table of node classes, each with its base class name and the properties it adds with
 * their value types. The constructor fills in the built-in classes, and addClass() extends or
 * replaces them. Lookups start at the named class and follow strBase upwards by name, so a class
 * lists only what it adds or changes and the order of entries does not matter. The walks share one
 * depth limit, which ends them even if the bases form a loop.
 */
#include "extensions/SGBReader/SGBClassTable.h"

#include "extensions/SGBReader/SGBFormat.h"

namespace sg2d::extension
{
namespace
{
// Takes the list by value and appends to that copy, so the class's own properties come first and
// the three shared ones last.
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
    // These names share one type, so they are added in a loop after the mixed ones above.
    for (const char* szName : {"life", "startSize", "endSize", "startSpin", "endSpin", "angle", "speed",
                               "tangentialAccel", "radialAccel", "startRadius", "endRadius", "rotatePerSecond"})
        properties.push_back({szName, kSGBPropTypeFloatVar});
    return properties;
}
// The per-state properties name the normal, highlighted and disabled states "|1", "|2" and "|3".
std::vector<SGBPropertyInfo> ControlButtonProperties()
{
    std::vector<SGBPropertyInfo> properties = {{"zoomOnTouchDown", kSGBPropTypeCheck},
                                               {"labelAnchorPoint", kSGBPropTypePoint},
                                               {"preferedSize", kSGBPropTypeSize}};
    const std::pair<const char*, int> perState[] = {{"title", kSGBPropTypeString},
                                                    {"titleTTF", kSGBPropTypeFontTTF},
                                                    {"titleTTFSize", kSGBPropTypeFloatScale},
                                                    {"backgroundSpriteFrame", kSGBPropTypeSpriteFrame},
                                                    {"titleColor", kSGBPropTypeColor3}};
    // Joins each stem to each state, so "title" becomes "title|1", "title|2" and "title|3". Five
    // stems and three states give 15 entries, 18 with the three above.
    for (const auto& [szStem, nType] : perState)
        for (const char* szState : {"|1", "|2", "|3"})
            properties.push_back({std::string(szStem) + szState, nType});
    return properties;
}
} // namespace

// The table is built on the first call, and C++ guarantees that this happens once even with
// several threads. The reference is not const, so a class added through it is seen by every later
// user of the shared table.
SGBClassTable& SGBClassTable::shared()
{
    static SGBClassTable table;
    return table;
}

SGBClassTable::SGBClassTable()
{
    // A base is given by name and looked up only during a walk. A misspelled base therefore raises
    // no error here; the walk just ends at that class and the inherited properties are not found.
    // "SGNode" has an empty base and ends the chains of the built-in classes.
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
        {"SGLabelTTF", "SGNode",
         ColoredProperties({{"fontName", kSGBPropTypeFontTTF},
                            {"string", kSGBPropTypeText},
                            {"fontSize", kSGBPropTypeFloatScale},
                            {"horizontalAlignment", kSGBPropTypeIntegerLabeled},
                            {"verticalAlignment", kSGBPropTypeIntegerLabeled},
                            {"dimensions", kSGBPropTypeSize}})},
        {"SGSprite", "SGNode",
         ColoredProperties({{"displayFrame", kSGBPropTypeSpriteFrame}, {"flip", kSGBPropTypeFlip}})},
        {"SGLabelBMFont", "SGNode",
         ColoredProperties({{"fntFile", kSGBPropTypeFntFile}, {"string", kSGBPropTypeText}})},
        {"SGMenu", "SGLayer", {}},
        {"SGMenuItem", "SGNode", {{"block", kSGBPropTypeBlock}, {"isEnabled", kSGBPropTypeCheck}}, true},
        {"SGMenuItemImage",
         "SGMenuItem",
         {{"normalSpriteFrame", kSGBPropTypeSpriteFrame},
          {"selectedSpriteFrame", kSGBPropTypeSpriteFrame},
          {"disabledSpriteFrame", kSGBPropTypeSpriteFrame}}},
        {"SGParticleSystemQuad", "SGNode", ParticleProperties()},
        {"SGScale9Sprite",
         "SGNode",
         {{"spriteFrame", kSGBPropTypeSpriteFrame},
          {"color", kSGBPropTypeColor3},
          {"opacity", kSGBPropTypeByte},
          {"blendFunc", kSGBPropTypeBlendFunc},
          {"preferedSize", kSGBPropTypeSize},
          {"insetLeft", kSGBPropTypeFloat},
          {"insetTop", kSGBPropTypeFloat},
          {"insetRight", kSGBPropTypeFloat},
          {"insetBottom", kSGBPropTypeFloat}}},
        {"SGScrollView",
         "SGNode",
         {{"container", kSGBPropTypeSGBFile},
          {"clipsToBounds", kSGBPropTypeCheck},
          {"bounces", kSGBPropTypeCheck},
          {"scale", kSGBPropTypeFloat},
          {"direction", kSGBPropTypeIntegerLabeled}}},
        {"SGControl",
         "SGNode",
         {{"enabled", kSGBPropTypeCheck}, {"selected", kSGBPropTypeCheck}, {"sgControl", kSGBPropTypeBlockSGControl}},
         true},
        {"SGControlButton", "SGControl", ControlButtonProperties()},
        {"customSoundEvent", "SGLayer", {{"soundName", kSGBPropTypeString}}, false, true},
    };
}

// An existing name is overwritten in place and a new one appended, so names stay unique.
// findClass() returns pointers into the table, so do not keep one across this call.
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

// Names must match exactly, including case. Callers have to handle null, which stands for an
// unknown class.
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
    // A chain without a loop has at most m_classes.size() classes, so the limit cuts off no valid
    // one.
    for (size_t uDepth = 0; pClass && uDepth <= m_classes.size(); ++uDepth)
    {
        // The class's own list is searched before its base, so a derived class can change a type:
        // "scale" is kSGBPropTypeFloat for "SGScrollView" but kSGBPropTypeScaleLock for "SGNode".
        for (const SGBPropertyInfo& property : pClass->properties)
            if (property.strName == strProperty)
                return &property;
        pClass = pClass->strBase.empty() ? nullptr : findClass(pClass->strBase);
    }
    return nullptr;
}

// A class counts as its own kind. "SGMenuItemImage" matches "SGNode" on the third step, after
// itself and "SGMenuItem". A class missing from the table is no kind of anything, not even of its
// own name.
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

// Collects from the class upwards and keeps repeated names: "SGScrollView" gives its 5 properties
// and then the 8 of "SGNode", with "scale" in both. The first one is the one findProperty() would
// return, so callers that want one entry per name should keep the first. An unknown class gives an
// empty list.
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
