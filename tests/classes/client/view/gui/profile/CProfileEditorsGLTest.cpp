#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"
#include "classes/client/view/gui/profile/CProfileColorMatrix.h"
#include "classes/client/view/gui/profile/CProfileColorMatrixElement.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/client/view/gui/profile/CProfileEditShield.h"
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"
#include "classes/client/view/gui/profile/CProfileEditShirt.h"
#include "classes/client/view/gui/profile/CProfileItemSlot.h"
#include "classes/client/view/gui/profile/CProfileKitLayer.h"
#include "classes/client/view/gui/profile/CProfileRowSlot.h"
#include "classes/client/view/gui/profile/CProfileShieldItemButton.h"
#include "classes/client/view/gui/profile/CProfileTabsComponent.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cmath>

#include "tests/classes/client/view/gui/profile/ProfileTestSupport.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
using profile_test::ProfileGLTest;

constexpr int32_t kBase = 950;   // crest base with a detail
constexpr int32_t kBlazon = 954; // blazon with a detail
constexpr int32_t kBlazonPlain = 955;
constexpr int32_t kOrnament = 956;
constexpr int32_t kWholeCrest = 952; // a crest standing alone (a prize)
constexpr int32_t kKit = 960;        // a kit with a pattern
constexpr int32_t kPlainKit = 961;
constexpr int32_t kWholeKit = 963; // a kit in its own colours (a prize)
constexpr int32_t kWholeCrestPrize = 1700;
constexpr int32_t kWholeKitPrize = 1703;

// Counts a colour field's announcements.
struct SCount
{
    void Listen(CProfileColorPicker* pPicker) { listener.Connect(pPicker->ColorChangedEvent, this, &SCount::On); }
    void On(CProfileColorPicker*) { ++n; }
    int n = 0;
    TEventListener<CProfileColorPicker*> listener;
};

class CProfileEditorsGLTest : public ProfileGLTest
{
protected:
    // The appearance page with the crest as edited, then its editors opened from the crest or the kit button.
    CProfileKitLayer* OpenEditors(bool bKit, const std::vector<TProfileItem>& crest = {})
    {
        m_pPage = Appearance(OpenProfile());
        if (m_pPage == nullptr)
            return nullptr;
        if (!crest.empty())
            m_pPage->OnShieldEdited(crest);
        if (bKit)
            m_pPage->OnEditShirt();
        else
            m_pPage->OnEditShield();
        Settle();
        return TopAs<CProfileKitLayer>();
    }
    // The layer editor of the crest page's layer, opened by its button.
    CProfileEditShieldItem* OpenLayer(CProfileKitLayer* pKit, int nLayer)
    {
        CProfileShieldItemButton* pButton = pKit->GetShieldPage()->GetLayerButton(nLayer);
        if (pButton == nullptr)
            return nullptr;
        pButton->OnShieldElementPressed();
        Settle();
        return TopAs<CProfileEditShieldItem>();
    }
    void Back()
    {
        City()->RemoveLayer(nullptr);
        Settle();
    }
    static CProfileRowSlot* Row(CProfileEditableElement* pEditor, int nRow)
    {
        return dynamic_cast<CProfileRowSlot*>(pEditor->GetList()->GetList()->GetSlot(nRow));
    }
    static int Rows(CProfileEditableElement* pEditor) { return pEditor->GetList()->GetList()->GetSlotCount(); }
    // The icon of the item in the editor's grid, or null.
    static CProfileItemSlot* Icon(CProfileEditableElement* pEditor, int32_t nItem)
    {
        for (int r = 0; r < Rows(pEditor); ++r)
            for (int k = 0; k < 4; ++k)
                if (CProfileItemSlot* pIcon = Row(pEditor, r)->GetItem(k);
                    pIcon != nullptr && pIcon->GetItemId() == nItem)
                    return pIcon;
        return nullptr;
    }
    static std::vector<int32_t> ChosenIcons(CProfileEditableElement* pEditor)
    {
        std::vector<int32_t> chosen;
        for (int r = 0; r < Rows(pEditor); ++r)
            for (int k = 0; k < 4; ++k)
                if (CProfileItemSlot* pIcon = Row(pEditor, r)->GetItem(k); pIcon != nullptr && pIcon->IsSelected())
                    chosen.push_back(pIcon->GetItemId());
        return chosen;
    }
    static std::vector<int32_t> Items(const std::vector<TProfileItem>& layers)
    {
        std::vector<int32_t> items;
        for (const TProfileItem& layer : layers)
            items.push_back(layer.itemId);
        return items;
    }
    static std::vector<bool> ButtonsOn(CProfileEditShield* pShield)
    {
        std::vector<bool> on;
        for (int i = 0; i < 4; ++i)
            on.push_back(pShield->GetLayerButton(i)->GetButton()->isEnabled());
        return on;
    }
    void Answer(bool bBack)
    {
        Settle();
        auto* pWarning = TopAs<CConfirmationPopup>();
        ASSERT_NE(pWarning, nullptr);
        EXPECT_EQ(Text(pWarning->GetTitle()), L("##IDS_WARNING_HEADER##"));
        if (bBack)
            pWarning->OnAccept();
        else
            pWarning->OnCancel();
        Settle();
    }
    void Close()
    {
        Header()->GoHome();
        Settle();
    }

