#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/common/game/CBulletinMgr.h"

class CShadowLabel;
class CVList;

namespace sg2d::extension
{
class SGControlButton;
}

// Every note of the city's bulletin, new ones listed as they come; clean empties the bulletin. Once it is gone
// every note counts as seen.
class CBulletinPopup : public CBaseSGBLayer
{
public:
    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };
    // What Screens::Open<CBulletinPopup> takes.
    using TInfo = TBPInitInfo;

    // Pushed on the current city scene; null without one.
    static CBulletinPopup* Show(const TBPInitInfo& info = TBPInitInfo());

    ~CBulletinPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void OnPopEnd() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClean(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetTitle() const { return m_pTitle; }
    CVList* GetList() const { return m_pList; }
    // Shown while the bulletin holds no note.
    CShadowLabel* GetEmptyLabel() const { return m_pEmptyLabel; }
    sg2d::extension::SGControlButton* GetCloseButton() const { return m_pCloseButton; }
    sg2d::extension::SGControlButton* GetCleanButton() const { return m_pCleanButton; }

private:
    void AddRow(const CBulletinMgr::TNoteInfo* pNote, bool bAnimated);
    void OnNoteAdded(CBulletinMgr::TNoteInfo* pNote);
    void ShowEmptyText(bool bEmpty);

    CShadowLabel* m_pTitle = nullptr;
    sg2d::extension::SGControlButton* m_pCloseButton = nullptr;
    CVList* m_pList = nullptr;
    sg2d::extension::SGControlButton* m_pCleanButton = nullptr;
    CShadowLabel* m_pEmptyLabel = nullptr;
    TEventListener<CBulletinMgr::TNoteInfo*> m_noteListener;
};
