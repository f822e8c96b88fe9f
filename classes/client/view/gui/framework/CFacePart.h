#pragma once

#include "sg2d/cocoa/SGGeometry.h"

#include <string>

// One drawable part of a generated face: its kind (layer), its variant, its place in the portrait and the sprite
// frame that draws it.
class CFacePart
{
public:
    // Kinds by the word that begins a part's frame name; any other word is kind 6, which no face reaches.
    enum EPartType
    {
        kEyes = 0,
        kFace = 1,
        kHair = 2,
        kBeard = 3,
        kEyebrows = 4,
        kProp = 5,
        kOther = 6
    };

    CFacePart() = default;
    virtual ~CFacePart();

    // Offset in points.
    bool Init(int nVariant, int nPartType, float fX, float fY, const std::string& strFrameName);
    static int GetPartType(const std::string& strPartName);

    int GetVariant() const { return m_nVariant; }
    int GetPartType() const { return m_nPartType; }
    const sg2d::SGPoint& GetOffset() const { return m_offset; }
    const std::string& GetFrameName() const { return m_strFrameName; }
    bool IsInitialised() const { return m_bInitialised; }

private:
    int m_nVariant = 0;
    int m_nPartType = kOther;
    sg2d::SGPoint m_offset;
    std::string m_strFrameName;
    bool m_bInitialised = false;
};
