#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CPageButtons.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <array>
#include <functional>

class CMailInboxSlot;
class CMailMainLayer;
class CShadowLabel;
class CVList;

namespace sg2d
{
class SGSprite;
}

// The inbox tab: the player's mails ten to a page, paging, and the edit mode in which ticked mails are erased or
// marked read; a tap on a row opens the mail.
class CMailInboxLayer : public CBaseSGBLayer
{
public:
    static constexpr int kPageSize = 10;

    struct TInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CMailMainLayer* owner = nullptr;
    };

    // The paging buttons and their greyed images, in order: first, previous, next, last.
    ~CMailInboxLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    // The select-all box; every other touch inside the layer is claimed and ignored.
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    // Counts the mails, then reads the current page (lowered to the last one).
    void Refresh();
    void ReadPage();
    // The row at the list position, or null.
    CMailInboxSlot* GetSlot(int nPosition) const;
    // Opens the mail of the row of the manager's page index.
    void OpenMail(int nIndex);
    void UpdateSelectionButtons();
    void LeaveEditMode();

    void OnClear(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnEdit(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnNew(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnFirst(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPrevious(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnNext(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnLast(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void ToggleSelectAll();

    bool IsAllSelected() const { return m_bAllSelected; }
    bool IsEditMode() const { return m_bEditMode; }
    int GetPageCount() const { return m_nPageCount; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetSlotCount() const { return m_nSlotCount; }
    bool IsWaiting() const { return m_read.IsWaitShown(); }
    CMailMainLayer* GetOwner() const { return m_pOwner; }
    CVList* GetList() const { return m_pList; }
    sg2d::extension::SGControlButton* GetCleanButton() const { return m_pClean; }
    sg2d::extension::SGControlButton* GetEditButton() const { return m_pEdit; }
    sg2d::extension::SGControlButton* GetNewButton() const { return m_pNew; }
    sg2d::extension::SGControlButton* GetPagingButton(int nIndex) const { return m_pages.GetButton(nIndex); }
    sg2d::SGSprite* GetPagingGrey(int nIndex) const { return m_pages.GetGrey(nIndex); }
    sg2d::SGSprite* GetSelectAllTick() const { return m_pTick; }
    sg2d::SGSprite* GetSelectAllBox() const { return m_pBox; }
    CShadowLabel* GetUnreadLabel() const { return m_pUnread; }
    CShadowLabel* GetPageLabel() const { return m_pages.GetLabel(); }

private:
    void StartCount();
    // Counts the mails, then reads the current page when there is one; after the steps given.
    CScreenCommand::TChain& CountAndRead(CScreenCommand::TChain& chain);
    void OnCounted(bool bDone, CKeloLatentResult* pResult);
    void OnPageRead(bool bDone);
    void DeleteMails(const std::vector<std::string>& mailIDs, bool bLeaveEditMode);
    void FillList();
    void ShowNormalButtons();
    void UpdatePaging();
    void EnterEditMode();
    void ApplyNewButtonRule();
    void SetSelectAllCaption();
    void ForEachRow(const std::function<void(CMailInboxSlot&)>& visit) const;

    bool m_bAllSelected = false;
    bool m_bEditMode = false;
    int m_nPageCount = 1;
    int m_nCurrentPage = 0;
    int m_nSlotCount = 0;
    // A failed page read recounts once; a read failing after that recount gives up.
    bool m_bRetryingRead = false;
    CMailMainLayer* m_pOwner = nullptr;
    // Deleting, counting and reading a page, under one wait popup; a failure is handled by the screen itself.
    CScreenCommand m_read;
    // The page the count found to read; none when the count found no mail or failed.
    bool m_bPageToRead = false;

    sg2d::extension::SGControlButton* m_pClean = nullptr;
    sg2d::extension::SGControlButton* m_pEdit = nullptr;
    sg2d::extension::SGControlButton* m_pNew = nullptr;
    CPageButtons m_pages;
    CShadowLabel* m_pUnread = nullptr;
    CShadowLabel* m_pSelectAll = nullptr;
    sg2d::SGSprite* m_pBox = nullptr;
    sg2d::SGSprite* m_pTick = nullptr;
    CVList* m_pList = nullptr;
};
