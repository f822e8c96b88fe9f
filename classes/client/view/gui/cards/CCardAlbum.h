#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <array>
#include <map>
#include <vector>

class CAlbumPrizeTooltip;
class CBuyCardEffect;
class CCard;
class CCardAlbumPrizeSlot;
class CCardAlbumTab;
class CCardData;
class CCardDef;
class CCardFlow;
class CCardFlowCard;
class CCustomButton;
class CGameViewDirector;
class CNormalButton;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
class SGLayerColor;
class SGSprite;
class SGTouch;
} // namespace sg2d

// The album of every card of the game by category and number, nine to a page, with the prize pages after them:
// a card opened from a page is bought when missing, renamed or sold when owned.
class CCardAlbum : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kCategoryCount = 5;
    static constexpr int kCardsPerPage = 9;
    static constexpr int kPrizesPerPage = 12;
    static constexpr int kTabCount = 6;
    static constexpr int kPrizeTab = 5;
    // Shorter drags are taps.
    static constexpr float kSwipeLength = 50.0f;
    // A drag turns the page when its direction's horizontal share reaches this much.
    static constexpr float kSwipeMinShareX = 0.5235987755982988f;

    enum EState
    {
        kBrowsing = 0,
        kOpening = 1,
        kClosing = 2,
        kNewCards = 3,
        kCardShown = 4,
        kBuying = 5,
        kPrizeTooltip = 6
    };

    struct TAlbumInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    // The album's place in the card collection of a category: the card definition at one number and the player's
    // cards of it.
    struct TEntry
    {
        const CCardDef* pDef = nullptr;
        std::vector<CCard*> cards;
    };
    struct TCategory
    {
        std::map<int32_t, TEntry> entries; // by number
        int nFirstPage = 0;
        int PageCount() const { return (static_cast<int>(entries.size()) - 1) / kCardsPerPage + 1; }
    };

    // The card definitions the album lays out, one list per category in the order the content lists them.
    using TCardDefLists = std::array<std::vector<const CCardDef*>, kCategoryCount>;

    static CCardAlbum* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // The content manager's card definitions by category.
    static TCardDefLists ContentCardDefs();

    ~CCardAlbum() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void onExit() override;
    void OnUncoverBegin() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    THeaderConfig GetHeaderConfig() override;

    void OnTabSelected(int nTab);
    void OnPrevPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnNextPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBuyPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnRenamePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnSellPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnFusionPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    // The drag from the touch's start to its end: -1 turns to the next page, 1 to the previous one, 0 is a tap.
    static int SwipeDirection(const sg2d::SGPoint& start, const sg2d::SGPoint& end);

    int GetState() const { return m_nState; }
    int GetCardPageCount() const { return m_nCardPageCount; }
    int GetPrizePageCount() const { return m_nPrizePageCount; }
    int GetCurrentCardPage() const { return m_nCardPage; }
    int GetCurrentPrizePage() const { return m_nPrizePage; }
    bool IsPrizePageShown() const { return m_bPrizePage; }
    int GetCurrentTab() const { return m_nTab; }
    int GetSelectedPlace() const { return m_nSelected; }
    int GetOwnedCount() const { return m_nOwned; }
    int GetTotalCount() const { return m_nTotal; }
    const std::map<int32_t, CCard*>& GetNewCards() const { return m_newCards; }
    CCardFlow* GetCardFlow() const { return m_pCardFlow; }
    CCardFlowCard* GetPlaceCard(int nPlace) const { return m_places.at(static_cast<size_t>(nPlace)).pCard; }
    CCardAlbumTab* GetTab(int nTab) const { return m_tabs.at(static_cast<size_t>(nTab)); }
    CCardAlbumPrizeSlot* GetPrizeSlot(int nSlot) const { return m_prizeSlots.at(static_cast<size_t>(nSlot)); }
    CAlbumPrizeTooltip* GetTooltip() const { return m_pTooltip; }
    CBuyCardEffect* GetPurchaseEffect() const { return m_pEffect; }
    CShadowLabel* GetCardCountLabel() const { return m_pCardNum; }
    CShadowLabel* GetPageLabel() const { return m_pPageNum; }
    CShadowLabel* GetPriceLabel() const { return m_pPrice; }
    CCustomButton* GetPrevButton() const { return m_pPrev; }
    CCustomButton* GetNextButton() const { return m_pNext; }
    CCustomButton* GetSellButton() const { return m_pSell; }
    CCustomButton* GetBuyButton() const { return m_pBuy; }
    CNormalButton* GetRenameButton() const { return m_pRename; }
    CCustomButton* GetFusionButton() const { return m_pFusion; }
    sg2d::SGNode* GetPremiumNode() const { return m_pPremiumNode; }
    sg2d::SGNode* GetButtonBar() const { return m_pButtonBar; }
    sg2d::SGNode* GetPopupNode() const { return m_pPopupNode; }
    sg2d::SGSprite* GetPrevIcon() const { return m_pPrevIcon; }
    sg2d::SGSprite* GetNextIcon() const { return m_pNextIcon; }

    // Turns pages as the buttons and swipes do.
    void NextPage();
    void PreviousPage();
    // Opens the card of the place (0 to 8) as a tap on it does.
    void SelectCard(int nPlace);
    // Closes what a tap closes in the current state.
    void TapOutside();
    // The purchase's end: done with the bought card's record, or failed.
    void OnBuyCardDone(bool bDone, CKeloLatentResult* pResult);
    // Lays the album out over these definitions (Init takes the content's), lists the player's cards in it and shows
    // its first page.
    void SetCardDefs(const TCardDefLists& lists);

