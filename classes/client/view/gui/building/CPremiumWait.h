#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "sg2d/base_nodes/SGNode.h"

#include <string>

class CTaskData;
class CWaitPopup;

// Covers a run started with premium currency (it ends 2 seconds after its start) with a wait popup, and closes
// that popup, by reference, once the run has finished: it lives on the popup, whoever opened it may be gone by then.
class CPremiumWait : public sg2d::SGNode
{
public:
    static constexpr int kTag = 0x5057;

    // Pushes the wait popup with the text; null (nothing pushed) when the task does not run.
    static CWaitPopup* Show(const std::string& strText, CTaskData* pTask);

    CTaskData* GetTask() const { return m_pTask; }

private:
    void OnTaskFinished(CTaskData* pTask);

    CTaskData* m_pTask = nullptr;
    CWaitPopup* m_pPopup = nullptr;
    TEventListener<CTaskData*> m_finished;
};
