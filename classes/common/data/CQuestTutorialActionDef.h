#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <utility>
#include <vector>

// One step of the tutorial ("TutorialActions.json"). Steps form chains through "nextId"; "type" names the
// tutorial layer shown (0 popup, 1 tooltip, 2 input, 3 city input, 4 wait, 5 conditional input, 6 edit popup).
class CQuestTutorialActionDef : public CGameObjectDef
{
public:
    struct SPoint
    {
        float x = 0.0f;
        float y = 0.0f;
        bool operator==(const SPoint&) const = default;
    };
    using TItem = std::pair<int32_t, int32_t>;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // Two numbers joined by "-" (x, then y); any other text gives (0, 0).
    void SetPos(const std::string& strText);

    int32_t GetOrient() const { return m_nOrient; }
    int32_t GetType() const { return m_nType; }
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetText() const { return m_strText; }
    int32_t GetCond() const { return m_nCond; }
    const SPoint& GetPos() const { return m_pos; }
    int32_t GetExt() const { return m_nExt; }
    int32_t GetNextId() const { return m_nNextId; }
    bool GetSGame() const { return m_bSGame; }
    const std::vector<int32_t>& GetTags() const { return m_tags; }
    const std::vector<TItem>& GetItems() const { return m_items; }

private:
    int32_t m_nOrient = -1;
    int32_t m_nType = -1;
    std::string m_strTitle;
    std::string m_strText;
    int32_t m_nCond = 0;
    SPoint m_pos;
    int32_t m_nExt = 0;
    int32_t m_nNextId = -1;
    bool m_bSGame = false;
    std::vector<int32_t> m_tags;
    std::vector<TItem> m_items;
};
