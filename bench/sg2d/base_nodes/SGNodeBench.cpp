#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/vecmath/src/GL/matrix.h"

#include <benchmark/benchmark.h>

#include "bench/sg2d/SGBenchDirector.h"
#include "bench/support/BenchSupport.h"

using namespace sg2d;

namespace
{
// A tree of 10,000 nodes: a root, 100 branches, 99 leaves on each (1 + 100 + 9,900 = 10,001 with the root).
const int kBranches = 100;
const int kLeavesPerBranch = 99;

SGNode* BuildTree()
{
    SGNode* pRoot = SGNode::create();
    for (int i = 0; i < kBranches; ++i)
    {
        SGNode* pBranch = SGNode::create();
        pBranch->setPosition(static_cast<float>(i), 10.0f);
        pRoot->addChild(pBranch, i % 7 - 3);
        for (int j = 0; j < kLeavesPerBranch; ++j)
        {
            SGNode* pLeaf = SGNode::create();
            pLeaf->setPosition(static_cast<float>(j), static_cast<float>(i));
            pLeaf->setContentSize(SGSize(16, 16));
            pLeaf->setAnchorPoint(SGPoint(0.5f, 0.5f));
            pBranch->addChild(pLeaf, j % 5 - 2);
        }
    }
    return pRoot;
}

// The nodes under pRoot, pRoot among them.
double CountNodes(SGNode* pRoot)
{
    double fNodes = 1.0;
    SGArray* pChildren = pRoot->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        fNodes += CountNodes(static_cast<SGNode*>(pChildren->objectAtIndex(i)));
    return fNodes;
}

// A tree the benchmark keeps (the caller releases it), with the pool already drained.
SGNode* BuildKeptTree()
{
    SGDirector::sharedDirector();
    SGNode* pRoot = BuildTree();
    pRoot->retain();
    SGPoolManager::sharedPoolManager()->pop();
    return pRoot;
}

void BM_BuildTree(benchmark::State& state)
{
    SGDirector::sharedDirector();
    double fNodes = 0.0;
    for (auto _ : state)
    {
        SGNode* pRoot = BuildTree();
        state.PauseTiming();
        fNodes += CountNodes(pRoot);
        SGPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(fNodes));
    BenchSupport::ReportWork(state, "nodes", fNodes);
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

// Moves, turns and scales every node, then converts a point of every leaf to world space.
void BM_TransformTree(benchmark::State& state)
{
    SGNode* pRoot = BuildKeptTree();
    float fAngle = 0.0f;
    double fLeaves = 0.0;
    for (auto _ : state)
    {
        fAngle += 1.0f;
        float fSum = 0.0f;
        SGArray* pBranches = pRoot->getChildren();
        for (unsigned int i = 0; i < pBranches->count(); ++i)
        {
            SGNode* pBranch = static_cast<SGNode*>(pBranches->objectAtIndex(i));
            pBranch->setRotation(fAngle);
            SGArray* pLeaves = pBranch->getChildren();
            for (unsigned int j = 0; j < pLeaves->count(); ++j)
            {
                SGNode* pLeaf = static_cast<SGNode*>(pLeaves->objectAtIndex(j));
                pLeaf->setScale(1.0f + fAngle * 0.001f);
                pLeaf->setRotation(-fAngle);
                fSum += pLeaf->convertToWorldSpace(SGPoint(1, 1)).x;
            }
            fLeaves += pLeaves->count();
        }
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(fLeaves));
    BenchSupport::ReportWork(state, "leaves", fLeaves);
    pRoot->release();
}
BENCHMARK(BM_TransformTree)->Unit(benchmark::kMillisecond);

// One visit of the whole tree: sorting, matrix stack and transforms, as a frame draws it.
void BM_VisitTree(benchmark::State& state)
{
    SGNode* pRoot = BuildKeptTree();
    float fAngle = 0.0f;
    for (auto _ : state)
    {
        fAngle += 1.0f;
        pRoot->setRotation(fAngle);
        pRoot->visit();
    }
    vmMat4 top;
    vmGLGetMatrix(VM_GL_MODELVIEW, &top);
    benchmark::DoNotOptimize(top);
    // Every node of the tree is visited once a run.
    const double fNodes = CountNodes(pRoot) * static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(fNodes));
    BenchSupport::ReportWork(state, "nodes", fNodes);
    pRoot->release();
}
BENCHMARK(BM_VisitTree)->Unit(benchmark::kMillisecond);

// A window's frame of the tree on the screen while only a node off the screen moves (a cloud drifting over the
// far side of a map): the scheduler's step and the check that the screen shows nothing new, the drawing left out.
void BM_UndrawnFrameOfTree(benchmark::State& state)
{
    if (!sg2d_bench::UseDirectorOfSize(480, 320))
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    SGDirector* pDirector = SGDirector::sharedDirector();
    SGScene* pScene = SGScene::create();
    pScene->addChild(BuildTree());
    SGNode* pCloud = SGNode::create();
    pCloud->setContentSize(SGSize(100, 60));
    pCloud->setPosition(2000.0f, 2000.0f);
    pScene->addChild(pCloud);
    pDirector->runWithScene(pScene);
    SGStageChanges::setTracking(true);
    // The first frame draws the tree.
    pDirector->mainLoop();
    const unsigned int uDrawn = pDirector->getDrawnFrames();
    const unsigned int uRun = pDirector->getTotalFrames();
    float x = 2000.0f;
    for (auto _ : state)
    {
        x += 0.1f;
        pCloud->setPosition(x, 2000.0f);
        pDirector->mainLoop();
    }
    const unsigned int uUndrawn = pDirector->getTotalFrames() - uRun;
    const bool bDrew = pDirector->getDrawnFrames() != uDrawn;
    SGStageChanges::setTracking(false);
    pDirector->purgeDirector();
    if (bDrew)
        state.SkipWithError("a frame that showed nothing new was drawn");
    BenchSupport::ReportWork(state, "undrawn", uUndrawn);
}
BENCHMARK(BM_UndrawnFrameOfTree)->Unit(benchmark::kMicrosecond);
} // namespace
