#pragma once

#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/framework/CFaceGenerationMgr.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"

namespace cards_test
{
// A city on fresh data with card components taken from the pool and handed back after each test.
class CCardGLTest : public city_test::CCityGLTest
{
protected:
    void SetUp() override
    {
        city_test::CCityGLTest::SetUp();
        // The face sheet stays held for the whole process, but each test's engine starts with an empty frame cache.
        sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(CFaceGenerationMgr::kSheet);
        // The game's programs, which the system manager builds at start-up.
        ASSERT_TRUE(CShaderMgr::Get().Init());
        GlView().setTouchDelegate(sg2d::SGDirector::sharedDirector()->getTouchDispatcher());
    }
    void TearDown() override
    {
        GlView().setTouchDelegate(nullptr);
        for (CBaseSGBLayer* pLayer : m_taken)
        {
            pLayer->removeFromParentAndCleanup(true);
            CBaseSGBLayer::ReturnToPool(pLayer);
        }
        m_taken.clear();
        for (CBaseSGBLayer* pLayer : m_held)
        {
            pLayer->Release();
            pLayer->removeFromParentAndCleanup(true);
            pLayer->release();
        }
        m_held.clear();
        m_defs.clear();
        city_test::CCityGLTest::TearDown();
    }

    // A card component on the stage, initialised with the info.
    CCardFlowCard* MakeCard(const CCardFlowCard::TCFCInitInfo& info)
    {
        CCardFlowCard* pCard = CCardFlowCard::GetOrCreate(m_pDirector, nullptr);
        EXPECT_NE(nullptr, pCard);
        if (pCard == nullptr)
            return nullptr;
        pCard->retain();
        City()->GetOverlayNode()->addChild(pCard);
        pCard->release();
        m_taken.push_back(pCard);
        EXPECT_TRUE(pCard->Init(info));
        return pCard;
    }
    // A card without its shadow, drawn once and put at the origin: for pictures of the card alone.
    CCardFlowCard* MakeCardAtOrigin(CCardFlowCard::TCFCInitInfo info)
    {
        info.bHideShadow = true;
        CCardFlowCard* pCard = MakeCard(info);
        if (pCard == nullptr)
            return nullptr;
        Frames(1);
        pCard->setPosition(sg2d::SGPoint(0, 0));
        return pCard;
    }
    void Give(CCardFlowCard* pCard)
    {
        std::erase(m_taken, pCard);
        pCard->removeFromParentAndCleanup(true);
        CBaseSGBLayer::ReturnToPool(pCard);
    }
    static CCard* OwnedCard(size_t nIndex = 0)
    {
        const auto& cards = CGameWorld::GetPlayer()->GetCards();
        if (nIndex >= cards.size())
            return nullptr;
        return std::next(cards.begin(), static_cast<long>(nIndex))->second;
    }
    // A definition like the first shipped card with some members changed, held until the test ends.
    const CCardDef* DefWith(const std::vector<std::pair<const char*, int>>& changes)
    {
        const CCardDef* pFirst = CGameContentMgr::GetInstance()->GetCardDefs().front();
        cJSON* pJson = pFirst->Save();
        for (const auto& [szKey, nValue] : changes)
        {
            cJSON_DeleteItemFromObject(pJson, szKey);
            cJSON_AddNumberToObject(pJson, szKey, nValue);
        }
        auto pDef = std::make_unique<CCardDef>();
        EXPECT_TRUE(pDef->Load(pJson));
        cJSON_Delete(pJson);
        m_defs.push_back(std::move(pDef));
        return m_defs.back().get();
    }

    // Components of the class from their layout, on the stage, initialised and held until the test ends.
    template <class T, class TInfo> T* Hold(const TInfo& info)
    {
        T* pNode = GetOrCreateLayer<T>(m_pDirector, nullptr);
        EXPECT_NE(nullptr, pNode);
        if (pNode == nullptr)
            return nullptr;
        pNode->retain();
        m_held.push_back(pNode);
        City()->GetOverlayNode()->addChild(pNode);
        EXPECT_TRUE(pNode->Init(info));
        return pNode;
    }

    // The error popup shown over the city, if any.
    static CErrorPopup* ShownError()
    {
        sg2d::SGArray* pChildren = City()->GetOverlayNode()->getChildren();
        for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
            if (auto* pError = dynamic_cast<CErrorPopup*>(pChildren->objectAtIndex(i)))
                return pError;
        return nullptr;
    }

    sg2d_test::NoSurfaceView& GlView() { return framework_test::FrameworkGLTest::m_view; }
    // One finger on the GL view, in design points from the bottom left: 0 down, 1 moved, 2 lifted.
    void Touch(int nPhase, const sg2d::SGPoint& point)
    {
        int nId = 1;
        float fx = point.x, fy = 480.0f - point.y;
        if (nPhase == 0)
            GlView().handleTouchesBegin(1, &nId, &fx, &fy);
        else if (nPhase == 1)
            GlView().handleTouchesMove(1, &nId, &fx, &fy);
        else
            GlView().handleTouchesEnd(1, &nId, &fx, &fy);
    }
    // The centre of the node's box in design points.
    static sg2d::SGPoint CentreOf(sg2d::SGNode* pNode)
    {
        const sg2d::SGSize size = pNode->getContentSize();
        return pNode->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
    }
    void TapAt(const sg2d::SGPoint& point)
    {
        Touch(0, point);
        Touch(2, point);
    }
    // A finger dragged by (dx, dy) in steps, a frame after each.
    void Drag(const sg2d::SGPoint& from, float dx, float dy, int nSteps)
    {
        Touch(0, from);
        Frames(1);
        for (int i = 1; i <= nSteps; ++i)
        {
            Touch(1, sg2d::SGPoint(from.x + dx * static_cast<float>(i) / static_cast<float>(nSteps),
                                   from.y + dy * static_cast<float>(i) / static_cast<float>(nSteps)));
            Frames(1);
        }
        Touch(2, sg2d::SGPoint(from.x + dx, from.y + dy));
    }

    std::vector<CBaseSGBLayer*> m_taken;
    std::vector<CBaseSGBLayer*> m_held;
    std::vector<std::unique_ptr<CCardDef>> m_defs;
};
} // namespace cards_test
