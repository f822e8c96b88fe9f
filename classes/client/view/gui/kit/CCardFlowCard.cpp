/*
 * Draws one card of the carousel from either a live card or a bare card definition, filling a
 * designed layout with generated sprites, texts and tints. The base layer binds the layout's nodes
 * by name into a list, and the refresh methods look them up there, tolerating names the layout
 * doesn't hold. Init sets the mode flags first and then sets the card, because the refreshes read
 * those flags; Release undoes this so that the object can be initialised again. Two flags, raised
 * and stacked, steer the selection animations, the marks and the shine. Level-up counting runs on
 * its own through a timer and the frame update.
 */
#include "classes/client/view/gui/kit/CCardFlowCard.h"

#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardLevel.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCardLevelsDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/SGBReader/SGBFile.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseExponentialInOut.h"
#include "sg2d/actions/SGEaseExponentialOut.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGRepeat.h"
#include "sg2d/actions/SGRotateTo.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/label_nodes/SGLabelBMFont.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

using sg2d::sgc3;
using sg2d::sgColor3B;
using sg2d::SGNode;
using sg2d::SGPoint;

namespace
{
// Durations up to this many seconds are applied by setting the end state directly instead of
// running actions; ShowFront, SendBack and PlayShine test against it.
constexpr float kAtOnce = 0.02f;
constexpr float kShineEvery = 7.0f;
constexpr float kShineDuration = 1.65f;
// Lies outside the category range on purpose: ShineColorOf then answers white, and
// ShowCategoryFrame lights no category frame.
constexpr int kNoCategory = -1;
constexpr int kGoalkeeper = 0;
// Serves both as a category and as a column of kFrames, so it depends on the order of the names
// there.
constexpr int kSilver = 2;
constexpr uint8_t kGreyedOpacity = 125;

// The node names this class accepts from the layout. Member() finds nothing that isn't listed
// here, so a new lookup by name needs an entry in this table too, or it quietly yields null.
const char* const kMemberNames[] = {"rootNode",
                                    "shadow",
                                    "faceContainer",
                                    "shirtContainer",
                                    "bgContainer",
                                    "flagNode",
                                    "characterNode",
                                    "albumNode",
                                    "statsNode",
                                    "specialCardNode",
                                    "perkCardNode",
                                    "standardBase",
                                    "bronzeBase",
                                    "silverBase",
                                    "goldBase",
                                    "diamondBase",
                                    "standardBaseSp",
                                    "bronzeBaseSp",
                                    "silverBaseSp",
                                    "goldBaseSp",
                                    "diamondBaseSp",
                                    "standardBasePerk",
                                    "bronzeBasePerk",
                                    "silverBasePerk",
                                    "goldBasePerk",
                                    "diamondBasePerk",
                                    "glowbordeBlueSP",
                                    "glowbordePerk",
                                    "corner_generic",
                                    "name",
                                    "AlbumName",
                                    "position",
                                    "fondoPos",
                                    "potential",
                                    "potencialBig",
                                    "potentialTop",
                                    "deflbl",
                                    "ctrlLbl",
                                    "atkLbl",
                                    "DefIcon",
                                    "ctrlIcon",
                                    "atkIcon",
                                    "defValue",
                                    "ctrlValue",
                                    "atkValue",
                                    "defMaxValue",
                                    "ctrlMaxValue",
                                    "atkMaxValue",
                                    "defValueTop",
                                    "ctrlValueTop",
                                    "atkValueTop",
                                    "cardNewMark",
                                    "markImage",
                                    "cardNewLabel",
                                    "newCard",
                                    "textNewCard",
                                    "shineScissor",
                                    "shineImage",
                                    "unSelectionEffect",
                                    "injuredEffect",
                                    "powerupPositive",
                                    "powerupNegative",
                                    "SGSpritePowerupNegative",
                                    "SGSpritePowerupNeutral",
                                    "iconPowerTeamPosit",
                                    "iconPowerDefensivePosit",
                                    "iconPowerMiddlePosit",
                                    "iconPowerAttackPosit",
                                    "iconPowerTeamNegat",
                                    "iconPowerDefensiveNegat",
                                    "iconPowerMiddleNegat",
                                    "iconPowerAttackNegat",
                                    "containerIconPerk",
                                    "numPerk",
                                    "cardLevelSGB"};

// Rows follow the result of KindOf (0 plain, 1 with modifiers, 2 with a perk) and columns follow
// the card's category. Reordering either breaks ShowCategoryFrame, which indexes the table
// directly.
const char* const kFrames[3][5] = {
    {"standardBase", "bronzeBase", "silverBase", "goldBase", "diamondBase"},
    {"standardBaseSp", "bronzeBaseSp", "silverBaseSp", "goldBaseSp", "diamondBaseSp"},
    {"standardBasePerk", "bronzeBasePerk", "silverBasePerk", "goldBasePerk", "diamondBasePerk"}};
// This table and the four after it are parallel: index 0 is defence, 1 control and 2 attack, the
// same order in which the skills are read from the card's data.
const char* const kValues[] = {"defValue", "ctrlValue", "atkValue"};
const char* const kMaxima[] = {"defMaxValue", "ctrlMaxValue", "atkMaxValue"};
const char* const kTops[] = {"defValueTop", "ctrlValueTop", "atkValueTop"};
const char* const kHeaders[] = {"deflbl", "ctrlLbl", "atkLbl"};
const char* const kIcons[] = {"DefIcon", "ctrlIcon", "atkIcon"};
// The order matches the modifier's property number counted from kFirstProp, so 16 lights the team
// icon, 17 the defensive, 18 the middle and 19 the attack one. kNegativeIcons keeps the same
// order.
const char* const kPositiveIcons[] = {"iconPowerTeamPosit", "iconPowerDefensivePosit", "iconPowerMiddlePosit",
                                      "iconPowerAttackPosit"};
const char* const kNegativeIcons[] = {"iconPowerTeamNegat", "iconPowerDefensiveNegat", "iconPowerMiddleNegat",
                                      "iconPowerAttackNegat"};
constexpr int kFirstProp = 16;

const sgColor3B kRed = sgc3(255, 0, 0);
const sgColor3B kBlack = sgc3(0, 0, 0);
const sgColor3B kWhite = sgc3(255, 255, 255);
const sgColor3B kMaxGrey = sgc3(20, 20, 20);
const sgColor3B kAlbumCorner = sgc3(166, 166, 166);
const sgColor3B kAlbumText = sgc3(240, 240, 240);
const sgColor3B kAlbumIcon = sgc3(80, 80, 80);
const sgColor3B kAlbumSilver = sgc3(100, 100, 100);
const sgColor3B kCopiesTint = sgc3(255, 76, 22);
const sgColor3B kNewTint = sgc3(55, 149, 255);

// The default also serves a card without a definition, for which RefreshPosition passes -1.
sgColor3B PositionColour(int nType)
{
    switch (nType)
    {
    case CCardDef::kPositionGoalkeeper:
        return sgc3(217, 221, 221);
    case CCardDef::kPositionDefender:
        return sgc3(103, 193, 37);
    case CCardDef::kPositionMidfielder:
        return sgc3(235, 146, 19);
    case CCardDef::kPositionForward:
        return sgc3(196, 48, 1);
    default:
        return kBlack;
    }
}

SGPoint Offset(const SGPoint& point, float fX, float fY)
{
    return SGPoint(point.x + fX, point.y + fY);
}

// The cast yields null both for a null node and for a node without colour support. Tint and
// SetOpacity rely on this, so callers can hand them the result of Member() unchecked.
sg2d::SGRGBAProtocol* Rgba(SGNode* pNode)
{
    return dynamic_cast<sg2d::SGRGBAProtocol*>(pNode);
}

void Tint(SGNode* pNode, const sgColor3B& colour)
{
    if (auto* pRgba = Rgba(pNode))
        pRgba->setColor(colour);
}

void SetOpacity(SGNode* pNode, uint8_t uOpacity)
{
    if (auto* pRgba = Rgba(pNode))
        pRgba->setOpacity(uOpacity);
}

void StopActions(SGNode* pNode)
{
    if (pNode != nullptr)
        pNode->stopAllActions();
}

// Passing true also stops the actions and timers of the removed children, so none of them keeps
// running on a detached node.
void EmptyNode(SGNode* pNode)
{
    if (pNode != nullptr)
        pNode->removeAllChildrenWithCleanup(true);
}

// Country codes come from the card's definition and name a sprite frame: letters only, at most three.
bool IsCountryCode(const std::string& strCode)
{
    // The character is taken as unsigned because std::isalpha is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    return !strCode.empty() && strCode.size() <= 3 &&
           std::all_of(strCode.begin(), strCode.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

sg2d::SGFiniteTimeAction* SineInOut(sg2d::SGActionInterval* pAction)
{
    return sg2d::SGEaseSineInOut::create(pAction);
}
} // namespace

CCardFlowCard* CCardFlowCard::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CCardFlowCard>(pDirector, pParent);
}

// Finds the card whether the node is the card itself or a layout file node wrapping one. A null
// node gives null, since both casts then fail.
CCardFlowCard* CCardFlowCard::Under(SGNode* pNode)
{
    if (auto* pCard = dynamic_cast<CCardFlowCard*>(pNode))
        return pCard;
    if (auto* pFile = dynamic_cast<sg2d::extension::SGBFile*>(pNode))
        return dynamic_cast<CCardFlowCard*>(pFile->getSGBFileNode());
    return nullptr;
}

// Scales the category's base colour by its factor out of 255. Category 1 gives 245 * 120 / 255 =
// 115, 134 * 120 / 255 = 63 and 87 * 120 / 255 = 40; category 4 has the factor 255 and keeps its
// colour. The product must come before the division, or integer arithmetic would turn factors
// below 255 into zero.
sgColor3B CCardFlowCard::ShineColorOf(int nCategory)
{
    struct SShine
    {
        int r, g, b, factor;
    };
    static const SShine kShines[] = {
        {90, 90, 90, 100}, {245, 134, 87, 120}, {180, 180, 180, 160}, {245, 210, 10, 180}, {173, 228, 255, 255}};
    if (nCategory < 0 || nCategory >= kCategoryCount)
        return kWhite;
    const SShine& s = kShines[nCategory];
    return sgc3(static_cast<uint8_t>(s.r * s.factor / 255), static_cast<uint8_t>(s.g * s.factor / 255),
                static_cast<uint8_t>(s.b * s.factor / 255));
}

// Sorts a card into a row of kFrames, or -1 without a definition. The perk is tested first, so a
// card with both a perk and modifiers counts as a perk card.
int CCardFlowCard::KindOf(const CCardDef* pDef)
{
    if (pDef == nullptr)
        return -1;
    if (pDef->GetPerkID() != -1)
        return 2;
    return pDef->GetModifier1() > 0 || pDef->GetModifier2() > 0 ? 1 : 0;
}

// Virtual dispatch doesn't reach derived classes from a destructor, and the qualified call makes
// that plain. Release returns at once on a card that isn't initialised, so no check is needed
// here.
CCardFlowCard::~CCardFlowCard()
{
    CCardFlowCard::Release();
}

// Claims a node by returning true when its name is in kMemberNames; other names are answered with
// false.
bool CCardFlowCard::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, SGNode* pNode)
{
    for (const char* szName : kMemberNames)
        if (WidgetBinding::Is(pName, szName))
        {
            // The pointer kept is the table's own literal, not the text of pName, so it stays
            // valid for the whole run of the program.
            m_members.push_back({szName, pNode});
            return true;
        }
    return false;
}

