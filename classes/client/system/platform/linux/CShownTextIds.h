#pragma once

#include <set>
#include <string>

namespace sg2d
{
class SGNode;
}

// Watches what a checked run (scripted, or with screenshots) shows: a label on screen that still reads a text id
// ("##IDS_...", a text the language files lack or a text built from an id) is a fault a player would see, so each
// such text is logged once, as "screen: text id shown: TEXT". Scripts and tests read the line.
class CShownTextIds
{
public:
    // Looks through the visible labels under the node (hidden nodes hide their children).
    void Check(sg2d::SGNode* pRoot);

private:
    void Visit(sg2d::SGNode* pNode);

    std::set<std::string> m_reported;
};
