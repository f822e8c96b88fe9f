#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>

class CCustomButton;
class CChatPrivateSlot;
class CChatSlot;
class CPrivateChatData;
class CSGBTextInput;
class CShadowLabel;
class CVList;

namespace sg2d
{
class SGTouch;
class SGSprite;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The page of the chat screen. Mode 0 shows the public room of the player's world: its log, new lines of other
// players one a second, the player's own line at once when he sends it (refused while he is banned from chat).
// Modes 1 to 3 serve private conversations: the list of them, one conversation, the list in edit mode.
class CChatLayer : public CBaseSGBLayer, public IKeloTickable
{
public:
    // The longest line the player can type, in characters.
    static constexpr int kMaxInputChars = 140;

    enum EMode
    {
        kRoom = 0,
        kPrivateList = 1,
        kConversation = 2,
        kPrivateEdit = 3
    };

    struct TCLInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int mode = kRoom;
        // The conversation of mode 2; not owned.
        CPrivateChatData* privateChat = nullptr;
    };
    // What Screens::Open<CChatLayer> takes.
    using TInfo = TCLInfo;

    // The pooled page, else one loaded from its layout.
    static CChatLayer* GetOrCreate();
    // A message time (server seconds) as the device's time of day, "HH:MM".
    static std::string ChatTime(int32_t nTime);

    CChatLayer();
    ~CChatLayer() override;

    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void Tick() override;
    // While the keyboard is up, a touch on the send button is claimed for it.
    bool sgTouchOfferedWhileKeyboardShown(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    // Values above 3 do nothing.
    void ShowMode(int nMode);
    void OnSend(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OpenPrivateChat(int nIndex);
    void UpdateDeleteButton();
    // One row for each conversation of the private chat manager's list, in its order.
    void FillPrivateChats();

    int GetMode() const { return m_iMode; }
    int GetShownCount() const { return m_iShownCount; }
    int GetRowCount() const;
    // The row at the list position, or null (another kind of row, or none).
    CChatSlot* GetRow(int nPosition) const;
    CChatPrivateSlot* GetPrivateRow(int nPosition) const;
    bool IsOpeningPrivateChat() const { return m_opening.IsRunning(); }
    bool IsFindingPrivateChats() const { return m_finding.IsRunning(); }
    CVList* GetList() const { return m_pList; }
    CSGBTextInput* GetInput() const { return m_pInput; }
    sg2d::extension::SGControlButton* GetSendButton() const { return m_pSend; }
    CShadowLabel* GetServerCaption() const { return m_pServerCaption; }
    CShadowLabel* GetServerLabel() const { return m_pServer; }
    CCustomButton* GetEditButton() const { return m_pEdit; }
    CCustomButton* GetDeleteButton() const { return m_pDelete; }
    CShadowLabel* GetAllLabel() const { return m_pAll; }
    sg2d::SGNode* GetSendNode() const { return m_pSendNode; }
    sg2d::SGNode* GetEditNode() const { return m_pEditNode; }
    sg2d::SGNode* GetEditingNode() const { return m_pEditingNode; }

private:
    // The list emptied and set up again with the touch mode.
    void ResetList(int nTouchMode);
    void AddRow(const std::string& strNick, int32_t nTime, const std::string& strText, const std::string& strUserID,
                const std::string& strMainDataID, bool bPrivate);
    void FillRoom();
    void FillConversation();
    void SetupEditButtons();
    void FetchPrivateChats();
    void OnPrivateChatReady(bool bDone, CKeloLatentResult* pResult);
    void OnEditPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnDeletePressed(sg2d::SGObject* pSender, unsigned int uEvent);
    // Gives back the input block of a conversation lookup, once.

    int m_iShownCount = 0;
    bool m_bSendTouchClaimed = false;
    sg2d::SGRef<sg2d::SGTouch> m_pTouch;
    int m_iMode = kRoom;
    CPrivateChatData* m_pPrivateChat = nullptr;
    CTickSwitch m_ticking{this};
    CScreenCommand m_finding;
    CScreenCommand m_opening;

    CVList* m_pList = nullptr;
    CShadowLabel* m_pServerCaption = nullptr;
    CShadowLabel* m_pServer = nullptr;
    CShadowLabel* m_pHourCaption = nullptr;
    CShadowLabel* m_pHour = nullptr;
    sg2d::SGNode* m_pSendNode = nullptr;
    CSGBTextInput* m_pInput = nullptr;
    sg2d::extension::SGControlButton* m_pSend = nullptr;
    sg2d::SGNode* m_pEditNode = nullptr;
    CCustomButton* m_pEdit = nullptr;
    sg2d::SGNode* m_pEditingNode = nullptr;
    CCustomButton* m_pDelete = nullptr;
    CCustomButton* m_pEmpty = nullptr;
    sg2d::SGSprite* m_pCheckBackground = nullptr;
    sg2d::SGSprite* m_pCheckTick = nullptr;
    CShadowLabel* m_pAll = nullptr;
};
