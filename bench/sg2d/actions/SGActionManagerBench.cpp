#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGActionManager.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include "bench/support/BenchSupport.h"

using namespace sg2d;

namespace
{
const int kActions = 10000;

// 10,000 running actions on 2,500 nodes (four each: a move, a turn, a scale and a repeated sequence), stepped
// for one frame. The actions last long enough never to finish while measured.
void BM_StepTenThousandActions(benchmark::State& state)
{
    SGDirector* pDirector = SGDirector::sharedDirector();
    SGActionManager* pManager = pDirector->getActionManager();
    SGArray* pNodes = new SGArray(kActions / 4);
    for (int i = 0; i < kActions / 4; ++i)
    {
        SGNode* pNode = SGNode::create();
        pNode->onEnter();
        pNode->runAction(SGMoveBy::create(1e6f, SGPoint(100, 50)));
        pNode->runAction(SGRotateBy::create(1e6f, 360));
        pNode->runAction(SGScaleTo::create(1e6f, 2));
        pNode->runAction(SGRepeatForever::create(static_cast<SGActionInterval*>(SGSequence::create(
            SGMoveBy::create(0.5f, SGPoint(1, 0)), SGMoveBy::create(0.5f, SGPoint(-1, 0)), nullptr))));
        pNodes->addObject(pNode);
    }
    SGPoolManager::sharedPoolManager()->pop();
    pManager->update(0.0f);

    for (auto _ : state)
        pManager->update(1.0f / 60);
    // The actions still running after the last step, each stepped once a run.
    double fRunning = 0.0;
    SGARRAY_FOREACH(pNodes, pObject)
    fRunning += static_cast<SGNode*>(pObject)->numberOfRunningActions();
    BenchSupport::ReportWork(state, "actions", fRunning * static_cast<double>(state.iterations()));

    SGARRAY_FOREACH(pNodes, pObject)
    static_cast<SGNode*>(pObject)->cleanup();
    pNodes->release();
}
BENCHMARK(BM_StepTenThousandActions)->Unit(benchmark::kMicrosecond);
} // namespace