    CProfileLayer* m_pPage = nullptr;
};

// Each button of the appearance page opens the editors on its own tab; the back button pops them.
TEST_F(CProfileEditorsGLTest, EachButtonOpensItsTab)
{
    struct Case
    {
        const char* name;
        bool bKit;
    };
    for (const Case& c : {Case{"crest", false}, Case{"kit", true}})
    {
        SCOPED_TRACE(c.name);
        CLogCapture log;
        CProfileKitLayer* pKit = OpenEditors(c.bKit);
        ASSERT_NE(pKit, nullptr);
        EXPECT_EQ(LinesWith(log, "screen: push"),
                  (std::vector<std::string>{"INFO: screen: push CProfileTabs", "INFO: screen: push CProfileKitLayer"}));
        EXPECT_EQ(pKit->GetHeader()->GetSelectedTab(), c.bKit ? 1 : 0);
        ASSERT_NE(pKit->GetShieldPage(), nullptr);
        ASSERT_NE(pKit->GetShirtPage(), nullptr);
        EXPECT_EQ(pKit->GetShirtPage()->getParent() == pKit->GetTabs(), c.bKit);
        EXPECT_EQ(pKit->GetShieldPage()->getParent() == pKit->GetTabs(), !c.bKit);
        Tap(pKit->GetHeader()->GetBackButton());
        Settle();
        EXPECT_NE(TopAs<CProfileTabs>(), nullptr);
        EXPECT_FALSE(m_pPage->IsDirty());
        Close();
    }
}

