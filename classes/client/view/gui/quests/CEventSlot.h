/*
 * Declares the list row for one event together with the init info that fills it. The creator sets
 * the section, event and list; Init copies them into m_info, and a tap reads them back from there.
 * The widget pointers are bound by layout name and are checked for null before direct use.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

class CEventData;
class CEventList;
class CShadowLabel;
class CTimerComponent;

namespace sg2d
{
class SGLayerGradient;
class SGNode;
class SGSprite;
} // namespace sg2d
namespace sg2d::extension
{
class SGScale9Sprite;
}

// One event in the event list: title, short description, icon, countdown, ranked badge and the "new" marker,
// coloured by its section; a tap opens the event's information screen.
class CEventSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "eventosSlot";
    // Init treats a value outside this list as white with a zero countdown, like kPast, but only
    // kPast is drawn grey.
    enum ESection
    {
        kRunning = 0,
        kToCollect = 1,
        kPast = 2
    };

    struct SESInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        SESInitInfo() { slotType = kSlotType; }
        int section = kRunning;
        // Borrowed: the row never deletes it. Null is accepted and leaves the row unfilled, with a
        // warning in the log.
        CEventData* event = nullptr;
        CEventList* list = nullptr;
    };

    ~CEventSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void OnTapped() override;

    CEventData* GetEvent() const { return m_info.event; }
    int GetSection() const { return m_info.section; }
    sg2d::extension::SGScale9Sprite* GetBackground() const { return m_pBackground; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetDescription() const { return m_pDescription; }
    sg2d::SGNode* GetIconHolder() const { return m_pIcon; }
    sg2d::SGNode* GetNewMarker() const { return m_pNew; }
    sg2d::SGSprite* GetBadge() const { return m_pBadge; }
    CTimerComponent* GetTimer() const { return m_pTimer; }

private:
    // The row's own copy, reset by Release.
    SESInitInfo m_info;
    sg2d::extension::SGScale9Sprite* m_pBackground = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    sg2d::SGNode* m_pNew = nullptr;
    sg2d::SGSprite* m_pBadge = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    sg2d::SGLayerGradient* m_pPressed = nullptr;
};
