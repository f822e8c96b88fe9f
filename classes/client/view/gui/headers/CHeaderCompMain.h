#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"
#include "sg2d/cocoa/SGRef.h"

#include <array>
#include <string>
#include <vector>

class CCustomButton;
class CGamePlayerData;
class CMainData;
class CShadowLabel;
class CSlideButton;
class IHeaderSideIcon;

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGControlButton;
class SGScale9Sprite;
} // namespace extension
} // namespace sg2d

// The header bar over every screen of the city scene: crest, club name, nick, level and XP bar, premium currency
// with its shop button, the city header, a column of side icons, the next-league-match clock, the event badge and
// the boost footer. Each screen decides how it looks with a THeaderConfig; its home button pops the scene back to
// the city; once a second it refreshes the side icons and runs the clock.
class CHeaderCompMain : public CBaseSGBLayer, public IKeloTickable
{
public:
    static constexpr const char* kMissionIcon = "recommendedMision";
    static constexpr const char* kLeagueIcon = "ligaIconTime";
    static constexpr int kFooterSlideTag = 0x4d41;
    static constexpr float kFooterSlideTime = 0.4f;
    static constexpr float kSideIconStep = 60.0f;
    // The clock shows from this many seconds before the match.
    static constexpr int kClockWindow = 300;

    using EMode = THeaderConfig::EMode;
    static constexpr EMode kModeMain = THeaderConfig::kModeMain;
    static constexpr EMode kModeReduced = THeaderConfig::kModeReduced;
    static constexpr EMode kModeTitle = THeaderConfig::kModeTitle;

    CHeaderCompMain();
    ~CHeaderCompMain() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Listeners, the tick and the side icons' proxies go; the icons stay where they are.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    // Inside the bar while the header is visible, or inside the boost footer while it is shown.
    bool IsTouchInside(sg2d::SGTouch* pTouch) override;
    void Tick() override;

    // With visible false only the visibility changes.
    void Configure(const THeaderConfig& config);
    // Slides the boost footer in or out, over 0.4 s when animated; nothing when it is already there.
    void SetShown(bool bShown, bool bAnimated);
    void DisableButtons();
    void EnableButtons();
    void SetCityName(const char* szText);
    // The bar's height plus the city header's.
    float GetHeaderHeight() const;

    void SetHomePopsToCity(bool bPops) { m_bHomePopsToCity = bPops; }
    // Pops the running scene back to the city and tells the listeners.
    void GoHome();
    void OnHomePressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnPremiumPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnProfilePressed(sg2d::SGObject* pSender, unsigned int uEvent);

    void RefreshPlayerValues(CGamePlayerData* pPlayer);
    void RefreshXPBar();
    // Shows or hides each side icon as the game wants it.
    void RefreshSideIcons();
    void AddSideIcon(CBaseSGBLayer* pIcon);
    void RemoveSideIcon(CBaseSGBLayer* pIcon);

    int GetMode() const { return m_nMode; }
    bool IsFooterShown() const { return m_bFooterShown; }
    bool AreButtonsBlocked() const { return m_bButtonsBlocked; }
    bool IsHomePopsToCity() const { return m_bHomePopsToCity; }
    bool IsClockShown() const { return m_bClockShown; }
    bool IsClockPhase() const { return m_bClockPhaseIsClock; }
    bool IsFrameShortMode() const { return m_bFrameShortMode; }
    int GetClockPhaseTicks() const { return m_nClockPhaseTicks; }
    float GetClockBlinkStep() const { return m_fBlinkStep; }
    const std::vector<CBaseSGBLayer*>& GetSideIcons() const { return m_sideIcons; }
    // The side icon of the pool name, or null when its class is not built.
    CBaseSGBLayer* GetSideIcon(const char* szName) const;
    const std::string& GetCrestDescription() const { return m_strCrestDescription; }
    float GetXPBarFullWidth() const { return m_fXPBarFullWidth; }
    // A bound member by its layout name, or null.
    sg2d::SGNode* GetMember(const char* szName) const;
    CShadowLabel* GetCityNameLabel() const { return m_pCityName; }
    CShadowLabel* GetContextLabel() const { return m_pContextLabel; }
    CCustomButton* GetHomeButton() const { return m_pHomeBtn; }
    CCustomButton* GetPremiumButton() const { return m_pPremiumBtn; }
    sg2d::extension::SGControlButton* GetProfileButton() const { return m_pProfileBtn; }

