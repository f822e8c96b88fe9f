#pragma once

#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/tutorial/ITutorialLayer.h"
#include "classes/common/data/TProfileItem.h"

#include <string>
#include <vector>

class CCustomBMFontLabel;
class CNormalButton;
class CSGBTextInput;
class CShadowLabel;

// The club-naming step: a proposed name, a random crest and a shirt in its colours; continue stores all three with
// one profile command and the tutorial goes on.
class CTutorialEditPopup : public ITutorialLayer
{
public:
    static constexpr int kMaxNameLength = 20;

    ~CTutorialEditPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onExit() override;
    void OnCoverBegin() override;
    void OnUncoverBegin() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnContinue(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnProfileSaved(bool bDone);

    CSGBTextInput* GetNameInput() const { return m_pNameInput; }
    CNormalButton* GetContinueButton() const { return m_pContinue; }
    const std::string& GetPlaceholder() const { return m_strPlaceholder; }
    const TProfileItem& GetKit() const { return m_Kit; }
    const std::vector<TProfileItem>& GetCrest() const { return m_Crest; }
    bool IsSaving() const { return m_save.IsRunning(); }

private:
    void DrawLooks();

    TProfileItem m_Kit;
    std::vector<TProfileItem> m_Crest;
    std::string m_strPlaceholder;
    int m_nUncoveredPriority = kNotCovered; // the touch priority this step had before a layer covered it
    static constexpr int kNotCovered = -1;
    CScreenCommand m_save;
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pTitle2 = nullptr;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pTitle3 = nullptr;
    CShadowLabel* m_pText2 = nullptr;
    CSGBTextInput* m_pNameInput = nullptr;
    sg2d::SGNode* m_pIconShield = nullptr;
    sg2d::SGNode* m_pIconShirt = nullptr;
    CNormalButton* m_pContinue = nullptr;
};
