#include "classes/common/control/commands/GameCmdSharedSave.h"

#include "classes/common/data/CGameDataMgr.h"

void CGameCmdSharedSave::SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID,
                                    Change fnChange, Done fnDone)
{
    SetStatus(kWaiting, -1);
    WaitFor(m_loop.Run(szType, pRecord, strID, CGameDataMgr::kTransientUniverse, std::move(fnChange), false),
            [this, fnDone = std::move(fnDone)](CKeloLatentResult* pSave) {
                if (pSave != nullptr && pSave->GetState() == CKeloLatentObject::STATE_DONE)
                    fnDone();
                else
                    SetStatus(kFailed, -1);
            });
}
