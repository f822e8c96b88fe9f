/*
 * Builds small node trees, runs the text id checker over them and compares the warnings it logs.
 * Labels count only when they and the node above them are visible, and a text without an id logs
 * nothing. The checker remembers what it has reported, so the table cases each use a new one,
 * while the last test keeps one checker over several passes.
 */
#include "classes/client/system/platform/linux/CShownTextIds.h"

#include "sg2d/SGLabelProtocol.h"
#include "sg2d/base_nodes/SGNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"

namespace
{
// A label as the checker sees one: a node with a text, without drawing it.
class CTextNode : public sg2d::SGNode, public sg2d::SGLabelProtocol
{
public:
    explicit CTextNode(const char* szText) : m_strText(szText) {}
    void setString(const char* szText) override { m_strText = szText; }
    const char* getString() override { return m_strText.c_str(); }

private:
    std::string m_strText;
};

// Owns a root node and adds nodes under it (the tree keeps them; the root goes with the test).
class CTree
{
public:
    CTree() : m_pRoot(new sg2d::SGNode()) { (void)m_pRoot->init(); }
    ~CTree() { m_pRoot->release(); }
    // A copy would release the same root a second time.
    CTree(const CTree&) = delete;
    CTree& operator=(const CTree&) = delete;

    template <typename T> T* Add(T* pNode, sg2d::SGNode* pParent = nullptr)
    {
        (pParent != nullptr ? pParent : m_pRoot)->addChild(pNode);
        // The new node starts with one reference and addChild() takes another. Giving up the first
        // leaves the tree as owner, so the returned pointer is good as long as the tree holds the
        // node. Releasing before addChild() would destroy the node too early.
        pNode->release();
        return pNode;
    }
    sg2d::SGNode* Root() const { return m_pRoot; }

private:
    sg2d::SGNode* m_pRoot;
};

// One label, the visibility of it and its parent, and the expected log. Empty lines mean that
// nothing may be logged.
struct SCase
{
    const char* name;
    const char* szText;
    bool bLabelHidden;
    bool bParentHidden;
    std::vector<std::string> lines;
};

// The whole text is logged, not just the id in it, and a line break becomes a space so that the
// warning stays on one line.
const SCase kCases[] = {
    {"a_shown_text_id", "##IDS_BOT_TEAM_7##", false, false, {"WARN: screen: text id shown: ##IDS_BOT_TEAM_7##"}},
    {"an_id_inside_a_text",
     "formation: ##IDS_FORMATION_442##",
     false,
     false,
     {"WARN: screen: text id shown: formation: ##IDS_FORMATION_442##"}},
    {"a_missing_text_on_two_lines",
     "Goal!\n(##IDS_MATCH_GOAL##)",
     false,
     false,
     {"WARN: screen: text id shown: Goal! (##IDS_MATCH_GOAL##)"}},
    {"a_player_text", "Harbour City FC", false, false, {}},
    {"a_hidden_label", "##IDS_BOT_TEAM_7##", true, false, {}},
    {"a_label_under_a_hidden_node", "##IDS_BOT_TEAM_7##", false, true, {}},
};

class CShownTextIdsTest : public testing::TestWithParam<SCase>
{
};

TEST_P(CShownTextIdsTest, LogsTheTextIdsThatTheVisibleLabelsShow)
{
    const SCase& c = GetParam();
    CTree tree;
    sg2d::SGNode* pParent = tree.Add(new sg2d::SGNode());
    // The label keeps its own visible flag when only the parent is hidden, so that case passes
    // only if the checker respects hidden ancestors.
    pParent->setVisible(!c.bParentHidden);
    tree.Add(new CTextNode(c.szText), pParent)->setVisible(!c.bLabelHidden);
    CShownTextIds check;
    CLogCapture log;
    check.Check(tree.Root());
    EXPECT_EQ(log.Lines(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Labels, CShownTextIdsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

// A run checks every frame: a text id is reported the first time it shows, a second one when it comes.
TEST(CShownTextIdsOnceTest, EachTextIsReportedOncePerRun)
{
    CTree tree;
    CTextNode* pLabel = tree.Add(new CTextNode("##IDS_QUEST_16##"));
    // Two labels with the same text give one warning: the memory goes by text, not by node.
    tree.Add(new CTextNode("##IDS_QUEST_16##"));
    CShownTextIds check;
    CLogCapture log;
    check.Check(tree.Root());
    check.Check(tree.Root());
    pLabel->setString("##IDS_PACK_PRIZE10##");
    check.Check(tree.Root());
    // A null root is accepted and logs nothing.
    check.Check(nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"WARN: screen: text id shown: ##IDS_QUEST_16##",
                                                     "WARN: screen: text id shown: ##IDS_PACK_PRIZE10##"}));
}
} // namespace
