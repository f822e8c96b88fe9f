/*
 * Shows the worlds that are not hidden as rows of a list and answers with the name of the chosen
 * one. Init writes the headings, fills the list from the server config and then records the popup
 * as the one shown. A tapped row calls SelectUniverse through its owner pointer, while
 * OnServerSelected reaches the same method through the recorded popup. Release withdraws that
 * record and empties the list before the base part goes.
 */
#include "classes/client/view/gui/account/CUniverseSelectPopup.h"

#include "classes/client/system/CServersConfig.h"
#include "classes/client/view/gui/account/CServerSlot.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"

#include <memory>
#include <vector>

void CUniverseSelectPopup::OnServerSelected(const std::string& strWorld)
{
    // With no popup recorded the choice is dropped without an answer.
    if (ms_pShown != nullptr)
        ms_pShown->SelectUniverse(strWorld);
}

bool CUniverseSelectPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!TResultPopup::Init(info))
        return false;
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_SELECT_UNIVERSE_TITLE##"));
    WidgetBinding::SetText(m_pDescription, texts.Localize("##IDS_SELECT_UNIVERSE_DESC##"));
    WidgetBinding::SetText(m_pNameHeading, texts.Localize("##IDS_SELECT_UNIVERSE_NAME##"));
    WidgetBinding::SetText(m_pLanguageHeading, texts.Localize("##IDS_SELECT_UNIVERSE_LANGUAGE##"));
    WidgetBinding::SetText(m_pOccupancyHeading, texts.Localize("##IDS_SELECT_UNIVERSE_OCCUPANCY##"));
    CCustomButton::Setup(m_pClose, "", true, sgcontrol_selector(CUniverseSelectPopup::OnClose), this);
    FillList();
    // Set last, so that OnServerSelected only finds a popup whose texts and list are in place. A
    // later popup takes over the record.
    ms_pShown = this;
    return true;
}

void CUniverseSelectPopup::Release()
{
    // Only its own record is cleared: if a second popup has been set up since, releasing the first
    // must not hide the second.
    if (ms_pShown == this)
        ms_pShown = nullptr;
    // The rows hold a plain pointer to this popup, so the list goes first, while the popup is
    // still whole. A popup that was never initialised skips this.
    if (IsInitialised() && m_pList != nullptr)
        m_pList->Release();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CUniverseSelectPopup::GetLayerInfo()
{
    TLayerInfo info = WidgetBinding::PopupLayerInfo(kKindScreen);
    info.hidesPrevious = true;
    return info;
}

bool CUniverseSelectPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)},
                                {"seleccionaTexto", Slot(m_pDescription)},
                                {"nombre", Slot(m_pNameHeading)},
                                {"idioma", Slot(m_pLanguageHeading)},
                                {"ocupacion", Slot(m_pOccupancyHeading)},
                                {"vlist", Slot(m_pList)},
                                {"closeButton", Slot(m_pClose)}});
}

void CUniverseSelectPopup::FillList()
{
    if (m_pList == nullptr)
        return;
    CGenericScrollList::TGLInitInfo listInfo;
    listInfo.touchMode = CScrollList::kTouchSlotsAndScroll;
    (void)m_pList->Init(listInfo);
    // Each row is allocated on its own, so its address stays the same when the vector grows. The
    // rows are freed when this method returns, after the list has been given them.
    std::vector<std::unique_ptr<CServerSlot::TSlotInitInfo>> rows;
    // Without a server config the list is still set up, just with no rows.
    if (const CServersConfig* pServers = CServersConfig::GetInstance())
        for (const CServersConfig::SServerInfo& server : pServers->m_servers)
        {
            if (server.hidden)
                continue;
            auto pRow = std::make_unique<CServerSlot::TSlotInitInfo>();
            pRow->name = server.id;
            pRow->language = server.language;
            pRow->occupancy = static_cast<float>(server.activeUsers);
            pRow->owner = this;
            // The list sorts a batch by this key: the stored order stands.
            pRow->order = static_cast<int>(rows.size());
            // The order was taken from the row count before this row is added, so it starts at 0
            // and hidden worlds leave no gap: with A, a hidden B and C, A gets 0 and C gets 1.
            rows.push_back(std::move(pRow));
        }
    // The list takes plain pointers to the base info, so this second vector only lends what the
    // rows own.
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (const auto& pRow : rows)
        infos.push_back(pRow.get());
    m_pList->AddSlots(infos, false);
}

// Both ways of choosing end here: the answer is given and this popup is popped.
void CUniverseSelectPopup::SelectUniverse(const std::string& strWorld)
{
    (void)Answer(strWorld, kPopThis);
}

// The result is failed only when Close reports true; otherwise it is left as it is.
void CUniverseSelectPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // Closing answers nothing: the result fails with an empty id.
    if (Close(kPopThis))
        FailPending();
}