// The crest page shows the crest as edited; a crest standing alone in its base leaves only the base button on.
TEST_F(CProfileEditorsGLTest, AWholeCrestLeavesOnlyItsLayerButtonOn)
{
    struct Case
    {
        const char* name;
        std::vector<TProfileItem> crest;
        std::vector<bool> on;
    };
    const Case cases[] = {{"layered", Crest({kBase, kBlazon, kOrnament}), {true, true, true, true}},
                          {"whole", Crest({kWholeCrest}), {true, false, false, false}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CProfileKitLayer* pKit = OpenEditors(false, c.crest);
        ASSERT_NE(pKit, nullptr);
        CProfileEditShield* pShield = pKit->GetShieldPage();
        EXPECT_EQ(pShield->GetLayers(), c.crest);
        EXPECT_FALSE(pShield->IsChanged());
        EXPECT_EQ(ButtonsOn(pShield), c.on);
        EXPECT_EQ(Text(pShield->GetLabel("equipo_lbl")), Player().GetProfile().teamName);
        Close();
    }
}

// The editors' header: the back button and both tabs, at the size their layout asks, stand apart, inside the
// screen and clear of its edges.
TEST_F(CProfileEditorsGLTest, TheTabStripStaysOnTheScreen)
{
    CProfileKitLayer* pKit = OpenEditors(true);
    ASSERT_NE(pKit, nullptr);
    CHeaderCompBackTabs* pHeader = pKit->GetHeader();
    const float fWin = sg2d::SGDirector::sharedDirector()->getWinSize().width;
    float fRightOfPrevious = 0;
    for (CCustomButton* pButton : {pHeader->GetBackButton(), pHeader->GetTabButton(0), pHeader->GetTabButton(1)})
    {
        ASSERT_NE(pButton, nullptr);
        ASSERT_NE(pButton->GetControlButton(), nullptr);
        const float fWidth = pButton->GetControlButton()->getPreferredSize().width * pButton->getScaleX();
        const float fX = pButton->getParent()->convertToWorldSpace(pButton->getPosition()).x;
        const float fLeft = fX - fWidth * pButton->getAnchorPoint().x;
        const float fRight = fLeft + fWidth;
        EXPECT_GT(fWidth, 0);
        EXPECT_GT(fLeft, fRightOfPrevious);
        EXPECT_LT(fRight, fWin);
        fRightOfPrevious = fRight;
    }
    Close();
}

// A new club's crest holds its base, blazon and ornament in layers 0 to 2, and under each layer button stands the
// caption of what that layer holds.
TEST_F(CProfileEditorsGLTest, EachLayerButtonStandsOverItsOwnCaption)
{
    const std::vector<TProfileItem>& saved = Player().GetProfile().shieldLayers;
    ASSERT_EQ(saved.size(), 4u);
    for (int nLayer = 0; nLayer < 3; ++nLayer)
    {
        const CProfileItemDef* pItem = CProfileMgr::FindItemDef(saved[static_cast<size_t>(nLayer)].itemId);
        ASSERT_NE(pItem, nullptr) << nLayer;
        EXPECT_EQ(pItem->GetSubcategory(), nLayer);
    }
    CProfileKitLayer* pKit = OpenEditors(false);
    ASSERT_NE(pKit, nullptr);
    CProfileEditShield* pShield = pKit->GetShieldPage();
    const std::string expected[] = {L("##IDS_PERS_SIGIL_LAYER_0##"), L("##IDS_PERS_SIGIL_LAYER_2##"),
                                    L("##IDS_PERS_SIGIL_LAYER_1##"), L("##IDS_PERS_SIGIL_LAYER_3##")};
    auto midX = [](sg2d::SGNode* pNode)
    {
        const sg2d::SGRect box = pNode->boundingBox();
        return (box.getMinX() + box.getMaxX()) / 2;
    };
    for (int nLayer = 0; nLayer < 4; ++nLayer)
    {
        SCOPED_TRACE(nLayer);
        const float fButton = midX(pShield->GetLayerButton(nLayer));
        CShadowLabel* pNearest = nullptr;
        for (const char* szCaption : {"SGLabelBase", "SGLabelComponente1", "SGLabelComponente2", "SGLabelComponente3"})
        {
            CShadowLabel* pLabel = pShield->GetLabel(szCaption);
            ASSERT_NE(pLabel, nullptr);
            if (pNearest == nullptr || std::abs(midX(pLabel) - fButton) < std::abs(midX(pNearest) - fButton))
                pNearest = pLabel;
        }
        EXPECT_EQ(Text(pNearest), expected[nLayer]);
    }
    Close();
}

// The grid offers the empty choice first on every layer but the base, which can never be emptied.
TEST_F(CProfileEditorsGLTest, TheEmptyChoiceComesFirstOnEveryLayerButTheBase)
{
    for (int nLayer = 0; nLayer < 4; ++nLayer)
    {
        SCOPED_TRACE(nLayer);
        CProfileKitLayer* pKit = OpenEditors(false, Crest({kBase, kOrnament}));
        CProfileEditShieldItem* pEditor = OpenLayer(pKit, nLayer);
        ASSERT_NE(pEditor, nullptr);
        ASSERT_GT(Rows(pEditor), 0);
        EXPECT_EQ(Row(pEditor, 0)->GetItem(0)->GetItemId() == CProfileEditableElement::kNoneCell, nLayer != 0);
        if (nLayer != 0)
        {
            // The empty choice shows a sign of its own inside its frame, not a blank frame.
            CProfileItemSlot* pNone = Row(pEditor, 0)->GetItem(0);
            sg2d::SGArray* pPictures = pNone->GetIconLoader()->getChildren();
            ASSERT_TRUE(pPictures != nullptr && pPictures->count() == 1);
            auto* pSign = dynamic_cast<sg2d::SGSprite*>(pPictures->objectAtIndex(0));
            ASSERT_NE(pSign, nullptr);
            EXPECT_TRUE(NodeBounds::BoxOf(pSign).Inside(NodeBounds::BoxOf(pNone->GetFrameButton())))
                << NodeBounds::BoxOf(pSign);
        }
        // Base items on the base, ornaments on layer 1, and every crest item for an empty layer.
        EXPECT_EQ(pEditor->GetTabs()->GetSelectedTab(), (std::vector<int>{0, 1, 3, 3})[nLayer]);
        Close();
    }
}

// A whole crest picked on layer 2 lands in the base and empties the other layers, once the warning is answered
// "continue"; "back" keeps the selection as it was.
TEST_F(CProfileEditorsGLTest, AWholeCrestPickedOnALayerReplacesTheCrest)
{
    struct Case
    {
        const char* name;
        bool bBack;
    };
    for (const Case& c : {Case{"back keeps", true}, Case{"continue replaces", false}})
    {
        SCOPED_TRACE(c.name);
        const std::vector<TProfileItem> crest = Crest({kBase, kOrnament, kBlazon, kBlazonPlain});
        CProfileKitLayer* pKit = OpenEditors(false, crest);
        CProfileEditShieldItem* pEditor = OpenLayer(pKit, 2);
        ASSERT_NE(pEditor, nullptr);
        pEditor->ShowTab(3);
        CProfileItemSlot* pWhole = Icon(pEditor, kWholeCrest);
        if (pWhole == nullptr)
        {
            // The whole crest is an album prize: not in a new player's grid. Its slot is made as the grid makes it.
            Player().GetProfileMgr().Init(&Player(), {kWholeCrestPrize});
            pEditor->ShowTab(3);
            pWhole = Icon(pEditor, kWholeCrest);
        }
        ASSERT_NE(pWhole, nullptr);
        pWhole->OnPressed();
        Settle();
        Answer(c.bBack);
        if (c.bBack)
        {
            EXPECT_EQ(pEditor->GetLayers(), crest);
            EXPECT_EQ(pEditor->GetSelectedItemId(), kBlazon);
            EXPECT_FALSE(pWhole->IsSelected());
        }
        else
        {
            EXPECT_EQ(Items(pEditor->GetLayers()), (std::vector<int32_t>{kWholeCrest, -2, -2, -2}));
            EXPECT_EQ(pEditor->GetLayers()[0].baseColor, (SColorRGB{255, 255, 255}));
            EXPECT_FALSE(pEditor->GetPicker1()->IsPickerEnabled());
            EXPECT_FALSE(pEditor->GetPicker2()->IsPickerEnabled());
            EXPECT_EQ(ChosenIcons(pEditor), std::vector<int32_t>{kWholeCrest});
            Back();
            EXPECT_EQ(ButtonsOn(pKit->GetShieldPage()), (std::vector<bool>{true, false, false, false}));
        }
        Close();
        Player().GetProfileMgr().Init(&Player(), {});
    }
}

// The second colour changes only the layer's detail colour, the first only its base colour; an item without a
// detail greys the second colour; only apply stores anything.
TEST_F(CProfileEditorsGLTest, EachColourChangesItsOwnPartOfTheLayer)
{
    const std::vector<TProfileItem> crest = Crest({kBase, kBlazon, kOrnament});
    const TTeamProfile saved = Player().GetProfile();
    CProfileKitLayer* pKit = OpenEditors(false, crest);
    CProfileEditShieldItem* pEditor = OpenLayer(pKit, 1);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_TRUE(pEditor->GetPicker2()->IsPickerEnabled());
    pEditor->GetPicker2()->SetColor(CProfileColorPicker::Pack({250, 200, 0}));
    EXPECT_EQ(pEditor->GetLayers()[1].detailColor, (SColorRGB{250, 200, 0}));
    EXPECT_EQ(pEditor->GetLayers()[1].baseColor, crest[1].baseColor);
    pEditor->GetPicker1()->SetColor(CProfileColorPicker::Pack({20, 140, 60}));
    EXPECT_EQ(pEditor->GetLayers()[1].baseColor, (SColorRGB{20, 140, 60}));
    EXPECT_EQ(pEditor->GetLayers()[1].detailColor, (SColorRGB{250, 200, 0}));
    pEditor->ShowTab(2);
    ASSERT_NE(Icon(pEditor, kBlazonPlain), nullptr);
    Icon(pEditor, kBlazonPlain)->OnPressed();
    EXPECT_EQ(pEditor->GetLayers()[1].itemId, kBlazonPlain);
    EXPECT_TRUE(pEditor->GetPicker1()->IsPickerEnabled());
    EXPECT_FALSE(pEditor->GetPicker2()->IsPickerEnabled());
    EXPECT_FALSE(pEditor->GetPicker2()->GetSwatch()->isVisible());
    Back();
    EXPECT_TRUE(pKit->GetShieldPage()->IsChanged());
    EXPECT_EQ(Items(pKit->GetShieldPage()->GetLayers()), (std::vector<int32_t>{kBase, kBlazonPlain, kOrnament, -2}));
    Back();
    EXPECT_TRUE(m_pPage->IsDirty());
    EXPECT_EQ(Items(m_pPage->GetEditedShield()), (std::vector<int32_t>{kBase, kBlazonPlain, kOrnament, -2}));
    EXPECT_EQ(Player().GetProfile().shieldLayers, saved.shieldLayers);
    Close();
}

// The base layer: its grid holds base pieces only, with no empty choice; a new base keeps the layer's colours, each
// colour changes its own part of the base, the other layers stay as they were, and only apply stores anything.
TEST_F(CProfileEditorsGLTest, TheBaseIsEditedLikeAnyLayerButCannotBeEmptied)
{
    constexpr int32_t kOtherBase = 951;
    const std::vector<TProfileItem> crest = Crest({kBase, kBlazon, kOrnament});
    const TTeamProfile saved = Player().GetProfile();
    CProfileKitLayer* pKit = OpenEditors(false, crest);
    CProfileEditShieldItem* pEditor = OpenLayer(pKit, 0);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetTabs()->GetSelectedTab(), 0);
    EXPECT_EQ(Icon(pEditor, CProfileEditableElement::kNoneCell), nullptr);
    EXPECT_EQ(Icon(pEditor, kBlazon), nullptr);
    EXPECT_EQ(ChosenIcons(pEditor), std::vector<int32_t>{kBase});
    ASSERT_NE(Icon(pEditor, kOtherBase), nullptr);
    Icon(pEditor, kOtherBase)->OnPressed();
    Settle();
    EXPECT_EQ(pEditor->GetSelectedItemId(), kOtherBase);
    EXPECT_EQ(pEditor->GetLayers()[0].baseColor, crest[0].baseColor);
    EXPECT_EQ(pEditor->GetLayers()[0].detailColor, crest[0].detailColor);
    EXPECT_TRUE(pEditor->GetPicker1()->IsPickerEnabled());
    EXPECT_TRUE(pEditor->GetPicker2()->IsPickerEnabled());
    pEditor->GetPicker1()->SetColor(CProfileColorPicker::Pack({20, 140, 60}));
    pEditor->GetPicker2()->SetColor(CProfileColorPicker::Pack({0, 0, 0}));
    EXPECT_EQ(pEditor->GetLayers()[0].baseColor, (SColorRGB{20, 140, 60}));
    EXPECT_EQ(pEditor->GetLayers()[0].detailColor, (SColorRGB{0, 0, 0}));
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(pEditor->GetLayers()[i], crest[i]) << i;
    Back();
    EXPECT_TRUE(pKit->GetShieldPage()->IsChanged());
    EXPECT_EQ(Items(pKit->GetShieldPage()->GetLayers()), (std::vector<int32_t>{kOtherBase, kBlazon, kOrnament, -2}));
    Back();
    EXPECT_TRUE(m_pPage->IsDirty());
    EXPECT_EQ(m_pPage->GetEditedShield()[0].baseColor, (SColorRGB{20, 140, 60}));
    EXPECT_EQ(Player().GetProfile().shieldLayers, saved.shieldLayers);
    Close();
}

