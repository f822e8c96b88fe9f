/*
 * Declares a list slot that shows one of two faces of a squad, chosen by a flag in its init info.
 * The layout loader hands its nodes to the slot and asks it for press handlers by name; a button
 * may be a control or a menu item, and both kinds end in the same three press handlers. The squad
 * arrives with the init info, and later changes come in through an event listener held as a
 * member.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

// These types appear below only as pointers, so naming them is enough and their headers stay out
// of each file that includes this one.
class CBarGraph;
class CCard;
class CHList;
class CMiniFieldComp;
class CTeam;

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// One page of the strip under the pitch: the tactics page (formation with its mini pitch, strategy, the squad's
// line strengths against its quality) or the bench page (the five bench places). Both follow the squad.
class CTeamLayerFooter : public CBaseSGBSlot
{
public:
    static constexpr int kBenchPlaces = 5;
    static constexpr int kBenchTag = 1011;

    struct TTLFInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Setting slotType here ties the info to this class, so code that fills one in has only
        // the page, the squad and the key left to choose.
        TTLFInfo() { slotType = TLayoutClassName<CTeamLayerFooter>::kName; }
        // Left untouched, the info asks for the bench page.
        bool bTacticsPage = false;
        CTeam* pTeam = nullptr;
        std::string strEventKey;
    };

    ~CTeamLayerFooter() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void OnAddedToList() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // The loader asks for control handlers here and for menu handlers through the next method,
    // because the two take different signatures.
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    sg2d::SEL_MenuHandler onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName) override;

    // The other page of the owning list: the next from the first page, else the previous.
    void OnSliderPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnChangeFormationPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnChangeStrategyPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // A menu item passes only its sender. The three menu forms forward to the control forms, where
    // the event argument takes its default of 0, so a change in behaviour belongs in the control
    // forms.
    void OnSliderMenu(sg2d::SGObject* pSender) { OnSliderPressed(pSender); }
    void OnChangeFormationMenu(sg2d::SGObject* pSender) { OnChangeFormationPressed(pSender); }
    void OnChangeStrategyMenu(sg2d::SGObject* pSender) { OnChangeStrategyPressed(pSender); }
    // The parameter matches the type of m_teamListener, so this signature and that member have to
    // change together.
    void OnTeamChanged(CTeam* pTeam);

    bool IsTacticsPage() const { return m_bTacticsPage; }
    const std::string& GetEventKey() const { return m_strEventKey; }
    // The getters from here to the bench node return the raw members, which are null until
    // something assigns them; check before use.
    CHList* GetBenchList() const { return m_pBenchList; }
    CBarGraph* GetGraph() const { return m_pGraph; }
    CMiniFieldComp* GetMiniField() const { return m_pMiniField; }
    sg2d::SGLabelTTF* GetFormationLabel() const { return m_pFormationName; }
    sg2d::SGLabelTTF* GetStrategyLabel() const { return m_pStrategyName; }
    sg2d::SGNode* GetTacticsNode() const { return m_pTactics; }
    sg2d::SGNode* GetBenchNode() const { return m_pBench; }

private:
    void ShowTacticsPage();
    void ShowBenchPage();
    void ShowNames();
    void ScaleGraph(bool bAnimated);
    void RefreshBench();
    CCard* BenchPlayer(int nPlace) const;

    CTeam* m_pTeam = nullptr;
    std::string m_strEventKey;
    bool m_bTacticsPage = false;
    sg2d::SGNode* m_pTactics = nullptr;
    sg2d::SGNode* m_pBench = nullptr;
    CHList* m_pBenchList = nullptr;
    CBarGraph* m_pGraph = nullptr;
    sg2d::SGLabelTTF* m_pFormationName = nullptr;
    sg2d::SGLabelTTF* m_pStrategyName = nullptr;
    CMiniFieldComp* m_pMiniField = nullptr;
    sg2d::extension::SGControlButton* m_pFormationBtn = nullptr;
    sg2d::extension::SGControlButton* m_pStrategyBtn = nullptr;
    sg2d::extension::SGControlButton* m_pSlideBtn = nullptr;
    // As a member, the listener is destroyed with the slot, so it has no lifetime of its own to
    // manage.
    TEventListener<CTeam*> m_teamListener;
};
