#pragma once

#include "extensions/SGBReader/SGBClassTable.h"
#include "extensions/SGBReader/SGBDocument.h"

#include <set>
#include <string>
#include <vector>

namespace sgbc
{
// Where a layout's neighbours are found: the sources of its sub-layouts and the sheet lists the build draws.
struct SGBCompileContext
{
    std::string strLayoutsDir; // "<dir>/<name>.sgbt" for a sub-layout "<name>.<any extension>"; empty: unchecked
    std::string strSheetsDir;  // "<dir>/<sheet>.txt" for a sheet "<sheet>.plist"; empty: unchecked
};

// Refuses what the reader or the animation manager would mishandle, with a message naming the file and the
// node; warns where the reader skips a property on purpose.
class SGBLayoutChecker
{
public:
    static void check(const sg2d::extension::SGBDocument& document, const std::string& strFile,
                      const SGBCompileContext& context, std::vector<std::string>& errors,
                      std::vector<std::string>& warnings);

private:
    SGBLayoutChecker(const sg2d::extension::SGBDocument& document, const std::string& strFile,
                     const SGBCompileContext& context, std::vector<std::string>& errors,
                     std::vector<std::string>& warnings)
        : m_document(document), m_strFile(strFile), m_context(context), m_errors(errors), m_warnings(warnings)
    {
    }
    void checkSequences();
    // A game class that owns its layout: every member and callback named for it is one it takes, with the node
    // class it expects, and the layout carries every member, callback and timeline its code names.
    void checkBindings();
    void collectBindings(const sg2d::extension::SGBDocNode& node, const sg2d::extension::SGBClassInfo& owner,
                         std::set<std::string>& members, std::set<std::string>& callbacks);
    void checkNode(const sg2d::extension::SGBDocNode& node);
    void checkProperty(const sg2d::extension::SGBDocNode& node, const sg2d::extension::SGBDocProperty& property,
                       bool bFirstExtra);
    void checkTimelines(const sg2d::extension::SGBDocNode& node);
    void checkTrack(const sg2d::extension::SGBDocNode& node, const sg2d::extension::SGBDocTrack& track);
    void checkFields(const sg2d::extension::SGBDocNode& node, int nLine, const std::string& strProperty,
                     const std::vector<sg2d::extension::SGBField>& value,
                     const std::vector<sg2d::extension::SGBFieldSpec>& fields, uint32_t uType);
    void checkString(const sg2d::extension::SGBDocNode* pNode, int nLine, const std::string& str);
    void checkSubLayout(const sg2d::extension::SGBDocNode& node, int nLine, const std::string& strName);
    bool sequenceExists(int64_t nId) const;

    void error(const sg2d::extension::SGBDocNode* pNode, int nLine, const std::string& strCause);
    std::string where(const sg2d::extension::SGBDocNode* pNode, int nLine) const;

    const sg2d::extension::SGBDocument& m_document;
    const std::string& m_strFile;
    const SGBCompileContext& m_context;
    std::vector<std::string>& m_errors;
    std::vector<std::string>& m_warnings;
};

// The sub-layout file names a layout names, in the order they appear.
std::vector<std::string> SubLayoutNames(const sg2d::extension::SGBDocNode& node);
// The source of a sub-layout named in a layout: "<layouts dir>/<name without extension>.sgbt".
std::string SubLayoutSource(const std::string& strLayoutsDir, const std::string& strName);
} // namespace sgbc
