#pragma once

namespace sg2d
{
class SGNode;
} // namespace sg2d

// The GUI controls in the engine scene: a button and a scroll view read from a compiled layout, and an edit box.
// Taps, drags and typing reach them in a window or from a script.
class CDemoControls
{
public:
    static void AddTo(sg2d::SGNode* pScene);

private:
    // The layout's root, or null (logged) when it cannot be read.
    static sg2d::SGNode* ReadLayout();
    static void FillScrollView(sg2d::SGNode* pLayout);
    static void AddEditBox(sg2d::SGNode* pScene);
};
