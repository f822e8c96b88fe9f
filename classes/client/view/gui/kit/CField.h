#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <vector>

class CCard;
class CEventData;
class CFieldButton;
class CFormationDef;
class CGamePlayer;
class CKeloLatentResult;
class CMatch;
class CMatchTeam;
class CTeam;
class CTeamData;

// The pitch: one place per slot of the squad's formation, each holding the card placed there. Outside a match a
// tap on a place opens the card chooser and puts the choice in the line-up, and the pitch follows every change of
// its squad. In a match it shows either side (the rival's mirrored); a tap on a place of the own side asks for a
// substitute from the bench and shows him pending until the match screens confirm the change.
class CField : public TTypedInit<CField, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    static constexpr float kWarningDelay = 0.5f;

    struct TFieldInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CTeam* pTeam = nullptr;
        CMatch* pMatch = nullptr;
        bool bAnimateRefresh = false;
        CEventData* pEventData = nullptr;
    };

    ~CField() override;

    [[nodiscard]] bool Init(const TFieldInitInfo& info);
    void Release() override;
    virtual void OnButtonTapped(CFieldButton* pButton);
    virtual void ConfirmPendingChange();

    void SetTeam(CTeam* pTeam, bool bAnimate);
    void RefreshPlayers(bool bAnimate);
    void RebuildButtons();
    void PlaceButton(CFieldButton* pButton, int nIndex);
    void FadeOutButtons(float fDuration);
    // A pending substitute shown on a place goes back to the player standing there; the tapped place and the
    // chosen card are forgotten.
    void ClearSelection();

    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    const std::vector<CFieldButton*>& GetButtons() const { return m_buttons; }
    CFieldButton* GetButton(int nIndex) const;
    CTeam* GetTeam() const { return m_pTeam; }
    const CFormationDef* GetFormation() const { return m_pFormation; }
    bool IsOwnTeam() const { return m_bOwnTeam; }
    CFieldButton* GetTappedButton() const { return m_pTappedButton; }
    int GetPendingIndex() const { return m_nPendingIndex; }
    sg2d::SGNode* GetEventNode() const { return m_pEventNode; }

private:
    void OpenCardChooser(int nFilter);
    void StartSubstitution(CFieldButton* pButton);
    void OpenSubstituteChooser();
    void RestorePendingPlace();
    CMatchTeam* OwnMatchTeam() const;
    void OnCardChosen(bool bDone, CCard* pCard);
    void ShowPositionWarning(float fDt);
    void ApplyChosenCard();
    void OnTeamChanged(CTeam* pTeam);
    void OnTeamRecordReplaced(CTeamData* pRecord);
    void OnPlayerTeamReplaced(CGamePlayer* pPlayer);
    void DisconnectSquad();

    CMatch* m_pMatch = nullptr;
    CTeam* m_pTeam = nullptr;
    CEventData* m_pEventData = nullptr;
    bool m_bOwnTeam = true;
    const CFormationDef* m_pFormation = nullptr;
    int m_nPendingIndex = -2;
    std::vector<CFieldButton*> m_buttons;
    CFieldButton* m_pTappedButton = nullptr;
    CCard* m_pChosenCard = nullptr;
    sg2d::SGNode* m_pEventNode = nullptr;
    TEventListener<CTeam*> m_teamListener;
    TEventListener<CTeamData*> m_recordListener;
    TEventListener<CGamePlayer*> m_playerTeamListener;
    CScreenCommand m_chooser;
    CScreenCommand m_warning;
    CScreenCommand m_command;
};
