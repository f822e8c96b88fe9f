#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <string>

class CShadowLabel;

// One note of the bulletin list: its text and an arrow (an "i" for hints), lit while the note is unread.
class CBulletinSlot : public CBaseSGBSlot
{
public:
    static constexpr int kHintType = 17;

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        std::string text;
        bool read = false;
        int type = 0;
    };

    // The icon's frame for a note read or not, of the type.
    static const char* IconFrame(bool bRead, int nType);

    ~CBulletinSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTextLabel() const { return m_pText; }
    sg2d::SGNode* GetIconHolder() const { return m_pIcon; }
    bool IsRead() const { return m_bRead; }
    int GetType() const { return m_nType; }

private:
    CShadowLabel* m_pText = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    bool m_bRead = false;
    int m_nType = -1;
};
