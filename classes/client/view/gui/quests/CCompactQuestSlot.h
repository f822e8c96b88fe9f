#pragma once

#include "classes/client/view/gui/widgets/CExpandableSlot.h"

#include <string>

class CQuestList;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The show-more row of a long quest group: opening it puts the folded rows in its place for good.
class CCompactQuestSlot : public CExpandableSlot
{
public:
    static constexpr const char* kSlotType = "questSlotVerMas";

    struct SCQSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
        std::string text; // shown as it is
        CQuestList* list = nullptr;
    };

    ~CCompactQuestSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void Expand() override;
    // The rows are in the list: the show-more row leaves it.
    void OnContainerAdded(CBaseSGBSlot* pContainer) override;
    // Once opened it cannot fold again.
    void Collapse(bool) override {}

    CShadowLabel* GetText() const { return m_pText; }

private:
    CShadowLabel* m_pText = nullptr;
    sg2d::SGSprite* m_pFolded = nullptr;
    sg2d::SGSprite* m_pOpened = nullptr;
};
