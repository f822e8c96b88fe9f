/*
 * Builds three GUI controls for the engine scene. AddTo reads a node tree from a compiled layout,
 * looks up a button and a scroll view in it by tag, wires the button, fills the scroll view and
 * adds the tree to the scene. The edit box is made in code and added to the scene directly, so it
 * is still attempted when the layout cannot be read. One shared report object receives the events
 * of both the button and the edit box and prints them.
 */
#include "tests/demo/program/CDemoControls.h"

#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGEditBox.h"
#include "extensions/GUI/SGEditBoxDelegate.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "extensions/GUI/SGScrollView.h"
#include "extensions/SGBReader/SGBReader.h"
#include "extensions/SGBReader/SGData.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGFileUtils.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/demo/program/CDemoLayouts.h"

namespace
{
const char* const kLayout = "EngineDemoControls.sgbi";
constexpr int kButtonTag = 1;
constexpr int kScrollViewTag = 2;
// Above the touch marker, and ahead of it for touches: the scroll view shares the marker's priority and, joining
// later, is served first; the button and the edit box come before both.
constexpr int kZOrder = 2;
constexpr int kControlTouchPriority = -1;

// Prints what the controls report; never the edit box's text.
class CDemoControlsReport : public sg2d::SGObject, public sg2d::extension::SGEditBoxDelegate
{
public:
    // The instance is built on first use and stays alive after AddTo returns, so the controls can
    // go on calling it for as long as the scene runs.
    static CDemoControlsReport& Get()
    {
        static CDemoControlsReport report;
        return report;
    }
    void OnButton(sg2d::SGObject*, unsigned int) { std::printf("engine scene: button tapped\n"); }
    void editBoxEditingDidBegin(sg2d::extension::SGEditBox*) override
    {
        std::printf("engine scene: edit box editing\n");
    }
    void editBoxReturn(sg2d::extension::SGEditBox* pBox) override
    {
        // The count is in bytes, not characters: in UTF-8 an accented letter such as ñ adds two.
        std::printf("engine scene: edit box returned with %zu bytes\n", std::strlen(pBox->getText()));
    }
};
} // namespace

void CDemoControls::AddTo(sg2d::SGNode* pScene)
{
    if (sg2d::SGNode* pLayout = ReadLayout())
    {
        // The cast gives null both for a missing tag and for a node of another class; the button
        // is then left unwired, but the rest of the layout is still shown.
        if (auto* pButton = dynamic_cast<sg2d::extension::SGControlButton*>(pLayout->getChildByTag(kButtonTag)))
        {
            pButton->setDefaultTouchPriority(kControlTouchPriority);
            pButton->addTargetWithActionForControlEvents(&CDemoControlsReport::Get(),
                                                         sgcontrol_selector(CDemoControlsReport::OnButton),
                                                         sg2d::extension::SGControlEventTouchUpInside);
        }
        FillScrollView(pLayout);
        pScene->addChild(pLayout, kZOrder);
    }
    AddEditBox(pScene);
}

sg2d::SGNode* CDemoControls::ReadLayout()
{
    std::vector<unsigned char> bytes;
    const std::string strPath = CDemoLayouts::Path(kLayout);
    // An empty file counts as unreadable, so the code below always has at least one byte to copy.
    if (!sg2d::SGFileUtils::readFile(strPath.c_str(), bytes) || bytes.empty())
    {
        std::fprintf(stderr, "engine scene: the layout %s cannot be read\n", kLayout);
        return nullptr;
    }
    // The data object gets its own heap copy because the vector frees its storage when this
    // function returns, while the autoreleased object lives on until the pool is drained.
    unsigned char* pBytes = new unsigned char[bytes.size()];
    std::memcpy(pBytes, bytes.data(), bytes.size());
    auto* pData = new sg2d::extension::SGData(pBytes, bytes.size());
    pData->autorelease();
    sg2d::extension::SGNodeLoaderLibrary* pLibrary =
        sg2d::extension::SGNodeLoaderLibrary::newDefaultSGNodeLoaderLibrary();
    auto* pReader = new sg2d::extension::SGBReader(pLibrary, nullptr, nullptr, nullptr);
    sg2d::SGNode* pRoot = pReader->readNodeGraphFromData(pData, nullptr, sg2d::SGSize(480, 320));
    // The reader and the library are needed only while the tree is built. The root goes back
    // without a release, and AddTo keeps it by adding it to the scene.
    pReader->release();
    pLibrary->release();
    return pRoot;
}

// A checkerboard larger than the view, so that a drag shows it moving.
void CDemoControls::FillScrollView(sg2d::SGNode* pLayout)
{
    auto* pView = dynamic_cast<sg2d::extension::SGScrollView*>(pLayout->getChildByTag(kScrollViewTag));
    if (pView == nullptr)
        return;
    // Six columns and five rows of 20-point squares make 120 by 100, so this size must change with
    // the loop bounds. The last square sits at (100, 80) and ends exactly at the far corner.
    pView->setContentSize(sg2d::SGSize(120, 100));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column)
        {
            // Neighbours differ by one in the sum, so they alternate: (0, 0) is light, (0, 1) is
            // dark and (1, 1) is light again.
            const bool bLight = (row + column) % 2 == 0;
            const sg2d::sgColor4B colour =
                bLight ? sg2d::sgColor4B{240, 240, 240, 255} : sg2d::sgColor4B{200, 60, 160, 255};
            sg2d::SGLayerColor* pSquare = sg2d::SGLayerColor::createWithColorAndSize(colour, 20, 20);
            pSquare->setPosition(sg2d::SGPoint(20.0f * column, 20.0f * row));
            pView->addChild(pSquare);
        }
}

void CDemoControls::AddEditBox(sg2d::SGNode* pScene)
{
    const sg2d::SGSize size(140, 26);
    sg2d::SGLayerColor* pBacking =
        sg2d::SGLayerColor::createWithColorAndSize(sg2d::sgColor4B{20, 30, 50, 255}, size.width, size.height);
    // The edit box is given a sprite with no image, so this layer supplies the visible background.
    // It has the box's size and position, and is added first at the same z-order so that it is
    // drawn beneath.
    pBacking->setPosition(sg2d::SGPoint(330, 56));
    pScene->addChild(pBacking, kZOrder);
    sg2d::extension::SGEditBox* pBox =
        sg2d::extension::SGEditBox::create(size, sg2d::extension::SGScale9Sprite::create());
    if (pBox == nullptr)
        return;
    // With the anchor at the corner, the position means the bottom-left of the box, as it does for
    // the backing layer, and the two line up.
    pBox->setAnchorPoint(sg2d::SGPointZero);
    pBox->setPosition(sg2d::SGPoint(330, 56));
    pBox->setFont("Arial", 14);
    pBox->setPlaceHolder("Edit box");
    pBox->setDelegate(&CDemoControlsReport::Get());
    pBox->setDefaultTouchPriority(kControlTouchPriority);
    pScene->addChild(pBox, kZOrder);
}
