#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/game/CGameObject.h"

#include <vector>

class CBuilding;
class CBuildingData;
class CBulletinMgr;
class CEventMgr;
class CChampionshipMgr;
class CCityData;
class CHintsMgr;
class CQuestMgr;
class CTaskMgr;
class CTutorialMgr;

// The live city over the city record: one building object per building record, kept in step with the record,
// and the city's logic managers. It also holds the flag that keeps two automatic income collections apart.
class CCity : public CGameObject
{
public:
    ~CCity() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    CCityData* GetCityData() const;
    // Appends the matches (without clearing the vector); whether the vector holds anything afterwards.
    bool GetBuildingsOfType(int nBuildingType, std::vector<CBuilding*>* pOut = nullptr) const;
    bool GetBuildingsByDefId(int32_t nDefID, std::vector<CBuilding*>* pOut = nullptr) const;
    CBuilding* GetBuildingByDataId(int32_t nDataID) const;
    const std::vector<CBuilding*>& GetBuildings() const { return m_buildings; }

    void OnBuildingAdded(CBuildingData* pRecord);
    void OnBuildingRemoved(CBuildingData* pRecord);

    bool IsCollectingReward() const { return m_bCollectingReward; }
    void SetCollectingReward(bool bOn) { m_bCollectingReward = bOn; }

    CTaskMgr* GetTaskMgr() const { return m_pTaskMgr; }
    CBulletinMgr* GetBulletinMgr() const { return m_pBulletinMgr; }
    CChampionshipMgr* GetChampionshipMgr() const { return m_pChampionshipMgr; }
    CQuestMgr* GetQuestMgr() const { return m_pQuestMgr; }
    CTutorialMgr* GetTutorialMgr() const { return m_pTutorialMgr; }
    CHintsMgr* GetHintsMgr() const { return m_pHintsMgr; }
    CEventMgr* GetEventMgr() const { return m_pEventMgr; }

private:
    template <typename Match> bool CollectBuildings(Match match, std::vector<CBuilding*>* pOut) const;
    void AddBuildingObject(CBuildingData* pRecord);
    void DeleteManagers();

    bool m_bCollectingReward = false;
    std::vector<CBuilding*> m_buildings;
    std::vector<CBuilding*> m_removedBuildings;
    CTaskMgr* m_pTaskMgr = nullptr;
    CChampionshipMgr* m_pChampionshipMgr = nullptr;
    CQuestMgr* m_pQuestMgr = nullptr;
    CTutorialMgr* m_pTutorialMgr = nullptr;
    CBulletinMgr* m_pBulletinMgr = nullptr;
    CHintsMgr* m_pHintsMgr = nullptr;
    CEventMgr* m_pEventMgr = nullptr;
    TEventListener<CBuildingData*> m_addedListener;
    TEventListener<CBuildingData*> m_removedListener;
};
