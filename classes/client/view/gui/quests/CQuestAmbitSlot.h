/*
 * Declares a header row that carries a text and one of four styles drawn with three bars. The
 * caller fills QASInitInfo, Init applies it, and the getters read back the result.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <string>

class CShadowLabel;

namespace sg2d
{
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// A group's header in the quest list: its name over a coloured bar.
class CQuestAmbitSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "questAmbitSlot";
    // CEventList passes these as the plain numbers 1, 2 and 3, so renumbering them would change
    // its headers.
    enum EStyle
    {
        kRed = 0,
        kGreen = 1,
        kBlue = 2,
        kGreenGrey = 3
    };

    struct QASInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Init does not localise it, so the caller passes text already translated.
        std::string text; // shown as it is
        int style = kGreen;
    };

    ~CQuestAmbitSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTitle() const { return m_pTitle; }
    int GetStyle() const { return m_nStyle; }
    sg2d::extension::SGScale9Sprite* GetBar(int nStyle) const;

private:
    CShadowLabel* m_pTitle = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBlue = nullptr;
    sg2d::extension::SGScale9Sprite* m_pGreen = nullptr;
    sg2d::extension::SGScale9Sprite* m_pRed = nullptr;
    int m_nStyle = kGreen;
};
