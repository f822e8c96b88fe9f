/*
 * Checks a parsed layout against the class table and, where their folders are given, against the
 * other layouts and the sprite sheets. check() tests the sequences first, then walks the node tree
 * with its properties and timelines, and last compares the bound names with what the root's class
 * expects. Problems are collected as text with file and line, not thrown, so one run can report
 * many of them. Properties and keyframes share checkFields(), which also starts the walk through
 * nested sub-layouts.
 */
#include "tools/sgbc/SGBLayoutChecker.h"

#include "extensions/SGBReader/SGBClassTable.h"
#include "extensions/SGBReader/SGBFormat.h"
#include "extensions/SGBReader/SGBReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "tools/sgbc/SGBTextNames.h"
#include "tools/sgbc/SGBTextParser.h"

namespace sgbc
{
using namespace sg2d::extension;

namespace
{
// The properties the animation manager can play, with the type their keyframes must have.
const std::vector<std::pair<std::string, uint32_t>>& PlayableProperties()
{
    // checkTrack() looks tracks up here by name and requires the exact type, so a property missing
    // from this table cannot be animated in any layout that compiles.
    static const std::vector<std::pair<std::string, uint32_t>> playable = {{"position", kSGBPropTypePosition},
                                                                           {"scale", kSGBPropTypeScaleLock},
                                                                           {"rotation", kSGBPropTypeDegrees},
                                                                           {"opacity", kSGBPropTypeByte},
                                                                           {"color", kSGBPropTypeColor3},
                                                                           {"visible", kSGBPropTypeCheck},
                                                                           {"displayFrame", kSGBPropTypeSpriteFrame}};
    return playable;
}

// A dot counts only after the last slash: "ui/menu.sgbi" gives "ui/menu", while "v1.2/menu" stays
// whole. The folder part is kept.
std::string StemOf(const std::string& strName)
{
    const size_t uDot = strName.rfind('.');
    const size_t uSlash = strName.rfind('/');
    return uDot == std::string::npos || (uSlash != std::string::npos && uDot < uSlash) ? strName
                                                                                       : strName.substr(0, uDot);
}

bool ReadText(const std::string& strPath, std::string& strText)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        return false;
    strText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Names are taken as written, parents before children, and a sub-layout used twice is listed
// twice.
void CollectSubLayouts(const SGBDocNode& node, std::vector<std::string>& names)
{
    for (const SGBDocProperty& property : node.properties)
        if (property.uType == kSGBPropTypeSGBFile && !property.value.empty() && !property.value[0].s.empty())
            names.push_back(property.value[0].s);
    for (const SGBDocNode& child : node.children)
        CollectSubLayouts(child, names);
}
} // namespace

std::vector<std::string> SubLayoutNames(const SGBDocNode& node)
{
    std::vector<std::string> names;
    CollectSubLayouts(node, names);
    return names;
}

// With the folder "layouts", "ui/menu.sgbi" becomes "layouts/ui/menu.sgbt": the layout names the
// encoded file, but the checker reads its source text.
std::string SubLayoutSource(const std::string& strLayoutsDir, const std::string& strName)
{
    return (std::filesystem::path(strLayoutsDir) / (StemOf(strName) + ".sgbt")).string();
}

// Findings are added to the caller's lists and nothing is cleared, so the caller should pass an
// empty error list if it takes an empty one to mean success.
void SGBLayoutChecker::check(const SGBDocument& document, const std::string& strFile, const SGBCompileContext& context,
                             std::vector<std::string>& errors, std::vector<std::string>& warnings)
{
    SGBLayoutChecker checker(document, strFile, context, errors, warnings);
    checker.checkSequences();
    checker.checkNode(document.root);
    checker.checkBindings();
}

// Compares in both directions: collectBindings() reports names the layout binds but the class does
// not take, and the loops here report names the class needs but the layout lacks.
void SGBLayoutChecker::checkBindings()
{
    const SGBClassInfo* pOwner = SGBClassTable::shared().findClass(m_document.root.strClass);
    // A root class without a game loader or a layout of its own declares nothing to compare with,
    // so its layout passes here.
    if (pOwner == nullptr || !pOwner->bGameLoader || pOwner->strLayout.empty())
        return;
    std::set<std::string> members;
    std::set<std::string> callbacks;
    collectBindings(m_document.root, *pOwner, members, callbacks);
    const SGBDocNode* pRoot = &m_document.root;
    // These errors concern something absent, so they point at the root node's line.
    for (const SGBMemberInfo& member : pOwner->members)
        if (!member.bOptional && members.count(member.strName) == 0)
            error(pRoot, pRoot->nLine,
                  pOwner->strName + " takes the member \"" + member.strName + "\", which the layout lacks");
    // A callback is required unless it is also listed as optional; the two lists are matched by
    // name.
    const std::vector<std::string>& optional = pOwner->optionalCallbacks;
    for (const std::string& strCallback : pOwner->callbacks)
        if (callbacks.count(strCallback) == 0 &&
            std::find(optional.begin(), optional.end(), strCallback) == optional.end())
            error(pRoot, pRoot->nLine,
                  pOwner->strName + " answers the callback \"" + strCallback + "\", which the layout lacks");
    // Timelines are matched by sequence name and have no optional form, so renaming a sequence in
    // the layout breaks the class that plays it.
    for (const std::string& strTimeline : pOwner->timelines)
        if (std::none_of(m_document.sequences.begin(), m_document.sequences.end(),
                         [&](const SGBDocSequence& sequence) { return sequence.strName == strTimeline; }))
            error(pRoot, pRoot->nLine,
                  pOwner->strName + " plays the timeline \"" + strTimeline + "\", which the layout lacks");
}

// Walks the subtree and adds to the two sets, which checkBindings() reads only after the whole
// tree is done.
void SGBLayoutChecker::collectBindings(const SGBDocNode& node, const SGBClassInfo& owner,
                                       std::set<std::string>& members, std::set<std::string>& callbacks)
{
    // Only names aimed at the document root belong to the owner class; a member with another
    // target is not compared.
    if (node.uTarget == kSGBTargetTypeDocumentRoot && !node.strMember.empty())
    {
        auto it = std::find_if(owner.members.begin(), owner.members.end(),
                               [&](const SGBMemberInfo& member) { return member.strName == node.strMember; });
        if (it == owner.members.end())
            error(&node, node.nLine, "member \"" + node.strMember + "\" is not one " + owner.strName + " takes");
        else if (!SGBClassTable::shared().isKindOf(node.strClass, it->strClass))
            error(&node, node.nLine, "member \"" + node.strMember + "\" must be a " + it->strClass);
        // The name is recorded even when its class is wrong, so checkBindings() does not report
        // the same member again as lacking.
        members.insert(node.strMember);
    }
    for (const SGBDocProperty& property : node.properties)
    {
        // A callback value holds the method name first and its target second; one with fewer than
        // two fields is passed over.
        const bool bCallback = property.uType == kSGBPropTypeBlock || property.uType == kSGBPropTypeBlockSGControl;
        if (!bCallback || property.value.size() < 2 || property.value[1].u != kSGBTargetTypeDocumentRoot)
            continue;
        const std::string& strName = property.value[0].s;
        if (std::find(owner.callbacks.begin(), owner.callbacks.end(), strName) == owner.callbacks.end())
            error(&node, property.nLine, "callback \"" + strName + "\" is not one " + owner.strName + " answers");
        callbacks.insert(strName);
    }
    for (const SGBDocNode& child : node.children)
        collectBindings(child, owner, members, callbacks);
}

// Builds a prefix such as: menu.sgbt:12: node SGMenu "main": and leaves the node part out when
// pNode is null, as it is for errors about sequences.
std::string SGBLayoutChecker::where(const SGBDocNode* pNode, int nLine) const
{
    std::string strWhere = m_strFile + ":" + std::to_string(nLine) + ":";
    if (pNode)
    {
        strWhere += " node " + pNode->strClass;
        if (!pNode->strMember.empty())
            strWhere += " \"" + pNode->strMember + "\"";
        strWhere += ":";
    }
    return strWhere;
}

void SGBLayoutChecker::error(const SGBDocNode* pNode, int nLine, const std::string& strCause)
{
    m_errors.push_back(where(pNode, nLine) + " " + strCause);
}

// The 64-bit parameter takes both the signed chain ids and the unsigned timeline ids without
// changing their value.
bool SGBLayoutChecker::sequenceExists(int64_t nId) const
{
    return std::any_of(m_document.sequences.begin(), m_document.sequences.end(),
                       [nId](const SGBDocSequence& sequence) { return sequence.uId == nId; });
}

// The limit is what a 16-bit length can hold: 65535 bytes pass and 65536 do not.
void SGBLayoutChecker::checkString(const SGBDocNode* pNode, int nLine, const std::string& str)
{
    if (str.size() > 0xFFFF)
        error(pNode, nLine, "a string of " + std::to_string(str.size()) + " bytes is longer than 65535");
    else if (str.find('\0') != std::string::npos)
        error(pNode, nLine, "a string holds a zero byte, which would end it early");
}

void SGBLayoutChecker::checkSequences()
{
    std::set<uint32_t> ids;
    std::set<std::string> names;
    for (const SGBDocSequence& sequence : m_document.sequences)
    {
        checkString(nullptr, sequence.nLine, sequence.strName);
        // insert() reports false in second when the id was already there, so the error falls on
        // the later sequence and the first one stands.
        if (!ids.insert(sequence.uId).second)
            error(nullptr, sequence.nLine, "sequence id " + std::to_string(sequence.uId) + " is used twice");
        if (!names.insert(sequence.strName).second)
            error(nullptr, sequence.nLine, "sequence name \"" + sequence.strName + "\" is used twice");
        // 2147483647 is the largest signed 32-bit value; chain and auto-play ids are signed, with
        // -1 meaning none.
        if (sequence.uId > 0x7FFFFFFF)
            error(nullptr, sequence.nLine, "sequence id " + std::to_string(sequence.uId) + " is above 2147483647");
        // The search covers the whole list, so a sequence may chain to a later one or to itself,
        // which makes a loop.
        if (sequence.nChainedId != -1 && !sequenceExists(sequence.nChainedId))
            error(nullptr, sequence.nLine,
                  "sequence \"" + sequence.strName + "\" chains to sequence " + std::to_string(sequence.nChainedId) +
                      ", which does not exist");
        if (sequence.fDuration < 0)
            error(nullptr, sequence.nLine, "sequence \"" + sequence.strName + "\" has a negative duration");
    }
    // Auto-play belongs to the document and not to a sequence, so the error is placed at the
    // root's line.
    if (m_document.nAutoPlayId != -1 && !sequenceExists(m_document.nAutoPlayId))
        error(nullptr, m_document.root.nLine,
              "auto-play sequence " + std::to_string(m_document.nAutoPlayId) + " does not exist");
}

// An error does not end the walk: the node's properties, timelines and children are still checked,
// so one run shows their problems too.
void SGBLayoutChecker::checkNode(const SGBDocNode& node)
{
    checkString(&node, node.nLine, node.strClass);
    const SGBClassInfo* pClass = SGBClassTable::shared().findClass(node.strClass);
    // An abstract class is in the table for others to inherit from, but a layout cannot use it for
    // a node, so it counts as unknown.
    if (!pClass || pClass->bAbstract)
        error(&node, node.nLine, "unknown class " + node.strClass);
    // The target values are tested as a range, with kSGBTargetTypeOwner as the highest; a new
    // target above it needs this line changed.
    if (node.uTarget > kSGBTargetTypeOwner)
        error(&node, node.nLine, "unknown member target " + std::to_string(node.uTarget));
    else if (node.uTarget != kSGBTargetTypeNone && node.strMember.empty())
        error(&node, node.nLine, "a member target without a member name");
    checkString(&node, node.nLine, node.strMember);

    bool bFirstExtra = true;
    // The key includes the extra flag, so the same name may appear once as a plain and once as an
    // extra property.
    std::set<std::pair<bool, std::string>> names;
    const bool bNineSlice = SGBClassTable::shared().isKindOf(node.strClass, "SGScale9Sprite");
    // The order of the properties matters: names holds those seen so far, so an anchorPoint is an
    // error only if it comes before the spriteFrame.
    for (const SGBDocProperty& property : node.properties)
    {
        if (!names.insert({property.bExtra, property.strName}).second)
            error(&node, property.nLine, "property " + property.strName + " is set twice");
        // A nine-slice sprite's frame puts its anchor back to the centre.
        if (bNineSlice && property.strName == "spriteFrame" && names.count({false, "anchorPoint"}))
            error(&node, property.nLine, "the frame resets the anchor point set before it: set anchorPoint after it");
        checkProperty(node, property, property.bExtra && bFirstExtra);
        // Stays true past plain properties and turns false after the first extra one, so at most
        // one property of a node is passed on as the first extra.
        bFirstExtra = bFirstExtra && !property.bExtra;
    }
    checkTimelines(node);
    for (const SGBDocNode& child : node.children)
    {
        // The rule is tested from the parent, because checkNode() does not tell a child what holds
        // it.
        if (SGBClassTable::shared().isKindOf(node.strClass, "SGMenu") &&
            !SGBClassTable::shared().isKindOf(child.strClass, "SGMenuItem"))
            error(&child, child.nLine, "a menu takes menu items only, not " + child.strClass);
        checkNode(child);
    }
}

void SGBLayoutChecker::checkProperty(const SGBDocNode& node, const SGBDocProperty& property, bool bFirstExtra)
{
    checkString(&node, property.nLine, property.strName);
    // May be null for a type without a name; the message then shows "?" instead.
    const char* szType = SGBPropTypeName(property.uType);
    const SGBPropertyInfo* pInfo = SGBClassTable::shared().findProperty(node.strClass, property.strName);
    if (!pInfo)
    {
        // If the class itself is unknown, checkNode() has already said so, and an error for each
        // of its properties would only bury that.
        if (SGBClassTable::shared().findClass(node.strClass))
            error(&node, property.nLine, "unknown property " + property.strName + " of class " + node.strClass);
    }
    else if (pInfo->nType != static_cast<int>(property.uType))
        error(&node, property.nLine,
              "property " + property.strName + " is " + SGBPropTypeName(static_cast<uint32_t>(pInfo->nType)) +
                  ", not " + (szType ? szType : "?"));
    if (bFirstExtra && node.strClass == "SGBFile")
        m_warnings.push_back(where(&node, property.nLine) + " the reader skips the first extra property (" +
                             property.strName + ") of a sub-layout placeholder");
    checkFields(node, property.nLine, property.strName, property.value, SGBPropertyFields(property.uType),
                property.uType);
}

// The caller passes the field specs because a keyframe may be laid out differently from a property
// of the same type; value[i] is described by fields[i].
void SGBLayoutChecker::checkFields(const SGBDocNode& node, int nLine, const std::string& strProperty,
                                   const std::vector<SGBField>& value, const std::vector<SGBFieldSpec>& fields,
                                   uint32_t uType)
{
    // Stops at the shorter of the two lists, so a value with too few or too many fields is not
    // read past its end.
    for (size_t i = 0; i < fields.size() && i < value.size(); ++i)
    {
        const SGBField& field = value[i];
        if (fields[i].kind == SGBFieldKind::String)
            checkString(&node, nLine, field.s);
        if (fields[i].kind == SGBFieldKind::UInt && !IsKnownValue(fields[i].domain, field.u))
            error(&node, nLine, "property " + strProperty + " has the unknown value " + std::to_string(field.u));
        // An empty name means no file and passes; any other must satisfy the reader's own test, so
        // that the compiler and the reader agree on it.
        if (fields[i].domain == SGBFieldDomain::FileName && !field.s.empty() &&
            !SGBReader::isBundleFileName(field.s.c_str()))
            error(&node, nLine, "property " + strProperty + " names a file outside the bundle: " + field.s);
    }
    // Runs only with a sheets folder given and both names set. It looks for the sheet's list file
    // and does not open it, so a wrong frame name within an existing sheet is not reported.
    if (uType == kSGBPropTypeSpriteFrame && value.size() == 2 && !value[0].s.empty() && !value[1].s.empty() &&
        !m_context.strSheetsDir.empty())
    {
        const std::string& strSheet = value[0].s;
        // More than six characters are needed, so a bare ".plist" is refused.
        const bool bPlist = strSheet.size() > 6 && strSheet.compare(strSheet.size() - 6, 6, ".plist") == 0;
        // "ui/main.plist" is looked up as "ui/main.txt" in the sheets folder.
        const std::string strList = m_context.strSheetsDir + "/" + StemOf(strSheet) + ".txt";
        if (!bPlist || !std::filesystem::exists(strList))
            error(&node, nLine,
                  "property " + strProperty + " takes frame " + value[1].s + " from sheet " + strSheet +
                      ", which the build does not make");
    }
    if (uType == kSGBPropTypeSGBFile && !value.empty())
        checkSubLayout(node, nLine, value[0].s);
}

// Problems found further down are reported at the placeholder in the layout being checked,
// whichever nested file they come from. The nested files are parsed but not checked, so their own
// errors appear when they are compiled themselves.
void SGBLayoutChecker::checkSubLayout(const SGBDocNode& node, int nLine, const std::string& strName)
{
    if (m_context.strLayoutsDir.empty() || strName.empty())
        return;
    // Follows the sub-layouts depth first; the path so far shows a cycle.
    std::vector<std::string> path = {StemOf(std::filesystem::path(m_strFile).filename().string())};
    // A std::function held by reference lets the lambda call itself. The path acts as a stack from
    // the checked layout down to the current parent.
    std::function<void(const std::string&)> follow = [&](const std::string& strSub)
    {
        const std::string strStem = StemOf(strSub);
        // If a holds b and b holds a, the path is a, b when a turns up again, and the message
        // reads "a -> b -> a". This test must come before the descent, or a cycle would go on to
        // the depth limit and be reported as that.
        if (std::find(path.begin(), path.end(), strStem) != path.end())
        {
            std::string strCycle;
            for (const std::string& strStep : path)
                strCycle += strStep + " -> ";
            error(&node, nLine, "sub-layouts in a cycle: " + strCycle + strStem);
            return;
        }
        // The path includes the checked layout itself, so its size is the depth of strSub: 1 for a
        // direct sub-layout. A depth equal to the limit still passes.
        if (static_cast<int>(path.size()) > kSGBMaxSubLayoutDepth)
        {
            error(&node, nLine, "sub-layouts nested deeper than " + std::to_string(kSGBMaxSubLayoutDepth));
            return;
        }
        std::string strText;
        const std::string strSource = SubLayoutSource(m_context.strLayoutsDir, strSub);
        SGBDocument sub;
        std::string strError;
        if (!ReadText(strSource, strText))
            return error(&node, nLine, "sub-layout " + strSub + " is missing (no " + strSource + ")");
        if (!SGBTextParser::parse(strText, strSource, sub, strError))
            return error(&node, nLine, "sub-layout " + strSub + " does not read: " + strError);
        // The stem is on the path only while its own sub-layouts are followed, so two siblings
        // that use the same sub-layout are not taken for a cycle. It is then read again for the
        // second one.
        path.push_back(strStem);
        for (const std::string& strNext : SubLayoutNames(sub.root))
            follow(strNext);
        path.pop_back();
    };
    follow(strName);
}

void SGBLayoutChecker::checkTimelines(const SGBDocNode& node)
{
    // Lives for one node: a node may have one timeline per sequence, while other nodes may use the
    // same sequences.
    std::set<uint32_t> sequences;
    for (const SGBDocTimeline& timeline : node.timelines)
    {
        // The error uses the line of the timeline's first track, or the node's line if the
        // timeline is empty.
        const int nLine = timeline.tracks.empty() ? node.nLine : timeline.tracks.front().nLine;
        if (!sequenceExists(timeline.uSequenceId))
            error(&node, nLine,
                  "timeline of sequence " + std::to_string(timeline.uSequenceId) + ", which does not exist");
        if (!sequences.insert(timeline.uSequenceId).second)
            error(&node, nLine, "two timelines of sequence " + std::to_string(timeline.uSequenceId));
        if (node.strClass == "SGBFile")
            error(&node, nLine, "a sub-layout placeholder's timelines are dropped by the reader");
        // Starts afresh for each timeline, so the same property may be animated in several
        // sequences but only once in each.
        std::set<std::string> names;
        for (const SGBDocTrack& track : timeline.tracks)
        {
            if (!names.insert(track.strName).second)
                error(&node, track.nLine, "two tracks of " + track.strName + " in one timeline");
            checkTrack(node, track);
        }
    }
}

// Returns at the first unplayable name or wrong type, since the checks after that rely on the
// track having the type from the table.
void SGBLayoutChecker::checkTrack(const SGBDocNode& node, const SGBDocTrack& track)
{
    checkString(&node, track.nLine, track.strName);
    const auto& playable = PlayableProperties();
    auto it =
        std::find_if(playable.begin(), playable.end(), [&](const auto& entry) { return entry.first == track.strName; });
    if (it == playable.end())
        return error(&node, track.nLine, "the animation manager cannot play " + track.strName);
    if (it->second != track.uType)
        return error(&node, track.nLine,
                     "track " + track.strName + " must be " + SGBPropTypeName(it->second) + ", not " +
                         SGBPropTypeName(track.uType));
    // The base must match in type as well as name; a property of the same name but another type
    // does not count.
    const bool bBase = std::any_of(node.properties.begin(), node.properties.end(),
                                   [&](const SGBDocProperty& property)
                                   { return property.strName == track.strName && property.uType == track.uType; });
    if (!bBase)
        error(&node, track.nLine, "track " + track.strName + " has no base property " + track.strName);
    // Starting at 0 makes a negative first time an error, and equal times pass. fTime follows the
    // previous keyframe and not the highest one: for 0, 0.5, 0.3, 0.4 only 0.3 is reported.
    float fTime = 0.0f;
    for (const SGBDocKeyframe& keyframe : track.keyframes)
    {
        if (keyframe.fTime < fTime)
            error(&node, track.nLine, "keyframes of " + track.strName + " go back in time");
        fTime = keyframe.fTime;
        // Easings are numbered from 0, so the count itself is already out of range.
        if (keyframe.uEasing >= kSGBKeyframeEasingCount)
            error(&node, track.nLine, "unknown easing " + std::to_string(keyframe.uEasing));
        checkFields(node, track.nLine, track.strName, keyframe.value, SGBKeyframeFields(track.uType), track.uType);
    }
}
} // namespace sgbc
