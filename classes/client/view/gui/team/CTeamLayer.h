#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"

#include <map>
#include <string>

class CCard;
class CCustomButton;
class CEventData;
class CField;
class CFooterNode;
class CGamePlayer;
class CGameViewDirector;
class CHeaderCompBack;
class CHList;
class CNormalButton;
class CSGBScroll;
class CTeam;

// The squad screen: the pitch with one place per formation slot and the two-page strip under it (tactics, bench).
// It edits the player's own squad or an event's, and for an event squad not yet registered offers to register it.
class CTeamLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kLineupPlaces = 11;

    struct TTLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CEventData* pEventData = nullptr;
    };

    static CTeamLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // Pushes the screen on the current city scene for the event (null: the player's own squad).
    static CTeamLayer* Show(CEventData* pEventData);
    // A script's "open CTeamLayer": empty when it opened, else why not.
    static std::string OpenFromScript(const std::vector<std::string>& args);
    // The squad's cards by place: line-up places 0 to 10, bench places 11 to 15; empty places left out.
    static std::map<int, CCard*> CardsByPlace(const CTeam& team);

    ~CTeamLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnTogglePagePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnShowCardsPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCreateEventTeamPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnNextPage(void* pUnused);
    void OnPreviousPage(void* pUnused);
    void OnTeamRecordReplaced(CGamePlayer* pPlayer);

    CTeam* GetTeam() const { return m_pTeam; }
    // The pitch the scroll holds; null once the scroll let it go.
    CField* GetField() const;
    CHList* GetStrip() const { return m_pStrip; }
    CEventData* GetEventData() const { return m_pEventData; }
    bool IsTeamSaved() const { return m_bTeamSaved; }
    sg2d::SGNode* GetDebugEditor() const { return m_pDebugEditor; }
    sg2d::SGNode* Member(const char* szName) const;

private:
    void AddDebugEditor();
    void InitFieldAndPages();
    void AddPages(const std::string& strEventKey);
    void InitPageButtons();
    void ShowEventParts();
    void SetVisible(sg2d::SGNode* pNode, bool bVisible) const;

    CTeam* m_pTeam = nullptr;
    CEventData* m_pEventData = nullptr;
    bool m_bTeamSaved = true;
    sg2d::SGNode* m_pDebugEditor = nullptr;
    CSGBScroll* m_pFieldScroll = nullptr;
    CHList* m_pStrip = nullptr;
    CHeaderCompBack* m_pHeader = nullptr;
    sg2d::SGNode* m_pFooter = nullptr;
    CCustomButton* m_pTacticBtn = nullptr;
    CCustomButton* m_pBenchBtn = nullptr;
    CCustomButton* m_pShowCardsBtn = nullptr;
    sg2d::SGNode* m_pEventNode = nullptr;
    sg2d::SGNode* m_pCreateNode = nullptr;
    CNormalButton* m_pCreateBtn = nullptr;
    TEventListener<void*> m_nextPageListener;
    TEventListener<void*> m_prevPageListener;
    TEventListener<CGamePlayer*> m_teamReplacedListener;
};
