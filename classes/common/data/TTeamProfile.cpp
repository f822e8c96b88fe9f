/*
 * Stores a club's name, trophies, shirt and crest in one JSON object and reads them back from data
 * that other players may have written. The shirt is spread over properties of the object itself,
 * while each crest layer is an inner object with a numbered key. The stored layer count, not the
 * keys present, decides how many layers are read. Loading therefore bounds the name and the count
 * before it uses them.
 */
#include "classes/common/data/TTeamProfile.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/PlayerTexts.h"

#include <cjson/cJSON.h>

#include <cstdio>

namespace
{
// Save and Load both build their keys here, so they agree: layer 0 is "shieldItem0".
std::string LayerKey(int nLayer)
{
    char szKey[32];
    std::snprintf(szKey, sizeof(szKey), "shieldItem%d", nLayer);
    return szKey;
}
} // namespace

void TTeamProfile::Save(CDataSnapshot::CObjectItemHandler& handler) const
{
    handler.SaveProperty("teamName", teamName.c_str());
    CDataSnapshot::CArrayItemHandler trophies = handler.SaveInnerArray("trophyIds");
    // Writes exactly kTrophySlots elements: a shorter list is filled with -1, and trophies past
    // the last slot are not stored.
    for (int i = 0; i < kTrophySlots; ++i)
        trophies.SaveElement(i < static_cast<int>(trophyIds.size()) ? static_cast<int>(trophyIds[i]) : -1);
    handler.SaveProperty("shirtDID", static_cast<int>(shirt.itemId));
    TProfileItem::SaveColor(handler, "shirtBC", shirt.baseColor);
    TProfileItem::SaveColor(handler, "shirtDC", shirt.detailColor);
    handler.SaveProperty("numShieldElements", static_cast<int>(shieldLayers.size()));
    for (size_t i = 0; i < shieldLayers.size(); ++i)
    {
        CDataSnapshot::CObjectItemHandler layer = handler.SaveInnerObject(LayerKey(static_cast<int>(i)).c_str());
        shieldLayers[i].Save(layer);
    }
}

void TTeamProfile::Load(const CDataSnapshot::CObjectItemHandler& handler)
{
    handler.LoadProperty("teamName", teamName, "");
    (void)PlayerTexts::Cut(teamName, PlayerTexts::kMaxTeamNameChars, "TTeamProfile::Load()", "the club name");
    trophyIds.clear();
    CDataSnapshot::CArrayItemHandler trophies = handler.LoadInnerArray("trophyIds");
    // Without the array the list stays empty; the padding below applies only when there is one.
    if (trophies.HasJSON())
    {
        int nIndex = 0;
        const cJSON* pTrophy = nullptr;
        cJSON_ArrayForEach(pTrophy, trophies.GetJSON())
        {
            int nTrophy = -1;
            // Profiles come from other players: a mistyped trophy is an empty slot.
            if (cJSON_IsNumber(pTrophy) || cJSON_IsArray(pTrophy))
                (void)trophies.LoadElement(nIndex, nTrophy, -1);
            else
                g_pLogFunc("WARN", "TTeamProfile::Load(): trophy %d is no number; slot left empty", nIndex);
            // A rejected element is added as -1 too, so later trophies keep their slots.
            trophyIds.push_back(nTrophy);
            ++nIndex;
        }
        while (trophyIds.size() < static_cast<size_t>(kTrophySlots))
            trophyIds.push_back(-1);
    }
    int nValue = 0;
    handler.LoadProperty("shirtDID", nValue, 0);
    shirt.itemId = nValue;
    shirt.baseColor = TProfileItem::LoadColor(handler, "shirtBC");
    shirt.detailColor = TProfileItem::LoadColor(handler, "shirtDC");
    handler.LoadProperty("numShieldElements", nValue, 0);
    // Capped before the count sizes the vector, so a huge stored number cannot make it allocate
    // that much.
    if (nValue > kMaxShieldLayers)
    {
        g_pLogFunc("WARN", "TTeamProfile::Load(): too many crest layers: %d, kept %d", nValue, kMaxShieldLayers);
        nValue = kMaxShieldLayers;
    }
    // A negative count is caught before the cast, which would turn it into a huge size; it gives
    // no layers and the loop does not run. The fresh items also mean that a layer whose object is
    // missing stays empty.
    shieldLayers.assign(nValue > 0 ? static_cast<size_t>(nValue) : 0u, TProfileItem());
    for (int i = 0; i < nValue; ++i)
    {
        CDataSnapshot::CObjectItemHandler layer = handler.LoadInnerObject(LayerKey(i).c_str());
        if (layer.HasJSON())
            shieldLayers[i].Load(layer);
    }
}
