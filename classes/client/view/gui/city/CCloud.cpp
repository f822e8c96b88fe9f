/*
 * Moves a single node across the city area as a cloud with a shadow, and reuses that same node for
 * each later cloud. Init and update both run ChooseSprite before Respawn, because the first sets
 * the bounds from the sprite's size and the second starts from them. The scheduled update then
 * adds the velocity to the position until the node is out of bounds. The random helpers give their
 * lower argument when no randomizer exists.
 */
#include "classes/client/view/gui/city/CCloud.h"

#include "classes/common/game/CGameRandomizer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

namespace
{
int RandomInt(int a, int b)
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom != nullptr ? pRandom->GetRandomInt(a, b) : a;
}

float RandomFloat(float a, float b)
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom != nullptr ? pRandom->GetRandomFloat(a, b) : a;
}
} // namespace

CCloud::~CCloud()
{
    if (m_bInitialised)
        unscheduleUpdate();
}

CCloud* CCloud::Create(const sg2d::SGSize& area)
{
    auto* pCloud = new CCloud();
    if (!pCloud->SGNode::init() || !pCloud->Init(area))
    {
        delete pCloud;
        return nullptr;
    }
    pCloud->autorelease();
    return pCloud;
}

bool CCloud::Init(const sg2d::SGSize& area)
{
    // A second Init drops the earlier schedule first, so the update is not scheduled twice.
    if (m_bInitialised)
        unscheduleUpdate();
    m_area = area;
    scheduleUpdate();
    ChooseSprite();
    Respawn();
    m_bInitialised = true;
    return true;
}

void CCloud::ChooseSprite()
{
    m_bSmall = RandomInt(0, 1) != 0;
    sg2d::SGSprite* pCloud =
        sg2d::SGSprite::createWithSpriteFrameName(m_bSmall ? "city/cloudsmall.png" : "city/cloudbig.png");
    sg2d::SGSprite* pShadow =
        sg2d::SGSprite::createWithSpriteFrameName(m_bSmall ? "city/cloudsmallshadow.png" : "city/cloudbigshadow.png");
    removeAllChildrenWithCleanup(true);
    sg2d::SGSize cloudSize;
    if (pCloud != nullptr)
    {
        pCloud->setAnchorPoint(sg2d::SGPointZero);
        cloudSize = pCloud->getContentSize();
        addChild(pCloud);
    }
    if (pShadow != nullptr)
    {
        pShadow->setAnchorPoint(sg2d::SGPointZero);
        pShadow->setPosition(sg2d::SGPoint(-20.0f, -150.0f));
        addChild(pShadow);
    }
    // With a zero anchor the position is the lower left corner, so at minus its own size the cloud
    // sits just outside the area. The far bounds add the shadow's offset of 20 and 150: in an area
    // 1000 wide the cloud goes on to x 1020, where the shadow's left edge is at 1000.
    m_minPos = sg2d::SGPoint(-cloudSize.width, -cloudSize.height);
    m_maxPos = sg2d::SGPoint(m_area.width + 20.0f, m_area.height + 150.0f);
}

void CCloud::Respawn()
{
    m_velocity = sg2d::SGPoint(RandomFloat(1.0f, 5.0f), RandomFloat(1.0f, 5.0f));
    m_nSide = RandomInt(0, 4);
    sg2d::SGPoint start = m_minPos;
    if (m_nSide == 0 || m_nSide == 1)
    {
        // Along the bottom or the top edge, heading away from the nearer side.
        if (RandomInt(0, 1) == 0)
        {
            m_velocity.x = -m_velocity.x;
            start.x = RandomFloat(m_area.width * 0.5f, m_area.width);
        }
        else
        {
            start.x = RandomFloat(0.0f, m_area.width * 0.5f);
        }
        if (m_nSide == 1)
        {
            m_velocity.y = -m_velocity.y;
            start.y = m_maxPos.y;
        }
    }
    else
    {
        if (RandomInt(0, 1) == 0)
        {
            m_velocity.y = -m_velocity.y;
            start.y = RandomFloat(m_area.height * 0.5f, m_area.height);
        }
        else
        {
            start.y = RandomFloat(0.0f, m_area.height * 0.5f);
        }
        if (m_nSide == 3)
        {
            m_velocity.x = -m_velocity.x;
            start.x = m_maxPos.x;
        }
    }
    setPosition(start);
}

void CCloud::update(float fDt)
{
    sg2d::SGPoint position = getPosition();
    position.x += m_velocity.x * fDt;
    position.y += m_velocity.y * fDt;
    setPosition(position);
    // Respawn puts the cloud exactly on a bound, so these tests must stay strict; otherwise a
    // frame with no elapsed time would replace it at once.
    if (position.x < m_minPos.x || position.x > m_maxPos.x || position.y < m_minPos.y || position.y > m_maxPos.y)
    {
        ChooseSprite();
        Respawn();
    }
}
