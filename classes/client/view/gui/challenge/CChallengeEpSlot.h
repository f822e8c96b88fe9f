/*
 * Declares the list row for one challenge episode, which is either locked or open. The creator
 * passes a record, or only a definition for an episode that has not started, and the row opens
 * when the started event brings the matching record. SetSelectable applies the look, while
 * OnTapped needs the record to open the episode's screen. The widget pointers are bound in
 * onAssignSGBMemberVariable and can stay null, so they are checked before direct use.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CChallengeEpData;
class CChallengeEpisodeDef;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
class SGLayerGradient;
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// One episode of the episode list: name, description, picture, star and challenge counters; locked until the
// episode starts. A tap on a started episode opens its challenges.
class CChallengeEpSlot : public TTypedInit<CChallengeEpSlot, CBaseSGBSlot>
{
public:
    static constexpr sg2d::sgColor3B kSelectableColour = {255, 255, 255};
    static constexpr sg2d::sgColor3B kGreyColour = {166, 166, 166};
    static constexpr sg2d::sgColor3B kOpenBarColour = {51, 108, 154};
    static constexpr sg2d::sgColor3B kCompletedBarColour = {92, 147, 19};
    static constexpr sg2d::sgColor3B kLockedBarColour = {41, 41, 41};

    struct SCESInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Sets the slot type to this class's layout name, so the caller need not name it.
        SCESInitInfo() { slotType = TLayoutClassName<CChallengeEpSlot>::kName; }
        CChallengeEpData* episode = nullptr;              // null for the locked next episode
        const CChallengeEpisodeDef* definition = nullptr; // read only without a record
    };

    ~CChallengeEpSlot() override;

    [[nodiscard]] bool Init(const SCESInitInfo& info);
    void Release() override;
    // Sets the look of an open or a locked row; whether a tap opens a screen depends on the
    // record, not on this flag.
    void SetSelectable(bool bSelectable) override;
    void OnTapped() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Can receive episodes of other rows; ApplyRecord filters them by definition.
    void OnEpisodeStarted(CChallengeEpData* pEpisode);
    void OnEpisodeChanged(CChallengeEpData* pEpisode);

    CChallengeEpData* GetEpisode() const { return m_pEpisode; }
    const CChallengeEpisodeDef* GetDefinition() const { return m_pDef; }
    CShadowLabel* GetName() const { return m_pName; }
    CShadowLabel* GetUnlockHint() const { return m_pUnlockHint; }
    CShadowLabel* GetStarCounter() const { return m_pStarCounter; }
    CShadowLabel* GetChallengeCounter() const { return m_pChallengeCounter; }
    CShadowLabel* GetNumber() const { return m_pNumber; }
    CShadowLabel* GetExtraCounter() const { return m_pExtraCounter; }
    sg2d::SGLabelTTF* GetCompletedLabel() const { return m_pCompletedLabel; }
    sg2d::SGSprite* GetLock() const { return m_pLock; }
    sg2d::extension::SGScale9Sprite* GetBar() const { return m_pBar; }
    sg2d::extension::SGScale9Sprite* GetCompletedFrame() const { return m_pCompletedFrame; }
    sg2d::SGSprite* GetPicture() const { return m_pPicture; }

private:
    void ApplyRecord(CChallengeEpData* pEpisode);
    void RefreshCounters();
    bool IsDone() const;

    // Outlives the change from locked to open, as started episodes are matched against it.
    const CChallengeEpisodeDef* m_pDef = nullptr;
    // Not owned: Release clears it without deleting it. Null while the row is locked.
    CChallengeEpData* m_pEpisode = nullptr;
    // A child of m_pFlag, replaced by each full Init.
    sg2d::SGSprite* m_pPicture = nullptr;
    sg2d::sgColor3B m_descriptionColour = {255, 255, 255};
    // Both listeners are connected at the end of Init and dropped in Release or before a repeated
    // fill.
    TEventListener<CChallengeEpData*> m_started;
    TEventListener<CChallengeEpData*> m_changed;

    sg2d::SGLayerGradient* m_pPressed = nullptr;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pUnlockHint = nullptr;
    CShadowLabel* m_pStarCounter = nullptr;
    CShadowLabel* m_pChallengeCounter = nullptr;
    CShadowLabel* m_pNumber = nullptr;
    CShadowLabel* m_pExtraCounter = nullptr;
    sg2d::SGLabelTTF* m_pCompletedLabel = nullptr;
    sg2d::SGSprite* m_pArrow = nullptr;
    sg2d::SGSprite* m_pArrowOff = nullptr;
    sg2d::SGSprite* m_pLock = nullptr;
    sg2d::SGSprite* m_pStar = nullptr;
    sg2d::SGNode* m_pFlag = nullptr;
    sg2d::SGNode* m_pStarGroup = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
    sg2d::extension::SGScale9Sprite* m_pCompletedFrame = nullptr;
};
