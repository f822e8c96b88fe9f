#pragma once

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/SColorRGB.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

struct TShopListArgs;
class CAchievementDef;
class CShadowLabel;
class CHeaderCompMain;
struct TTeamProfile;

namespace sg2d
{
class SGNode;
class SGSprite;
class SGString;
} // namespace sg2d

// What the profile screens share: the city header, the local player's trophies and the trophy pictures.
namespace ProfileScreens
{
// The shop's category and subcategory of the item a rename or a change of the club's look costs.
constexpr int kChangeItemCategory = 2;
constexpr int kChangeItemSubcategory = 3;
// The shop list, under the title, where that item is bought.
TShopListArgs ChangeItemShopList(const std::string& strTitle);

CHeaderCompMain* Header();
// The city header every profile screen asks for.
inline THeaderConfig HeaderConfig(const std::string& strTitle)
{
    return ScreenKit::CityHeaderConfig(strTitle);
}
// The text of a text id in the player's language.
using GameUtils::Localize;
// The trophy shown at a place of the profile; null for an empty place or one the record lacks.
const CAchievementDef* TrophyAt(const TTeamProfile& profile, int nIndex);
// Whether the player won the achievement.
bool IsAchieved(int32_t nAchievementId);
// The trophy picture and its faded reflection, standing on their holders; with bReplace they are each holder's only
// child. A frame the sheets lack draws nothing (null sprites).
std::pair<sg2d::SGSprite*, sg2d::SGSprite*> PlaceTrophy(sg2d::SGNode* pHolder, sg2d::SGNode* pReflection,
                                                        const std::string& strFrame, unsigned char uReflectionOpacity,
                                                        bool bReplace);
using ScreenKit::MakeSprite;
void Tint(sg2d::SGNode* pNode, const SColorRGB& color);
// Lays a kit picture (a pattern, or a whole kit) over the screen's shirt: centred on its holder and as wide as the
// shirt, since the kit frames are drawn at the size cards show them.
void PlaceOnShirt(sg2d::SGNode* pPicture, sg2d::SGNode* pHolder, sg2d::SGNode* pShirt);
// Binds a label member of a panel when its name is among the names; false otherwise.
bool BindLabel(std::map<std::string, CShadowLabel*>& labels, std::initializer_list<const char*> names,
               sg2d::SGString* pName, sg2d::SGNode* pNode);
CShadowLabel* FindLabel(const std::map<std::string, CShadowLabel*>& labels, const std::string& strName);
// Each named label shows its text (localized when it is a text key).
void SetTexts(const std::map<std::string, CShadowLabel*>& labels,
              std::initializer_list<std::pair<const char*, std::string>> texts);
// Opens the trophy room: browsing with -1, else picking the trophy of that profile place.
void ShowTrophyRoom(int nPickSlot);
// Tutorial steps: whether a sequence starting at the action runs, and whether the action is done.
bool IsTutorialStarted(int nAction);
bool IsTutorialDone(int nAction);
void StartTutorial(int nAction);
} // namespace ProfileScreens