private:
    struct TPlace
    {
        sg2d::SGNode* pContainer = nullptr;
        sg2d::SGNode* pCardNode = nullptr;
        CCardFlowCard* pCard = nullptr;
    };

    void CreateSlotCards();
    void BuildCategories(const TCardDefLists& lists);
    void InitTabs();
    void RefreshOwnedCards();
    void ShowCardCount();
    void ShowCardPage(int nPage, bool bForced);
    void ShowPrizePage(int nPage);
    void UpdatePageControls(int nPage);
    void SelectTab(int nTab, bool bForced);
    const TCategory* CategoryOfPage(int nPage, int* pIndex) const;
    void OnTapWhileBrowsing(sg2d::SGTouch* pTouch);
    int PrizeSlotAt(sg2d::SGTouch* pTouch) const;
    void BuildOwnedCardTimeline();
    void BuildBuyPanelTimeline();
    void PlayTimeline(bool bForward);
    void OnTimelineEntry(const CActionController::SEntry& entry);
    void OnTimelineFinished(CActionController* pTimeline);
    void OnCardTimelineMidpoint();
    void OnCardPopupOpened();
    void OnCardPopupClosed();
    void CloseCardPopup();
    void MoveButtonBar(int nState, bool bAnimated);
    void SetPageButtonsEnabled(bool bEnabled);
    void EndPurchase(bool bLogMissingCard);
    void PlayPurchaseEffect(CCard* pCard);
    void OnPurchaseEffectFirstDone();
    void OnPurchaseEffectDone();
    void RemovePurchaseEffect();
    void OnSellPopupClosed();
    void RefreshSellButton();
    void ShowPrizeTooltip(int nSlot);
    void HidePrizeTooltip();
    void ShowNewCardsPopup();
    void CloseNewCardsPopup();
    void OnNewCardsPopupClosed(float fDt);
    void OnCardAdded(CCardData* pCard);
    CCardFlowCard* SelectedCard() const;
    void SetHeaderButtonsEnabled(bool bEnabled);

    std::array<TCategory, kCategoryCount> m_categories;
    std::array<TPlace, kCardsPerPage> m_places{};
    std::array<CCardAlbumTab*, kTabCount> m_tabs{};
    std::array<CCardAlbumPrizeSlot*, kPrizesPerPage> m_prizeSlots{};
    int m_nBoundPrizeSlots = 0;
    std::map<int32_t, CCard*> m_newCards;
    int m_nTotal = 0;
    int m_nOwned = 0;
    int m_nCardPageCount = 0;
    int m_nPrizePageCount = 0;

    int m_nState = kBrowsing;
    int m_nSelected = -1;
    int m_nCardPage = 0;
    int m_nTab = 0;
    int m_nPrizePage = 0;
    bool m_bPrizePage = false;
    int m_nButtonBarState = 0;
    float m_fButtonBarY = 0.0f;
    sg2d::SGPoint m_touchStart;
    bool m_bDirty = false;
    CAlbumPrizeTooltip* m_pTooltip = nullptr;
    int m_nTooltipSlot = -1;
    CBuyCardEffect* m_pEffect = nullptr;
    sg2d::SGPoint m_carrierHome;
    sg2d::SGPoint m_restPose;
    bool m_bInputBlocked = false;
    bool m_bClosingNewCards = false;
    CActionController m_timeline;
    TEventListener<CActionController*> m_timelineFinished;
    TEventListener<const CActionController::SEntry&> m_timelineEntry;
    TEventListener<CCardData*> m_cardAdded;
    CScreenCommand m_buy;
    CScreenCommand m_sale;

    CShadowLabel* m_pCardNum = nullptr;
    CShadowLabel* m_pPageNum = nullptr;
    CShadowLabel* m_pPageCaption = nullptr;
    CCustomButton* m_pPrev = nullptr;
    CCustomButton* m_pNext = nullptr;
    sg2d::SGSprite* m_pPrevIcon = nullptr;
    sg2d::SGSprite* m_pNextIcon = nullptr;
    sg2d::SGNode* m_pPopupNode = nullptr;
    sg2d::SGLabelTTF* m_pPopupLabel = nullptr;
    CCardFlow* m_pCardFlow = nullptr;
    sg2d::SGNode* m_pAlbumNode = nullptr;
    sg2d::SGNode* m_pPremiumNode = nullptr;
    CCustomButton* m_pBuy = nullptr;
    CShadowLabel* m_pBuyCaption = nullptr;
    CShadowLabel* m_pPrice = nullptr;
    sg2d::SGNode* m_pCarrier = nullptr;
    sg2d::SGLayerColor* m_pShadow = nullptr;
    sg2d::SGNode* m_pButtonBar = nullptr;
    CNormalButton* m_pRename = nullptr;
    CCustomButton* m_pSell = nullptr;
    CCustomButton* m_pFusion = nullptr;
    sg2d::SGNode* m_pCardsNode = nullptr;
    sg2d::SGNode* m_pPrizesNode = nullptr;
};