    TEvent<CHeaderCompMain*> OnHomeTapped;
    TEvent<CHeaderCompMain*> OnReturnedHome;

private:
    struct TSideIcon
    {
        const char* szName;
        sg2d::SGRef<CBaseSGBLayer> pLayer;
    };

    static const CMemberTable<CHeaderCompMain>& Members();

    void ApplyMode(int nMode, const std::string& strTitle);
    void SetButtonsEnabled(bool bEnabled);
    void InitMembers();
    void InitFooter();
    void MakeSideIcons();
    void ParkSideIcon(CBaseSGBLayer* pIcon);
    void SetIconWanted(CBaseSGBLayer* pIcon, bool bWanted);
    void DropProxyOf(CBaseSGBLayer* pIcon);
    void OnNickChanged(CMainData* pMainData);
    // The player's league row; -1 without a league or a row for the user.
    int FindLeagueRow() const;
    std::array<sg2d::SGNode*, 8> FramePieces() const;
    void TickClock();
    void HideMatchClock();
    void SwitchClockPhase(int nRemaining);
    void ShowMatchClock(int nRemaining);
    void BlinkIn();
    void BlinkOut();
    void BlinkAgain();

    int m_nMode = kModeMain;
    bool m_bButtonsBlocked = false;
    bool m_bFooterShown = false;
    bool m_bHomePopsToCity = true;
    std::string m_strCrestDescription;
    float m_fXPBarFullWidth = 0.0f;
    // Side icons: both made at Init (null when not built), the shown ones in column order, their proxies.
    std::array<TSideIcon, 2> m_icons{{{kMissionIcon, {}}, {kLeagueIcon, {}}}};
    std::vector<CBaseSGBLayer*> m_sideIcons;
    float m_fNextIconY = 0.0f;
    std::vector<sg2d::SGRef<CSlideButton>> m_iconProxies;
    // Next-match clock.
    int m_nLeagueRow = -1;
    int m_nClockPhaseTicks = 0;
    bool m_bClockPhaseIsClock = false;
    bool m_bClockShown = false;
    bool m_bFrameBlinking = false;
    bool m_bFrameLongMode = false;
    bool m_bFrameShortMode = false;
    bool m_bFrameColourDirty = false;
    bool m_bNoRowLogged = false;
    float m_fBlinkStep = 1.5f;
    TEventListener<CGamePlayerData*> m_playerListener;
    TEventListener<CMainData*> m_nickListener;

    sg2d::SGNode* m_pHeader = nullptr;
    sg2d::SGNode* m_pFooter = nullptr;
    CBaseSGBLayer* m_pHeaderCity = nullptr;
    sg2d::SGNode* m_pIconHome = nullptr;
    sg2d::SGNode* m_pProfileNode = nullptr;
    sg2d::SGNode* m_pPremiumNode = nullptr;
    sg2d::SGNode* m_pIconContainer = nullptr;
    sg2d::SGNode* m_pEventBadge = nullptr;
    sg2d::SGNode* m_pCrest = nullptr;
    // The crest over the disabled home button of the title mode.
    sg2d::SGNode* m_pTitleCrest = nullptr;
    sg2d::SGNode* m_pClockFrame = nullptr;
    sg2d::extension::SGScale9Sprite* m_pXPBar = nullptr;
    CShadowLabel* m_pCityName = nullptr;
    CShadowLabel* m_pContextLabel = nullptr;
    CShadowLabel* m_pMoreCoins = nullptr;
    CShadowLabel* m_pPremiumCoins = nullptr;
    CShadowLabel* m_pLevel = nullptr;
    CShadowLabel* m_pLevelCaption = nullptr;
    CShadowLabel* m_pNick = nullptr;
    CShadowLabel* m_pMatchCaption = nullptr;
    CShadowLabel* m_pMatchTime = nullptr;
    CCustomButton* m_pHomeBtn = nullptr;
    CCustomButton* m_pPremiumBtn = nullptr;
    sg2d::extension::SGControlButton* m_pProfileBtn = nullptr;
    // The clock frame's corners and sides, which blink together.
    sg2d::SGNode* m_pCornerTopLeft = nullptr;
    sg2d::SGNode* m_pCornerTopRight = nullptr;
    sg2d::SGNode* m_pCornerBottomLeft = nullptr;
    sg2d::SGNode* m_pCornerBottomRight = nullptr;
    sg2d::SGNode* m_pLineLeft = nullptr;
    sg2d::SGNode* m_pLineRight = nullptr;
    sg2d::SGNode* m_pLineTop = nullptr;
    sg2d::SGNode* m_pLineBottom = nullptr;
    CTickSwitch m_ticking{this};
};