// Compares the text rather than the pointers, because equal literals in different tables need not
// share an address. The first binding wins if a name was bound twice, and null comes back for a
// name the layout doesn't have.
SGNode* CCardFlowCard::Member(const char* szName) const
{
    for (const SBound& bound : m_members)
        if (std::strcmp(bound.szName, szName) == 0)
            return bound.pNode;
    return nullptr;
}

// Null also when the node exists but is of another type, so a name can be present for Member() and
// still give no label.
CShadowLabel* CCardFlowCard::Label(const char* szName) const
{
    return dynamic_cast<CShadowLabel*>(Member(szName));
}

// Looks up the nodes used most, writes the skill headings and records the layout's resting
// positions. The lookups rely on m_members being filled by the time the base call returns, so they
// must stay below it.
void CCardFlowCard::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    m_pRoot = Member("rootNode");
    m_pShadow = Member("shadow");
    m_pUnselection = Member("unSelectionEffect");
    m_pShine = Member("shineImage");
    m_pNewBadge = Member("newCard");
    m_pNewMark = Member("cardNewMark");
    m_pLevelHolder = Member("cardLevelSGB");
    // The level badge may sit in the layout directly or inside a nested layout file; the holder is
    // kept apart because it is the node that gets shown and hidden.
    if (auto* pFile = dynamic_cast<sg2d::extension::SGBFile*>(m_pLevelHolder))
        m_pLevelBadge = dynamic_cast<CCardLevel*>(pFile->getSGBFileNode());
    else
        m_pLevelBadge = dynamic_cast<CCardLevel*>(m_pLevelHolder);
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(Label("deflbl"), texts.Localize("##IDS_CARD_SKILL_DEFENSE##"));
    WidgetBinding::SetText(Label("ctrlLbl"), texts.Localize("##IDS_CARD_SKILL_CONTROL##"));
    WidgetBinding::SetText(Label("atkLbl"), texts.Localize("##IDS_CARD_SKILL_ATACK##"));
    // These positions are taken before Init or an animation moves the nodes. Later offsets are
    // measured from them and not from the current position, so repeated raising and lowering
    // doesn't let the nodes drift.
    if (m_pShadow != nullptr)
        m_shadowPosition = m_pShadow->getPosition();
    if (m_pNewMark != nullptr)
        m_fMarkHeight = m_pNewMark->getPositionY();
    for (int i = 0; i < kSkillCount; ++i)
        if (SGNode* pValue = Member(kValues[i]))
            m_valuePositions[static_cast<size_t>(i)] = pValue->getPosition();
}

void CCardFlowCard::PlaceSkillValue(int nSkill)
{
    CShadowLabel* pValue = Label(kValues[nSkill]);
    if (pValue == nullptr)
        return;
    // A text layer stands on its position by its box's corner, whatever its anchor, and a changed anchor would only
    // shift the text inside its box: beside its maximum the value keeps the layout's place and right alignment,
    // alone it is centred over its skill's icon.
    SGPoint position = m_valuePositions[static_cast<size_t>(nSkill)];
    // With the icon at x = 50 and a value box 40 wide, the box starts at x = 30 and its middle
    // falls on 50. Without an icon the layout's own place is kept.
    if (SGNode* pIcon = Member(kIcons[nSkill]); pIcon != nullptr && m_bHideMaxSkills)
        position.x = pIcon->getPositionX() - pValue->getContentSize().width / 2;
    pValue->setPosition(position);
    // The text and its shadow are separate labels and need the same alignment, or they would come
    // apart.
    for (sg2d::SGLabelTTF* pText : {pValue->GetMainLabel(), pValue->GetShadowLabel()})
        if (pText != nullptr)
            pText->setHorizontalAlignment(m_bHideMaxSkills ? sg2d::kSGTextAlignmentCenter
                                                           : sg2d::kSGTextAlignmentRight);
}

