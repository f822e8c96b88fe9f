/*
 * Fills a requirement row from its init info and undoes at Release what would leak into a later
 * Init: the shifted type text, the added icon, the tooltip text and the listener. The selected
 * look is a pair of nodes of which one is shown at a time. A caller turns it on with ShowSelected,
 * and the tooltip's closed event turns it off again.
 */
#include "classes/client/view/gui/kit/CResourceSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CTooltipResources.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/particle_nodes/SGParticleSystemQuad.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;

namespace
{
// How far the type text moves left on a row without an icon.
constexpr float kNoIconShift = 10.0f;

} // namespace

CResourceSlot::~CResourceSlot()
{
    // The qualified name states which Release runs: the parts of a derived class are already
    // destroyed at this point.
    CResourceSlot::Release();
}

bool CResourceSlot::Init(const TSlotInitInfo& slotInfo)
{
    // When the base refuses but the row is initialised, the contents below are left as they were
    // and the result is still true.
    if (!CBaseSGBSlot::Init(slotInfo) || !IsInitialised())
        return IsInitialised();
    if (slotInfo.naturalIconSize && m_pIconContainer != nullptr)
        m_pIconContainer->setScale(1.0f);
    if (slotInfo.icon == nullptr)
    {
        if (m_pType != nullptr)
        {
            // The layout position is saved before the shift so that Release can restore it.
            // Without that, each Init without an icon would move the text further: x 50 would
            // become 40, then 30.
            m_typePosition = m_pType->getPosition();
            m_pType->setPositionX(m_typePosition.x - kNoIconShift);
            m_bTypeMoved = true;
        }
    }
    else if (m_pIconContainer != nullptr)
    {
        // The row holds its own reference besides the holder's, because DropIcon needs the node to
        // hand it back.
        m_pIcon.reset(slotInfo.icon);
        m_pIconContainer->addChild(m_pIcon);
    }
    WidgetBinding::SetText(m_pType, slotInfo.typeText);
    WidgetBinding::SetText(m_pNeed, slotInfo.needText);
    WidgetBinding::SetText(m_pHave, slotInfo.haveText);
    if (m_pHave != nullptr)
        m_pHave->setColor(slotInfo.haveColour);
    if (m_pParticles != nullptr)
        m_pParticles->setScale(0.0f);
    m_strTooltip = slotInfo.tooltipText;
    GameUtils::SetVisible(m_pInfoUnread, !m_strTooltip.empty());
    ShowUnselected();
    // The closed event belongs to the tooltip class, not to one tooltip, so each connected row
    // hears it.
    m_tooltipListener.Connect(CTooltipResources::OnTooltipClosed(), this, &CResourceSlot::OnTooltipClosed);
    return IsInitialised();
}

void CResourceSlot::Release()
{
    if (IsInitialised())
    {
        m_tooltipListener.Disconnect();
        DropIcon();
        if (m_bTypeMoved && m_pType != nullptr)
            m_pType->setPosition(m_typePosition);
        m_bTypeMoved = false;
        m_strTooltip.clear();
    }
    CBaseSGBSlot::Release();
}

void CResourceSlot::DropIcon()
{
    if (m_pIcon == nullptr)
        return;
    // The local reference keeps the node alive until this function ends, even after its parent has
    // let go of it.
    const sg2d::SGRef<SGNode> pIcon = std::move(m_pIcon);
    // A layout-bound icon (a building's level badge) goes back where it came from.
    if (auto* pLayer = dynamic_cast<CBaseSGBLayer*>(pIcon.get()))
        ReturnToPool(pLayer);
    else
        pIcon->removeFromParentAndCleanup(true);
}

bool CResourceSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // A member whose name the layout never supplies stays null, hence the null checks before these
    // fields are used.
    return WidgetBinding::Bind(pName, pNode,
                               {{"iconContainer", Slot(m_pIconContainer)},
                                {"itemTipo_v2", Slot(m_pType)},
                                {"itemNecesitas_v2", Slot(m_pNeed)},
                                {"itemTienes_v2", Slot(m_pHave)},
                                {"particulas", Slot(m_pParticles)},
                                {"select", Slot(m_pSelect)},
                                {"noSelect", Slot(m_pNoSelect)},
                                {"infoUnread", Slot(m_pInfoUnread)}});
}

void CResourceSlot::ShowSelected()
{
    GameUtils::SetVisible(m_pSelect, true);
    GameUtils::SetVisible(m_pNoSelect, false);
}

void CResourceSlot::ShowUnselected()
{
    GameUtils::SetVisible(m_pSelect, false);
    GameUtils::SetVisible(m_pNoSelect, true);
}

bool CResourceSlot::IsSelectedShown() const
{
    return m_pSelect != nullptr && m_pSelect->isVisible();
}

void CResourceSlot::OnTooltipClosed(int)
{
    ShowUnselected();
}
