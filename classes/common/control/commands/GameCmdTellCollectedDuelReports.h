#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Tells the back end of the duel reports the device holds collected while the back end does not know it yet (a run
// cut between the two writes, or a back end that did not answer): each is saved collected, then its mark is cleared
// on the device, so that the back end hears of it once.
class CGameCmdTellCollectedDuelReports : public CGameCommand
{
public:
    int CanExecute() override;
    void Execute() override;

protected:
    // Saves every report still marked on the back end, a batch at a time, and clears the marks of those told; the
    // command ends with it.
    void TellMarked();

private:
    void SaveNextBatch();
    void ClearMarks();

    std::vector<std::string> m_told;
    std::vector<std::function<void()>> m_saves;
    size_t m_nNextSave = 0;
};
