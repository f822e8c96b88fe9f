#pragma once

#include "classes/common/data/CTaskData.h"

class CCardData;

// Hiring a player that a search found: when it finishes the card joins the player's collection and the other
// found cards are discarded.
class CPromoteTaskData : public CTaskData
{
public:
    // The start of a hiring names the card; the card is not stored with the start info.
    class SPTStartInfo : public TStartInfo
    {
    public:
        SPTStartInfo() = default;
        SPTStartInfo(int32_t nTaskID, bool bPremium, int32_t nCardDataID)
            : TStartInfo(nTaskID, bPremium), cardDataID(nCardDataID)
        {
        }
        int GetObjType() const override { return 109; }

        int32_t cardDataID = -1;
    };

    CPromoteTaskData() : CTaskData(kPromote) {}

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    std::string GetCompletionText() const override;

    int32_t GetCardDataID() const { return m_nCardDataID; }
    CCardData* GetCardData() const;

protected:
    void OnStart(const TStartInfo& info) override;
    void OnFinish() override;

private:
    int32_t m_nCardDataID = -1;
};
