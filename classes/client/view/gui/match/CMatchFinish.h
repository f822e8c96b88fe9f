#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"
#include "sg2d/cocoa/SGRef.h"

#include <map>
#include <vector>

class CCard;
class CChampionship;
class CFieldPlayerSlot;
class CGenericScrollList;
class CHeaderRed;
class CMatch;
class CShadowLabel;
class CTeamPlayer;
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CChampionshipDef.h"

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// After a match: the score under both clubs' names and crests, the report (attendance, the supporters' mood, goals,
// incidents, experience) and either the cards that earned experience, revealed one by one, or the best and the
// worst player. Continue hands over to the competition's own result screen.
class CMatchFinish : public TTypedInit<CMatchFinish, CBaseSGBLayer>, public ICityHeaderConfigurator
{
public:
    static constexpr float kRevealInterval = 0.5f;
    // The reveal ticks: one card on each of the first four, every card left on the fifth.
    static constexpr int kRevealSteps = 4;

    enum EKind : int
    {
        kChallenge = CChampionshipDef::kChallenge,
        kLeague = CChampionshipDef::kLeague,
        kDuel = CChampionshipDef::kDuel,
        kEventChallenge = CChampionshipDef::kEventChallenge,
    };

    struct TMFInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CChampionship* championship = nullptr;
    };
    using TInfo = TMFInitInfo;

    // Opens the screen over the current match's championship on the current city scene; without a current match
    // the names and crests alone are shown (logged). Null when there is no championship at all or no scene.
    static CSceneLayer* Push();

    ~CMatchFinish() override;

    [[nodiscard]] bool Init(const TMFInitInfo& info);
    void Release() override;
    void onEnter() override;
    void onExit() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPlayMenu(sg2d::SGObject* pSender) { OnPlay(pSender); }
    void RevealXpStep(float fDt = 0.0f);

    // The player of the highest (or lowest) match score: home players first, each side by ascending card ID; a
    // tie keeps the first found.
    static CTeamPlayer* PickPlayer(const CMatch& match, bool bBest);
    // Whether the card went up a level with the experience it gained.
    static bool LevelledUp(const CCard& card, int nGained);

    int GetKind() const { return m_nKind; }
    CChampionship* GetChampionship() const { return m_pChampionship; }
    const std::vector<CFieldPlayerSlot*>& GetCardSlots() const { return m_cardSlots; }
    const std::map<int, CCard*>& GetLevelledUp() const { return m_levelledUp; }
    int GetRevealCounter() const { return m_nRevealCounter; }
    CGenericScrollList* GetList() const { return m_pList; }
    CGenericScrollList* GetSelector() const { return m_pSelector; }
    sg2d::extension::SGControlButton* GetPlayButton() const { return m_pPlayButton; }
    CFieldPlayerSlot* GetBestSlot() const { return m_pBest; }
    CFieldPlayerSlot* GetWorstSlot() const { return m_pWorst; }
    sg2d::SGNode* GetMember(const char* szName) const;
    CShadowLabel* GetLabel(const char* szName) const;

private:
    static const CMemberTable<CMatchFinish>& Members();

    void ShowNames();
    void ShowScore(const CMatch* pMatch);
    void FillExperienceCards(const CMatch& match);
    void FillBestAndWorst(const CMatch& match);
    void FillReport(const CMatch* pMatch);
    void AddEventRows(const CMatch& match, const char* szTitle, bool bGoals);
    void AddMembersRow(const CMatch& match);
    void AddExperienceRows(const CMatch& match);
    void SendDuelResult();
    void OpenResultScreen();
    void SendPlayedMetrics();

    CChampionship* m_pChampionship = nullptr;
    int m_nKind = -1;
    std::vector<CFieldPlayerSlot*> m_cardSlots;
    std::map<int, CCard*> m_levelledUp;
    int m_nRevealCounter = 0;
    // The duel's result goes to the server once per finished match, however often the screen is entered.
    bool m_bDuelSent = false;
    CScreenCommand m_duelSend;

    CShadowLabel* m_pTeamName = nullptr;
    CShadowLabel* m_pRivalName = nullptr;
    sg2d::SGNode* m_pCrest1 = nullptr;
    sg2d::SGNode* m_pCrest2 = nullptr;
    sg2d::SGLabelTTF* m_pGoals1 = nullptr;
    sg2d::SGLabelTTF* m_pGoals2 = nullptr;
    sg2d::SGNode* m_pBestWorstNode = nullptr;
    CShadowLabel* m_pBestCaption = nullptr;
    CShadowLabel* m_pWorstCaption = nullptr;
    CFieldPlayerSlot* m_pBest = nullptr;
    CFieldPlayerSlot* m_pWorst = nullptr;
    sg2d::SGNode* m_pBestCrest = nullptr;
    sg2d::SGNode* m_pWorstCrest = nullptr;
    CGenericScrollList* m_pSelector = nullptr;
    CShadowLabel* m_pXpTitle = nullptr;
    sg2d::extension::SGControlButton* m_pPlayButton = nullptr;
    CGenericScrollList* m_pList = nullptr;
    CHeaderRed* m_pHeader = nullptr;
};