// Prepares a new or released card object. The flags are set before SetCard or SetCardDef because
// the refreshes those run read them. When the base refuses, nothing of this card's own state has
// been touched.
bool CCardFlowCard::Init(const TCFCInitInfo& cardInfo)
{
    if (!CBaseSGBLayer::Init(cardInfo))
        return false;
    WidgetBinding::SetText(Label("cardNewLabel"), "");
    m_pBackground = nullptr;
    m_pFace = nullptr;
    m_pFlag = nullptr;
    setAnchorPoint(SGPoint(0, 0));
    GameUtils::SetVisible(m_pShine, false);
    m_bRaised = false;
    m_bStacked = false;
    m_bHideStats = false;
    m_bPendingRefresh = false;
    m_bCounting = false;
    m_bRandomTilt = cardInfo.bRandomTilt;
    m_bHideNewMark = cardInfo.bHideNewMark;
    m_bHideCopiesMark = cardInfo.bHideCopiesMark;
    m_bShineOn = cardInfo.bShine;
    m_bBigTotal = cardInfo.bBigTotal;
    m_bAlbum = cardInfo.bAlbum;
    m_bOwnedLook = cardInfo.bOwnedLook;
    m_bHideMaxSkills = cardInfo.bHideMaxSkills;
    m_bBaseSkillsOnly = cardInfo.bBaseSkillsOnly;
    m_pHostFlow = cardInfo.pHostFlow;
    m_nHighlightPerk = cardInfo.nHighlightPerk;
    m_teamProfile = cardInfo.teamProfile;
    // Comes before the card is set, since Desaturate reads the greyed flag for the sprites
    // generated then.
    SetGreyed(cardInfo.bGreyed);
    m_bShowLevelBadge = true;
    GameUtils::SetVisible(m_pLevelHolder, true);
    if (m_pRoot != nullptr)
        m_pRoot->setRotation(m_bRandomTilt ? RestAngle() : 0.0f);
    if (m_pShadow != nullptr)
    {
        m_pShadow->setVisible(!cardInfo.bHideShadow);
        // Measured from the layout's position: a shadow laid out at (10, 10) goes to (14, 6) for
        // the big look and to (12, 8) otherwise. ShowFront and SendBack move it between the same
        // two offsets.
        m_pShadow->setPosition((m_bBigTotal ? Offset(m_shadowPosition, 4, -4) : Offset(m_shadowPosition, 2, -2)));
        m_pShadow->setScale(m_bBigTotal ? 1.02f : 1.0f);
    }
    // A live card takes precedence over a definition. With neither given, SetCardDef receives null
    // and draws a blank card.
    if (cardInfo.pCard != nullptr)
        SetCard(cardInfo.pCard);
    else
        SetCardDef(cardInfo.pCardDef);
    GameUtils::SetVisible(Member("potential"), !m_bBigTotal);
    GameUtils::SetVisible(Member("fondoPos"), !m_bBigTotal);
    GameUtils::SetVisible(m_pUnselection, !m_bBigTotal);
    for (int i = 0; i < kSkillCount; ++i)
    {
        GameUtils::SetVisible(Member(kMaxima[i]), !m_bHideMaxSkills);
        PlaceSkillValue(i);
    }
    if (m_pLevelBadge != nullptr)
        (void)m_pLevelBadge->Init(CCardLevel::TCLInitInfo());
    // Makes the next onEnter repeat the whole refresh, which also hands the card to the level
    // badge again now that the badge has been through its own Init.
    m_bPendingRefresh = true;
    return true;
}

// Puts the node tree back in order for the next Init: the root returns under this layer, timers
// stop, generated children go, and the pointers to the card, definition and host are dropped. The
// base's Release comes last.
void CCardFlowCard::Release()
{
    if (!IsInitialised())
        return;
    // The root may have been moved under another parent while the card was in use; it has to come
    // home, or this layer would be left without its picture.
    if (m_pRoot != nullptr && m_pRoot->getParent() != this)
    {
        // Removing the root drops the old parent's reference, which may be the last one, so this
        // reference keeps it alive until addChild takes a new one. Cleanup is off, so its actions
        // aren't discarded by the move.
        const sg2d::SGRef<sg2d::SGNode> pKeepAlive(m_pRoot);
        m_pRoot->removeFromParentAndCleanup(false);
        addChild(m_pRoot, m_pRoot->getZOrder());
    }
    unschedule(SG_SCHEDULE_SELECTOR(CCardFlowCard::OnShineTimer));
    unschedule(SG_SCHEDULE_SELECTOR(CCardFlowCard::OnCountStart));
    unscheduleUpdate();
    m_bCounting = false;
    m_nameListener.Disconnect();
    for (const char* szName : {"faceContainer", "flagNode", "bgContainer", "containerIconPerk", "shirtContainer"})
        EmptyNode(Member(szName));
    // EmptyNode has just removed the nodes these point to. Left as they were, the next
    // ReplaceGenerated would call into a node that may already be destroyed.
    m_pBackground = nullptr;
    m_pFace = nullptr;
    m_pFlag = nullptr;
    if (m_pShadow != nullptr)
        m_pShadow->setPosition(m_shadowPosition);
    GameUtils::SetVisible(m_pNewBadge, false);
    GameUtils::SetVisible(Member("textNewCard"), false);
    if (m_pLevelBadge != nullptr)
        m_pLevelBadge->Release();
    m_pCard = nullptr;
    m_pDef = nullptr;
    m_pHostFlow = nullptr;
    m_nKind = -1;
    CBaseSGBLayer::Release();
}

// Runs the refresh that Init asked for once, on the first entry after it; later entries leave the
// card as it is.
void CCardFlowCard::onEnter()
{
    CBaseSGBLayer::onEnter();
    if (!m_bPendingRefresh)
        return;
    m_bPendingRefresh = false;
    RefreshAll();
}

// The definition and the kind are derived from the card and stored before RefreshAll, which reads
// both. A null card blanks the picture and stops listening for name changes.
void CCardFlowCard::SetCard(CCard* pCard)
{
    m_pCard = pCard;
    m_pDef = pCard != nullptr ? pCard->GetCardDef() : nullptr;
    m_nKind = pCard != nullptr ? KindOf(m_pDef) : -1;
    RefreshAll();
    if (pCard != nullptr)
        ConnectNameListener();
    else
        m_nameListener.Disconnect();
}

// Shows a definition nobody need own: names come from localisation, skills from the definition,
// and with m_pCard null the level badge and the copies and new marks stay hidden.
void CCardFlowCard::SetCardDef(const CCardDef* pDef)
{
    m_pDef = pDef;
    m_pCard = nullptr;
    m_nKind = KindOf(pDef);
    RefreshAll();
}

// A lighter update than SetCard: it changes the card behind the skills, marks and level badge but
// keeps the definition, kind, face and frame. A card of a different definition therefore needs
// SetCard. With null, the skills and marks of the present card are merely read again.
void CCardFlowCard::RefreshCard(CCard* pCard)
{
    if (pCard != nullptr)
    {
        m_pCard = pCard;
        GameUtils::SetVisible(m_pLevelHolder, m_bShowLevelBadge);
        if (m_pLevelBadge != nullptr)
            m_pLevelBadge->SetCard(pCard);
        ConnectNameListener();
    }
    RefreshSkills();
    RefreshMarks();
}

