#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CBaseSGBSlot;
class CCustomButton;
class CFormationDef;
class CGameViewDirector;
class CKeloLatentResult;
class CShadowLabel;
class CStrategyDef;
class CVList;

// The list of every formation or every strategy of the game; the row tapped becomes the edited squad's (the
// player's own or an event's, by its key) and the popup closes once the change is made.
class CStrategyFormationPopup : public CBaseSGBLayer
{
public:
    struct SSFPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool bFormations = true;
        std::string strEventKey;
    };
    // What Screens::Open<CStrategyFormationPopup> takes.
    using TInfo = SSFPInitInfo;
    // The info of the formations' list and of the strategies' list, for the squad of the event (empty: the player's).
    static SSFPInitInfo Formations(const std::string& strEventKey);
    static SSFPInitInfo Strategies(const std::string& strEventKey);

    static CStrategyFormationPopup* ShowFormations(const std::string& strEventKey);
    static CStrategyFormationPopup* ShowStrategies(const std::string& strEventKey);
    static CStrategyFormationPopup* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    // Issues the change of the edited squad with the given half (the other kept); null, logged, when the key
    // names no event record or there is no squad to change.
    static CKeloLatentResult* ChangeSquad(const CFormationDef* pFormation, const CStrategyDef* pStrategy,
                                          const std::string& strEventKey);
    // The formation and strategy of the active squad's record, for the rows' marks.
    static const CFormationDef* ActiveFormation();
    static const CStrategyDef* ActiveStrategy();
    // Marks only the given row of its list (null: none).
    static void MarkOnly(CBaseSGBSlot* pRow, CBaseSGBSlot* pMarked);
    // The popup holding the row, or null.
    static CStrategyFormationPopup* Holding(sg2d::SGNode* pNode);

    ~CStrategyFormationPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetDescription() const { return m_pDescription; }
    const std::string& GetEventKey() const { return m_strEventKey; }
    bool ShowsFormations() const { return m_bFormations; }

private:
    void FillFormations();
    void FillStrategies();
    void SetTexts(const char* szTitle, const char* szDescription);

    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CVList* m_pList = nullptr;
    CCustomButton* m_pClose = nullptr;
    std::string m_strEventKey;
    bool m_bFormations = true;
};
