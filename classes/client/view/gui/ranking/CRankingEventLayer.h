#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"

#include <cstdint>
#include <string>

class CEventData;
class CProfileNode;
class CShadowLabel;
class CVList;

// The ranking of a ranked event: its players by score, the player's own place and score above them, and the time
// to the next refresh, which the screen starts by itself while the event runs.
class CRankingEventLayer : public CBaseSGBLayer, public ICityHeaderConfigurator, public IKeloTickable
{
public:
    struct TRELInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string entityId;
    };

    ~CRankingEventLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void Tick() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void Query();

    bool IsLoading() const { return m_bLoading; }
    bool IsWaiting() const { return m_query.IsWaitShown(); }
    bool IsTicking() const { return m_tick.IsOn(); }
    // The server time before which the screen asks for no refresh, after an answer that left the ranking as it was.
    int64_t GetQuietUntil() const { return m_nQuietUntil; }
    CShadowLabel* GetLabel(const char* szName) const;
    CVList* GetList() const { return m_pList; }
    CProfileNode* GetOwnCrest() const { return m_pOwnCrest; }

private:
    CEventData* Event() const;
    int32_t UpdateTime() const;
    void OnRankingLoaded(bool bDone);
    // The countdown to the next refresh; with bMayQuery a refresh that is due starts.
    void UpdateNextRefresh(bool bMayQuery);
    void FillList();
    static const CMemberTable<CRankingEventLayer>& Members();

    std::string m_strEntityId;
    bool m_bLoading = false;
    // The ranking's refresh time when the last query started (-1: no ranking then).
    int64_t m_nUpdateAsked = -1;
    int64_t m_nQuietUntil = 0;
    CScreenCommand m_query;
    CTickSwitch m_tick{this};
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pOwnPosition = nullptr;
    CShadowLabel* m_pOwnName = nullptr;
    CShadowLabel* m_pOwnClub = nullptr;
    CShadowLabel* m_pOwnScore = nullptr;
    CShadowLabel* m_pRankCaption = nullptr;
    CShadowLabel* m_pUserCaption = nullptr;
    CShadowLabel* m_pScoreCaption = nullptr;
    CShadowLabel* m_pRefresh = nullptr;
    CVList* m_pList = nullptr;
    CProfileNode* m_pOwnCrest = nullptr;
};
