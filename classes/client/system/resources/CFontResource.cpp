/*
 * Reads a font's description during Init and keeps the texture path it names, so GetPath answers
 * later without touching the file.
 */
#include "classes/client/system/resources/CFontResource.h"

#include "classes/client/system/resources/CSpriteMgr.h"
#include "sg2d/label_nodes/SGBMFontConfiguration.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"

bool CFontResource::Init(int nType, const std::string& strName)
{
    CImageResource::Init(nType, strName);
    const sg2d::SGBMFontConfiguration* pConfig = sg2d::FNTConfigLoadFile(strName.c_str());
    m_strTexturePath = pConfig != nullptr ? pConfig->getAtlasName() : std::string();
    // Must follow the base Init, which stores the image format.
    SetPixelFormat(CSpriteMgr::Get().GetFontFormat());
    return IsInitialised();
}
