#pragma once

#include "extensions/SGBReader/SGBClassTable.h"

#include <string>
#include <vector>

// The layout classes of the game, in registration order: each row binds a registration name (the class name a
// layout writes) to its game class, with its own layout file and what its code binds by name (members and their
// node classes, callbacks, custom properties, timelines). The same rows teach the layout compiler, so a layout
// naming an unknown class or binding fails the build. Data only: the loaders are made where the classes live.
struct TLayoutMember
{
    std::string strName;
    std::string strClass;   // the layout class the node must be (or derive from)
    bool bOptional = false; // bound by a base class when a layout has it: a layout may leave it out
};

struct TLayoutClassRow
{
    std::string strName;
    std::string strClass = {};    // the game class; empty for a name the layouts only write
    std::string strNodeName = {}; // the name its nodes carry, when not the registration name
    std::string strBase = "SGLayer";
    std::string strLayout = {}; // its own layout file, for get-or-create
    std::vector<TLayoutMember> members = {};
    std::vector<std::string> callbacks = {};
    std::vector<sg2d::extension::SGBPropertyInfo> properties = {};
    std::vector<std::string> timelines = {};
    std::vector<std::string> optionalCallbacks = {}; // those of the callbacks a layout may leave out
};

class CLayoutClassTable
{
public:
    // The registry's names, in registration order.
    static const std::vector<TLayoutClassRow>& Rows();
    // Layout classes of the executable's own screens, registered after the registry's.
    static const std::vector<TLayoutClassRow>& ExecutableRows();
    // Adds an executable's rows (before the view director registers its loaders, or the compiler's table is fed);
    // a name already known keeps its first row.
    static void AddExecutableRows(const std::vector<TLayoutClassRow>& rows);
    // The row of a registration name among both lists, or null.
    static const TLayoutClassRow* Find(const std::string& strName);
    // The layout file of the class registered under the name; null when none.
    static const char* LayoutOf(const std::string& strName);
    // Adds every row with a class to the layout compiler's class table.
    static void FeedClassTable();

private:
    static std::vector<TLayoutClassRow>& ExecutableRowList();
};
