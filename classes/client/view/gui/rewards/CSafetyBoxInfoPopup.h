#pragma once

#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <cstdint>
#include <map>

class CBaseSGBSlot;
class CNormalButton;
class CSafetyBoxDef;
class CShadowLabel;
class CVList;

// A safety box's gifts: from the shop the list of what it holds; from the locker its opening, which reveals the
// guaranteed gifts and then the raffled ones row by row, the button that closes it enabled only at the end.
class CSafetyBoxInfoPopup : public CBaseSGBLayer
{
public:
    struct SSBIPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CSafetyBoxDef* safetyBox = nullptr;
        bool infoOnly = true;
    };

    ~CSafetyBoxInfoPopup() override;

    // False without a box.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    bool IsInfoOnly() const { return m_bInfoOnly; }
    bool IsOpening() const { return m_open.IsRunning(); }
    int GetGiftIndex() const { return m_nGiftIndex; }
    const std::map<int32_t, int32_t>& GetRaffled() const { return m_raffled; }
    CVList* GetList() const { return m_pList; }
    CNormalButton* GetButton() const { return m_pButton; }
    CShadowLabel* GetName() const { return m_pName; }

private:
    void ShowContents();
    void StartOpening();
    void OnOpened(bool bDone, CKeloLatentResult* pResult);
    void ShowOpeningError();
    CBaseSGBSlot* AddHeading(const std::string& strTitle);
    CBaseSGBSlot* AddGift(int32_t nItemId, int32_t nAmount);
    // Plays the row's timeline, then the step; a row without that timeline goes on to the step at once.
    void Play(CBaseSGBSlot* pRow, const char* szTimeline, sg2d::SEL_CallFunc step);
    void NextGuaranteed();
    void StartRaffled();
    void NextRaffled();
    void OnRaffledRowIn();
    void Finish();

    const CSafetyBoxDef* m_pBox = nullptr;
    bool m_bInfoOnly = true;
    int m_nGiftIndex = 0;
    std::map<int32_t, int32_t> m_raffled;
    std::map<int32_t, int32_t>::const_iterator m_nextRaffled;
    CBaseSGBSlot* m_pRow = nullptr;
    CShadowLabel* m_pName = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    sg2d::SGNode* m_pIconHolder = nullptr;
    CNormalButton* m_pButton = nullptr;
    CVList* m_pList = nullptr;
    CScreenCommand m_open;
};
