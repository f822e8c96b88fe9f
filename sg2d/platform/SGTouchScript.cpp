/*
 * Turns script text into a list of events and plays them frame by frame. Parsing splits each line
 * into words, picks the keyboard, game or touch parser by the second word, and passes problems up
 * as text, an empty string meaning success. Playing walks the list with a cursor and remembers the
 * frame of the last effect, which relative lines count from. A script is parsed first, then
 * deliver is called with rising frame numbers; parse and rewind both put the cursor back at the
 * start.
 */
#include "sg2d/platform/SGTouchScript.h"

#include "sg2d/platform/SGCommon.h"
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
// Fits an unsigned int, so ReadFrame can narrow the number it has read without loss.
constexpr unsigned long kMaxFrame = 1000000000UL;
constexpr int kMaxFinger = 1000;
constexpr float kMaxDrag = 10000.0f;
// A day: an idle line's longest stretch.
constexpr unsigned long kMaxIdleSeconds = 86400UL;

bool ReadUnsigned(const std::string& strText, unsigned long uMax, unsigned long& uValue)
{
    // Digits alone are let through because strtoul would also take signs and leading blanks. Ten
    // characters leave room for the largest limit used here, 1000000000, and keep longer numbers
    // away from the conversion.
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
    // The whole word must be used up: "12px" stops at 'p' and is refused. strtof also reads "inf"
    // and "nan", which the finite check turns away.
    return *pEnd == '\0' && std::isfinite(fValue) && std::fabs(fValue) <= 1.0e6f;
}

