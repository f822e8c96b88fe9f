#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CPageButtons.h"

#include <array>
#include <cstdint>

class CProfileNode;
class CRankingData;
class CShadowLabel;
class CVList;

namespace sg2d
{
class SGSprite;
}
namespace sg2d::extension
{
class SGControlButton;
}

// The league-points ranking of the player's universe, 25 rows a page, with the player's own place, club and points
// and when the ranking was last refreshed. It shows what the ranking manager holds and sends no request.
class CRankingMainLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kPageSize = 25;
    ~CRankingMainLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    THeaderConfig GetHeaderConfig() override;

    // Shows another ranking than the manager's (null: none) with the player's place; back on page 1.
    void ShowRanking(const CRankingData* pRanking, int nPlayerPosition);
    void FillPage();
    void UpdatePaging();
    void FillTexts();

    void OnFirst(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPrevious(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnNext(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnLast(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    // The refresh line for a ranking updated at nUpdate (seconds since 1970) seen at nNow; empty without one.
    static std::string RefreshText(int32_t nUpdate, int64_t nNow);

    int GetPage() const { return m_nPage; }
    int GetPages() const { return m_nPages; }
    CVList* GetList() const { return m_pList; }
    sg2d::extension::SGControlButton* GetPagingButton(int nIndex) const { return m_pages.GetButton(nIndex); }
    sg2d::SGSprite* GetPagingGrey(int nIndex) const { return m_pages.GetGrey(nIndex); }
    CShadowLabel* GetLabel(const char* szName) const;
    CProfileNode* GetOwnCrest() const { return m_pOwnCrest; }

private:
    const CRankingData* m_pRanking = nullptr;
    int m_nPlayerPosition = 0;
    int m_nPages = 1;
    int m_nPage = 1;
    CPageButtons m_pages;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pRankCaption = nullptr;
    CShadowLabel* m_pUserCaption = nullptr;
    CShadowLabel* m_pPointsCaption = nullptr;
    CShadowLabel* m_pOwnPosition = nullptr;
    CShadowLabel* m_pOwnName = nullptr;
    CShadowLabel* m_pOwnClub = nullptr;
    CShadowLabel* m_pOwnPoints = nullptr;
    CShadowLabel* m_pRefresh = nullptr;
    CProfileNode* m_pOwnCrest = nullptr;
    CVList* m_pList = nullptr;
};
