/*
 * Runs one parameterised test for each row that GameClassRows keeps, and compares three sources of
 * binding names. The names in a row's own layout come from the decoded document tree, without
 * building any node. The names in the code come from a live node: NodeOfClass loads a layout, and
 * CodeBindings probes that node while a table reader hook notes what its tables list. The decoded
 * layouts are shared by all the tests through one lazily filled map, and the hook is global state
 * that CodeBindings sets and clears within a single call.
 */
#include "classes/client/view/gui/framework/BindingTableReader.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "extensions/SGBReader/SGBDecoder.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "extensions/SGBReader/SGBSelectorResolver.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/TestSupport.h"

// Failures name the row, not its bytes.
void PrintTo(const TLayoutClassRow& row, std::ostream* pOut)
{
    *pOut << row.strName << " (" << row.strClass << ")";
}

// Each registered class against its row of the layout class table: the members and callbacks its code binds are the
// row's, and the row's are in the class's compiled layout. The layout compiler checks a layout against its row; this
// checks the row against the code.
namespace
{
using sg2d::extension::SGBDocNode;
using sg2d::extension::SGBDocument;

// Serves three sources alike: what a layout asks of its root, what the code binds, and what a row
// marks optional. Being sets, they count a name once even when several nodes or base class tables
// repeat it.
struct SBindings
{
    std::set<std::string> members;
    std::set<std::string> callbacks;
};

// Walks the whole subtree and only adds to the sets, so the caller passes them in empty.
void CollectRootBindings(const SGBDocNode& node, SBindings& bindings)
{
    // A member name aimed at another target than the document root is not the root class's to
    // bind, so it is passed over.
    if (node.uTarget == sg2d::extension::kSGBTargetTypeDocumentRoot && !node.strMember.empty())
        bindings.members.insert(node.strMember);
    for (const auto& property : node.properties)
    {
        const bool bCallback = property.uType == sg2d::extension::kSGBPropTypeBlock ||
                               property.uType == sg2d::extension::kSGBPropTypeBlockSGControl;
        // A callback's value holds the selector name at index 0 and its target at index 1; the
        // size test has to come first, since both are read without a further check.
        if (bCallback && property.value.size() >= 2 &&
            property.value[1].u == sg2d::extension::kSGBTargetTypeDocumentRoot)
            bindings.callbacks.insert(property.value[0].s);
    }
    for (const SGBDocNode& child : node.children)
        CollectRootBindings(child, bindings);
}

// Compares the class name as written in the layout, which is the row's strName, not the C++ class
// in strClass.
bool HoldsClass(const SGBDocNode& node, const std::string& strClass)
{
    return node.strClass == strClass ||
           std::any_of(node.children.begin(), node.children.end(),
                       [&](const SGBDocNode& child) { return HoldsClass(child, strClass); });
}

// Every compiled layout of the bundle, by its path in the bundle, read once.
const std::map<std::string, SGBDocument>& BundleLayouts()
{
    // Filled on the first call and kept until the program ends, so references and iterators into
    // the map stay valid across tests.
    static const std::map<std::string, SGBDocument> layouts = []
    {
        std::map<std::string, SGBDocument> read;
        const std::filesystem::path bundle = TestSupport::BundleDir();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(bundle / "common"))
        {
            if (entry.path().extension() != ".sgbi")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first argument make this a variable; without them
            // the line would declare a function.
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            sg2d::extension::SGBDecoder::Failure failure;
            SGBDocument document;
            // A file that does not decode is left out of the map, so a row naming it fails later
            // as not in the bundle. Keys are relative to the bundle with forward slashes:
            // common/a/b.sgbi under the bundle directory is stored as "common/a/b.sgbi", the form
            // strLayout must have to be found.
            if (sg2d::extension::SGBDecoder::decode(bytes.data(), bytes.size(), document, failure))
                read[std::filesystem::relative(entry.path(), bundle).generic_string()] = std::move(document);
        }
        return read;
    }();
    return layouts;
}

// Gives the readable name of the node's dynamic class, namespaces included, or an empty string
// when demangling fails. The node must not be null, as typeid would throw.
std::string ClassNameOf(const sg2d::SGNode* pNode)
{
    int nStatus = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(*pNode).name(), nullptr, nullptr, &nStatus), &std::free);
    return nStatus == 0 && name ? name.get() : "";
}

