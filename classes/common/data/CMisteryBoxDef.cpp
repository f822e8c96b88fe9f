/*
 * Loads, saves and checks a box with three prize pools and the number of prizes to take from each,
 * and draws its prizes. GeneratePrizes works on copies of the pools, so the definition stays
 * unchanged and can be drawn from again. Check compares the counts with the pool sizes and looks
 * each prize up in the content manager, so the other definitions have to be loaded before it runs.
 */
#include "classes/common/data/CMisteryBoxDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CDefRandom.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CShopPackDef.h"

namespace
{
const char* const kKind = "Caja Misteriosa ";

// A prize is a shop pack or an envelope; the card packs other than decks are the envelopes.
bool IsPrize(int32_t nId)
{
    if (CGameContentMgr::FindDef<CShopPackDef>(nId) != nullptr)
        return true;
    // The second lookup is needed because a deck can be found as a card pack too.
    return CGameContentMgr::FindDef<CCardPackDef>(nId) != nullptr && CGameContentMgr::FindDef<CDeckDef>(nId) == nullptr;
}

// The pool comes by value because each draw takes its entry out of it. With two entries and a
// count of 3, two prizes are added, then the line is logged and the draw stops; prizes already
// added stay.
void DrawFromPool(std::vector<int32_t> pool, uint32_t uCount, int32_t nBoxId, std::vector<int32_t>& prizes)
{
    for (uint32_t i = 0; i < uCount; ++i)
    {
        if (pool.empty())
        {
            g_pLogFunc("ERROR", "CMisteryBoxDef::GeneratePrizes(): box %d asks %u prizes of a shorter pool", nBoxId,
                       uCount);
            return;
        }
        prizes.push_back(CDefRandom::TakeRandom(pool));
    }
}
} // namespace

bool CMisteryBoxDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, -1);
    // A missing count becomes kNotSet, not 0, so Check reports it as a pool that is too small.
    reader.LoadProperty("hIq", m_uHardCount, kNotSet);
    reader.LoadProperty("mIq", m_uMediumCount, kNotSet);
    reader.LoadProperty("eIq", m_uEasyCount, kNotSet);
    reader.LoadProperty("rare", m_nRare, -1);
    reader.LoadProperty("tier", m_nTier, -1);
    CDefJson::LoadIntList(reader, "hItems", m_hardItems);
    CDefJson::LoadIntList(reader, "mItems", m_mediumItems);
    CDefJson::LoadIntList(reader, "eItems", m_easyItems);
    return true;
}

cJSON* CMisteryBoxDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("type", m_nType);
    writer.SaveProperty("hIq", m_uHardCount);
    writer.SaveProperty("mIq", m_uMediumCount);
    writer.SaveProperty("eIq", m_uEasyCount);
    writer.SaveProperty("rare", m_nRare);
    // A tier of 0 or less is left out, and loading the result gives -1.
    if (m_nTier > 0)
        writer.SaveProperty("tier", m_nTier);
    CDefJson::SaveIntList(writer, "hItems", m_hardItems);
    CDefJson::SaveIntList(writer, "mItems", m_mediumItems);
    CDefJson::SaveIntList(writer, "eItems", m_easyItems);
    return pJson;
}

bool CMisteryBoxDef::Check(std::string& strErrors) const
{
    // Only the base check decides the result. The findings below add text and leave bValid as it
    // is, so a caller has to look at strErrors as well.
    const bool bValid = CGameObjectDef::Check(strErrors);
    if (m_uHardCount == 0)
        AppendCheckLine(strErrors, kKind, ": Tiene que haber al menos 1 item dificil\n");
    if (m_uMediumCount == 0)
        AppendCheckLine(strErrors, kKind, ": Tiene que haber al menos 1 item Medio\n");
    if (m_uEasyCount == 0)
        AppendCheckLine(strErrors, kKind, ": Tiene que haber al menos 1 item facil\n");
    if (m_nRare < 1)
        AppendCheckLine(strErrors, kKind, ": La rareza no puede ser menor a 1\n");
    if (!CPlayerDef::IsValidLevelBand(m_nTier))
        AppendCheckLine(strErrors, kKind, ": El Tier es invalido\n");
    if (m_hardItems.size() < m_uHardCount)
        AppendCheckLine(strErrors, kKind, ": No hay suficientes items dificiles para los que se piden\n");
    if (m_mediumItems.size() < m_uMediumCount)
        AppendCheckLine(strErrors, kKind, ": No hay suficientes items medios para los que se piden\n");
    if (m_easyItems.size() < m_uEasyCount)
        AppendCheckLine(strErrors, kKind, ": No hay suficientes items faciles para los que se piden\n");
    const std::pair<const std::vector<int32_t>*, const char*> pools[] = {
        {&m_easyItems, " de items faciles es invalida\n"},
        {&m_mediumItems, " de items medios es invalida\n"},
        {&m_hardItems, " de items dificiles es invalida\n"}};
    for (const auto& [pPool, szEnd] : pools)
        for (int32_t nId : *pPool)
            if (!IsPrize(nId))
                AppendCheckLine(strErrors, kKind, ": La id de paquete " + std::to_string(nId) + szEnd);
    return bValid;
}

std::vector<int32_t> CMisteryBoxDef::GeneratePrizes() const
{
    std::vector<int32_t> prizes;
    // The order of the calls fixes the order of the result: with counts 1, 2 and 3, index 0 is
    // hard, 1 and 2 are medium and 3 to 5 easy. A short pool moves the later prizes forward.
    DrawFromPool(m_hardItems, m_uHardCount, GetID(), prizes);
    DrawFromPool(m_mediumItems, m_uMediumCount, GetID(), prizes);
    DrawFromPool(m_easyItems, m_uEasyCount, GetID(), prizes);
    return prizes;
}
