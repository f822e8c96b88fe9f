#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CGameObjectData.h"

#include <map>
#include <set>

class CBuildingData;
class CChampionshipMgrData;
class CEventMgrData;
class CHintsMgrData;
class CQuestMgrData;
class CTaskData;
class CTaskMgrData;
class CTutorialMgrData;

// The record of the player's city ("cityData" of the world record): its buildings, kept in data ID order so that
// saves and walks never vary, and the records of the city's six managers. The building and task records announce
// their changes through its static events.
class CCityData : public CGameObjectData
{
public:
    struct TCityEvents
    {
        TEvent<CBuildingData*> BuildingAdded;
        TEvent<CBuildingData*> BuildingRemoved;
        TEvent<CBuildingData*> BuildingStateChanged;
        TEvent<CBuildingData*> BuildingLevelUp;
        TEvent<CTaskData*> TaskFinished;
        TEvent<CTaskData*> TaskStarted;
        TEvent<CTaskData*> OnTaskTimeChanged;
    };
    static TCityEvents ms_events;

    static constexpr int32_t kFirstBuildingDef = 0;
    static constexpr int32_t kFirstBuildingSlot = 7011;

    CCityData() = default;
    ~CCityData() override;

    // A new city: the stadium built at level 1 and new manager records.
    bool Init(const TInitInfo& info) override;
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Bad parts (buildings not an array, buildings or managers that do not load) are logged and replaced by
    // nothing or by new records; the rest is kept.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    void Unregister() override;
    // Once the whole main record is loaded: disabled or unknown buildings are set aside, the others get the tasks
    // that new content added.
    void AfterLoad();

    // For a player who has been through the first run: every tutorial action of the content counts as done
    // (without its items) and every hint as dismissed.
    void SkipFirstRun();

    // Builds a new building on the plot and starts its construction.
    CBuildingData* AddBuilding(int32_t nSlot, int32_t nDefID, bool bPremium);
    void RemoveBuilding(CBuildingData* pBuilding);
    // Starts the next level of the building; false when it could not be started.
    bool StartBuildingUpgrade(CBuildingData* pBuilding, bool bPremium);
    CBuildingData* GetHighestBuildingOfType(int nBuildingType) const;
    bool GetBuildingsByDefId(int32_t nDefID, std::set<CBuildingData*>* pOut = nullptr) const;
    CBuildingData* FindBuilding(int32_t nDataID) const;
    int32_t GetTechLevel(int32_t nTechID) const;
    bool HasTechLevel(int32_t nTechID, int32_t nLevel) const { return GetTechLevel(nTechID) >= nLevel; }

    const std::map<int32_t, CBuildingData*>& GetBuildings() const { return m_buildings; }
    // The buildings set aside at load because their definition is disabled.
    const std::set<CBuildingData*>& GetDisabledBuildings() const { return m_disabledBuildings; }
    CTaskMgrData* GetTaskMgrData() const { return m_pTaskMgr; }
    CChampionshipMgrData* GetChampionshipMgrData() const { return m_pChampMgr; }
    CQuestMgrData* GetQuestMgrData() const { return m_pQuestMgr; }
    CTutorialMgrData* GetTutorialMgrData() const { return m_pTutoMgr; }
    CHintsMgrData* GetHintsMgrData() const { return m_pHintsMgr; }
    CEventMgrData* GetEventMgrData() const { return m_pEventMgr; }

private:
    void CreateManagers();
    void LoadManagers(const CDataSnapshot::CObjectItemHandler& handler);
    void DeleteManagers();
    void LoadBuildings(const CDataSnapshot::CObjectItemHandler& handler);

    CTaskMgrData* m_pTaskMgr = nullptr;
    CChampionshipMgrData* m_pChampMgr = nullptr;
    CQuestMgrData* m_pQuestMgr = nullptr;
    CTutorialMgrData* m_pTutoMgr = nullptr;
    CHintsMgrData* m_pHintsMgr = nullptr;
    CEventMgrData* m_pEventMgr = nullptr;
    std::map<int32_t, CBuildingData*> m_buildings;
    std::set<CBuildingData*> m_removedBuildings;
    std::set<CBuildingData*> m_disabledBuildings;
};
