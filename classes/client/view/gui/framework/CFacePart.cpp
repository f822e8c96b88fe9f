/*
 * Stores what is needed to place and draw one face part, and maps the first word of a frame name
 * to a layer number.
 */
#include "classes/client/view/gui/framework/CFacePart.h"

CFacePart::~CFacePart()
{
    m_bInitialised = false;
}

bool CFacePart::Init(int nVariant, int nPartType, float fX, float fY, const std::string& strFrameName)
{
    m_bInitialised = false;
    m_nVariant = nVariant;
    m_nPartType = nPartType;
    m_offset = sg2d::SGPoint(fX, fY);
    m_strFrameName = strFrameName;
    m_bInitialised = true;
    return true;
}

int CFacePart::GetPartType(const std::string& strPartName)
{
    // The order must match EPartType: "pelo" at index 2 gives kHair.
    static const char* const s_names[] = {"ojos", "cara", "pelo", "barba", "cejas", "prop"};
    for (int i = 0; i < kOther; ++i)
        if (strPartName == s_names[i])
            return i;
    return kOther;
}
