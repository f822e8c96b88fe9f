/*
 * Plays and stops a sound as the node's visibility changes, for as long as the node is armed.
 * setVisible compares each request with the last state it acted on, so repeating a value does not
 * restart the sound, and it keeps the effect id for the later stop.
 */
#include "classes/client/view/gui/CCustomSoundEvent.h"

#include "classes/common/IGameSound.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

namespace sg2d::extension
{
// A new node counts as already shown: a first setVisible(true) plays nothing, and the sound starts
// with the first show after a hide.
CCustomSoundEvent::CCustomSoundEvent() : m_bArmed(true), m_bSounding(true), m_nEffectId(0)
{
}

CCustomSoundEvent* CCustomSoundEvent::create()
{
    CCustomSoundEvent* pNode = new CCustomSoundEvent();
    if (!pNode->init())
    {
        delete pNode;
        return nullptr;
    }
    pNode->autorelease();
    return pNode;
}

bool CCustomSoundEvent::isVisible(bool bCheckAncestors)
{
    return CBaseSGBLayer::isVisible(bCheckAncestors) && m_bSounding;
}

void CCustomSoundEvent::setVisible(bool bVisible)
{
    if (m_bArmed && bVisible != m_bSounding)
    {
        if (bVisible)
            m_nEffectId = IGameSound::Get().PlayEffect(m_strSoundName, false);
        else
        {
            IGameSound::Get().StopEffect(m_nEffectId);
            m_nEffectId = 0;
        }
        m_bSounding = bVisible;
    }
    CBaseSGBLayer::setVisible(bVisible);
}

void CCustomSoundEvent::Release()
{
    if (!m_bArmed)
        return;
    if (m_nEffectId != 0)
        IGameSound::Get().StopEffect(m_nEffectId);
    m_nEffectId = 0;
    m_bArmed = false;
}

void CCustomSoundEvent::Rearm()
{
    // Release leaves m_bSounding alone, so a node released while shown needs a hide after rearming
    // before a show plays again.
    Release();
    m_bArmed = true;
}

sg2d::SGNode* CCustomSoundEvent::CLoader::createSGNode(sg2d::SGNode*, SGBReader*)
{
    return CCustomSoundEvent::create();
}

void CCustomSoundEvent::CLoader::onHandlePropTypeString(sg2d::SGNode* pNode, sg2d::SGNode*, const char* szPropName,
                                                        sg2d::SGString* pString, SGBReader*)
{
    if (std::strcmp(szPropName, "soundName") == 0 && pString != nullptr)
        static_cast<CCustomSoundEvent*>(pNode)->SetSoundName(pString->getCString());
}
} // namespace sg2d::extension
