/*
 * Fills one row of the world list and passes a tap on it to the popup that owns the list. The
 * layout's nodes are bound to the three labels first, then Init copies the row's data and writes
 * the texts, turning the language and the player count into text keys. The copied data also serves
 * the tap later, when the world's name goes back to the owner.
 */
#include "classes/client/view/gui/account/CServerSlot.h"

#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/view/gui/account/CUniverseSelectPopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"

const char* CServerSlot::LanguageKey(int nLanguage)
{
    switch (nLanguage)
    {
    case CLocalizationMgr::kSpanish:
        return "##IDS_CONFIG_LANG_SPANISH##";
    case CLocalizationMgr::kChinese:
        return "##IDS_CONFIG_LANG_CHINESE##";
    case CLocalizationMgr::kGerman:
        return "##IDS_CONFIG_LANG_GERMAN##";
    default:
        return "##IDS_CONFIG_LANG_ENGLISH##";
    }
}

const char* CServerSlot::OccupancyKey(float fOccupancy)
{
    // Stands in for the game settings while there is no global config, so a level can be told even
    // then.
    const CGlobalConfig::SGameSettings defaults;
    const CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    const CGlobalConfig::SGameSettings& settings = pConfig != nullptr ? pConfig->m_appConfig.game_settings : defaults;
    // The thresholds are tested from the lowest up and the first one above the count decides, so
    // they have to be in ascending order. With thresholds of 100, 200 and 300, a count of 99 is
    // low, 100 is medium and 300 is full.
    if (fOccupancy < static_cast<float>(settings.occupancyMedium))
        return "##IDS_OCCUPANCY_LOW##";
    if (fOccupancy < static_cast<float>(settings.occupancyHigh))
        return "##IDS_OCCUPANCY_MEDIUM##";
    if (fOccupancy < static_cast<float>(settings.occupancyFull))
        return "##IDS_OCCUPANCY_HIGH##";
    return "##IDS_OCCUPANCY_FULL##";
}

CServerSlot::~CServerSlot()
{
    CServerSlot::Release();
}

bool CServerSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    // When the base refuses but the slot is already initialised, this reports true and leaves the
    // earlier data and texts in place.
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    // A copy is needed because the popup's row infos live only as long as its FillList call, while
    // the tap needs the name and owner later.
    m_info = slotInfo;
    // The id comes from the shared list: shown as plain text, never as a text key.
    WidgetBinding::SetText(m_pName, m_info.name);
    WidgetBinding::SetText(m_pLanguage, IGameLocalization::Get().Localize(LanguageKey(m_info.language)));
    WidgetBinding::SetText(m_pOccupancy, IGameLocalization::Get().Localize(OccupancyKey(m_info.occupancy)));
    return true;
}

bool CServerSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(
        pName, pNode, {{"nombre", Slot(m_pName)}, {"idioma", Slot(m_pLanguage)}, {"ocupacion", Slot(m_pOccupancy)}});
}

void CServerSlot::OnTapped()
{
    // The owner is a plain pointer that is not kept alive from here; without one a tap does
    // nothing.
    if (m_info.owner != nullptr)
        m_info.owner->SelectUniverse(m_info.name);
}