// SetCard and RefreshCard both come here repeatedly; the check keeps it to one connection, so a
// rename isn't handled several times.
void CCardFlowCard::ConnectNameListener()
{
    if (!m_nameListener.IsConnected())
        m_nameListener.Connect(CPlayerDataEvents::Get().OnCardNameChanged, this, &CCardFlowCard::OnNameChanged);
}

// The event reports renamed cards by their data, so the pointer is compared with the data of the
// card shown. m_pCard can be null here, because SetCardDef clears it without disconnecting.
void CCardFlowCard::OnNameChanged(CCardData* pCard)
{
    if (m_pCard != nullptr && pCard != nullptr && pCard == m_pCard->GetCardData())
        RefreshName();
}

// The order matters at the end. PlayIdle precedes RefreshModeLook, since the perk refresh inside
// that may start "perksAnim" as the later animation. RefreshSkills comes last because it gives the
// values their final colour, such as red for modified skills, over the tints of the mode.
void CCardFlowCard::RefreshAll()
{
    RefreshBackground();
    RefreshShirt();
    RefreshFace();
    RefreshFlag();
    RefreshShineColor();
    RefreshName();
    RefreshPosition();
    RefreshMarks();
    GameUtils::SetVisible(m_pLevelHolder, m_pCard != nullptr && m_bShowLevelBadge);
    if (m_pCard != nullptr && m_pLevelBadge != nullptr)
        m_pLevelBadge->SetCard(m_pCard);
    PlayIdle();
    RefreshModeLook();
    RefreshSkills();
}

void CCardFlowCard::PlayIdle()
{
    if (m_nKind >= 0)
        PlayAnimation(m_nKind == 0 ? "NormalCards" : "SpecialCards", nullptr, nullptr);
}

// SetGreyed sets the shader at the moment it is called; sprites generated afterwards join the card
// without it and are given it here.
void CCardFlowCard::Desaturate(SGNode* pNode) const
{
    if (m_bGreyed && pNode != nullptr)
        CShaderMgr::Get().SetShader(pNode, CShaderMgr::kDesaturate, true);
}

// Swaps a generated sprite in its container. The old one goes even when there is no new one, and
// pOld is set only once the container holds the new node, so it is either null or a node in the
// tree.
void CCardFlowCard::ReplaceGenerated(SGNode*& pOld, SGNode* pNew, SGNode* pContainer)
{
    if (pOld != nullptr)
        pOld->removeFromParentAndCleanup(true);
    pOld = nullptr;
    if (pNew == nullptr || pContainer == nullptr)
        return;
    Desaturate(pNew);
    pContainer->addChild(pNew);
    pOld = pNew;
}

// Goalkeepers share one background; others get one of three by shirt number, mirrored for even
// numbers. Number 7 gives bg2.png unflipped, number 8 gives bg3.png flipped. Adding 3 before the
// second remainder keeps negative numbers in range: -1 % 3 is -1, which becomes 2 and so bg3.png.
void CCardFlowCard::RefreshBackground()
{
    sg2d::SGSprite* pSprite = nullptr;
    if (m_pDef != nullptr)
    {
        const int nNumber = m_pDef->GetNumber();
        const bool bKeeper = m_pDef->GetType() == kGoalkeeper;
        const std::string strFrame =
            bKeeper ? std::string("bg4.png") : "bg" + std::to_string((nNumber % 3 + 3) % 3 + 1) + ".png";
        pSprite = sg2d::SGSprite::createWithSpriteFrameName(strFrame.c_str());
        if (pSprite != nullptr)
        {
            pSprite->setFlipX(!bKeeper && nNumber % 2 == 0);
            pSprite->setAnchorPoint(SGPoint(0, 0));
        }
    }
    // A reference to SGNode* can't bind to a SGSprite* member, hence the detour through a local.
    // The cast back holds because the local ends up as either the sprite made above or null.
    SGNode* pOld = m_pBackground;
    ReplaceGenerated(pOld, pSprite, Member("bgContainer"));
    m_pBackground = static_cast<sg2d::SGSprite*>(pOld);
}

void CCardFlowCard::RefreshShirt()
{
    SGNode* pContainer = Member("shirtContainer");
    EmptyNode(pContainer);
    if (m_pDef == nullptr || pContainer == nullptr)
        return;
    SGNode* pShirt = nullptr;
    // The team's shirt needs the owned look, a live card and an outfield player; in other cases,
    // goalkeepers included, the definition's own shirt is drawn.
    if (m_bOwnedLook && m_pCard != nullptr && m_pDef->GetType() != kGoalkeeper)
        pShirt = CProfileMgr::CreateLayerNode(m_teamProfile.shirt);
    else
        pShirt = CProfileMgr::CreateProfileNodeFromString(m_pDef->GetShirtId());
    if (pShirt == nullptr)
        return;
    Desaturate(pShirt);
    pContainer->addChild(pShirt);
}

void CCardFlowCard::RefreshFace()
{
    SGNode* pFace = nullptr;
    if (m_pDef != nullptr && CGameViewDirector::Get() != nullptr)
        pFace = CGameViewDirector::Get()->GetFaceGenerationMgr().CreateFaceSprite(m_pDef->GetVisualID());
    ReplaceGenerated(m_pFace, pFace, Member("faceContainer"));
}

void CCardFlowCard::RefreshFlag()
{
    sg2d::SGSprite* pSprite = nullptr;
    if (m_pDef != nullptr)
    {
        const std::string strCountry = m_pDef->GetCountry().empty() ? std::string("ESP") : m_pDef->GetCountry();
        if (IsCountryCode(strCountry))
            pSprite = sg2d::SGSprite::createWithSpriteFrameName(("grpEsp_cardsFlag" + strCountry + "@2x.png").c_str());
        else
            g_pLogFunc("WARN", "CCardFlowCard::RefreshFlag(): card %d has no country code", m_pDef->GetID());
        if (pSprite != nullptr)
            pSprite->setAnchorPoint(SGPoint(0, 0));
    }
    SGNode* pOld = m_pFlag;
    ReplaceGenerated(pOld, pSprite, Member("flagNode"));
    m_pFlag = static_cast<sg2d::SGSprite*>(pOld);
}

void CCardFlowCard::RefreshShineColor()
{
    Tint(m_pShine, ShineColorOf(m_pDef != nullptr ? m_pDef->GetCategory() : kNoCategory));
}

// A live card's names are shown as its data holds them, while the definition's names are passed
// through localisation first. The same two parts go on one line for the normal look and on two
// lines for the album.
void CCardFlowCard::RefreshName()
{
    std::string strFirst;
    std::string strSecond;
    if (m_pCard != nullptr && m_pCard->GetCardData() != nullptr)
    {
        strFirst = m_pCard->GetCardData()->GetName();
        strSecond = m_pCard->GetCardData()->GetSurname();
    }
    else if (m_pDef != nullptr)
    {
        strFirst = IGameLocalization::Get().Localize(m_pDef->GetName());
        strSecond = IGameLocalization::Get().Localize(m_pDef->GetSurname());
    }
    const bool bAny = m_pCard != nullptr || m_pDef != nullptr;
    WidgetBinding::SetText(Label("name"), bAny ? strFirst + " " + strSecond : std::string());
    WidgetBinding::SetText(Label("AlbumName"), bAny ? strFirst + "\n" + strSecond : std::string());
}

void CCardFlowCard::RefreshPosition()
{
    const int nType = m_pDef != nullptr ? m_pDef->GetType() : -1;
    WidgetBinding::SetText(Label("position"),
                           nType >= 0 ? CCardDef::GetPositionCode(static_cast<unsigned int>(nType)) : std::string());
    Tint(Member("position"), PositionColour(nType));
    Tint(Member("corner_generic"), PositionColour(nType));
}

