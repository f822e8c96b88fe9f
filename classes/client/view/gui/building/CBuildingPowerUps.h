#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <vector>

class CGamePlayer;
class CGamePlayerData;
class CVList;

// The power-ups that concern a building (or the player at large), one row per modifier, held in the main header's
// boost footer; it counts the power-ups received unseen and those held, for the footer's badge and counter.
class CBuildingPowerUps : public CBaseSGBLayer
{
public:
    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::vector<int> types;
    };

    ~CBuildingPowerUps() override;

    // A plain init info lists no modifier.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The modifiers of the types, in type order; the same types keep the rows as they are.
    void SetPowerupList(const std::vector<int>& types);
    void Recount();
    // Slides an opened detail view away and the list back.
    void CloseDetail();

    int GetNewCount() const { return m_nNewCount; }
    int GetHeldCount() const { return m_nHeldCount; }
    const std::vector<int>& GetTypes() const { return m_types; }
    bool IsOpened() const { return m_bOpened; }
    void SetOpened(bool bOpened) { m_bOpened = bOpened; }
    CVList* GetList() const { return m_pList; }

    TEvent<CBuildingPowerUps*> OnChanged;

private:
    void Count();
    void OnPlayerChanged(CGamePlayer*) { Recount(); }
    void OnPlayerDataChanged(CGamePlayerData*) { Recount(); }
    void DropDetail();

    CVList* m_pList = nullptr;
    int m_nNewCount = 0;
    int m_nHeldCount = 0;
    bool m_bOpened = false;
    std::vector<int> m_types;
    sg2d::SGNode* m_pDetail = nullptr;
    TEventListener<CGamePlayer*> m_playerListener;
    TEventListener<CGamePlayerData*> m_dataListener;
};
