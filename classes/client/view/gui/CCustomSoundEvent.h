#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "extensions/SGBReader/SGNodeLoader.h"

#include <string>

namespace sg2d::extension
{
// An invisible layout node that turns visibility into sound: shown, it starts its sound; hidden, it asks the
// sound manager to stop it. Timelines time sounds through its "visible" keyframes. A layout layer of the game,
// though its release is its own: it only silences and disarms the node.
class CCustomSoundEvent : public CBaseSGBLayer
{
public:
    class CLoader;

    CCustomSoundEvent();

    static CCustomSoundEvent* create();

    bool isVisible(bool bCheckAncestors = false) override;
    void setVisible(bool bVisible) override;
    // Stops the sound when one is kept and disarms the node; the layout layer's release steps do not run.
    void Release() override;
    // Release, then arm again.
    virtual void Rearm();

    void SetSoundName(const std::string& strName) { m_strSoundName = strName; }
    const std::string& GetSoundName() const { return m_strSoundName; }
    bool IsArmed() const { return m_bArmed; }
    int GetEffectId() const { return m_nEffectId; }

private:
    bool m_bArmed;
    bool m_bSounding;
    std::string m_strSoundName;
    // The id the sound manager gave for the sound now playing; 0 for none, -1 when it started nothing.
    int m_nEffectId;
};

// Makes sound event nodes; "soundName" names the sound.
class CCustomSoundEvent::CLoader : public SGNodeLoader
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(CLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    // Other string names are ignored.
    void onHandlePropTypeString(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                sg2d::SGString* pString, SGBReader* pReader) override;
};
} // namespace sg2d::extension
