#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/quest/CQuestData.h"

// Changes the quest book: marks a quest seen, collects a completed quest, feeds progress to the active quests of
// a type or activates a quest.
class CGameCmdModifyQuest : public CGameCommand
{
public:
    enum EOperation : int32_t
    {
        kMarkSeen = 0,
        kCollect = 1,
        kUpdate = 2,
        kActivate = 3,
    };

    struct SCQInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t questDefId = -1;
        int32_t questDataId = -1;
        int32_t operation = 0;
        int32_t questType = 0;
        // The caller's, read during Execute only.
        const CQuestData::SUpdateInfo* updateInfo = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;
    int32_t GetOperation() const { return m_info.operation; }
    int32_t GetQuestType() const { return m_info.questType; }
    // The caller's update, for the listeners of the command being added; gone once the adding call returns.
    const CQuestData::SUpdateInfo* GetUpdateInfo() const { return m_info.updateInfo; }

private:
    SCQInitInfo m_info;
    CQuestData* m_pQuest = nullptr;
};
