/*
 * Keeps one tileable sprite as a child, built from a stored image name and the node's content
 * size. Both the "spriteName" property and Init go through ReplaceSprite, so a later call rebuilds
 * the sprite with the name and size that hold then.
 */
#include "classes/client/view/gui/components/CTiableSpriteContainer.h"

#include "classes/client/view/gui/components/CTileableSprite.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

using namespace sg2d;

CTiableSpriteContainer::~CTiableSpriteContainer()
{
    if (IsInitialised())
        CTiableSpriteContainer::Release();
}

void CTiableSpriteContainer::ReplaceSprite()
{
    if (m_pSprite)
        removeChild(m_pSprite, true);
    // An unreadable image gives null, which is stored too: the node stays empty and the next call
    // has nothing to remove.
    m_pSprite = CTileableSprite::create(m_strSpriteName.c_str(), getContentSize());
    if (m_pSprite)
        addChild(m_pSprite);
}

bool CTiableSpriteContainer::OnSGBPropertyString(const char* szName, SGString* pValue)
{
    if (std::strcmp(szName, "spriteName") != 0)
        return CBaseSGBLayer::OnSGBPropertyString(szName, pValue);
    m_strSpriteName = pValue ? pValue->getCString() : "";
    ReplaceSprite();
    return true;
}

bool CTiableSpriteContainer::Init(const CSceneLayer::TInitInfo& info)
{
    if (CBaseSGBLayer::Init(info))
        ReplaceSprite();
    return IsInitialised();
}

void CTiableSpriteContainer::Release()
{
    if (IsInitialised())
        CBaseSGBLayer::Release();
}
