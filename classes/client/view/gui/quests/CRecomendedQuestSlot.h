/*
 * Declares the row for the recommended quest, which unlike CQuestSlot has no mode, no progress
 * ring and no Refresh of its own.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

class CQuestData;
class CQuestList;
class CShadowLabel;

// The recommended quest's row, with the quest's picture; a tap opens its information popup.
class CRecomendedQuestSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "questSlotRecom";

    struct RQSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Not owned; the row keeps the pointer from Init to Release and hands it to the popup on a
        // tap.
        CQuestData* quest = nullptr;
        CQuestList* list = nullptr;
    };

    ~CRecomendedQuestSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;

    CQuestData* GetQuest() const { return m_info.quest; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }
    sg2d::SGNode* GetIconHolder() const { return m_pIcon; }

private:
    RQSInitInfo m_info;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    // Holder for the picture: Init and Release remove all its children, so nothing else should be
    // placed in it.
    sg2d::SGNode* m_pIcon = nullptr;
};
