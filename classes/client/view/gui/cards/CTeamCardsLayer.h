/*
 * Declares the layer that shows a set of cards in a carousel and takes part in the city header
 * through ICityHeaderConfigurator. The caller hands the cards over in SMCInitInfo, as a map from a
 * number to a raw card pointer, together with a flag for an event team. The layer holds a map of
 * the same type, a pointer to the card flow and a listener for events that carry the header.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"

#include <map>

class CCard;
class CCardFlow;
class CGameViewDirector;
class CHeaderCompBack;
class CNormalButton;

// The squad's cards in the carousel, line-up first and then the bench, with their status and tooltips; the
// selected player can be renamed.
class CTeamCardsLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    struct SMCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::map<int, CCard*> cards;
        int nDeferCarousel = 0;
        bool bEventTeam = false;
    };

    static CTeamCardsLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    static CTeamCardsLayer* Show(const SMCInitInfo& info);

    ~CTeamCardsLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnRenamePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CCardFlow* GetCardFlow() const { return m_pCardFlow; }
    // Returns a reference to the layer's own map, so a caller must not keep it longer than the
    // layer lives.
    const std::map<int, CCard*>& GetCards() const { return m_cards; }
    sg2d::SGNode* GetEventNode() const { return m_pEventNode; }

private:
    void CreateCardFlow();
    void OnBack(CHeaderCompBack* pHeader);

    std::map<int, CCard*> m_cards;
    bool m_bEventTeam = false;
    CCardFlow* m_pCardFlow = nullptr;
    CHeaderCompBack* m_pHeader = nullptr;
    CNormalButton* m_pRenameBtn = nullptr;
    sg2d::SGNode* m_pEventNode = nullptr;
    TEventListener<CHeaderCompBack*> m_backListener;
};
