/*
 * Drives CBendAction by hand on a 40 x 20 node and reads the bent grid back vertex by vertex. The
 * bending tests call startWithTarget first, since the grid they read is on the node from then on,
 * and then update with the fraction of the bend done, from 0 to 1, not with seconds. Bent vertices
 * are compared with the rest position of the same grid place. Copying and a grid of no columns are
 * covered as well.
 */
#include "classes/client/view/gui/components/CBendAction.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/effects/SGGrid3D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;

namespace
{
using CBendActionGLTest = sg2d_test::SGWindowGLTest;

SGNode* Card()
{
    SGNode* pNode = SGNode::create();
    pNode->setContentSize(SGSize(40, 20));
    return pNode;
}

// The cast is not checked at run time, so this holds for a node on which a 3D grid action has
// started.
SGGrid3D* GridOf(SGNode* pNode)
{
    return static_cast<SGGrid3D*>(pNode->getGrid());
}

// Both bounds are inclusive because n columns have n + 1 lines of vertices: a 0 x 2 grid still has
// 3 to compare. A NaN coordinate also fails, since it is unequal to everything.
bool AllAtRest(SGGrid3D* pGrid, int nColumns, int nRows)
{
    for (int i = 0; i <= nColumns; ++i)
        for (int j = 0; j <= nRows; ++j)
        {
            const sgVertex3F v = pGrid->vertex(sgGridSize{i, j});
            const sgVertex3F r = pGrid->undeformedVertex(sgGridSize{i, j});
            if (v.x != r.x || v.y != r.y || v.z != r.z)
                return false;
        }
    return true;
}

struct BendCase
{
    const char* name;
    int nMirrored;
    // A fraction of the whole bend: 0.5 puts the fold at column 10 of 20.
    float fTime;
    int nColumn; // a column checked
    bool bTurned;
};

class BendTest : public CBendActionGLTest, public ::testing::WithParamInterface<BendCase>
{
};

TEST_P(BendTest, ColumnsTwoOrMorePastTheFoldTurnAboutTheFarEdge)
{
    SGNode* pNode = Card();
    CBendAction* pBend = CBendAction::create(CBendAction::SBendParams{3.0f, 20, 2, 10.0f, GetParam().nMirrored});
    pBend->startWithTarget(pNode);
    pBend->update(GetParam().fTime);
    const sgGridSize pos{GetParam().nColumn, 2};
    const sgVertex3F v = GridOf(pNode)->vertex(pos);
    const sgVertex3F rest = GridOf(pNode)->undeformedVertex(pos);
    // The comparison is exact, so a column that stays must not drift by even a rounding error.
    EXPECT_EQ(GetParam().bTurned, v.x != rest.x || v.y != rest.y);
    if (!GetParam().bTurned)
        return;
    // The turn keeps the distance to the pivot, the far edge's vertex of the same row.
    const sgVertex3F pivot = GridOf(pNode)->undeformedVertex(sgGridSize{GetParam().nMirrored ? 0 : 20, 2});
    // With 2 points to a column, column 3 rests at (6, 20) and its pivot at (40, 20), so both
    // distances must be 34.
    EXPECT_NEAR(std::hypot(rest.x - pivot.x, rest.y - pivot.y), std::hypot(v.x - pivot.x, v.y - pivot.y), 1e-3);
}

const BendCase kBendCases[] = {
    {"AtTheStartNothingMoves", 0, 0.0f, 0, false},
    {"MirroredAtTheStartNothingMoves", 1, 0.0f, 20, false},
    {"HalfwayTheLeftColumnsTurn", 0, 0.5f, 3, true},
    {"HalfwayColumnsNearTheFoldStay", 0, 0.5f, 9, false},
    {"HalfwayColumnsRightOfTheFoldStay", 0, 0.5f, 15, false},
    {"MirroredHalfwayTheRightColumnsTurn", 1, 0.5f, 17, true},
    {"MirroredHalfwayTheLeftColumnsStay", 1, 0.5f, 3, false},
};
INSTANTIATE_TEST_SUITE_P(CBendAction, BendTest, ::testing::ValuesIn(kBendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBendActionGLTest, AtTheEndTheLeftEdgeLiftsAboutTheRightEdgeByTheAngle)
{
    SGNode* pNode = Card();
    CBendAction* pBend = CBendAction::create(CBendAction::SBendParams{3.0f, 20, 2, 10.0f, 0});
    pBend->startWithTarget(pNode);
    pBend->update(1.0f);
    // Column 0 lies 20 columns left of the fold: it turns by -10 degrees about (40, 0).
    const sgVertex3F v = GridOf(pNode)->vertex(sgGridSize{0, 0});
    // The corner starts 40 points left of the pivot; turned by 10 degrees it lands near (0.61,
    // 6.95).
    EXPECT_NEAR(40.0f - 40.0f * std::cos(10.0f * 3.1415927f / 180.0f), v.x, 1e-3);
    EXPECT_NEAR(40.0f * std::sin(10.0f * 3.1415927f / 180.0f), v.y, 1e-3);
}

TEST_F(CBendActionGLTest, ACopyKeepsTheAngleTheMirrorAndTheGrid)
{
    CBendAction* pBend = CBendAction::create(CBendAction::SBendParams{2.0f, 20, 2, -7.5f, 1});
    CBendAction* pCopy = static_cast<CBendAction*>(pBend->copy());
    EXPECT_EQ(1, pCopy->GetMirrored());
    EXPECT_FLOAT_EQ(-7.5f, pCopy->GetAngle());
    EXPECT_FLOAT_EQ(2.0f, pCopy->getDuration());
    EXPECT_EQ(20, pCopy->getGridSize().x);
    EXPECT_EQ(2, pCopy->getGridSize().y);
    // The caller owns what copy() returns, unlike the result of create().
    pCopy->release();
}

TEST_F(CBendActionGLTest, ABendOverNoColumnsLeavesTheGridAlone)
{
    SGNode* pNode = Card();
    CBendAction* pBend = CBendAction::create(CBendAction::SBendParams{1.0f, 0, 2, 10.0f, 0});
    pBend->startWithTarget(pNode);
    pBend->update(0.7f);
    ASSERT_NE(nullptr, GridOf(pNode));
    // Column 0 is the left and the right edge at once here, so there is nothing to turn.
    EXPECT_TRUE(AllAtRest(GridOf(pNode), 0, 2));
}
} // namespace
