#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/common/data/CMPBlackBoardData.h"

#include <array>
#include <memory>
#include <string>

class CCustomButton;
class CCustomBMFontLabel;
class CNormalButton;
class CProfileTrophy;
class CShadowLabel;
class CSharedProfileData;
class CWaitPopup;

namespace sg2d
{
class SGSprite;
}

// Another player's public profile: club, crest and kit, league and points, level, three trophies and his duel
// shield; from it the player duels him, blocks or unblocks him, or writes to him. Crests, ranking rows and nick
// labels open it.
class CPublicProfileLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kTrophies = 3;

    struct SPPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string nick;
        std::string userId;
        std::string mainDataId;
    };
    // What Screens::Open<CPublicProfileLayer> takes.
    using TInfo = SPPInitInfo;

    // Opens the profile of the player named by the ids (either may be empty) or, without ids, by the nick; null
    // when nothing names a player or the screen could not open (logged).
    static CPublicProfileLayer* Open(const std::string& strNick, const std::string& strUserId,
                                     const std::string& strMainDataId);

    ~CPublicProfileLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    void OnUncoverBegin() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    void OnDuel(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBlockToggle(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSendMail(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnChatButton(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    // The nick and ids the screen was opened with.
    const SPPInitInfo& GetOpenedWith() const { return m_openedWith; }
    const CSharedProfileData* GetProfile() const { return m_pProfile; }
    const CMPBlackBoardData* GetBlackBoard() const { return m_pBlackBoard; }
    const std::string& GetNick() const { return m_strNick; }
    bool IsBlocked() const { return m_bBlocked; }
    bool IsFromLeague() const { return m_bFromLeague; }
    int GetDuelRelation() const { return m_iDuelRelation; }
    // A read of his records runs (the first ones, or the blackboard read again on return).
    bool IsLoading() const
    {
        return m_profileWait.IsRunning() || m_blackBoardWait.IsRunning() || m_refreshWait.IsRunning();
    }
    // The wait popup of a duel request, while it runs.
    CWaitPopup* GetDuelWaitPopup() const { return m_duelWait.GetWaitPopup(); }
    CCustomButton* GetDuelButton() const { return m_pDuel; }
    CCustomButton* GetBlockButton() const { return m_pBlock; }
    CNormalButton* GetMailButton() const { return m_pMail; }
    CNormalButton* GetChatButton() const { return m_pChat; }
    CShadowLabel* GetLabel(const char* szName) const;
    CCustomBMFontLabel* GetLeagueLabel() const { return m_pLeague; }
    sg2d::SGNode* GetCrestHolder() const { return m_pShield; }
    sg2d::SGNode* GetKitHolder() const { return m_pKitPattern; }
    sg2d::SGSprite* GetKitBase() const { return m_pKitBase; }
    sg2d::SGNode* GetShieldNotice() const { return m_pShieldNotice; }
    CProfileTrophy* GetTrophy(int nIndex) const { return m_trophies[static_cast<size_t>(nIndex)]; }

private:
    bool FillFromLeague(const std::string& strUserId);
    void Fill();
    void ShowShield();
    int ComputeDuelRelation() const;
    void LookUpProfile();
    void LookUpBlackBoard();
    bool WaitForPendingLookup(CKeloLatentResult* pPending, CScreenCommand& wait, void (CPublicProfileLayer::*retry)());
    void OnSharedProfile(bool bDone, CKeloLatentResult* pResult);
    void OnBlackBoard(bool bDone, CKeloLatentResult* pResult);
    void OnBlackBoardRefreshed(bool bDone, CKeloLatentResult* pResult);
    void OnDuelReady(bool bDone, CKeloLatentResult* pResult);
    void ShowSaving();
    void HideSaving();
    void ClearHolders();
    void TitleBlockButton();

    SPPInitInfo m_openedWith;
    std::array<CProfileTrophy*, kTrophies> m_trophies{};
    const CSharedProfileData* m_pProfile = nullptr;
    const CMPBlackBoardData* m_pBlackBoard = nullptr;
    // The blackboard read again on uncover: the screen's own, freed at the next read and at release.
    std::unique_ptr<const CMPBlackBoardData> m_pOwnBlackBoard;
    bool m_bFromLeague = false;
    int m_iDuelRelation = -1;
    std::string m_strNick;
    bool m_bBlocked = false;
    // The saving indicator shows are counted: the screen gives back each of its own.
    int m_nSavingShown = 0;
    CScreenCommand m_profileWait;
    CScreenCommand m_blackBoardWait;
    CScreenCommand m_refreshWait;
    CScreenCommand m_duelWait;
    CShadowLabel* m_pTeamName = nullptr;
    CCustomBMFontLabel* m_pLeague = nullptr;
    CShadowLabel* m_pLeaguePoints = nullptr;
    CShadowLabel* m_pTrophiesCaption = nullptr;
    CShadowLabel* m_pLevelCaption = nullptr;
    CShadowLabel* m_pLevel = nullptr;
    CShadowLabel* m_pShieldText = nullptr;
    sg2d::SGNode* m_pShield = nullptr;
    sg2d::SGNode* m_pShirt = nullptr;
    sg2d::SGSprite* m_pKitBase = nullptr;
    sg2d::SGNode* m_pKitPattern = nullptr;
    sg2d::SGNode* m_pShieldNotice = nullptr;
    CCustomButton* m_pDuel = nullptr;
    CCustomButton* m_pBlock = nullptr;
    CNormalButton* m_pMail = nullptr;
    CNormalButton* m_pChat = nullptr;
};