// The text after the frame, the kind and one space.
std::string RestOfLine(const std::string& strLine)
{
    // Steps over the leading blanks, the frame, the gap and the kind, then drops a single blank,
    // so further blanks belong to the text: "5 text  hi" gives " hi". Once a search finds nothing,
    // the later ones start from npos and find nothing either, so "5 text" gives an empty string.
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
        // Taken from the raw line, since the split words have lost the blanks between them.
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

// Empty when the line holds a good touch; otherwise what is wrong with it.
std::string ParseTouchLine(const std::vector<std::string>& words, SGTouchScript::Event& event)
{
    // Must come before the words are looked at: ParseLine also sends lines holding just a frame
    // here, and those have no words[1].
    if (words.size() != 4 && words.size() != 5)
        return "expected FRAME KIND X Y [FINGER]";
    if (words[1] == "down")
        event.eKind = SGTouchScript::EKind::Down;
    else if (words[1] == "move")
        event.eKind = SGTouchScript::EKind::Move;
    else if (words[1] == "up")
        event.eKind = SGTouchScript::EKind::Up;
    else
        return "the kind must be down, move, up, text, key, tap, drag, wait, open or idle, not '" + words[1] + "'";
    if (!ReadCoordinate(words[2], event.x) || !ReadCoordinate(words[3], event.y))
        return "the point must be two numbers, not '" + words[2] + " " + words[3] + "'";
    event.nFinger = 0;
    unsigned long uValue = 0;
    if (words.size() == 5)
    {
        if (!ReadUnsigned(words[4], kMaxFinger, uValue))
            return "the finger must be a whole number from 0 to 1000, not '" + words[4] + "'";
        event.nFinger = static_cast<int>(uValue);
    }
    return "";
}

// The frame word: a whole number from 1, or "+N" (N from 0) for a distance from the previous line.
bool ReadFrame(const std::string& strWord, SGTouchScript::Event& event)
{
    unsigned long uFrame = 0;
    // The sign is cut off before the digits are read, so a lone "+" leaves an empty string and
    // fails.
    event.bRelative = !strWord.empty() && strWord[0] == '+';
    if (!ReadUnsigned(event.bRelative ? strWord.substr(1) : strWord, kMaxFrame, uFrame))
        return false;
    event.uFrame = static_cast<unsigned int>(uFrame);
    // "+0" is good and lets a line play on the same frame as the one before it, while a plain "0"
    // is refused because frames count from 1.
    return event.bRelative || uFrame > 0;
}

// Empty when the line holds a good game line; otherwise what is wrong with it.
std::string ParseGameLine(const std::vector<std::string>& words, SGTouchScript::Event& event)
{
    event.eKind = SGTouchScript::EKind::Command;
    event.strText = words[1];
    // Needs at least two words, which ParseLine has checked before choosing this parser.
    event.words.assign(words.begin() + 2, words.end());
    const size_t uArgs = event.words.size();
    if (event.strText == "tap" && uArgs != 1)
        return "a tap line names one member: FRAME tap NAME";
    if (event.strText == "wait" && uArgs != 1 && uArgs != 2)
        return "a wait line names one class and may name a member on it: FRAME wait CLASSNAME [NAME]";
    if (event.strText == "open" && uArgs < 1)
        return "an open line names a class: FRAME open CLASSNAME [ARG...]";
    unsigned long uSeconds = 0;
    if (event.strText == "idle" &&
        (uArgs != 1 || !ReadUnsigned(event.words[0], kMaxIdleSeconds, uSeconds) || uSeconds == 0))
        return "an idle line gives the seconds, from 1 to 86400: FRAME idle SECONDS";
    if (event.strText == "drag")
    {
        float dx = 0, dy = 0;
        if (uArgs != 3 || !ReadCoordinate(event.words[1], dx) || !ReadCoordinate(event.words[2], dy) ||
            std::fabs(dx) > kMaxDrag || std::fabs(dy) > kMaxDrag)
            return "a drag line is FRAME drag NAME DX DY, with the distance in points (at most 10000 each way)";
        // For a drag, x and y carry the distance to move instead of a point.
        event.x = dx;
        event.y = dy;
    }
    return "";
}

bool IsGameLine(const std::string& strKind)
{
    return strKind == "tap" || strKind == "drag" || strKind == "wait" || strKind == "open" || strKind == "idle";
}

// Empty when the line holds a good event (or nothing); otherwise what is wrong with it.
std::string ParseLine(const std::string& strLine, bool& bHasEvent, SGTouchScript::Event& event)
{
    bHasEvent = false;
    std::istringstream fields(strLine);
    std::vector<std::string> words;
    for (std::string strWord; fields >> strWord;)
        words.push_back(strWord);
    // Words read with >> are never empty, so the first character exists. Blanks before the '#' are
    // already gone, so an indented comment is skipped too.
    if (words.empty() || words[0][0] == '#')
        return "";
    if (!ReadFrame(words[0], event))
        return "the frame must be a whole number from 1, or +N, not '" + words[0] + "'";
    std::string strProblem;
    if (words.size() >= 2 && (words[1] == "text" || words[1] == "key"))
        strProblem = ParseKeyboardLine(strLine, words, event);
    else if (words.size() >= 2 && IsGameLine(words[1]))
        strProblem = ParseGameLine(words, event);
    else
        strProblem = ParseTouchLine(words, event);
    bHasEvent = strProblem.empty();
    return strProblem;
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
        // Files with CRLF line ends leave a '\r' that getline keeps; without this, a text line
        // would type it.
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
        {
            // Blank and comment lines are counted as well, so the number matches the one an editor
            // shows.
            event.nLine = nLine;
            events.push_back(event);
        }
    }
    // Reached when every line was good. After a bad line, the events of an earlier parse stay in
    // place, along with their cursor.
    m_events.swap(events);
    rewind();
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

void SGTouchScript::rewind()
{
    m_uNext = 0;
    // A relative first line counts from this 0, so "+5" at the top is due on frame 5.
    m_uLastEffect = 0;
}

unsigned int SGTouchScript::dueFrame(const Event& event) const
{
    if (!event.bRelative)
        return event.uFrame;
    // Counts from the frame the previous line really took effect on, not the one it was due on: if
    // a line due on 10 is held until 25, a following "+3" is due on 28.
    const unsigned long uDue = static_cast<unsigned long>(m_uLastEffect) + event.uFrame;
    return uDue > 0xffffffffUL ? 0xffffffffU : static_cast<unsigned int>(uDue);
}

void SGTouchScript::deliver(unsigned int uFrame, SGEGLViewProtocol* pView, bool bKeyboard, Handler* pHandler)
{
    while (m_uNext < m_events.size())
    {
        const Event& event = m_events[m_uNext];
        // Lines are never reordered: one that is not due keeps back all those after it, even with
        // lower frames. A line whose frame has passed plays at once, and several can play in one
        // call.
        if (dueFrame(event) > uFrame)
            return;
        const bool bKeyboardLine = event.eKind == EKind::Text || event.eKind == EKind::Key;
        Handler::EResult eResult = Handler::EResult::Done;
        // A keyboard line with bKeyboard off and no handler falls through as Done: nothing is
        // typed, nothing is logged, and the cursor moves on.
        if (event.eKind == EKind::Command || (bKeyboardLine && !bKeyboard))
        {
            if (pHandler != nullptr)
                eResult = pHandler->runLine(event, uFrame);
            else if (event.eKind == EKind::Command)
                SGLog("script: line %d: %s lines are not played here", event.nLine, event.strText.c_str());
        }
        else
        {
            deliverToView(event, pView);
        }
        // Returning before the two updates below keeps the cursor on this line, so the next call
        // offers it again.
        if (eResult == Handler::EResult::Hold)
            return;
        // A skipped line counts as an effect too, so the next "+N" is measured from it.
        m_uLastEffect = uFrame;
        // Stop moves the cursor past the last event, which makes isFinished true until a rewind or
        // a new parse.
        m_uNext = eResult == Handler::EResult::Stop ? m_events.size() : m_uNext + 1;
    }
}

void SGTouchScript::deliverToView(const Event& event, SGEGLViewProtocol* pView) const
{
    SGIMEDispatcher* pKeyboard = SGIMEDispatcher::sharedDispatcher();
    if (event.eKind == EKind::Text)
    {
        // The length is in bytes of UTF-8, not in characters.
        pKeyboard->dispatchInsertText(event.strText.c_str(), static_cast<int>(event.strText.size()));
        return;
    }
    if (event.eKind == EKind::Key)
    {
        if (event.strText == "backspace")
            pKeyboard->dispatchDeleteBackward();
        else
            pKeyboard->dispatchInsertText("\n", 1);
        return;
    }
    // Checked after the keyboard lines, so typing works without a view; a touch without one is
    // dropped, yet deliver still counts it as played.
    if (pView == nullptr)
        return;
    // The view takes arrays of ids and coordinates, so a single touch is passed as local copies
    // with a count of 1.
    int nId = event.nFinger;
    float x = event.x, y = event.y;
    if (event.eKind == EKind::Down)
        pView->handleTouchesBegin(1, &nId, &x, &y);
    else if (event.eKind == EKind::Move)
        pView->handleTouchesMove(1, &nId, &x, &y);
    else
        pView->handleTouchesEnd(1, &nId, &x, &y);
}
} // namespace sg2d
