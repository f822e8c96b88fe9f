#pragma once

#include "classes/common/control/commands/GameCmdMailCommand.h"

#include <map>
#include <string>

class CMailData;

// Grants a mail's gifts once: the grant and the mail's id in "mailGiftsGranted" are saved together, then the
// mail is marked claimed on the back end.
class CGameCmdClaimMailReward : public CGameCmdMailCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        CMailData* mail = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without a mail, for a claimed one and for one whose gifts were granted already.
    int CanExecute() override;
    void Execute() override;

    // The shop packs of the gifts with positive amounts; a player's mail grants none.
    static std::map<int32_t, int32_t> GrantableGifts(const CMailData& mail);

private:
    void OnSaved(CKeloLatentResult* pSave);

    std::string m_strMailID;
    bool m_bClaimed = false;
    std::map<int32_t, int32_t> m_gifts;
};
