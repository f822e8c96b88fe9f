#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

class CProfileItemDef;
class CProfileRowSlot;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// One item icon of an editor's grid. The chosen item shows its button disabled; a tap chooses the item, after a
// warning for an item that stands alone (it keeps its own colours and replaces the whole crest).
class CProfileItemSlot : public CBaseSGBLayer
{
public:
    struct TProfileInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CProfileRowSlot* pRow = nullptr;
        int32_t nItemId = -1;
        bool bSelected = false;
    };

    ~CProfileItemSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // Lets the button work inside the grid's clipped, scrolling area.
    void SetupTouch(sg2d::SGNode* pClipNode);
    void Deselect();
    void OnPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int32_t GetItemId() const { return m_nItemId; }
    const CProfileItemDef* GetItemDef() const { return m_pItemDef; }
    bool IsSelected() const;
    sg2d::SGNode* GetIconLoader() const { return m_pIconLoader; }
    sg2d::extension::SGControlButton* GetFrameButton() const { return m_pFrameBtn; }

private:
    void Choose();

    int32_t m_nItemId = -1;
    const CProfileItemDef* m_pItemDef = nullptr;
    sg2d::extension::SGControlButton* m_pFrameBtn = nullptr;
    CProfileRowSlot* m_pRow = nullptr;
    sg2d::extension::SGScale9Sprite* m_pFrameSelected = nullptr;
    sg2d::SGNode* m_pIconLoader = nullptr;
    CScreenCommand m_warning;
};
