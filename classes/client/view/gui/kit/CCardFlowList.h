#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "sg2d/cocoa/SGGeometry.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CCard;
class CCardData;
class CCardFlow;
class CCardFlowCard;
class CCardFlowSlot;
class CCardFlowSlotGroup;

namespace sg2d
{
class SGNode;
}

// The carousel's cards and slots: the filtered and sorted list of the cards shown, one slot per card (or one
// stack), which slots are near enough to the selection to be drawn, and the selection itself.
class CCardFlowList
{
public:
    static constexpr float kGroupExtraWidth = 150.0f;

    // The card filters (the stored and passed value): which of the player's cards a carousel shows.
    enum ECardFilter : int
    {
        kFilterAll = 0,
        kFilterNotInLineUp = 1,
        kFilterNotInTeam = 2, // neither in the line-up nor on the bench
        kFilterFit = 3,       // neither injured, tired nor training
        kFilterFusable = 4,   // two copies or more, not in a fusion already
    };

    // The carousel's choices the list keeps: which cards it shows, in which order and look.
    struct TOptions
    {
        int nSelectedCardId = -1;
        int nPositionFilter = 0;
        int nCardFilter = 0;
        bool bKeepFilteredOut = false;
        std::set<int> categories;
        std::set<std::string> countries;
        int nCardSpacing = 30;
        bool bGroupMode = false;
        bool bPullEnabled = false;
        float fPullHeight = 0.0f;
        bool bSort = true;
        bool bOwnedLook = false;
        bool bHideMaxSkills = false;
        bool bHideCopiesMark = false;
        bool bHideNewMark = false;
        bool bBaseSkillsOnly = false;
        float fCardScale = 1.0f;
        int nHighlightPerk = -1;
    };

    // What the carousel hands over at its Init.
    struct TSettings : public TOptions
    {
        std::map<int, CCard*> cards;
    };

    CCardFlowList() = default;
    virtual ~CCardFlowList();
    CCardFlowList(const CCardFlowList&) = delete;
    CCardFlowList& operator=(const CCardFlowList&) = delete;

    void Init(CCardFlow* pFlow, const TSettings& settings, sg2d::SGNode* pParent, float fContainerY);
    void Clear();
    void SetFilters(int nPosition, int nFilter);

    // Whether the card passes the card filter, for the player's active team.
    static bool PassesCardFilter(int nFilter, const CCard& card);
    // The carousel's order: higher category, then stronger, then the higher definition id first.
    static bool CompareCards(const CCard* pA, const CCard* pB);

    void SelectAtOffset(float fX, float fSpeed);
    void Select(int nIndex, float fSpeed);
    void Deselect(float fSpeed);
    // The centre of the selected slot after selecting the card; -1 when no slot shows it.
    float SelectCard(int nDefID, float fSpeed);
    float SelectIndex(int nIndex, float fSpeed);
    void UpdateVisibility();
    void ShiftSlots(size_t nFirst, int nSteps);
    void TakeCardOutOfGroup(CCardFlowCard* pComponent);
    // Ungreys the greyed card slots whose cards pass the filter again; true when the records changed since.
    void RecheckGreyedCards();
    void RefreshSlots();

    CCardFlowCard* CreateCardComponent(CCard* pCard);
    void ReleaseCardComponent(CCardFlowCard* pComponent);

    // Null without a selection: a card slot's component or a group's top card.
    CCardFlowCard* GetSelectedCard() const;
    CCardFlowSlot* GetSelectedSlot() const { return m_pSelectedSlot; }
    int GetSelectedIndex() const { return m_nSelected; }
    CCardFlowSlotGroup* GetOpenGroup() const { return m_pOpenGroup; }
    const std::vector<CCardFlowSlot*>& GetSlots() const { return m_slots; }
    const std::vector<CCard*>& GetShownCards() const { return m_shown; }
    bool IsGreyed(const CCard* pCard) const { return m_greyed.count(const_cast<CCard*>(pCard)) != 0; }
    float GetContentWidth() const;
    float GetCentre(size_t nIndex) const;
    int GetSpacing() const { return m_nSpacing; }
    int GetCardFilter() const { return m_nCardFilter; }
    int GetPositionFilter() const { return m_nPositionFilter; }
    int GetLeftCount() const { return m_nLeftCount; }
    int GetRightCount() const { return m_nRightCount; }
    const sg2d::SGSize& GetSlotSize() const { return m_slotSize; }
    sg2d::SGNode* GetContainer() const { return m_pContainer; }
    bool IsInitialised() const { return m_bInitialised; }

private:
    // Stacks the slots about the chosen one: it on top, each neighbour under the one nearer to it.
    void StackAbout(int nIndex);
    void BuildCardList(int nPosition, int nFilter);
    bool Passes(CCard* pCard, int nPosition, int nFilter);
    void RemoveSlots();
    void AddCardSlot(CCard* pCard);
    void CreateGroupSlot();
    void OnCardChanged(CCardData*) { m_bCardDataDirty = true; }
    float Step() const;
    float HalfWidthOf(size_t nIndex) const;

    bool m_bInitialised = false;
    CCardFlow* m_pFlow = nullptr;
    int m_nHighlightPerk = -1;
    int m_nSpacing = 30;
    int m_nSelected = -1;
    int m_nPreselected = -1;
    int m_nOrigin = 0;
    int m_nRightCount = 0;
    int m_nLeftCount = 0;
    bool m_bCardDataDirty = false;
    std::unique_ptr<CActionController> m_pShift;
    std::map<int, CCard*> m_cards;
    std::vector<CCard*> m_shown;
    std::set<CCard*> m_greyed;
    std::vector<CCardFlowSlot*> m_slots;
    sg2d::SGSize m_slotSize;
    sg2d::SGNode* m_pContainer = nullptr;
    CCardFlowSlot* m_pSelectedSlot = nullptr;
    int m_nPositionFilter = -1;
    int m_nCardFilter = 0;
    TSettings m_settings;
    CCardFlowSlotGroup* m_pOpenGroup = nullptr;
    TEventListener<CCardData*> m_listener;
};
