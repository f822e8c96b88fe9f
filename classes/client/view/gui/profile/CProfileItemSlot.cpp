/*
 * Draws one choice of an editor's grid from up to three stacked pictures and passes a tap on to
 * its row. There is no separate flag for the selection: the frame button's enabled state holds it,
 * and Init, Deselect, IsSelected and Choose all work through that. An id of -1 means an unused
 * slot, which is hidden and ignores taps, while TProfileItem::kNoItem is a real choice that can be
 * selected. Init may run again on the same slot, so it first clears what the last item left.
 */
#include "classes/client/view/gui/profile/CProfileItemSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/CProfileRowSlot.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using WidgetBinding::Slot;

namespace
{
constexpr int32_t kKitCategory = 0;
// The share of the icon area a kit's shirt fills.
constexpr float kKitFill = 0.9f;
const SColorRGB kDetailTint{182, 183, 187};
const char* const kNoneFrame = "GrpEsp_persItemNone@2x.png";

// Centres a picture in the loader, tinted if a colour is given. An empty name or a sprite that
// cannot be made adds nothing, so items may lack any of their pictures.
void AddIcon(sg2d::SGNode* pLoader, const std::string& strFrame, const SColorRGB* pTint)
{
    if (strFrame.empty())
        return;
    sg2d::SGSprite* pSprite = ProfileScreens::MakeSprite(strFrame);
    if (pSprite == nullptr)
        return;
    const sg2d::SGSize size = pLoader->getContentSize();
    pSprite->setPosition(sg2d::SGPoint(size.width / 2, size.height / 2));
    if (pTint != nullptr)
        ProfileScreens::Tint(pSprite, *pTint);
    pLoader->addChild(pSprite);
}
// The scale at which the loader's pictures, kept in proportion, fill the share of its area.
float FitScale(sg2d::SGNode* pLoader, float fFill)
{
    // The widest and the tallest picture are measured apart and may be different ones. For an area
    // of 100 by 100 and pictures reaching 200 by 250, the smaller ratio is 0.4, and a fill of 0.9
    // makes the scale 0.36.
    float fWidth = 0.0f, fHeight = 0.0f;
    sg2d::SGArray* pChildren = pLoader->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        if (auto* pChild = dynamic_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)))
        {
            fWidth = std::max(fWidth, pChild->getContentSize().width * pChild->getScaleX());
            fHeight = std::max(fHeight, pChild->getContentSize().height * pChild->getScaleY());
        }
    const sg2d::SGSize area = pLoader->getContentSize();
    // With no pictures there is nothing to divide by, and the loader keeps its normal scale.
    if (fWidth <= 0.0f || fHeight <= 0.0f)
        return 1.0f;
    return std::min(area.width / fWidth, area.height / fHeight) * fFill;
}
} // namespace

CProfileItemSlot::~CProfileItemSlot()
{
    CProfileItemSlot::Release();
}

