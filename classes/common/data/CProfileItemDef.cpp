/*
 * Reads, writes and checks the definition of one crest or shirt item. Load fills the fields from
 * JSON, Save leaves out keys that hold their load default, so the two must agree on those
 * defaults, and Check looks up the sprite frames in the game graphics. The colour is read and
 * written for the colour category alone.
 */
#include "classes/common/data/CProfileItemDef.h"

#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/GameUtils.h"

bool CProfileItemDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("category", m_nCategory, 0);
    reader.LoadProperty("subcategory", m_nSubcategory, 0);
    reader.LoadProperty("graphic", m_strGraphic, "");
    reader.LoadProperty("graphicFrame", m_strGraphicFrame, "");
    reader.LoadProperty("graphicDetail", m_strGraphicDetail, "");
    reader.LoadProperty("bInitial", m_bInitial, true);
    reader.LoadProperty("tm", m_bTm, false);
    // White is set before the early return, so reloading as another category cannot keep an old
    // colour.
    m_color = {255, 255, 255};
    if (m_nCategory != kCategoryColor)
        return true;
    std::string strColor;
    reader.LoadProperty("color", strColor, "");
    const std::vector<std::string> pieces = GameUtils::Split(strColor, ',');
    // Exactly three parts are needed, otherwise white stays: "255,128,0" gives r 255, g 128, b 0.
    // Each part is narrowed to a byte, so 256 would become 0.
    if (pieces.size() == 3)
        m_color = {static_cast<uint8_t>(GameUtils::ToInt(pieces[0])), static_cast<uint8_t>(GameUtils::ToInt(pieces[1])),
                   static_cast<uint8_t>(GameUtils::ToInt(pieces[2]))};
    return true;
}

cJSON* CProfileItemDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    if (m_nCategory != 0)
        (void)writer.SaveProperty("category", m_nCategory);
    if (m_nSubcategory != 0)
        (void)writer.SaveProperty("subcategory", m_nSubcategory);
    if (!m_strGraphic.empty())
        CDefJson::SaveText(writer, "graphic", m_strGraphic);
    if (!m_strGraphicFrame.empty())
        CDefJson::SaveText(writer, "graphicFrame", m_strGraphicFrame);
    if (!m_strGraphicDetail.empty())
        CDefJson::SaveText(writer, "graphicDetail", m_strGraphicDetail);
    // Load defaults this key to true, so false is the value that has to be written.
    if (!m_bInitial)
        (void)writer.SaveProperty("bInitial", false);
    if (m_bTm)
        (void)writer.SaveProperty("tm", true);
    if (m_nCategory == kCategoryColor)
        CDefJson::SaveText(writer, "color", GameUtils::FormatColor(m_color));
    return pJson;
}

bool CProfileItemDef::Check(std::string& strErrors) const
{
    // Missing frames add lines to strErrors but do not change the returned result.
    const bool bValid = IsValid();
    IGameGraphics& graphics = IGameGraphics::Get();
    const auto checkFrame = [&](const std::string& strFrame)
    {
        if (!graphics.FrameExists(strFrame))
            AppendCheckLine(strErrors, "Profile item ", ": El grafico " + strFrame + " no existe\n");
    };
    checkFrame(m_strGraphic);
    if (m_nCategory != kCategoryColor && !m_strGraphicDetail.empty())
        checkFrame(m_strGraphicDetail);
    if (!m_strGraphicFrame.empty())
        checkFrame(m_strGraphicFrame);
    return bValid;
}