// Finds the first visited node whose class is exactly this one; a node of a derived class does not
// match. Null when there is none.
sg2d::SGNode* FindOfClass(sg2d::SGNode* pRoot, const std::string& strClass)
{
    sg2d::SGNode* pFound = nullptr;
    NodeBounds::ForEachNode(pRoot,
                            [&](sg2d::SGNode* pNode)
                            {
                                if (pFound == nullptr && ClassNameOf(pNode) == strClass)
                                    pFound = pNode;
                            });
    return pFound;
}

// What the class's code binds, read from its binding tables while it is asked for a name no layout carries.
SBindings CodeBindings(sg2d::SGNode* pNode)
{
    SBindings code;
    sg2d::SGString* pProbe = sg2d::SGString::create("\x01probe");
    // The reader captures this pointer by reference, so pointing it at the other set below
    // redirects the same reader from members to callbacks.
    std::set<std::string>* pInto = &code.members;
    WidgetBinding::SetTableReader([&pInto](const char* szName) { pInto->insert(szName); });
    if (auto* pAssigner = dynamic_cast<sg2d::extension::SGBMemberVariableAssigner*>(pNode))
        (void)pAssigner->onAssignSGBMemberVariable(pNode, pProbe, nullptr);
    pInto = &code.callbacks;
    if (auto* pResolver = dynamic_cast<sg2d::extension::SGBSelectorResolver*>(pNode))
        (void)pResolver->onResolveSGBSGControlSelector(pNode, pProbe);
    // The reader refers to locals of this function and must be gone before it returns.
    WidgetBinding::SetTableReader(nullptr);
    return code;
}

// What a class's code binds only when a layout carries it (mostly its base class's members, which the layouts of
// some derived classes leave out): the row marks them optional.
SBindings OptionalOf(const TLayoutClassRow& row)
{
    SBindings optional;
    for (const TLayoutMember& member : row.members)
        if (member.bOptional)
            optional.members.insert(member.strName);
    optional.callbacks.insert(row.optionalCallbacks.begin(), row.optionalCallbacks.end());
    return optional;
}

// Keeps rows whose class is named and lies outside any namespace: a class such as "sg2d::SGNode"
// is dropped, one such as "CCityScene" stays.
std::vector<TLayoutClassRow> GameClassRows()
{
    std::vector<TLayoutClassRow> rows;
    for (const TLayoutClassRow& row : CLayoutClassTable::Rows())
        if (!row.strClass.empty() && row.strClass.find("::") == std::string::npos)
            rows.push_back(row);
    return rows;
}

class LayoutClassBindingsGLTest : public widgets_test::WidgetsGLTest,
                                  public ::testing::WithParamInterface<TLayoutClassRow>
{
protected:
    // A node of the row's class: the root of its own layout, else the first one a shipped layout holds.
    sg2d::SGNode* NodeOfClass(const TLayoutClassRow& row)
    {
        // A row with its own layout never falls through to the search, so a failed load shows up
        // as a null node.
        if (!row.strLayout.empty())
            return m_pDirector->LoadSGB(row.strLayout.c_str(), nullptr);
        for (const auto& [strPath, document] : BundleLayouts())
        {
            // The decoded tree is searched by strName first, which spares loading layouts that
            // cannot hold the class; the built tree is then searched by strClass, and the next
            // layout is tried if that finds nothing.
            if (!HoldsClass(document.root, row.strName))
                continue;
            sg2d::SGNode* pRoot = m_pDirector->LoadSGB(strPath.c_str(), nullptr);
            if (sg2d::SGNode* pNode = pRoot != nullptr ? FindOfClass(pRoot, row.strClass) : nullptr)
                return pNode;
        }
        return nullptr;
    }
};