bool CProfileItemSlot::Init(const CSceneLayer::TInitInfo& info)
{
    // Set-up data of another type falls back to the blank one, whose id of -1 hides the slot.
    const auto* pInfo = dynamic_cast<const TProfileInfo*>(&info);
    const TProfileInfo blank;
    const TProfileInfo& slot = pInfo != nullptr ? *pInfo : blank;
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pItemDef = nullptr;
    m_nItemId = slot.nItemId;
    m_pRow = slot.pRow;
    setVisible(m_nItemId != -1);
    if (m_pFrameBtn != nullptr)
        m_pFrameBtn->setEnabled(!slot.bSelected && m_nItemId != -1);
    if (m_pIconLoader != nullptr)
    {
        // Without this a reused slot would pile new pictures on the old ones and keep the scale of
        // an earlier kit.
        m_pIconLoader->removeAllChildrenWithCleanup(true);
        m_pIconLoader->setScale(1.0f);
    }
    if (m_nItemId == -1 || m_pIconLoader == nullptr)
        return true;
    // The empty choice (no part in this layer) shows a "none" sign rather than a blank frame.
    if (m_nItemId == TProfileItem::kNoItem)
    {
        AddIcon(m_pIconLoader, kNoneFrame, nullptr);
        return true;
    }
    m_pItemDef = CProfileMgr::FindItemDef(m_nItemId);
    // An unknown id is logged but not refused: the slot stays visible without a picture, keeps its
    // id and can still be tapped.
    if (m_pItemDef == nullptr)
    {
        g_pLogFunc("WARN", "CProfileItemSlot::Init(): no profile item %d", m_nItemId);
        return true;
    }
    AddIcon(m_pIconLoader, m_pItemDef->GetGraphic(), nullptr);
    AddIcon(m_pIconLoader, m_pItemDef->GetGraphicDetail(), &kDetailTint);
    AddIcon(m_pIconLoader, m_pItemDef->GetGraphicFrame(), nullptr);
    // The scale is worked out last because FitScale measures the pictures already added.
    if (m_pItemDef->GetCategory() == kKitCategory)
        m_pIconLoader->setScale(FitScale(m_pIconLoader, kKitFill));
    return true;
}

void CProfileItemSlot::Release()
{
    // The answer callback holds this slot, so it is cancelled before the row pointer and the base
    // go.
    m_warning.Cancel();
    m_pRow = nullptr;
    CBaseSGBLayer::Release();
}

bool CProfileItemSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"frameBtn", Slot(m_pFrameBtn)},
                                {"frameSelected", Slot(m_pFrameSelected)},
                                {"iconLoader", Slot(m_pIconLoader)}});
}

sg2d::extension::SEL_SGControlHandler CProfileItemSlot::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "onPressed") ? sgcontrol_selector(CProfileItemSlot::OnPressed) : nullptr;
}

void CProfileItemSlot::SetupTouch(sg2d::SGNode* pClipNode)
{
    (void)SetupButton(m_pFrameBtn, "", pClipNode);
}

void CProfileItemSlot::Deselect()
{
    if (m_pFrameBtn != nullptr && m_nItemId != -1)
        m_pFrameBtn->setEnabled(true);
}

bool CProfileItemSlot::IsSelected() const
{
    return m_pFrameBtn != nullptr && m_nItemId != -1 && !m_pFrameBtn->isEnabled();
}

void CProfileItemSlot::OnPressed(sg2d::SGObject*, unsigned int)
{
    // While the warning is open further taps are dropped, so only one popup asks at a time.
    if (!IsInitialised() || m_nItemId == -1 || m_warning.IsRunning())
        return;
    // The "none" choice has no definition and is therefore chosen without a warning.
    if (m_pItemDef == nullptr || !m_pItemDef->IsTm())
    {
        Choose();
        return;
    }
    CConfirmationPopup::TBPInitInfo warning;
    warning.title = ProfileScreens::Localize("##IDS_WARNING_HEADER##");
    warning.text = ProfileScreens::Localize("##IDS_WARNING_BADGE_DELETE##");
    warning.acceptText = "##IDS_BT_BACK##";
    warning.cancelText = "##IDS_BT_CONTINUE##";
    (void)m_warning.Follow(
        CConfirmationPopup::Show(warning),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            auto* pAnswer = dynamic_cast<CConfirmationPopup::TResult*>(pResult);
            // "Back" (true) keeps the selection as it was.
            if (bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr && !*pAnswer->GetResult())
                Choose();
        },
        CScreenCommand::Quiet());
}

void CProfileItemSlot::Choose()
{
    // The row is told first and the button disabled last, so the slot ends up selected even if the
    // row calls Deselect on it in between.
    if (m_pRow != nullptr)
        m_pRow->SelectItem(this);
    if (m_pFrameBtn != nullptr)
        m_pFrameBtn->setEnabled(false);
}
