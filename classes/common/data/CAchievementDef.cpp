/*
 * Reads, writes and checks achievement definitions, and builds their icons. An achievement icon is
 * layered in the order its nodes are added: base, then graphic, then star, with the base's frame
 * name derived from the rank and the star's from the category. A layer whose sprite cannot be made
 * is left out and the others are still added.
 */
#include "classes/common/data/CAchievementDef.h"

#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CQuestDef.h"

bool CAchievementDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("dep", m_bDep, false);
    reader.LoadProperty("desc", m_strDesc, "");
    // In these four numbers -1 stands for unset, and Save leaves that value out.
    reader.LoadProperty("cat", m_nCat, -1);
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("ord", m_nOrd, -1);
    reader.LoadProperty("qId", m_nQId, -1);
    reader.LoadProperty("gph", m_strGph, "");
    return true;
}

cJSON* CAchievementDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    // Fields still at the defaults given in Load are not written, which keeps the saved object
    // short.
    if (!m_strName.empty())
        CDefJson::SaveText(writer, "name", m_strName);
    if (m_bDep)
        (void)writer.SaveProperty("dep", true);
    if (!m_strDesc.empty())
        CDefJson::SaveText(writer, "desc", m_strDesc);
    // The first pair spells out its type and so fixes the element type for the plain braces after
    // it.
    for (const auto& [szName, nValue] : {std::pair{"cat", m_nCat}, {"type", m_nType}, {"ord", m_nOrd}, {"qId", m_nQId}})
        if (nValue != -1)
            (void)writer.SaveProperty(szName, nValue);
    if (!m_strGph.empty())
        CDefJson::SaveText(writer, "gph", m_strGph);
    return pJson;
}

bool CAchievementDef::Check(std::string& strErrors) const
{
    // The result is the base validity alone; the checks below add messages without changing it.
    const bool bValid = IsValid();
    const char* const szKind = "Logro ";
    if (CGameContentMgr::FindDef<CQuestDef>(m_nQId) == nullptr)
        AppendCheckLine(strErrors, szKind, ": La no existe quest con id" + std::to_string(m_nQId) + "\n");
    if (!IGameGraphics::Get().FrameExists(m_strGph))
        AppendCheckLine(strErrors, szKind, ": El grafico " + m_strGph + " no existe\n");
    if (m_nType == 0 && m_nCat != -1)
        AppendCheckLine(strErrors, szKind, ": La categoria de los trofeos debe ser -1\n");
    return bValid;
}

std::string CAchievementDef::GetBaseFrameName(bool bAchieved) const
{
    // Ranks count from 0 but frames from 01, so rank 2 gives "GrpEsp_iconachievement_base_03".
    if (m_nOrd < 0 || m_nOrd > 4)
        return "";
    return "GrpEsp_iconachievement_base_0" + std::to_string(m_nOrd + 1) + (bAchieved ? "@2x.png" : "_gray@2x.png");
}

std::string CAchievementDef::GetStarFrameName() const
{
    static const char* const s_stars[] = {"standard", "bronze", "silver", "gold", "diamond"};
    if (m_nCat < 22 || m_nCat > 36)
        return "";
    // The range holds three runs of five, one star per step: category 28 gives 6 % 5 = 1, bronze,
    // and 36 gives 14 % 5 = 4, diamond.
    return std::string("GrpEsp_star") + s_stars[(m_nCat - 22) % 5] + "achievement@2x.png";
}

sg2d::SGNode* CAchievementDef::CreateIcon(bool bAchieved) const
{
    IGameGraphics& graphics = IGameGraphics::Get();
    // For trophies bAchieved plays no part: earned or not, they look the same.
    if (m_nType == 0)
        return graphics.CreateSprite(m_strGph);
    sg2d::SGNode* pNode = graphics.CreateNode();
    if (pNode == nullptr)
        return nullptr;
    // A rank without a base image has nothing to draw under the graphic.
    const std::string strBase = GetBaseFrameName(bAchieved);
    if (sg2d::SGNode* pBase = strBase.empty() ? nullptr : graphics.CreateSprite(strBase))
        graphics.AddChild(pNode, pBase);
    // Until it is earned, an achievement shows the gray base alone.
    if (!bAchieved)
        return pNode;
    if (sg2d::SGNode* pGraphic = graphics.CreateSprite(m_strGph))
        graphics.AddChild(pNode, pGraphic);
    const std::string strStar = GetStarFrameName();
    if (sg2d::SGNode* pStar = strStar.empty() ? nullptr : graphics.CreateSprite(strStar))
    {
        graphics.SetPositionY(pStar, -20.0f);
        graphics.AddChild(pNode, pStar);
    }
    return pNode;
}