// Switches between the normal and the album look. Both branches write the tints they need in full,
// because the same nodes serve both and would otherwise keep the colours of the other mode. In the
// normal look the skill values aren't tinted here but by RefreshSkills, which the callers run
// afterwards.
void CCardFlowCard::RefreshModeLook()
{
    for (const char* szName : {"characterNode", "bgContainer", "name", "flagNode"})
        GameUtils::SetVisible(Member(szName), !m_bAlbum);
    GameUtils::SetVisible(Member("albumNode"), m_bAlbum);
    if (m_bHideStats)
    {
        GameUtils::SetVisible(Member("corner_generic"), false);
        for (int i = 0; i < kSkillCount; ++i)
            for (const char* szName : {kIcons[i], kHeaders[i], kValues[i], kMaxima[i]})
                GameUtils::SetVisible(Member(szName), false);
    }
    else
    {
        GameUtils::SetVisible(Member("corner_generic"), true);
        for (int i = 0; i < kSkillCount; ++i)
        {
            for (const char* szName : {kIcons[i], kHeaders[i], kValues[i]})
                GameUtils::SetVisible(Member(szName), true);
            GameUtils::SetVisible(Member(kMaxima[i]), !m_bHideMaxSkills);
        }
    }
    GameUtils::SetVisible(Member("position"), !m_bHideStats && !m_bBigTotal);
    GameUtils::SetVisible(Member("potential"), !m_bHideStats && !m_bBigTotal);
    if (m_bAlbum)
    {
        Tint(Member("corner_generic"), kAlbumCorner);
        Tint(Member("position"), kAlbumCorner);
        Tint(Member("potential"), kAlbumText);
        for (int i = 0; i < kSkillCount; ++i)
        {
            Tint(Member(kIcons[i]), kAlbumIcon);
            for (const char* szName : {kHeaders[i], kValues[i], kMaxima[i]})
                Tint(Member(szName), kAlbumText);
        }
        // The album shows the silver frame of the card's kind whatever its real category, tinted
        // darker, and hides the perk and special extras that a refresh in normal mode may have
        // left visible.
        ShowCategoryFrame(kSilver, true);
        for (const char* szName : {"perkCardNode", "glowbordePerk", "specialCardNode", "glowbordeBlueSP"})
            GameUtils::SetVisible(Member(szName), false);
        return;
    }
    for (int i = 0; i < kSkillCount; ++i)
    {
        Tint(Member(kIcons[i]), kWhite);
        Tint(Member(kHeaders[i]), kBlack);
        Tint(Member(kMaxima[i]), kMaxGrey);
    }
    Tint(Member("potential"), kBlack);
    // Brings back the position's colour on the label and the corner, which the album look paints
    // grey.
    RefreshPosition();
    ShowCategoryFrame(m_pDef != nullptr ? m_pDef->GetCategory() : kNoCategory, false);
    RefreshPerk(m_nKind == 2);
    RefreshSpecial(m_nKind == 1);
}

// Hides the frames of all three kinds before lighting one, since the previous card may have been
// of another kind. A category out of range lights none.
void CCardFlowCard::ShowCategoryFrame(int nCategory, bool bAlbum)
{
    for (const auto& set : kFrames)
        for (const char* szName : set)
            GameUtils::SetVisible(Member(szName), false);
    // A card without a definition has the kind -1, which must not reach the table index below; it
    // gets the plain standard frame.
    if (m_nKind < 0)
    {
        GameUtils::SetVisible(Member("standardBase"), true);
        return;
    }
    const auto& set = kFrames[m_nKind];
    if (nCategory >= 0 && nCategory < kCategoryCount)
        GameUtils::SetVisible(Member(set[nCategory]), true);
    // The album's silver frame is the same node that real silver cards use, so the tint is written
    // on each call, white included, to undo an earlier album tint.
    SGNode* pSilver = Member(set[kSilver]);
    const sgColor3B colour = bAlbum ? kAlbumSilver : kWhite;
    Tint(pSilver, colour);
    if (pSilver != nullptr)
        GameUtils::SetSpritesColor(pSilver, colour, 0);
}

// Turns the perk decoration on or off. When on, the icon is that of the first match event whose
// type equals the card's perk ID; without such an event the holder stays empty but the points are
// still written.
void CCardFlowCard::RefreshPerk(bool bOn)
{
    GameUtils::SetVisible(Member("perkCardNode"), bOn);
    GameUtils::SetVisible(Member("glowbordePerk"), bOn);
    if (!bOn || m_pDef == nullptr)
        return;
    SGNode* pHolder = Member("containerIconPerk");
    // The icon is added as a child on each refresh, so the holder is emptied first; otherwise
    // icons would pile up on one another.
    EmptyNode(pHolder);
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CMatchEventDef* pEvent = nullptr;
    if (pContent != nullptr)
        for (const CMatchEventDef* pCandidate : pContent->GetMatchEventDefs())
            if (pCandidate != nullptr && pCandidate->GetType() == m_pDef->GetPerkID())
            {
                pEvent = pCandidate;
                break;
            }
    if (pEvent != nullptr && pHolder != nullptr && !pEvent->GetIcon().empty())
        if (sg2d::SGSprite* pIcon = sg2d::SGSprite::createWithSpriteFrameName(pEvent->GetIcon().c_str()))
        {
            pIcon->setAnchorPoint(SGPoint(0.5f, 0.5f));
            pHolder->addChild(pIcon);
        }
    WidgetBinding::SetText(Label("numPerk"), "+" + std::to_string(m_pDef->GetPerkPoints()));
    // -1 stands for no perk to highlight; otherwise only cards with the wanted perk play the
    // animation.
    if (m_nHighlightPerk != -1 && m_nHighlightPerk == m_pDef->GetPerkID())
        PlayAnimation("perksAnim", nullptr, nullptr);
}

// Shows the first modifier in the positive half and the second in the negative half, with a
// neutral picture in place of the second when there is none. If neither modifier has a definition,
// the texts and icons are left as they were.
void CCardFlowCard::RefreshSpecial(bool bOn)
{
    GameUtils::SetVisible(Member("specialCardNode"), bOn);
    GameUtils::SetVisible(Member("glowbordeBlueSP"), bOn);
    if (!bOn || m_pDef == nullptr)
        return;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CModifierDef* pFirst = pContent != nullptr ? pContent->GetModifierDef(m_pDef->GetModifier1()) : nullptr;
    const CModifierDef* pSecond = pContent != nullptr ? pContent->GetModifierDef(m_pDef->GetModifier2()) : nullptr;
    if (pFirst == nullptr && pSecond == nullptr)
        return;
    auto showIcon = [this](const char* const* szIcons, const CModifierDef* pModifier)
    {
        // Lights the icon whose place matches the modifier's property and hides the others; a null
        // modifier hides the whole set.
        for (int i = 0; i < kPropCount; ++i)
            GameUtils::SetVisible(Member(szIcons[i]), pModifier != nullptr && pModifier->GetProp() == kFirstProp + i);
    };
    // Type 1 is written as a percentage: a first modifier of 10 reads "+10% ", or "+10" for other
    // types. The second gets no plus, and a value below zero brings its own minus sign.
    auto valueText = [](const CModifierDef& modifier, bool bSign)
    { return (bSign ? "+" : "") + std::to_string(modifier.GetVal()) + (modifier.GetType() == 1 ? "% " : ""); };
    if (pFirst != nullptr)
        WidgetBinding::SetText(Label("powerupPositive"), valueText(*pFirst, true));
    showIcon(kPositiveIcons, pFirst);
    const bool bSecond = pSecond != nullptr;
    GameUtils::SetVisible(Member("powerupNegative"), bSecond);
    GameUtils::SetVisible(Member("SGSpritePowerupNegative"), bSecond);
    GameUtils::SetVisible(Member("SGSpritePowerupNeutral"), !bSecond);
    if (bSecond)
        WidgetBinding::SetText(Label("powerupNegative"), valueText(*pSecond, false));
    showIcon(kNegativeIcons, pSecond);
}

