/*
 * Builds a small debug panel with an ID field and two buttons that drive the debug team editor.
 * Load reads the field, turns it into an ID and passes it to the editor, or shows the range of IDs
 * when the field is empty. Save needs no ID from the panel. The editor is looked up on every
 * press, and without one both buttons do nothing.
 */
#include "classes/client/view/gui/team/CDebugTeamEdition.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/textinput/CTextInput.h"
#include "classes/common/IGameMessageBox.h"
#include "classes/common/game/CDebugTeamEditorMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/menu_nodes/SGMenu.h"
#include "sg2d/menu_nodes/SGMenuItemImage.h"

#include <cctype>
#include <charconv>

using namespace sg2d;

namespace
{
CDebugTeamEditorMgr* Editor()
{
    CGameWorld* pWorld = CGameWorld::GetInstance();
    return pWorld != nullptr ? pWorld->GetDebugTeamEditorMgr() : nullptr;
}
} // namespace

CDebugTeamEdition::~CDebugTeamEdition()
{
    m_bInitialised = false;
}

// The panel comes back autoreleased, so the caller has to add it to a parent or retain it to keep
// it alive.
CDebugTeamEdition* CDebugTeamEdition::Create()
{
    auto* pPanel = new CDebugTeamEdition();
    (void)pPanel->init();
    pPanel->Build();
    pPanel->autorelease();
    return pPanel;
}

void CDebugTeamEdition::Build()
{
    m_bInitialised = true;
    CTextInput::STIInitInfo field;
    field.placeholder = "Introduce Id";
    field.size = SGSize(100, 10);
    m_pInput = CTextInput::Create(field);
    m_pLoad = GameUtils::CreateDebugMenuItem("Load", 70, 30, this, SG_MENU_SELECTOR(CDebugTeamEdition::OnLoadPressed));
    m_pSave = GameUtils::CreateDebugMenuItem("Save", 70, 30, this, SG_MENU_SELECTOR(CDebugTeamEdition::OnSavePressed));

    // The bar shares the input's position and is added first, so it lies behind the text.
    SGLayerColor* pBar = SGLayerColor::createWithColorAndSize(sgColor4B{255, 0, 0, 255}, 100, 11);
    pBar->setAnchorPoint(SGPoint(0, 0));
    pBar->setPosition(SGPoint(120, 465));
    addChild(pBar);
    m_pInput->setPosition(SGPoint(120, 465));
    addChild(m_pInput);
    SGMenu* pMenu = SGMenu::create(m_pLoad, m_pSave);
    pMenu->setPosition(SGPoint(0, 0));
    m_pLoad->setPosition(SGPoint(50, 127));
    m_pSave->setPosition(SGPoint(200, 127));
    addChild(pMenu);
}

void CDebugTeamEdition::onEnter()
{
    SGNode::onEnter();
    // Set on every entry, once Build has added the children.
    GameUtils::SetTouchPriority(this, 200);
}

// Skips leading white space, then reads as far as the number goes: " 12ab" gives 12, "-5" gives
// -5, and "abc" or "+5" gives 0, since from_chars takes no plus sign. "3000000000" does not fit
// and gives no value, which keeps it apart from the 0 for text without a number.
std::optional<int32_t> CDebugTeamEdition::ParseTeamID(const std::string& strText)
{
    size_t uStart = 0;
    // The cast matters: isspace is undefined for negative char values, which bytes beyond ASCII
    // can have.
    while (uStart < strText.size() && std::isspace(static_cast<unsigned char>(strText[uStart])) != 0)
        ++uStart;
    const char* pBegin = strText.data() + uStart;
    const char* pEnd = strText.data() + strText.size();
    int32_t nID = 0;
    const auto [pStop, error] = std::from_chars(pBegin, pEnd, nID);
    if (error == std::errc::result_out_of_range)
    {
        g_pLogFunc("WARN", "CDebugTeamEdition::ParseTeamID(): beyond 32 bits: %s", strText.c_str());
        return std::nullopt;
    }
    return error == std::errc() ? nID : 0;
}

void CDebugTeamEdition::OnLoadPressed(SGObject*)
{
    CDebugTeamEditorMgr* pEditor = Editor();
    if (pEditor == nullptr)
        return;
    const std::string strText = m_pInput != nullptr ? m_pInput->GetText() : std::string();
    if (!strText.empty())
    {
        // The test is on whether there is a value, not on the value itself, so 0 is still passed
        // to LoadTeam. Text out of range loads nothing and does not bring up the range message
        // either.
        if (const std::optional<int32_t> nID = ParseTeamID(strText))
            (void)pEditor->LoadTeam(*nID);
        return;
    }
    // An empty team list has no lowest ID to show.
    const int32_t nLowest = pEditor->GetTeams().empty() ? 0 : pEditor->GetTeams().begin()->first;
    // The upper end is the next free ID less one: a lowest ID of 1 and a next ID of 8 show
    // "(1-7)".
    IGameMessageBox::Get().Show("Introduce Id de equipo (" + std::to_string(nLowest) + "-" +
                                    std::to_string(pEditor->GetNextTeamID() - 1) + ")",
                                "Error");
}

void CDebugTeamEdition::OnSavePressed(SGObject*)
{
    if (CDebugTeamEditorMgr* pEditor = Editor())
        pEditor->SaveTeam();
}
