#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/SColorRGB.h"
#include "classes/common/data/CUnknownIdLog.h"
#include "classes/common/data/TProfileItem.h"
#include "classes/common/data/TTeamProfile.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sg2d
{
class SGNode;
}

class CGamePlayerData;
class CAlbumPrizeDef;
class CProfileItemDef;

// The player's catalogue of club-appearance items (the initial ones and those won through album prizes) and
// colour palette. It writes and reads the crest string, makes the random crest and kit of a new club and
// tracks album-prize progress. One lives in the player record.
class CProfileMgr
{
public:
    using TItemList = std::vector<const CProfileItemDef*>;

    CProfileMgr() = default;
    virtual ~CProfileMgr() = default;
    CProfileMgr(const CProfileMgr&) = delete;
    CProfileMgr& operator=(const CProfileMgr&) = delete;

    // The local player's manager, or null without a player record.
    static CProfileMgr* Get();

    // Fills the catalogue and palette from the initial items and the won prizes, then checks the prizes.
    virtual bool Init(CGamePlayerData* pOwner, const std::set<int32_t>& wonPrizes);

    // The available items of a category and subcategory (an empty list for a pair the catalogue lacks).
    const TItemList& GetItems(int nCategory, int nSubcategory) const;
    // The items of a category, highest subcategory first, catalogue order within one.
    TItemList GetCategoryItems(int nCategory) const;
    const std::vector<SColorRGB>& GetPalette() const { return m_palette; }
    const std::set<int32_t>& GetWonPrizes() const { return m_wonPrizes; }

    // On the local player's palette: the first equal entry, or -1.
    static int GetPaletteIndex(const SColorRGB& color);
    // On the local player's palette: the entry, black outside the palette.
    static SColorRGB GetPaletteColor(int nIndex);
    // On the local player's palette: the index a crest string writes for the colour, the nearest entry for a
    // colour outside the palette (0 for an empty palette).
    static int GetWritablePaletteIndex(const SColorRGB& color);
    int FindPaletteIndex(const SColorRGB& color) const;
    int FindNearestPaletteIndex(const SColorRGB& color) const;
    SColorRGB GetPaletteEntry(int nIndex) const;
    // A palette colour other than black; the first palette colour when the draws find none.
    SColorRGB GetRandomNonBlackColor() const;

    // Crest strings: one "id:base-detail;" token per layer with a definition. A token that cannot be read gives
    // an empty layer; fewer than four layers are filled up with empty ones.
    static std::vector<TProfileItem> ParseProfileString(const std::string& strText);
    // The profile with a predefined club's name, crest and kit (the first element of its kit text).
    static void ApplyClubLooks(TTeamProfile& profile, const std::string& strName, const std::string& strShieldId,
                               const std::string& strShirtId);
    static std::string BuildProfileString(const std::vector<TProfileItem>& layers);
    static std::string BuildLayerString(const TProfileItem& layer);
    static const CProfileItemDef* FindItemDef(int32_t nItemId);

    // Autoreleased nodes with anchor point (0.5, 0.5). A layer (or kit) node holds its item's graphic, detail and
    // frame sprites, tinted and covering the node; an empty layer or an item without definition has no content (an
    // unknown item is logged once per item and game).
    // A crest node holds its layer nodes at its centre and takes the first layer's size. Sprites come from the
    // registered game graphics.
    static sg2d::SGNode* CreateLayerNode(const TProfileItem& layer);
    static sg2d::SGNode* CreateProfileNode(const std::vector<TProfileItem>& layers);
    static sg2d::SGNode* CreateProfileNodeFromString(const std::string& strText);

    // Four layers: base, blazon and ornament drawn from the catalogue, the fourth empty.
    void GenerateRandomShield(std::vector<TProfileItem>& out) const;
    void GenerateRandomShirt(TProfileItem& out) const;

    // Wins every prize whose progress has reached its quantity.
    void CheckAlbumPrizes();
    int GetAlbumPrizeProgress(const CAlbumPrizeDef& prize) const;
    bool IsAlbumPrizeWon(int32_t nPrizeId) const { return m_wonPrizes.count(nPrizeId) > 0; }

    // Fired with each prize won.
    TEvent<const CAlbumPrizeDef*> OnAlbumPrizeWon;

private:
    void AddItem(const CProfileItemDef& item);
    // Draws a palette index; -1 for an empty palette.
    int DrawPaletteIndex() const;
    // Base and detail colours of a blazon or ornament: two different non-black colours, or the first two palette
    // colours when the palette lacks them.
    void DrawLayerColors(TProfileItem& layer) const;
    int CountMatches(const CAlbumPrizeDef& prize) const;

    // Items of other players' crests and kits that the content lacks.
    static CUnknownIdLog& UnknownItems();

    CGamePlayerData* m_pOwner = nullptr;
    CUnknownIdLog m_unknownItems{"CProfileMgr::CreateLayerNode()", "profile item"};
    std::map<int, std::map<int, TItemList>> m_items;
    std::set<int32_t> m_wonPrizes;
    std::vector<SColorRGB> m_palette;
};
