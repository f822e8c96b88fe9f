#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/common/data/TTeamProfile.h"

class CCardData;
class CGameViewDirector;

// A small icon of one player: his face over his kit (a goalkeeper's own, else his side's). Without a card record
// it is a dark silhouette in the side's kit; a reveal brings a known player out of the dark.
class CTeamPlayerIcon : public TTypedInit<CTeamPlayerIcon, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    struct TIconInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        TTeamProfile teamProfile;
        const CCardData* pCardData = nullptr;
        bool bReveal = false;
    };

    static constexpr float kRevealSeconds = 0.5f;

    static CTeamPlayerIcon* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    [[nodiscard]] bool Init(const TIconInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGNode* GetPlayerImage() const { return m_pPlayerImage; }
    sg2d::SGNode* GetShirtContainer() const { return m_pShirtContainer; }

private:
    void ShowFace(const std::string& strFace);
    sg2d::SGNode* AddKit(sg2d::SGNode* pKit);

    sg2d::SGNode* m_pPlayerImage = nullptr;
    sg2d::SGNode* m_pShirtContainer = nullptr;
    sg2d::SGNode* m_pIconBG = nullptr;
    sg2d::SGNode* m_pIconBorder = nullptr;
};