TEST_P(LayoutClassBindingsGLTest, TheCodeBindsItsRowAndTheLayoutCarriesIt)
{
    const TLayoutClassRow& row = GetParam();
    const SBindings optional = OptionalOf(row);
    std::set<std::string> rowMembers;
    for (const TLayoutMember& member : row.members)
        if (!member.bOptional)
            rowMembers.insert(member.strName);
    // Required callbacks are the listed ones less the optional ones: {a, b} with b optional leaves
    // {a}.
    std::set<std::string> rowCallbacks(row.callbacks.begin(), row.callbacks.end());
    for (const std::string& strCallback : optional.callbacks)
        rowCallbacks.erase(strCallback);
    if (!row.strLayout.empty())
    {
        const auto it = BundleLayouts().find(row.strLayout);
        // Has to stop the test here, because the iterator is dereferenced below.
        ASSERT_NE(BundleLayouts().end(), it) << row.strLayout << " is not in the bundle";
        SBindings layout;
        CollectRootBindings(it->second.root, layout);
        for (const std::string& strMember : rowMembers)
            EXPECT_EQ(1u, layout.members.count(strMember)) << "the layout lacks the member " << strMember;
        for (const std::string& strCallback : rowCallbacks)
            EXPECT_EQ(1u, layout.callbacks.count(strCallback)) << "the layout lacks the callback " << strCallback;
        // An optional binding its own layout carries is one the row should require.
        for (const std::string& strMember : optional.members)
            EXPECT_EQ(0u, layout.members.count(strMember)) << "the layout carries the optional member " << strMember;
        for (const std::string& strCallback : optional.callbacks)
            EXPECT_EQ(0u, layout.callbacks.count(strCallback))
                << "the layout carries the optional callback " << strCallback;
        for (const std::string& strTimeline : row.timelines)
            EXPECT_TRUE(std::any_of(it->second.sequences.begin(), it->second.sequences.end(),
                                    [&](const auto& sequence) { return sequence.strName == strTimeline; }))
                << "the layout lacks the timeline " << strTimeline;
    }
    sg2d::SGNode* pNode = NodeOfClass(row);
    if (pNode == nullptr)
    {
        // A class no shipped layout holds binds nothing a layout could give it.
        EXPECT_TRUE(rowMembers.empty() && rowCallbacks.empty() && optional.members.empty() &&
                    optional.callbacks.empty())
            << "no shipped layout holds a " << row.strClass;
        return;
    }
    // Both lookups of the node end here: a layout whose root was built as a base or fallback class
    // would otherwise be probed in place of the row's class.
    ASSERT_EQ(row.strClass, ClassNameOf(pNode));
    const SBindings code = CodeBindings(pNode);
    for (const std::string& strMember : code.members)
        EXPECT_TRUE(rowMembers.count(strMember) == 1 || optional.members.count(strMember) == 1)
            << "the code binds the member " << strMember << ", not in the row";
    for (const std::string& strCallback : code.callbacks)
        EXPECT_TRUE(rowCallbacks.count(strCallback) == 1 || optional.callbacks.count(strCallback) == 1)
            << "the code answers the callback " << strCallback << ", not in the row";
    // An optional name must still be bound by the code and must not also be listed as required, so
    // a stale optional entry fails.
    for (const std::string& strMember : optional.members)
        EXPECT_TRUE(code.members.count(strMember) == 1 && rowMembers.count(strMember) == 0) << strMember;
    for (const std::string& strCallback : optional.callbacks)
        EXPECT_TRUE(code.callbacks.count(strCallback) == 1 && rowCallbacks.count(strCallback) == 0) << strCallback;
    // A class may leave a member to the reader's defaults (its assigner answering false) once its table has it.
    auto* pAssigner = dynamic_cast<sg2d::extension::SGBMemberVariableAssigner*>(pNode);
    // A name found in the table is enough; the assigner is called only for a name the table lacks,
    // with a null node, and must then answer true.
    for (const std::string& strMember : rowMembers)
        EXPECT_TRUE(code.members.count(strMember) == 1 ||
                    (pAssigner != nullptr &&
                     pAssigner->onAssignSGBMemberVariable(pNode, sg2d::SGString::create(strMember.c_str()), nullptr)))
            << "the code does not bind the member " << strMember;
    auto* pResolver = dynamic_cast<sg2d::extension::SGBSelectorResolver*>(pNode);
    // Callbacks get no such shortcut: each required one is asked for by its real name and must
    // resolve to a selector.
    for (const std::string& strCallback : rowCallbacks)
        EXPECT_TRUE(pResolver != nullptr &&
                    pResolver->onResolveSGBSGControlSelector(pNode, sg2d::SGString::create(strCallback.c_str())))
            << "the code does not answer the callback " << strCallback;
}

INSTANTIATE_TEST_SUITE_P(Rows, LayoutClassBindingsGLTest, ::testing::ValuesIn(GameClassRows()),
                         [](const auto& info)
                         {
                             // Test names may hold only letters, digits and underscores, so
                             // "a.b-c" becomes "a_b_c". Two rows that differ only in such
                             // characters would end up with the same name, which GoogleTest
                             // rejects.
                             std::string strName = info.param.strName;
                             std::replace_if(
                                 strName.begin(), strName.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
                             return strName;
                         });
} // namespace
