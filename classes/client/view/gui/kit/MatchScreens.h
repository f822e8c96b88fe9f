#pragma once

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

class CBarGraph;
class CSceneLayer;
class CShadowLabel;
class CTeam;
class CTeamData;
#include "classes/client/view/gui/widgets/CWaitPopup.h"
struct TTeamProfile;

namespace sg2d
{
class SGNode;
}

// What the screens that show a match share (match, duel, challenge, league).
namespace MatchScreens
{
// The text of a text id in the player's language.
using GameUtils::Localize;
// "%d" of the number.
std::string Number(int nValue);
// A live team of the record, owned by the caller (who deletes it); null without a record.
CTeam* MakeTeam(CTeamData* pRecord);
// The strategy matchup of the two teams' strategies; 0 when either has none.
int Matchup(const CTeam* pLocal, const CTeam* pRival);
// The advantage marks beside the strategy labels: the local one shows for a negative matchup, the rival's for a
// positive one, each half a label and a mark away from its label's centre.
void PlaceStrategyStars(sg2d::SGNode* pLocalStar, CShadowLabel* pLocalLabel, sg2d::SGNode* pRivalStar,
                        CShadowLabel* pRivalLabel, int nMatchup);
// The bar graph on its side (0 local, 1 rival) with the shared start values; false when it did not initialise.
bool InitGraph(CBarGraph* pGraph, int nSide);
// The crest of the profile in the holder, in place of what it held.
void ShowCrest(sg2d::SGNode* pHolder, const TTeamProfile& profile);
// One side of a match: its team name in the label and its crest in the holder.
void ShowSide(CShadowLabel* pName, sg2d::SGNode* pCrest, const TTeamProfile& profile);
// The wait popup with the text key, held in the slot (a popup already there is removed first).
void ShowWaitPopup(sg2d::SGRef<CWaitPopup>& slot, const char* szTextKey);
// The held wait popup removed by reference, and the slot emptied.
void RemoveWaitPopup(sg2d::SGRef<CWaitPopup>& slot);
// The city header over a competition's result screen: the label key above the localized title text id (empty: no
// title), actions stopped, no boost footer, no event badge.
THeaderConfig ResultHeader(const char* szLabelKey, const std::string& strTitleTextId);
// The city header under the match's finish and substitution screens: brought to front and hidden, reduced, no
// names, no boost footer, no event badge.
THeaderConfig HiddenHeader();
// Takes the layer off the running game scene by reference: popped when it is (or is about to be) on top, its push
// cancelled while that still waits in the queue.
void RemoveFromScene(CSceneLayer* pLayer);
} // namespace MatchScreens
