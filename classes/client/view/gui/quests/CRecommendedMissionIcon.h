/*
 * Declares the header icon that carries the recommended-mission panel. The header drives it
 * through IHeaderSideIcon, whose calls are forwarded to Init and Show, so both routes share one
 * state.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/headers/IHeaderSideIcon.h"

class CCustomButton;
class CRecommendedMissionIconDetail;

// The header's recommended-mission icon: its button folds the mission panel out and back.
class CRecommendedMissionIcon : public CBaseSGBLayer, public IHeaderSideIcon
{
public:
    ~CRecommendedMissionIcon() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    [[nodiscard]] bool InitIcon(const CBaseSGBLayer::TSGBInitInfo& info) override { return Init(info); }
    // Affects the icon as a whole; whether the panel is folded out is the panel's own state,
    // changed by Toggle.
    void SetActive(bool bActive) override { Show(bActive); }
    bool IsActive() const override { return m_bShown; }

    void Show(bool bShown);
    void OnButton(sg2d::SGObject* pSender, unsigned int uEvent);

    CRecommendedMissionIconDetail* GetPanel() const { return m_pPanel; }
    CCustomButton* GetButton() const { return m_pButton; }

private:
    // Bound from the layout as "popup"; null when the layout has none, which the code checks
    // before each use.
    CRecommendedMissionIconDetail* m_pPanel = nullptr;
    CCustomButton* m_pButton = nullptr;
    // What IsActive reports; change it through Show, so that the visibility follows.
    bool m_bShown = false;
};