// Leaving the editors untouched hands nothing up; a random crest counts as a change even with no layer opened.
TEST_F(CProfileEditorsGLTest, OnlyAChangeIsHandedUp)
{
    struct Case
    {
        const char* name;
        bool bRandom;
        bool bOpenLayer;
    };
    for (const Case& c :
         {Case{"untouched", false, false}, Case{"layer opened, untouched", false, true}, Case{"random", true, false}})
    {
        SCOPED_TRACE(c.name);
        CProfileKitLayer* pKit = OpenEditors(false);
        ASSERT_NE(pKit, nullptr);
        if (c.bOpenLayer)
        {
            ASSERT_NE(OpenLayer(pKit, 0), nullptr);
            Back();
            EXPECT_FALSE(pKit->GetShieldPage()->IsChanged());
        }
        if (c.bRandom)
            pKit->GetShieldPage()->OnRandom();
        EXPECT_EQ(pKit->GetShieldPage()->IsChanged(), c.bRandom);
        const std::vector<TProfileItem> layers = pKit->GetShieldPage()->GetLayers();
        Back();
        EXPECT_EQ(m_pPage->IsDirty(), c.bRandom);
        if (c.bRandom)
        {
            EXPECT_EQ(m_pPage->GetEditedShield(), layers);
        }
        Close();
    }
}

