/*
 * Builds a step's icon from stacked sprites and restyles it by state. Init empties the holder,
 * adds shadow, disc, event icon and frame, and ends in SetState, which looks the state up in
 * kLooks and applies its timeline, visibility and colour. m_pDisc and m_pEventIcon point at
 * children of the holder, so they are cleared whenever it is emptied.
 */
#include "classes/client/view/gui/match/CPowerMoveStepIcon.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/CMatchEventDef.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

using WidgetBinding::Slot;

namespace
{
constexpr const char* kMaskFrame = "grpEsp_iconGameMaskColorDefault01@2x.png";
constexpr const char* kCircleFrame = "grpEsp_iconGameCircleFrame@2x.png";
constexpr uint8_t kShadowOpacity = 50;
constexpr float kIconScale = 1.15f;

// The look of one state. The disc colour is read only when bDisc is true, so the black in the last
// two rows is never applied.
struct SLook
{
    int nState;
    const char* szTimeline;
    bool bEventIcon;
    bool bDisc;
    sg2d::sgColor3B disc;
};

// What each state shows; 3 and 4 are drawn alike, without the disc or the glow.
const SLook kLooks[] = {
    {CPowerMoveStepIcon::kToCome, "interrogante", false, true, {29, 100, 200}},
    {CPowerMoveStepIcon::kCurrent, "evento", true, true, {32, 125, 252}},
    {CPowerMoveStepIcon::kSucceeded, "ok", true, true, {100, 160, 39}},
    {CPowerMoveStepIcon::kFailed, "fail", true, true, {180, 40, 0}},
    {CPowerMoveStepIcon::kPlain, "evento", true, false, {0, 0, 0}},
    {CPowerMoveStepIcon::kPlainLost, "evento", true, false, {0, 0, 0}},
};
} // namespace

CPowerMoveStepIcon::~CPowerMoveStepIcon()
{
    CPowerMoveStepIcon::Release();
}

bool CPowerMoveStepIcon::Init(const TIconInitInfo& icon)
{
    if (!CBaseSGBLayer::Init(icon))
        return false;
    if (auto* pQuestion = dynamic_cast<sg2d::SGLabelTTF*>(m_pQuestion))
        pQuestion->setColor(sg2d::sgColor3B{255, 255, 255});
    m_pDisc = nullptr;
    m_pEventIcon = nullptr;
    if (m_pIconHolder != nullptr)
    {
        // The same icon can be initialised again, as CPowerMoveSteps does when a move finishes;
        // without this the sprites would pile up.
        m_pIconHolder->removeAllChildrenWithCleanup(true);
        // The order of adding is the drawing order: shadow at the bottom, then disc, event icon
        // and circle frame on top.
        if (sg2d::SGSprite* pShadow = AddSprite(kMaskFrame))
        {
            pShadow->setColor(sg2d::sgColor3B{0, 0, 0});
            pShadow->setOpacity(kShadowOpacity);
        }
        m_pDisc = AddSprite(kMaskFrame);
        if (m_pDisc != nullptr)
            m_pDisc->setColor(sg2d::sgColor3B{32, 125, 252});
        // With no definition the name is empty: AddSprite logs a warning and returns null, and
        // SetState then skips the event icon.
        m_pEventIcon = AddSprite(icon.eventDef != nullptr ? icon.eventDef->GetIcon() : std::string());
        (void)AddSprite(kCircleFrame);
    }
    setTouchEnabled(false);
    if (m_pFail != nullptr)
        m_pFail->setVisible(false);
    if (m_pCheck != nullptr)
        m_pCheck->setVisible(false);
    setScale(kIconScale);
    // Has to follow the sprites' creation, since it hides the event icon and gives the disc its
    // to-come colour, replacing the one set above.
    SetState(kToCome);
    return IsInitialised();
}

sg2d::SGSprite* CPowerMoveStepIcon::AddSprite(const std::string& strFrame)
{
    sg2d::SGSprite* pSprite = strFrame.empty() ? nullptr : sg2d::SGSprite::createWithSpriteFrameName(strFrame.c_str());
    if (pSprite == nullptr)
    {
        g_pLogFunc("WARN", "CPowerMoveStepIcon: no icon frame \"%s\"", strFrame.c_str());
        return nullptr;
    }
    pSprite->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    // The holder is not checked here; Init calls this only once it knows the holder exists.
    m_pIconHolder->addChild(pSprite);
    return pSprite;
}

void CPowerMoveStepIcon::Release()
{
    if (IsInitialised() && m_pIconHolder != nullptr)
        m_pIconHolder->removeAllChildrenWithCleanup(true);
    // Cleared whether or not the layer was initialised, so neither pointer outlives the sprites.
    m_pDisc = nullptr;
    m_pEventIcon = nullptr;
    CBaseSGBLayer::Release();
}

bool CPowerMoveStepIcon::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"iconEvento", Slot(m_pIconHolder)},
                                {"nodeFail", Slot(m_pFail)},
                                {"check", Slot(m_pCheck)},
                                {"glow", Slot(m_pGlow)},
                                {"interrogante", Slot(m_pQuestion)}});
}

void CPowerMoveStepIcon::SetState(int nState)
{
    // Stored before the lookup: a value with no row in kLooks changes GetState() but leaves the
    // look as it was.
    m_nState = nState;
    for (const SLook& look : kLooks)
    {
        if (look.nState != nState)
            continue;
        PlayTimeline(look.szTimeline);
        if (m_pEventIcon != nullptr)
            m_pEventIcon->setVisible(look.bEventIcon);
        if (m_pDisc != nullptr)
        {
            m_pDisc->setVisible(look.bDisc);
            if (look.bDisc)
                m_pDisc->setColor(look.disc);
        }
        // The glow is only ever hidden here; states with a disc leave it as it is.
        if (!look.bDisc && m_pGlow != nullptr)
            m_pGlow->setVisible(false);
        return;
    }
}
