#pragma once

#include "classes/common/data/TTeamProfile.h"

#include <string>
#include <vector>

class CProfileNode;
class CShadowLabel;

// What the duel rows show of another player: its crest and its nick, both from the player's own records.
namespace DuelRows
{
// The crest without a touch of its own; the nick beside it is the link.
void ShowCrest(CProfileNode* pNode, const std::string& strUserId, const std::string& strMainDataId,
               const std::vector<TProfileItem>& layers);
// The nick as plain text, linked to the player's public profile.
void ShowNick(CShadowLabel* pLabel, const std::string& strNick, const std::string& strUserId,
              const std::string& strMainDataId);
} // namespace DuelRows
