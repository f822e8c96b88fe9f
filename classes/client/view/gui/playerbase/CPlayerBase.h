#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "sg2d/cocoa/SGRef.h"

class CBuilding;
class CFindingPlayers;
class CHirePlayerLayer;
class CSelectCategoryLayer;

// The academy's player search page of the building screen: it shows one of its three steps at a time, the running
// search (1), the offered players (2) or the choice of a category to search (3), as the game data stands.
class CPlayerBase : public CBaseSGBLayer
{
public:
    enum EState
    {
        kNone = 0,
        kFinding = 1,
        kCardSelection = 2,
        kCategories = 3
    };

    struct TPBInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CBuilding* building = nullptr;
    };

    // A page made in code (it has no layout of its own), autoreleased; null (logged) when it does not initialise.
    static CPlayerBase* Create(const TPBInitInfo& info);

    ~CPlayerBase() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void OnActivated() override;

    void SetState(int nState);
    void ShowCardSelection();

    int GetState() const { return m_nState; }
    CBuilding* GetBuilding() const { return m_pBuilding; }
    CFindingPlayers* GetFindingLayer() const { return m_pFinding; }
    CHirePlayerLayer* GetHireLayer() const { return m_pHire; }
    CSelectCategoryLayer* GetCategoryLayer() const { return m_pCategories; }

private:
    void ApplyEntryRule();
    // The layer of the state, made and initialised the first time; null when it cannot be had.
    CBaseSGBLayer* LayerOf(int nState);

    CBuilding* m_pBuilding = nullptr;
    int m_nState = kNone;
    sg2d::SGRef<CFindingPlayers> m_pFinding;
    sg2d::SGRef<CHirePlayerLayer> m_pHire;
    sg2d::SGRef<CSelectCategoryLayer> m_pCategories;
};
