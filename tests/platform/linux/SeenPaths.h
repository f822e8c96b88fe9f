#pragma once

#include <string>
#include <vector>

// The scripts of the paths through the running game that the executable's tests play and the screens' look check
// plays again in every language.
namespace SeenPaths
{
// A new player's first lessons from the first message on: the stadium on the map, its screen under the next message,
// the club named with a forbidden word (refused with the error, then kept as rewritten), the stadium upgraded with
// gems (the second level), the second level's building picked on a free plot and built with gems, the closing
// message, then the level-up, its rewards and the notification question answered no.
inline const std::vector<std::string> kFirstLessons = {
    "+1 wait CTutorialPopup",
    "+30 tap continuar",
    "+1 wait CTutorialCityInput",
    "+90 tap stadium",
    "+1 wait CTutorialPopup",
    "+30 tap continuar",
    "+1 wait CTutorialEditPopup",
    "+20 tap cityName",
    "+5 text idiot FC",
    "+5 key return",
    "+10 tap btnContinuar",
    // The forbidden word comes back as "-" with the error; continuing again keeps the name as shown.
    "+1 wait CBasicPopup",
    "+20 tap btn_simple",
    "+1 wait CTutorialEditPopup",
    "+10 tap btnContinuar",
    "+1 wait CTutorialInput",
    "+30 tap premiumBtn",
    "+1 wait CTutorialCityInput",
    "+90 tap slot0",
    "+1 wait CTutorialInput",
    "+30 tap list#1",
    "+1 wait CTutorialInput",
    "+30 tap premiumBtn",
    "+1 wait CTutorialPopup",
    "+30 tap continuar",
    "+1 wait CLevelUpPopup",
    "+30 tap playbtn",
    "+1 wait CLevelRewardsPopup",
    "+30 tap closeBtn",
};

// The question about notifications that a desktop asks once the first lessons end, answered no.
inline const std::vector<std::string> kNotificationQuestion = {
    "+1 wait CBasicPopupImage",
    "+30 tap cancelBtn",
    "+1 wait CCityLayer",
};

// The lines as one script text.
inline std::string Script(const std::vector<std::string>& lines)
{
    std::string strScript;
    for (const std::string& strLine : lines)
        strScript += strLine + "\n";
    return strScript;
}

inline std::string FirstLessons()
{
    return Script(kFirstLessons);
}
} // namespace SeenPaths
