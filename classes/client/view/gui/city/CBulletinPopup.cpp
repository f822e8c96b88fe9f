/*
 * Lists the bulletin's notes in a popup and keeps the list current while it is open. Init adds a
 * row for each stored note, then subscribes to the manager's NoteAdded event, which feeds later
 * notes through the same AddRow. Cleaning empties both the manager and the list before the popup
 * is removed. Notes are marked seen in OnPopEnd, so rows built earlier keep the read state their
 * note had at that moment.
 */
#include "classes/client/view/gui/city/CBulletinPopup.h"

#include "classes/client/view/gui/city/CBulletinSlot.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "extensions/GUI/SGControlButton.h"

using WidgetBinding::Slot;

CBulletinPopup* CBulletinPopup::Show(const TBPInitInfo& info)
{
    return Screens::Open<CBulletinPopup>(info);
}

CBulletinPopup::~CBulletinPopup()
{
    CBulletinPopup::Release();
}

bool CBulletinPopup::Init(const CSceneLayer::TInitInfo& info)
{
    // When the base fails, the result is whatever state it left, and neither the listener nor the
    // quest call below is reached.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr();
    if (pBulletin != nullptr)
        for (const auto& pNote : pBulletin->GetNotes())
            AddRow(pNote.get(), false);
    // A missing manager is treated like an empty bulletin.
    ShowEmptyText(pBulletin == nullptr || pBulletin->GetNotes().empty());
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_GEN_BOLETIN##"));
    (void)SetupButton(m_pCleanButton, texts.Localize("##IDS_MAIL_CLEAN##").c_str(), nullptr);
    // Connected after the stored notes are listed, so each of those gets its row from the loop and
    // later ones from the event.
    if (pBulletin != nullptr)
        m_noteListener.Connect(pBulletin->NoteAdded, this, &CBulletinPopup::OnNoteAdded);
    CQuestMgr::OnScreenVisited(CQuestMgr::kScreenBulletin);
    return true;
}

// Copies the title, seen flag and type into the row's info, so the row holds no pointer to the
// note. A null note or a layout without a list adds nothing.
void CBulletinPopup::AddRow(const CBulletinMgr::TNoteInfo* pNote, bool bAnimated)
{
    if (m_pList == nullptr || pNote == nullptr)
        return;
    CBulletinSlot::TSlotInitInfo row;
    row.slotType = TLayoutClassName<CBulletinSlot>::kName;
    row.text = pNote->title;
    row.read = pNote->seen;
    row.type = pNote->type;
    (void)m_pList->AddSlot(row, bAnimated);
}

void CBulletinPopup::OnNoteAdded(CBulletinMgr::TNoteInfo* pNote)
{
    // Only rows that arrive while the popup is open are animated; those listed by Init appear at
    // once.
    AddRow(pNote, true);
    ShowEmptyText(false);
}

void CBulletinPopup::ShowEmptyText(bool bEmpty)
{
    if (m_pEmptyLabel == nullptr)
        return;
    m_pEmptyLabel->setVisible(bEmpty);
    if (bEmpty)
        WidgetBinding::SetText(m_pEmptyLabel, IGameLocalization::Get().Localize("##IDS_BULLETIN_EMPTY##"));
}

void CBulletinPopup::Release()
{
    // The listener goes first, so that no new note can add a row to a list that is being emptied.
    m_noteListener.Disconnect();
    // The list was set up by this class's Init, so its rows and the list itself are released here,
    // before the base.
    if (IsInitialised() && m_pList != nullptr)
    {
        m_pList->RemoveAllSlots();
        m_pList->Release();
    }
    CBaseSGBLayer::Release();
}

void CBulletinPopup::OnPopEnd()
{
    CBaseSGBLayer::OnPopEnd();
    // Notes that came while the list was open were seen too.
    if (CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr())
        pBulletin->MarkNewNotesSeen();
}

void CBulletinPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    (void)ScreenKit::RemoveFromCity(this);
}

void CBulletinPopup::OnClean(sg2d::SGObject*, unsigned int)
{
    // Clearing the manager and removing the rows are separate steps, because the list does not
    // follow the manager's removals, only its additions.
    if (CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr())
        pBulletin->ClearNotes();
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    (void)ScreenKit::RemoveFromCity(this);
}

CSceneLayer::TLayerInfo CBulletinPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CBulletinPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"lbl_title", Slot(m_pTitle)},
                                {"closeBtn", Slot(m_pCloseButton)},
                                {"list", Slot(m_pList)},
                                {"btn_clean", Slot(m_pCleanButton)},
                                {"lbl_empty", Slot(m_pEmptyLabel)}});
}

sg2d::extension::SEL_SGControlHandler CBulletinPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                    sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CBulletinPopup::OnClose);
    if (WidgetBinding::Is(pName, "onClean"))
        return sgcontrol_selector(CBulletinPopup::OnClean);
    return nullptr;
}
