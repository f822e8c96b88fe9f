#pragma once

#include <string>
#include <vector>

class CSceneLayer;

// The look of the running game scene as a player sees it, read from its node tree and its drawn frame: every shown
// text whole and legible, every shown node on the screen and on its panel, nothing drawn over a text, no pixel of
// the magenta key and no blank card. What it checks is the top screen (with the scene's header and footer when the
// top layer is a full screen): what lies under a popup is covered by design.
namespace LookCheck
{
struct SFinding
{
    // "cut", "broken word", "ellipsis", "off screen", "clipped", "off panel", "overlap", "covered", "icon covers a
    // label", "contrast", "magenta", "blank card".
    std::string strRule;
    // The node as its layouts name it: member names from the top layer down (classes where there is no name).
    std::string strNode;
    // The text it shows, or what is wrong with it.
    std::string strDetail;
};

// The findings of the running scene as it draws now; the game's own texts (the language table's, with their
// arguments) are never to be cut with an ellipsis. With a file name the frame checked is written there as a PNG, to
// be looked at by eye.
std::vector<SFinding> Check(const std::vector<std::string>& ownTexts, const std::string& strShot = "");

std::string Describe(const SFinding& finding);

// The layer a player sees on top of the running scene: a popup laid over the whole scene, else the stack's top.
CSceneLayer* TopLayer();
} // namespace LookCheck
