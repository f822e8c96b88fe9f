/*
 * Declares the row that shows one quest in a list, as a daily step or with the recommended look.
 * The creator passes quest, list and mode in a QSInitInfo, which the row keeps until Release for
 * its later refreshes and taps.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"

class CQuestData;
class CQuestList;

namespace sg2d
{
class SGLabelTTF;
class SGLayerGradient;
class SGNode;
class SGProgressTimer;
class SGSprite;
} // namespace sg2d

// One quest's row: title, description, progress ring and the completed look; a tap opens its information popup.
class CQuestSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "questSlot";
    // Init reads the mode to choose between the blue back and the recommended icon, and Refresh to
    // decide whether the quest is marked as seen.
    enum EMode
    {
        kListRow = 0,
        kDailyStep = 1,
        kRecommendedLook = 2
    };

    struct QSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Not owned. The quest book may free the record while the row still stands, so test it
        // with QuestScreens::Holds before reading it.
        CQuestData* quest = nullptr;
        CQuestList* list = nullptr;
        int mode = kListRow;
    };

    ~CQuestSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void SetSGBName(const char* szName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // The arrow, the completed look and the seen state again; nothing for a record the quest book dropped.
    void Refresh() override;
    void OnTapped() override;

    CQuestData* GetQuest() const { return m_info.quest; }
    sg2d::SGProgressTimer* GetRing() const { return m_pRing; }
    // Looks a widget up by its layout name through the same table that binds it.
    sg2d::SGNode* GetMember(const char* szName) const;
    sg2d::SGLabelTTF* GetTitle() const { return m_pTitle; }
    sg2d::SGLabelTTF* GetDescription() const { return m_pDescription; }

private:
    static const CMemberTable<CQuestSlot>& Members();

    QSInitInfo m_info;
    sg2d::SGLabelTTF* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pDescription = nullptr;
    sg2d::SGLayerGradient* m_pPressed = nullptr;
    sg2d::SGLayerGradient* m_pCompleted = nullptr;
    sg2d::SGSprite* m_pCompletedIcon = nullptr;
    sg2d::SGSprite* m_pArrow = nullptr;
    sg2d::SGLayerGradient* m_pDailyBack = nullptr;
    sg2d::SGSprite* m_pRecommendedIcon = nullptr;
    sg2d::SGNode* m_pProgress = nullptr;
    sg2d::SGSprite* m_pRingImage = nullptr;
    sg2d::SGLabelTTF* m_pPercentage = nullptr;
    // Not bound by name like the widgets above: SetSGBName builds it from m_pRingImage.
    sg2d::SGProgressTimer* m_pRing = nullptr;
};
