#pragma once

#include <string>
#include <vector>

namespace sg2d::extension
{
// The layout classes the reader can build, with the properties each one's loader applies (names and types): the
// one list the loaders are held to and the layout compiler checks layouts against. A class inherits the
// properties of its base. Other libraries add their classes at start-up.
struct SGBPropertyInfo
{
    std::string strName;
    int nType = 0;
};

// A node a class takes by member name, and the layout class the node must be (or derive from). An optional member
// (bound by a base class when a layout has it) may be left out of the layout.
struct SGBMemberInfo
{
    std::string strName;
    std::string strClass;
    bool bOptional = false;
};

struct SGBClassInfo
{
    std::string strName;
    std::string strBase = {}; // empty for the root class "SGNode"
    std::vector<SGBPropertyInfo> properties = {};
    bool bAbstract = false;   // a base of loaders only: no layout names it
    bool bGameLoader = false; // its loader comes from the game's libraries, not the default filling
    // What a game class binds by name when it is the root of its layout (checked only for such classes): its own
    // layout file, the members and callbacks it takes, and the timelines its code plays.
    std::string strLayout = {};
    std::vector<SGBMemberInfo> members = {};
    std::vector<std::string> callbacks = {};
    std::vector<std::string> timelines = {};
    // Those of the callbacks a layout may leave out.
    std::vector<std::string> optionalCallbacks = {};
};

class SGBClassTable
{
public:
    // The table, filled with the built-in classes on first use.
    static SGBClassTable& shared();

    // Adds a class, or replaces the one of the same name.
    void addClass(const SGBClassInfo& info);
    const SGBClassInfo* findClass(const std::string& strName) const;
    // The property of that name applied by the class or one of its bases; null when none applies it.
    const SGBPropertyInfo* findProperty(const std::string& strClass, const std::string& strProperty) const;
    // Every property the class applies, its own first, then its bases'.
    std::vector<SGBPropertyInfo> allProperties(const std::string& strClass) const;
    // Whether the class is the base or derives from it.
    bool isKindOf(const std::string& strClass, const std::string& strBase) const;
    const std::vector<SGBClassInfo>& classes() const { return m_classes; }

private:
    SGBClassTable();
    std::vector<SGBClassInfo> m_classes;
};
} // namespace sg2d::extension