// Writes the total and the three skills from the live card's data if there is any, else from the
// definition, else as blanks. It also sets the colour of the values, so it has to run after
// RefreshModeLook.
void CCardFlowCard::RefreshSkills()
{
    CShadowLabel* pBig = Label("potencialBig");
    GameUtils::SetVisible(pBig, m_bBigTotal);
    auto writeBig = [pBig](const std::string& strText, const sgColor3B& colour)
    {
        if (pBig == nullptr)
            return;
        pBig->SetText(strText);
        pBig->setColor(colour);
        pBig->SetShadowColor(kBlack);
    };
    auto writeValues = [this](const int* skills, const int* maxima, const sgColor3B& colour)
    {
        for (int i = 0; i < kSkillCount; ++i)
        {
            WidgetBinding::SetText(Label(kValues[i]), std::to_string(skills[i]));
            Tint(Member(kValues[i]), colour);
            WidgetBinding::SetText(Label(kMaxima[i]), "/" + std::to_string(maxima[i]));
        }
    };
    if (m_pCard != nullptr && m_pCard->GetCardData() != nullptr)
    {
        const CCardData* pData = m_pCard->GetCardData();
        const int nModified = m_pCard->GetTotalSkill(true);
        // Modified numbers need the owned look and no request for base skills, and the decision is
        // made on the totals. A stored total of 150 against a modified 140 shows 140 and the
        // modified skills in red; equal totals show the stored skills in the normal colour.
        const bool bModified = m_bOwnedLook && !m_bBaseSkillsOnly && nModified != pData->GetTotalSkill();
        GameUtils::SetVisible(Member("injuredEffect"), m_pCard->IsInjured());
        const int nTotal = bModified ? nModified : pData->GetTotalSkill();
        if (m_bBigTotal)
            writeBig(std::to_string(nTotal), bModified ? kRed : kWhite);
        WidgetBinding::SetText(Label("potential"), std::to_string(nTotal));
        int skills[kSkillCount];
        int maxima[kSkillCount];
        for (int i = 0; i < kSkillCount; ++i)
        {
            skills[i] = bModified ? m_pCard->GetSkill(i, true) : pData->GetSkills()[i];
            maxima[i] = pData->GetMaxSkills()[i];
        }
        writeValues(skills, maxima, bModified ? kRed : (m_bAlbum ? kAlbumText : kBlack));
        return;
    }
    GameUtils::SetVisible(Member("injuredEffect"), false);
    if (m_pDef != nullptr)
    {
        if (m_bBigTotal)
        {
            writeBig(std::to_string(m_pDef->GetTotalSkill()), kWhite);
            return;
        }
        WidgetBinding::SetText(Label("potential"), std::to_string(m_pDef->GetTotalSkill()));
        const int skills[kSkillCount] = {m_pDef->GetSkill1(), m_pDef->GetSkill2(), m_pDef->GetSkill3()};
        const int maxima[kSkillCount] = {m_pDef->GetMaxSkill1(), m_pDef->GetMaxSkill2(), m_pDef->GetMaxSkill3()};
        writeValues(skills, maxima, m_bAlbum ? kAlbumText : kBlack);
        return;
    }
    if (m_bBigTotal)
    {
        writeBig("", kWhite);
        return;
    }
    WidgetBinding::SetText(Label("potential"), "");
    for (int i = 0; i < kSkillCount; ++i)
    {
        WidgetBinding::SetText(Label(kValues[i]), "");
        WidgetBinding::SetText(Label(kMaxima[i]), "");
    }
}

// Inside a carousel the badge depends on whether the carousel is interactive; a card without a
// host hides it while it lies stacked and isn't raised.
bool CCardFlowCard::HostSuppressesBadge() const
{
    if (m_pHostFlow != nullptr)
        return !m_pHostFlow->IsInteractive();
    return m_bStacked && !m_bRaised;
}

// Hides the marks and then turns on those that apply. Holding two or more copies takes precedence:
// such a card shows the copies mark and returns before the new mark is considered. A card shown by
// definition alone gets neither.
void CCardFlowCard::RefreshMarks()
{
    GameUtils::SetVisible(m_pNewMark, false);
    GameUtils::SetVisible(Member("textNewCard"), false);
    GameUtils::SetVisible(m_pNewBadge, false);
    WidgetBinding::SetText(Label("cardNewLabel"), "");
    if (m_pCard == nullptr || m_pDef == nullptr)
        return;
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const int nCopies = pPlayer != nullptr ? pPlayer->GetCardCopyCount(m_pDef->GetID()) : 0;
    if (nCopies >= 2)
    {
        GameUtils::SetVisible(m_pNewMark, !m_bHideCopiesMark && !m_bAlbum);
        Tint(Member("markImage"), kCopiesTint);
        const CCardData* pData = m_pCard->GetCardData();
        WidgetBinding::SetText(Label("cardNewLabel"), "x" + std::to_string(pData != nullptr ? pData->GetCopies() : 0));
        return;
    }
    if (!m_pCard->IsNew())
        return;
    const bool bHidden = m_bHideNewMark || m_bAlbum || (m_bStacked && !m_bRaised);
    GameUtils::SetVisible(m_pNewMark, !bHidden);
    Tint(Member("markImage"), kNewTint);
    if (m_pNewMark != nullptr)
    {
        // A hidden mark slides down by its own width, a visible one back to its layout height:
        // with height 100 and width 30 the targets are 70 and 100. Measuring from m_fMarkHeight
        // keeps repeated refreshes from sinking it further.
        const float fDrop = bHidden ? m_pNewMark->getContentSize().width : 0.0f;
        m_pNewMark->stopAllActions();
        m_pNewMark->runAction(sg2d::SGEaseExponentialOut::create(
            sg2d::SGMoveTo::create(0.5f, SGPoint(m_pNewMark->getPositionX(), m_fMarkHeight - fDrop))));
    }
    GameUtils::SetVisible(Member("textNewCard"), true);
    // The badge's word is the player's language's: the badge picture holds none, and the label under "textNewCard"
    // has no text of its own.
    if (sg2d::SGNode* pText = Member("textNewCard"); pText != nullptr && pText->getChildrenCount() > 0)
        WidgetBinding::SetText(
            dynamic_cast<CShadowLabel*>(static_cast<sg2d::SGNode*>(pText->getChildren()->objectAtIndex(0))),
            IGameLocalization::Get().Localize("##IDS_CARD_NEW##"));
    const bool bSuppressed = HostSuppressesBadge();
    if (m_pNewBadge != nullptr)
    {
        m_pNewBadge->setVisible(!bSuppressed);
        m_pNewBadge->runAction(sg2d::SGScaleTo::create(0.3f, bSuppressed ? 0.95f : 1.0f));
    }
}

// Draws a fresh angle between -4 and 4 on each call, so a card sent back comes to rest at a new
// slant. Without a randomizer the card lies straight.
float CCardFlowCard::RestAngle() const
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom != nullptr ? pRandom->GetRandomFloat(-4.0f, 4.0f) : 0.0f;
}