// Choosing icons in several rows leaves exactly one chosen icon in the whole grid.
TEST_F(CProfileEditorsGLTest, OneIconOfTheGridIsChosen)
{
    CProfileKitLayer* pKit = OpenEditors(false, Crest({kBase, kOrnament}));
    CProfileEditShieldItem* pEditor = OpenLayer(pKit, 1);
    ASSERT_NE(pEditor, nullptr);
    pEditor->ShowTab(3);
    ASSERT_GE(Rows(pEditor), 2);
    EXPECT_EQ(ChosenIcons(pEditor), std::vector<int32_t>{kOrnament});
    for (int32_t nItem : {kBlazon, kBase, CProfileEditableElement::kNoneCell, kBlazonPlain})
    {
        SCOPED_TRACE(nItem);
        ASSERT_NE(Icon(pEditor, nItem), nullptr);
        Icon(pEditor, nItem)->OnPressed();
        EXPECT_EQ(ChosenIcons(pEditor), std::vector<int32_t>{nItem});
        EXPECT_EQ(pEditor->GetLayers()[1].itemId, nItem);
    }
    Close();
}

// The kit: a patterned kit tints its pattern, laid over the whole shirt, with the second colour, a plain one greys
// it, a kit in its own colours whitens and locks both; each editor hands the kit back only after a change.
TEST_F(CProfileEditorsGLTest, TheKitEditorFollowsItsItem)
{
    CProfileKitLayer* pKit = OpenEditors(true);
    ASSERT_NE(pKit, nullptr);
    CProfileEditShirt* pShirt = pKit->GetShirtPage();
    EXPECT_EQ(pShirt->GetKit(), m_pPage->GetEditedShirt());
    EXPECT_FALSE(pShirt->IsChanged());
    struct Case
    {
        const char* name;
        int32_t nItem;
        bool bPattern;
        bool bPicker1;
        bool bPicker2;
    };
    Player().GetProfileMgr().Init(&Player(), {kWholeKitPrize});
    ASSERT_TRUE(pShirt->InitElement(CProfileEditShirt::TProfileInfo()));
    const Case cases[] = {{"patterned", kKit, true, true, true},
                          {"plain", kPlainKit, false, true, false},
                          {"own colours", kWholeKit, false, false, false},
                          {"patterned again", kKit, true, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Icon(pShirt, c.nItem), nullptr);
        Icon(pShirt, c.nItem)->OnPressed();
        if (c.nItem == kWholeKit)
            Answer(false);
        EXPECT_EQ(pShirt->GetSelectedItemId(), c.nItem);
        EXPECT_EQ(pShirt->GetPatternNode()->getChildrenCount(), c.bPattern ? 1u : 0u);
        if (c.bPattern)
        {
            EXPECT_TRUE(profile_test::OverTheShirt(pShirt->GetPattern(), pShirt->GetShirtBase()));
        }
        EXPECT_EQ(pShirt->GetPicker1()->IsPickerEnabled(), c.bPicker1);
        EXPECT_EQ(pShirt->GetPicker2()->IsPickerEnabled(), c.bPicker2);
        if (c.nItem == kWholeKit)
        {
            EXPECT_EQ(pShirt->GetKit().baseColor, (SColorRGB{255, 255, 255}));
        }
    }
    pShirt->GetPicker2()->SetColor(CProfileColorPicker::Pack({200, 20, 20}));
    EXPECT_EQ(pShirt->GetPattern()->getColor().r, 200);
    Player().GetProfileMgr().Init(&Player(), {});
    Close();
}

