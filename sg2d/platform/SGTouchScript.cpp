#include "sg2d/platform/SGTouchScript.h"

#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/text_input_node/SGIMEDispatcher.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sg2d
{
namespace
{
constexpr unsigned long kMaxFrame = 1000000000UL;
constexpr int kMaxFinger = 1000;

bool ReadUnsigned(const std::string& strText, unsigned long uMax, unsigned long& uValue)
{
    if (strText.empty() || strText.find_first_not_of("0123456789") != std::string::npos || strText.size() > 10)
        return false;
    uValue = std::strtoul(strText.c_str(), nullptr, 10);
    return uValue <= uMax;
}

bool ReadCoordinate(const std::string& strText, float& fValue)
{
    if (strText.empty())
        return false;
    char* pEnd = nullptr;
    fValue = std::strtof(strText.c_str(), &pEnd);
    return *pEnd == '\0' && std::isfinite(fValue) && std::fabs(fValue) <= 1.0e6f;
}

// The text after the frame, the kind and one space.
std::string RestOfLine(const std::string& strLine)
{
    size_t at = strLine.find_first_not_of(" \t");
    at = strLine.find_first_of(" \t", at);
    at = strLine.find_first_not_of(" \t", at);
    at = strLine.find_first_of(" \t", at);
    return at == std::string::npos ? std::string() : strLine.substr(at + 1);
}

// Empty when the line holds a good keyboard event; otherwise what is wrong with it.
std::string ParseKeyboardLine(const std::string& strLine, const std::vector<std::string>& words,
                              SGTouchScript::Event& event)
{
    if (words[1] == "text")
    {
        event.eKind = SGTouchScript::EKind::Text;
        event.strText = RestOfLine(strLine);
        return event.strText.empty() ? "a text line needs the text after 'text '" : "";
    }
    event.eKind = SGTouchScript::EKind::Key;
    if (words.size() != 3 || (words[2] != "backspace" && words[2] != "return"))
        return "the key must be backspace or return";
    event.strText = words[2];
    return "";
}

// Empty when the line holds a good event (or nothing); otherwise what is wrong with it.
std::string ParseLine(const std::string& strLine, bool& bHasEvent, SGTouchScript::Event& event)
{
    bHasEvent = false;
    std::istringstream fields(strLine);
    std::vector<std::string> words;
    for (std::string strWord; fields >> strWord;)
        words.push_back(strWord);
    if (words.empty() || words[0][0] == '#')
        return "";
    if (words.size() >= 2 && (words[1] == "text" || words[1] == "key"))
    {
        unsigned long uFrame = 0;
        if (!ReadUnsigned(words[0], kMaxFrame, uFrame) || uFrame == 0)
            return "the frame must be a whole number from 1, not '" + words[0] + "'";
        event.uFrame = static_cast<unsigned int>(uFrame);
        const std::string strProblem = ParseKeyboardLine(strLine, words, event);
        bHasEvent = strProblem.empty();
        return strProblem;
    }
    if (words.size() != 4 && words.size() != 5)
        return "expected FRAME KIND X Y [FINGER]";
    unsigned long uValue = 0;
    if (!ReadUnsigned(words[0], kMaxFrame, uValue) || uValue == 0)
        return "the frame must be a whole number from 1, not '" + words[0] + "'";
    event.uFrame = static_cast<unsigned int>(uValue);
    if (words[1] == "down")
        event.eKind = SGTouchScript::EKind::Down;
    else if (words[1] == "move")
        event.eKind = SGTouchScript::EKind::Move;
    else if (words[1] == "up")
        event.eKind = SGTouchScript::EKind::Up;
    else
        return "the kind must be down, move, up, text or key, not '" + words[1] + "'";
    if (!ReadCoordinate(words[2], event.x) || !ReadCoordinate(words[3], event.y))
        return "the point must be two numbers, not '" + words[2] + " " + words[3] + "'";
    event.nFinger = 0;
    if (words.size() == 5)
    {
        if (!ReadUnsigned(words[4], kMaxFinger, uValue))
            return "the finger must be a whole number from 0 to 1000, not '" + words[4] + "'";
        event.nFinger = static_cast<int>(uValue);
    }
    bHasEvent = true;
    return "";
}
} // namespace

bool SGTouchScript::parse(const std::string& strText, std::string& strError)
{
    std::vector<Event> events;
    std::istringstream lines(strText);
    int nLine = 0;
    for (std::string strLine; std::getline(lines, strLine);)
    {
        ++nLine;
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        Event event;
        bool bHasEvent = false;
        const std::string strProblem = ParseLine(strLine, bHasEvent, event);
        if (!strProblem.empty())
        {
            strError = "line " + std::to_string(nLine) + ": " + strProblem;
            return false;
        }
        if (bHasEvent)
            events.push_back(event);
    }
    m_events.swap(events);
    return true;
}

bool SGTouchScript::loadFile(const std::string& strPath, std::string& strError)
{
    std::vector<unsigned char> data;
    if (!SGFileUtils::readFile(strPath.c_str(), data))
    {
        strError = "cannot read '" + strPath + "'";
        return false;
    }
    if (!parse(std::string(data.begin(), data.end()), strError))
    {
        strError = strPath + ": " + strError;
        return false;
    }
    return true;
}

void SGTouchScript::deliver(unsigned int uFrame, SGEGLViewProtocol* pView, bool bKeyboard) const
{
    if (pView == nullptr)
        return;
    for (const Event& event : m_events)
    {
        if (event.uFrame != uFrame || (!bKeyboard && (event.eKind == EKind::Text || event.eKind == EKind::Key)))
            continue;
        int nId = event.nFinger;
        float x = event.x, y = event.y;
        SGIMEDispatcher* pKeyboard = SGIMEDispatcher::sharedDispatcher();
        if (event.eKind == EKind::Text)
            pKeyboard->dispatchInsertText(event.strText.c_str(), static_cast<int>(event.strText.size()));
        else if (event.eKind == EKind::Key && event.strText == "backspace")
            pKeyboard->dispatchDeleteBackward();
        else if (event.eKind == EKind::Key)
            pKeyboard->dispatchInsertText("\n", 1);
        else if (event.eKind == EKind::Down)
            pView->handleTouchesBegin(1, &nId, &x, &y);
        else if (event.eKind == EKind::Move)
            pView->handleTouchesMove(1, &nId, &x, &y);
        else
            pView->handleTouchesEnd(1, &nId, &x, &y);
    }
}
} // namespace sg2d