// Raises the card: the overlay changes, the tilt straightens and the shadow moves away, either
// animated or at once. It does nothing on a card already raised, so a caller that wants it
// replayed has to clear m_bRaised first, as Unstack does.
void CCardFlowCard::ShowFront(float fDuration)
{
    if (m_bRaised)
        return;
    // A SendBack may still be animating these nodes; its actions would pull against the new ones.
    StopActions(m_pUnselection);
    StopActions(m_pShadow);
    StopActions(m_pRoot);
    const uint8_t uOverlay = m_bGreyed ? 255 : 0;
    if (fDuration > kAtOnce)
    {
        // In a stack the shadow keeps its resting place, as the card isn't lifted off the ones
        // beneath it.
        if (!m_bStacked && m_pShadow != nullptr)
        {
            m_pShadow->runAction(sg2d::SGMoveTo::create(fDuration, Offset(m_shadowPosition, 4, -4)));
            m_pShadow->runAction(sg2d::SGScaleTo::create(fDuration, 1.02f));
        }
        if (m_bRandomTilt && m_pRoot != nullptr)
            m_pRoot->runAction(sg2d::SGRotateTo::create(fDuration, 0));
        if (m_pUnselection != nullptr)
            m_pUnselection->runAction(sg2d::SGFadeTo::create(fDuration, uOverlay));
    }
    else
    {
        if (!m_bStacked && m_pShadow != nullptr)
        {
            m_pShadow->setPosition(Offset(m_shadowPosition, 4, -4));
            m_pShadow->setScale(1.02f);
        }
        if (m_bRandomTilt && m_pRoot != nullptr)
            m_pRoot->setRotation(0);
        SetOpacity(m_pUnselection, m_bGreyed ? kGreyedOpacity : 0);
    }
    // Set before the shine and the marks below: PlayShine refuses a card that isn't raised, and
    // RefreshMarks hides the new mark of a stacked one.
    m_bRaised = true;
    if (m_bShineOn)
    {
        // The timer first fires after a full interval, so a new card gets an extra shine straight
        // away.
        schedule(SG_SCHEDULE_SELECTOR(CCardFlowCard::OnShineTimer), kShineEvery);
        if (m_pCard != nullptr && m_pCard->IsNew())
            PlayShine(kShineDuration);
    }
    if (m_pCard != nullptr)
    {
        // For an injured or tired card the animation goes with a second set of labels, filled with
        // the stored total and skills. Cards showing no maxima or base skills only are left out.
        if (!m_bHideMaxSkills && !m_bBaseSkillsOnly && (m_pCard->IsInjured() || m_pCard->IsTired()) &&
            m_pCard->GetCardData() != nullptr)
        {
            PlayAnimation(m_nKind == 1 || m_nKind == 2 ? "specialComp" : "normalComp", nullptr, nullptr);
            const CCardData* pData = m_pCard->GetCardData();
            WidgetBinding::SetText(Label("potentialTop"), std::to_string(pData->GetTotalSkill()));
            for (int i = 0; i < kSkillCount; ++i)
                WidgetBinding::SetText(Label(kTops[i]), std::to_string(pData->GetSkills()[i]));
        }
        RefreshMarks();
    }
    if (m_pNewBadge != nullptr)
    {
        // Replaces the scaling that RefreshMarks has just started. The badge first goes to 0.985
        // in 0.3 seconds, where the pulse begins and ends, so the repeats join without a jump.
        // Each pulse takes 3.2 seconds, and 500 of them last 1600 seconds.
        m_pNewBadge->stopAllActions();
        auto* pPulse = sg2d::SGSequence::create(sg2d::SGScaleTo::create(1.6f, 1.01f),
                                                sg2d::SGScaleTo::create(1.6f, 0.985f), nullptr);
        m_pNewBadge->runAction(sg2d::SGSequence::create(sg2d::SGScaleTo::create(0.3f, 0.985f),
                                                        sg2d::SGRepeat::create(pPulse, 500), nullptr));
    }
}

// The reverse of ShowFront, and likewise without effect on a card that isn't raised. The overlay
// becomes fully opaque, the shadow returns to its resting offset, and the idle animation replaces
// the comparison that ShowFront may have started.
void CCardFlowCard::SendBack(float fDuration)
{
    if (!m_bRaised)
        return;
    StopActions(m_pUnselection);
    StopActions(m_pShadow);
    // A card in a stack has to lie straight; a free one gets a new random slant.
    const float fRest = m_bStacked ? 0.0f : RestAngle();
    if (fDuration > kAtOnce)
    {
        if (m_pUnselection != nullptr)
            m_pUnselection->runAction(sg2d::SGFadeTo::create(fDuration, 255));
        if (m_pShadow != nullptr)
        {
            m_pShadow->runAction(sg2d::SGMoveTo::create(fDuration, Offset(m_shadowPosition, 2, -2)));
            m_pShadow->runAction(sg2d::SGScaleTo::create(fDuration, 1.0f));
        }
        if (m_bRandomTilt && m_pRoot != nullptr)
            m_pRoot->runAction(sg2d::SGRotateTo::create(fDuration, fRest));
    }
    else
    {
        SetOpacity(m_pUnselection, 255);
        if (m_pShadow != nullptr)
        {
            m_pShadow->setPosition(Offset(m_shadowPosition, 2, -2));
            m_pShadow->setScale(1.0f);
        }
        if (m_bRandomTilt && m_pRoot != nullptr)
            m_pRoot->setRotation(fRest);
    }
    PlayIdle();
    GameUtils::SetVisible(m_pShine, false);
    // The shine belongs to raised cards; left scheduled, the timer would go on ticking for a card
    // at rest.
    unschedule(SG_SCHEDULE_SELECTOR(CCardFlowCard::OnShineTimer));
    if (m_pNewBadge != nullptr)
    {
        m_pNewBadge->stopAllActions();
        m_pNewBadge->runAction(sg2d::SGScaleTo::create(0.3f, 1.0f));
    }
    m_bRaised = false;
}

void CCardFlowCard::OnShineTimer(float)
{
    PlayShine(kShineDuration);
}

// Sweeps the shine diagonally from beyond the upper left corner to beyond the lower right one. On
// a card 200 by 300 it travels from (-60, 390) to (260, -90), fading in over the first half of the
// time while it moves.
void CCardFlowCard::PlayShine(float fDuration)
{
    if (!m_bRaised || fDuration <= kAtOnce || m_pShine == nullptr || m_pRoot == nullptr)
        return;
    const float fWidth = m_pRoot->getContentSize().width;
    const float fHeight = m_pRoot->getContentSize().height;
    m_pShine->stopAllActions();
    m_pShine->setVisible(true);
    SetOpacity(m_pShine, 0);
    m_pShine->setPosition(SGPoint(-0.3f * fWidth, 1.3f * fHeight));
    m_pShine->runAction(sg2d::SGFadeTo::create(fDuration / 2, 255));
    m_pShine->runAction(sg2d::SGEaseExponentialInOut::create(
        sg2d::SGMoveTo::create(fDuration, SGPoint(1.3f * fWidth, -0.3f * fHeight))));
}

// Setting true also straightens the card, stopping a running tilt first so that it can't turn the
// card again. Setting false merely clears the flag; the visible change is left to Unstack and
// LeaveStack.
void CCardFlowCard::SetStacked(bool bStacked)
{
    m_bStacked = bStacked;
    if (!bStacked)
        return;
    if (m_pRoot != nullptr)
    {
        m_pRoot->stopAllActions();
        m_pRoot->setRotation(0);
    }
    RefreshMarks();
}