// Each kit of the grid shows its shirt inside its frame, filling most of it, and neither squashed nor stretched.
TEST_F(CProfileEditorsGLTest, EachKitOfTheGridShowsItsShirtFillingItsFrame)
{
    Player().GetProfileMgr().Init(&Player(), {kWholeKitPrize});
    CProfileKitLayer* pKit = OpenEditors(true);
    ASSERT_NE(pKit, nullptr);
    CProfileEditShirt* pShirt = pKit->GetShirtPage();
    for (int32_t nItem : {kKit, kPlainKit, kWholeKit})
    {
        CProfileItemSlot* pIcon = Icon(pShirt, nItem);
        ASSERT_NE(pIcon, nullptr) << nItem;
        pIcon->setVisible(true);
        const NodeBounds::SBox frame = NodeBounds::BoxOf(pIcon->GetFrameButton());
        sg2d::SGArray* pPictures = pIcon->GetIconLoader()->getChildren();
        ASSERT_TRUE(pPictures != nullptr && pPictures->count() > 0) << nItem;
        for (unsigned int i = 0; i < pPictures->count(); ++i)
        {
            auto* pPicture = dynamic_cast<sg2d::SGSprite*>(pPictures->objectAtIndex(i));
            ASSERT_NE(pPicture, nullptr) << nItem;
            const NodeBounds::SBox shirt = NodeBounds::BoxOf(pPicture);
            const float fWidth = shirt.fRight - shirt.fLeft, fHeight = shirt.fTop - shirt.fBottom;
            EXPECT_TRUE(shirt.Inside(frame)) << nItem << " " << shirt << " out of " << frame;
            EXPECT_GE(fWidth, (frame.fRight - frame.fLeft) * 0.6f) << nItem << " " << shirt << " in " << frame;
            const sg2d::SGSize size = pPicture->getContentSize();
            EXPECT_NEAR(fWidth / fHeight, size.width / size.height, 0.02f) << nItem << " " << shirt;
        }
    }
    Player().GetProfileMgr().Init(&Player(), {});
    Close();
}

