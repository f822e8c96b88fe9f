/*
 * Declares the player place and the state its parts share. A slot is obtained with GetOrCreate,
 * filled through TSlotInitInfo by Init and emptied by Release. In between, SetPlayer is the way to
 * change the player with or without a swap, while SetCard changes the card without motion. Tick
 * keeps time-bound values current, and update runs only the XP count. The data ID last shown
 * decides whether a call means a new card or the same one.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"
#include "classes/common/data/TTeamProfile.h"
#include "extensions/SGBReader/SGBSelectorResolver.h"

#include <set>

class CCard;
class CCardData;
class CCardFlowCard;
class CCardLevel;
class CField;
class CFieldButton;
class CGameViewDirector;
class CKeloLatentResult;
class CShadowLabel;
class CTeam;
class CTeamPlayer;

namespace sg2d
{
class SGActionInterval;
class SGFiniteTimeAction;
namespace extension
{
class SGControlButton;
}
class SGLabelTTF;
class SGLayerGradient;
class SGSprite;
} // namespace sg2d

// One player place of the pitch, the bench strip or the training field: a flat image of the card standing there,
// his position marker, energy or injury bar and marks. It animates a change of player, bobs a pending substitute,
// and a bench place opens the card chooser and saves the choice itself.
class CFieldPlayerSlot : public TTypedInit<CFieldPlayerSlot, CBaseSGBSlot, EOtherInfo::kDefaultsForOthers>,
                         public IKeloTickable
{
public:
    // The draw passes of a place's parts under a pitch or bench that collects them: card picture, the name band over
    // its foot, sprites, texts.
    static constexpr int kPicturePass = 1;
    static constexpr int kBandPass = 2;
    static constexpr int kSpritePass = 3;
    static constexpr int kTextPass = 4;

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo();
        CCard* pCardInit = nullptr;
        // -1 is no position, as on the bench; 0 to 3 choose the GK, DF, MF and FW markers in that
        // order.
        int nPositionKind = -1;
        bool bTrackPending = true;
        bool bShowWarning = false;
        bool bShowStatus = true;
        bool bLevelShowXP = false;
        bool bLevelBadge = true;
        // The gain PlayXPGain counts up to, taken as already contained in the card's XP.
        int nXPEarned = 0;
        // -1 leaves the node's tag untouched.
        int nTag = -1;
        // From 0 up, together with a position kind of -1, it makes a tap open the bench chooser,
        // unless field and button are both given.
        int nBenchIndex = -1;
        CField* pField = nullptr;
        // A tap reaches the field only when this and pField are both set.
        CFieldButton* pButton = nullptr;
        bool bPressable = true;
        TTeamProfile teamProfile;
    };

    static CFieldPlayerSlot* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    CFieldPlayerSlot();
    ~CFieldPlayerSlot() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    void Release() override;
    // Virtual so that a derived place can change what a tick does, as Tick just calls this.
    virtual void RefreshIfCard();

    // Ends a pending bob first. bDelayed matters only with bAnimate, and the warning is set in any
    // case, also for the same card.
    void SetPlayer(CCard* pCard, bool bAnimate, bool bWarning, bool bDelayed);
    void SetCard(CCard* pCard);
    void SetPressable(bool bPressable) { m_bPressable = bPressable; }
    bool IsPressable() const { return m_bPressable; }
    void ShowPending(CCard* pCard);
    void ShowSubstituted(CCard* pCard);
    // Without bForce the picture is redrawn only when the card's total has changed; bars, marks
    // and markers are set either way.
    void Refresh(bool bForce);
    void PlayXPGain(float fDuration);

    CCard* GetCard() const { return m_pCard; }
    CTeamPlayer* GetTeamPlayer() const;
    int GetBenchIndex() const { return m_nBenchIndex; }
    int GetPositionKind() const { return m_nPositionKind; }
    // Tells the pending state, not the motion: a press stops the bob but leaves this true.
    bool IsBobbing() const { return m_bPending; }
    sg2d::SGSprite* GetCardImage() const { return m_pCardImage; }
    sg2d::SGSprite* GetOutgoingImage() const { return m_pOutgoingImage; }
    CCardLevel* GetLevelBadge() const { return m_pLevelBadge; }
    float GetRestY() const { return m_fRestY; }
    const TTeamProfile& GetTeamProfile() const { return m_teamProfile; }
    // Finds a bound node by its layout name, through the same table that binds the members.
    sg2d::SGNode* Member(const char* szName) const;
    TEvent<CFieldPlayerSlot*>& GetTappedEvent() { return m_TappedEvent; }

    void Tick() override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;
    void OnAddedToList() override;
    void OnSlotPressed(sg2d::SGObject* pSender, unsigned int uEvent);

    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    TEvent<CFieldPlayerSlot*> m_TappedEvent;

private:
    sg2d::SGFiniteTimeAction* SoundedMove(sg2d::SGActionInterval* pMove);
    void PlaySwapSound();
    static void GiveBack(CBaseSGBLayer* pPart);
    void AnimateSwap(bool bDelayed);
    void Bob(bool bOn);
    void PressDown();
    void PressUp();
    void RenewCardImage();
    void SetDrawPasses();
    void ShowMarkers(bool bInjured);
    void OpenBenchChooser();
    void OnBenchCardChosen(bool bDone, CCard* pChosen);
    void OnCardDataChanged(CCardData* pData);
    void ShowSavedBenchPlayer(int32_t nSavedDataID);
    void OnSquadChanged(CTeam* pTeam);
    static CTeam* ActiveSquad();
    static const CMemberTable<CFieldPlayerSlot>& Members();

    sg2d::extension::SGControlButton* m_pSlotButton = nullptr;
    sg2d::SGNode* m_pCardContainer = nullptr;
    sg2d::SGNode* m_pBackContainer = nullptr;
    sg2d::SGLabelTTF* m_pName = nullptr;
    sg2d::SGNode* m_pStatus = nullptr;
    sg2d::SGNode* m_pEnergyNode = nullptr;
    CShadowLabel* m_pEnergyText = nullptr;
    sg2d::SGSprite* m_pEnergyBar = nullptr;
    sg2d::SGNode* m_pInjuredNode = nullptr;
    CShadowLabel* m_pInjuryTime = nullptr;
    sg2d::SGSprite* m_pInjuryBar = nullptr;
    sg2d::SGSprite* m_pPositionGK = nullptr;
    sg2d::SGSprite* m_pPositionDF = nullptr;
    sg2d::SGSprite* m_pPositionMF = nullptr;
    sg2d::SGSprite* m_pPositionFW = nullptr;
    sg2d::SGSprite* m_pPositionNone = nullptr;
    sg2d::SGSprite* m_pPositionInjured = nullptr;
    sg2d::SGSprite* m_pYellowCard = nullptr;
    sg2d::SGSprite* m_pRedCard = nullptr;
    sg2d::SGSprite* m_pSubstituted = nullptr;
    sg2d::SGNode* m_pWarning = nullptr;
    CCard* m_pCard = nullptr;
    // -2 means nothing has been set since Init or Release, -1 an empty place or a card without
    // data.
    int32_t m_nShownDataID = -2;
    // The total the present picture was drawn with; -1 asks for a new one.
    int m_nCachedSkill = -1;
    int m_nPositionKind = -1;
    int m_nBenchIndex = -1;
    bool m_bTrackPending = true;
    bool m_bPressable = true;
    bool m_bPending = false;
    int m_nXPEarned = 0;
    TTeamProfile m_teamProfile;
    CField* m_pField = nullptr;
    CFieldButton* m_pButton = nullptr;
    CCardFlowCard* m_pCardComponent = nullptr;
    // The flat copy on view, a child of the card container. It is replaced, not changed, when the
    // card or its total changes.
    sg2d::SGSprite* m_pCardImage = nullptr;
    // The former player's picture in the back container. It stays there after a swap until the
    // next change of player or Release.
    sg2d::SGSprite* m_pOutgoingImage = nullptr;
    CCardLevel* m_pLevelBadge = nullptr;
    // The card container's height at rest, which the back container also starts its drop from.
    float m_fRestY = 0.0f;
    bool m_bXPRunning = false;
    float m_fXPDuration = 0.0f;
    float m_fXPElapsed = 0.0f;
    CTickSwitch m_tick{this};
    // Follows the chooser first and then the save command, so one Cancel in Release covers both
    // waits.
    CScreenCommand m_benchCommand;
    TEventListener<CCardData*> m_cardDataListener;
    // Connected only while a saved bench card has not yet turned up in the squad.
    TEventListener<CTeam*> m_squadListener;
    // The ID that OnSquadChanged looks for; it has meaning only during that wait.
    int32_t m_nAwaitedBenchDataID = -1;
};
