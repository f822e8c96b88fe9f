#pragma once

#include <array>
#include <cstddef>

namespace sg2d
{
class SGNode;
class SGSprite;
class SGString;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

class CShadowLabel;

// The first, previous, next and last page buttons of a paged list, the greyed picture under each and the
// "Page N of M" label, bound by the names the layouts give them.
class CPageButtons
{
public:
    enum EButton
    {
        kFirst = 0,
        kPrevious,
        kNext,
        kLast,
        kButtonCount
    };

    // Binds the node when it is one of these members.
    bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode);
    // Page nPage (from 1) of nPages: the way back from any page but the first, forward to any but the last.
    void Show(int nPage, int nPages);
    // Every button off and greyed (the label kept).
    void Disable();

    sg2d::extension::SGControlButton* GetButton(int nIndex) const { return m_buttons.at(static_cast<size_t>(nIndex)); }
    sg2d::SGSprite* GetGrey(int nIndex) const { return m_greyed.at(static_cast<size_t>(nIndex)); }
    CShadowLabel* GetLabel() const { return m_pLabel; }

private:
    void SetUsable(int nIndex, bool bUsable);

    std::array<sg2d::extension::SGControlButton*, kButtonCount> m_buttons{};
    std::array<sg2d::SGSprite*, kButtonCount> m_greyed{};
    CShadowLabel* m_pLabel = nullptr;
};