TEST_F(CProfileEditorsGLTest, TheKitIsHandedBackOnlyAfterAChange)
{
    struct Case
    {
        const char* name;
        bool bRandom;
    };
    for (const Case& c : {Case{"untouched", false}, Case{"random", true}})
    {
        SCOPED_TRACE(c.name);
        CProfileKitLayer* pKit = OpenEditors(true);
        ASSERT_NE(pKit, nullptr);
        const TProfileItem before = m_pPage->GetEditedShirt();
        if (c.bRandom)
            pKit->GetShirtPage()->OnRandom();
        const TProfileItem drawn = pKit->GetShirtPage()->GetKit();
        Back();
        EXPECT_EQ(m_pPage->IsDirty(), c.bRandom);
        EXPECT_EQ(m_pPage->GetEditedShirt(), c.bRandom ? drawn : before);
        Close();
    }
}

// The palette opens beside its field, moved left at the right edge; its cells colour the field while it stays
// open; a touch outside closes it and reaches the screen below; it opens again with every cell working.
TEST_F(CProfileEditorsGLTest, ThePaletteOpensBesideItsFieldAndClosesOnATouchOutside)
{
    CProfileKitLayer* pKit = OpenEditors(true);
    ASSERT_NE(pKit, nullptr);
    CProfileColorPicker* pPicker = pKit->GetShirtPage()->GetPicker1();
    pPicker->OnShowMatrix();
    Settle();
    CProfileColorMatrix* pMatrix = TopAs<CProfileColorMatrix>();
    ASSERT_NE(pMatrix, nullptr);
    EXPECT_EQ(pPicker->GetMatrix(), pMatrix);
    EXPECT_TRUE(pPicker->GetArrow()->isVisible());
    const float fWin = sg2d::SGDirector::sharedDirector()->getWinSize().width;
    const float fHalf = pMatrix->GetMatrixContainer()->getContentSize().width * (1.0f - pMatrix->getAnchorPoint().x);
    const sg2d::SGPoint world = pPicker->getParent()->convertToWorldSpace(pPicker->getPosition());
    EXPECT_FLOAT_EQ(pMatrix->getPosition().x, std::min(world.x, fWin - fHalf));
    pPicker->OnShowMatrix();
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 4u);
    const size_t uPalette = CProfileMgr::Get()->GetPalette().size();
    for (int i = 0; i < CProfileColorMatrix::kCells; ++i)
        EXPECT_EQ(pMatrix->GetCell(i)->IsLocked(), static_cast<size_t>(i) >= uPalette) << i;
    pMatrix->GetCell(2)->OnChangeColor();
    pMatrix->GetCell(3)->OnChangeColor();
    EXPECT_EQ(pPicker->GetColor(), CProfileMgr::GetPaletteColor(3));
    const SColorRGB chosen = pPicker->GetColor();
    pMatrix->GetCell(CProfileColorMatrix::kCells - 1)->OnChangeColor();
    EXPECT_EQ(pPicker->GetColor(), chosen);
    EXPECT_EQ(TopAs<CProfileColorMatrix>(), pMatrix);
    // Outside the panel, on the random button: the popup closes and the button below gets the touch.
    CProfileEditShirt* pShirt = pKit->GetShirtPage();
    SCount detail;
    detail.Listen(pShirt->GetPicker2());
    Tap(pShirt->GetRandomButton());
    Settle();
    EXPECT_EQ(detail.n, 1);
    EXPECT_EQ(TopAs<CProfileKitLayer>(), pKit);
    EXPECT_FALSE(pPicker->IsMatrixShown());
    EXPECT_FALSE(pPicker->GetArrow()->isVisible());
    pPicker->OnShowMatrix();
    Settle();
    pMatrix = TopAs<CProfileColorMatrix>();
    ASSERT_NE(pMatrix, nullptr);
    for (int i = 0; i < static_cast<int>(uPalette); ++i)
    {
        pMatrix->GetCell(i)->OnChangeColor();
        EXPECT_EQ(pPicker->GetColor(), CProfileMgr::GetPaletteColor(i)) << i;
    }
    Close();
}