// Plays the raising for a card that comes free from the stack. Both flags are cleared before
// ShowFront: raised, or it would return at once, and stacked, or the shadow would stay down.
void CCardFlowCard::Unstack()
{
    stopAllActions();
    runAction(SineInOut(sg2d::SGScaleTo::create(0.2f, 0.98f)));
    m_bRaised = false;
    m_bStacked = false;
    ShowFront(0.2f);
}

void CCardFlowCard::LeaveStack(float fDuration)
{
    // Cleared before SendBack, which would otherwise choose the straight angle of a stacked card.
    m_bStacked = false;
    SendBack(fDuration);
    // Stops actions on this layer alone. The moves and fades SendBack started run on child nodes
    // and carry on beside the scaling.
    stopAllActions();
    runAction(SineInOut(sg2d::SGScaleTo::create(fDuration, 0.95f)));
}

void CCardFlowCard::ReturnToStack(float fDuration)
{
    // Set before ShowFront so that the shadow stays at rest. As ShowFront needs an unraised card,
    // this undoes a LeaveStack, which lowers the card.
    m_bStacked = true;
    ShowFront(fDuration);
    stopAllActions();
    runAction(SineInOut(sg2d::SGScaleTo::create(fDuration, 0.95f)));
}

// Enlarges the value and icon of one skill for a moment, taking 0.2 + 0.5 + 0.2 = 0.9 seconds
// before easing is applied. An index outside the three skills is ignored.
void CCardFlowCard::PulseSkill(int nSkill)
{
    if (nSkill < 0 || nSkill >= kSkillCount)
        return;
    auto pulse = [](SGNode* pNode, float fScale)
    {
        if (pNode == nullptr)
            return;
        pNode->stopAllActions();
        // The sequence is an interval action, though create returns a wider type; the easing
        // wrapper needs the narrower one, hence the cast.
        pNode->runAction(SineInOut(static_cast<sg2d::SGActionInterval*>(
            sg2d::SGSequence::create(sg2d::SGScaleTo::create(0.2f, fScale), sg2d::SGDelayTime::create(0.5f),
                                     sg2d::SGScaleTo::create(0.2f, 1.0f), nullptr))));
    };
    pulse(Member(kValues[nSkill]), 2.0f);
    pulse(Member(kIcons[nSkill]), 1.5f);
}

void CCardFlowCard::SetShowLevelBadge(bool bShow)
{
    // Remembered because RefreshAll and RefreshCard set the holder's visibility again from this
    // flag.
    m_bShowLevelBadge = bShow;
    GameUtils::SetVisible(m_pLevelHolder, bShow);
}

// Writes the stored skills and maxima shifted by one offset each, the same for the three skills. A
// skill of 50 with a maximum of 80 and offsets -3 and -5 reads "47" and "/75". Without live card
// data the texts stay as they are.
void CCardFlowCard::ShowSkillValues(int nSkillOffset, int nMaxOffset)
{
    const CCardData* pData = m_pCard != nullptr ? m_pCard->GetCardData() : nullptr;
    if (pData == nullptr)
        return;
    for (int i = 0; i < kSkillCount; ++i)
    {
        WidgetBinding::SetText(Label(kValues[i]), std::to_string(pData->GetSkills()[i] + nSkillOffset));
        WidgetBinding::SetText(Label(kMaxima[i]), "/" + std::to_string(pData->GetMaxSkills()[i] + nMaxOffset));
    }
}

namespace
{
// The increments of the card's current level; none without a level entry.
std::pair<int, int> LevelIncrements(const CCard* pCard)
{
    const CCardData* pData = pCard != nullptr ? pCard->GetCardData() : nullptr;
    const CCardLevelsDef::SCardLevel* pEntry = pData != nullptr ? pData->GetLevelEntry() : nullptr;
    return pEntry != nullptr ? std::make_pair(pEntry->nTrainInc, pEntry->nMaxInc) : std::make_pair(0, 0);
}
} // namespace

// Expects the card's data to be at the new level already and takes that level's increments off to
// get the numbers from before.
void CCardFlowCard::ShowPreviousLevelValues()
{
    const auto [nTrain, nMax] = LevelIncrements(m_pCard);
    ShowSkillValues(-nTrain, -nMax);
}

// Shows the old values, then counts up while the labels swell and shrink. With fDuration = 2 the
// labels wait 0.4 seconds, grow for 0.8 and shrink for 0.8; the count starts after 0.4 seconds and
// lasts 0.8, so it ends as the labels are at their largest.
void CCardFlowCard::AnimateLevelUp(float fDuration)
{
    m_fCountDuration = 0.4f * fDuration;
    m_fElapsed = 0;
    // Stops a count still running from an earlier call, so that update doesn't overwrite the old
    // values shown below during the wait.
    m_bCounting = false;
    for (int i = 0; i < kSkillCount; ++i)
        for (const char* szName : {kValues[i], kMaxima[i]})
            if (SGNode* pLabel = Member(szName))
            {
                pLabel->stopAllActions();
                pLabel->runAction(sg2d::SGSequence::create(sg2d::SGDelayTime::create(0.2f * fDuration),
                                                           sg2d::SGScaleTo::create(0.4f * fDuration, 1.3f),
                                                           sg2d::SGScaleTo::create(0.4f * fDuration, 1.0f), nullptr));
            }
    ShowPreviousLevelValues();
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardFlowCard::OnCountStart), 0.2f * fDuration);
}

void CCardFlowCard::OnCountStart(float)
{
    m_bCounting = true;
    m_fElapsed = 0;
    scheduleUpdate();
}

// Raises the offsets from minus the level's increment towards zero. With an increment of 5, half
// of the time gives 2.5, cut to 2, and so an offset of -3.
void CCardFlowCard::update(float dt)
{
    if (!m_bCounting)
        return;
    m_fElapsed += dt;
    const auto [nTrain, nMax] = LevelIncrements(m_pCard);
    // A count of zero length fails this test and goes straight to the final values, so the
    // divisions below can't meet a zero duration.
    if (m_fElapsed < m_fCountDuration)
    {
        ShowSkillValues(static_cast<int>(m_fElapsed * static_cast<float>(nTrain) / m_fCountDuration) - nTrain,
                        static_cast<int>(m_fElapsed * static_cast<float>(nMax) / m_fCountDuration) - nMax);
        return;
    }
    // The cast cuts fractions off, so the count itself stops short of the full increment; this
    // call writes the exact stored values at the end.
    ShowSkillValues(0, 0);
    m_bCounting = false;
    unscheduleUpdate();
}

// A greyed card gets a black overlay at about half opacity over desaturated sprites; otherwise the
// overlay is white and fully transparent. Calling it before the card is set matters for sprites
// made later, which take the shader from Desaturate.
void CCardFlowCard::SetGreyed(bool bGreyed)
{
    m_bGreyed = bGreyed;
    Tint(m_pUnselection, bGreyed ? kBlack : kWhite);
    SetOpacity(m_pUnselection, bGreyed ? kGreyedOpacity : 0);
    CShaderMgr::Get().SetShader(this, bGreyed ? CShaderMgr::kDesaturate : CShaderMgr::kNormal, true);
}

// Acts only on a change of mode, so a different bHideStats alone has no effect. Hidden stats
// belong to the album, and leaving it brings them back. RefreshSkills follows RefreshModeLook to
// put the right colour on the values, and the marks depend on the mode as well.
void CCardFlowCard::SetAlbumMode(bool bAlbum, bool bHideStats)
{
    if (bAlbum == m_bAlbum)
        return;
    m_bAlbum = bAlbum;
    m_bHideStats = bAlbum && bHideStats;
    RefreshModeLook();
    RefreshSkills();
    RefreshMarks();
}
