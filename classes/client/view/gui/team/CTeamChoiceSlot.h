#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <string>

class CKeloLatentResult;
class CShadowLabel;

namespace sg2d
{
class SGLayerGradient;
class SGSprite;
} // namespace sg2d

// What a formation row and a strategy row share: the name, the selection mark over its backdrop, the squad's
// event key, and a tap that changes the squad and closes the popup once the change is made.
class CTeamChoiceSlot : public CBaseSGBSlot
{
public:
    ~CTeamChoiceSlot() override;

    void Release() override;
    void OnTapped() override;
    void ShowHighlight() override;
    void HideHighlight() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetMarked(bool bMarked);
    bool IsMarked() const;
    CShadowLabel* GetNameLabel() const { return m_pName; }
    const std::string& GetEventKey() const { return m_strEventKey; }

protected:
    void SetUp(const std::string& strName, const std::string& strEventKey, bool bSelected);
    // Issues this row's change of the squad; null when nothing was issued.
    virtual CKeloLatentResult* IssueChange() = 0;

private:
    void OnChangeDone(bool bDone);

    CShadowLabel* m_pName = nullptr;
    sg2d::SGSprite* m_pMark = nullptr;
    sg2d::SGLayerGradient* m_pBackdrop = nullptr;
    std::string m_strEventKey;
    CScreenCommand m_change;
};
