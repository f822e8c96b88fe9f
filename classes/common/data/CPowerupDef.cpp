/*
 * Reads, writes and checks a power-up definition and turns it into a description and an icon node.
 * Loading stores only a modifier ID; the text and the icon both resolve it through
 * GetModifierDef(), which looks the definition up on demand and keeps it until the next load.
 * Category 3 gets its own rules: no duration is demanded of it, and its icon has a different base
 * and no frame.
 */
#include "classes/common/data/CPowerupDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CModifierDef.h"

namespace
{
const int kAcceleratorCategory = 3;
}

bool CPowerupDef::Load(const cJSON* pJson)
{
    if (!CItemDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    // A definition without this key gets -1, the same value as a freshly constructed object.
    reader.LoadProperty("modifier", m_nModifier, -1);
    reader.LoadProperty("duration", m_nDuration, 0);
    // A patched modifier ID must not keep answering with the old definition.
    m_pModifierDef = nullptr;
    return true;
}

cJSON* CPowerupDef::Save() const
{
    cJSON* pJson = CItemDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("modifier", m_nModifier);
    writer.SaveProperty("duration", m_nDuration);
    return pJson;
}

bool CPowerupDef::Check(std::string& strErrors) const
{
    const bool bValid = CItemDef::Check(strErrors);
    const char* const szKind = "Power up ";
    if (CGameContentMgr::FindDef<CModifierDef>(m_nModifier) == nullptr)
        AppendCheckLine(strErrors, szKind, ": La id del modificador es invalida\n");
    // A missing duration loads as 0, so it is reported here too: duration 0 in category 1 adds the
    // line, while duration 0 in category 3 does not.
    if (GetCategory() != kAcceleratorCategory && m_nDuration < 1)
        AppendCheckLine(strErrors, szKind, ": La duracion no puede ser 0\n");
    return bValid;
}

const CModifierDef* CPowerupDef::GetModifierDef() const
{
    // Only a found definition is kept. A null result leaves the member null, so the next call
    // searches again.
    if (m_pModifierDef == nullptr)
        m_pModifierDef = CGameContentMgr::FindDef<CModifierDef>(m_nModifier);
    return m_pModifierDef;
}

void CPowerupDef::GetDescriptionText(std::string& strOut) const
{
    const CModifierDef* pModifier = GetModifierDef();
    if (pModifier == nullptr)
    {
        g_pLogFunc("ERROR", "CPowerupDef::GetDescriptionText(): power-up %d has no modifier %d", GetID(), m_nModifier);
        // Without a modifier there is no value to insert, so the description is localized without
        // a parameter.
        strOut = IGameLocalization::Get().Localize(GetDescription());
        return;
    }
    strOut = IGameLocalization::Get().LocalizeParam(GetDescription(), std::to_string(pModifier->GetVal()));
}

sg2d::SGNode* CPowerupDef::CreateGraphicSprite() const
{
    IGameGraphics& graphics = IGameGraphics::Get();
    sg2d::SGNode* pNode = graphics.CreateNode();
    if (pNode == nullptr)
        return nullptr;
    const bool bAccelerator = GetCategory() == kAcceleratorCategory;
    sg2d::SGNode* pBase =
        graphics.CreateSprite(bAccelerator ? "grpEsp_iconAceleradorBase@2x.png" : "grpEsp_iconbasepowerup@2x.png");
    // A sprite that could not be created is left out, and the node is still returned with the
    // remaining layers.
    if (pBase != nullptr)
    {
        graphics.SetColor(pBase, GetIconColor());
        graphics.AddChild(pNode, pBase);
    }
    if (!bAccelerator)
        if (sg2d::SGNode* pFrame = graphics.CreateSprite("grpEsp_iconframepowerup@2x.png"))
            graphics.AddChild(pNode, pFrame);
    const CModifierDef* pModifier = GetModifierDef();
    if (pModifier != nullptr && !pModifier->GetIcon().empty())
        if (sg2d::SGNode* pIcon = graphics.CreateSprite(pModifier->GetIcon()))
            graphics.AddChild(pNode, pIcon);
    return pNode;
}