// Setting a colour fires the event even when the colour does not change; a disabled field hides its swatch until
// it is enabled again.
TEST_F(CProfileEditorsGLTest, AColourIsAnnouncedEvenWhenEqual)
{
    CProfileKitLayer* pKit = OpenEditors(true);
    ASSERT_NE(pKit, nullptr);
    CProfileColorPicker* pPicker = pKit->GetShirtPage()->GetPicker1();
    SCount fired;
    fired.Listen(pPicker);
    const int nColor = CProfileColorPicker::Pack(pPicker->GetColor());
    pPicker->SetColor(nColor);
    pPicker->SetColor(nColor);
    EXPECT_EQ(fired.n, 2);
    pPicker->SetPickerEnabled(false);
    EXPECT_FALSE(pPicker->GetSwatch()->isVisible());
    pPicker->OnShowMatrix();
    Settle();
    EXPECT_EQ(TopAs<CProfileColorMatrix>(), nullptr);
    pPicker->SetPickerEnabled(true);
    EXPECT_TRUE(pPicker->GetSwatch()->isVisible());
    Close();
}

// A layer button reads the saved crest: a record of two layers leaves the other two buttons empty.
TEST_F(CProfileEditorsGLTest, AShortSavedCrestShowsEmptyLayerButtons)
{
    TTeamProfile profile = Player().GetProfile();
    profile.shieldLayers = {Crest({kBase, kBlazon})[0], Crest({kBase, kBlazon})[1]};
    Player().SetProfile(profile);
    CProfileKitLayer* pKit = OpenEditors(false);
    ASSERT_NE(pKit, nullptr);
    CProfileEditShield* pShield = pKit->GetShieldPage();
    EXPECT_EQ(pShield->GetLayers().size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        pShield->GetLayerButton(i)->RefreshIcon();
        // The base shows its graphic, detail and frame; a blazon only its graphic.
        EXPECT_EQ(pShield->GetLayerButton(i)->GetIcon()->getChildrenCount(), (std::vector<unsigned>{3, 1, 0, 0})[i]);
    }
    CProfileEditShieldItem* pEditor = OpenLayer(pKit, 3);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetLayers().size(), 4u);
    Close();
}
// While the first tutorial runs, whichever editor is opened first starts its own step and the other step never
// starts; outside the tutorial neither does.
struct TutorialCase
{
    const char* name;
    bool bTutorial;
    bool bKitFirst;
    bool bCrestStep;
    bool bKitStep;
};

class CProfileEditorsTutorialTest : public CProfileEditorsGLTest, public ::testing::WithParamInterface<TutorialCase>
{
protected:
    static constexpr int kFirstTutorial = 56000;
    static constexpr int kCrestStep = 56130;
    static constexpr int kKitStep = 56136;

    bool SkipsFirstRun() const override { return false; }
    // Started, or already over.
    static bool Begun(int nAction)
    {
        const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
        return pTutorial->GetSequences().count(nAction) != 0 || pTutorial->GetTutorialMgrData()->IsActionDone(nAction);
    }
    void OpenAndLeave(bool bKit)
    {
        m_pPage = Appearance(OpenProfile());
        ASSERT_NE(m_pPage, nullptr);
        if (bKit)
            m_pPage->OnEditShirt();
        else
            m_pPage->OnEditShield();
        Settle();
        Close();
    }
};

TEST_P(CProfileEditorsTutorialTest, TheFirstEditorOpenedStartsItsStep)
{
    const TutorialCase& c = GetParam();
    // Bare steps where the shipped data has none, so that each ends as soon as it starts.
    for (int nStep : {kCrestStep, kKitStep})
        if (CGameContentMgr::FindDef<CQuestTutorialActionDef>(nStep) == nullptr)
            DefTest::AddDef<CQuestTutorialActionDef>(
                *CGameContentMgr::GetInstance(), "{\"ID\":" + std::to_string(nStep) + ",\"label\":\"t\",\"type\":1}");
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    ASSERT_EQ(pTutorial->GetSequences().count(kFirstTutorial), 1u);
    if (!c.bTutorial)
        pTutorial->AbortSequence(kFirstTutorial);
    OpenAndLeave(c.bKitFirst);
    OpenAndLeave(!c.bKitFirst);
    EXPECT_EQ(Begun(kCrestStep), c.bCrestStep);
    EXPECT_EQ(Begun(kKitStep), c.bKitStep);
}

INSTANTIATE_TEST_SUITE_P(Cases, CProfileEditorsTutorialTest,
                         ::testing::Values(TutorialCase{"crestFirst", true, false, true, false},
                                           TutorialCase{"kitFirst", true, true, false, true},
                                           TutorialCase{"noTutorial", false, false, false, false}),
                         [](const ::testing::TestParamInfo<TutorialCase>& info) { return info.param.name; });
} // namespace
