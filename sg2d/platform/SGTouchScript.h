#pragma once

#include <string>
#include <vector>

namespace sg2d
{
class SGEGLViewProtocol;

// Scripted touches for headless runs and demonstrations: one event a line, "FRAME KIND X Y [FINGER]", with the
// frame counted from 1, the kind down, move or up, the point in pixels of the view (origin top left, as a mouse
// reports it) and an optional finger number (0 when left out). Typing goes to the keyboard's text: "FRAME text
// REST" inserts the rest of the line (UTF-8), "FRAME key backspace" deletes backward and "FRAME key return" inserts a
// line feed. Blank lines and lines starting with '#' are skipped.
class SGTouchScript
{
public:
    enum class EKind
    {
        Down,
        Move,
        Up,
        Text,
        Key
    };

    struct Event
    {
        unsigned int uFrame = 0;
        EKind eKind = EKind::Down;
        float x = 0;
        float y = 0;
        int nFinger = 0;
        // The inserted text, or the key's name.
        std::string strText;
    };

    // Reads the whole text; on a bad line nothing is kept and strError names the line and what is wrong.
    [[nodiscard]] bool parse(const std::string& strText, std::string& strError);
    [[nodiscard]] bool loadFile(const std::string& strPath, std::string& strError);

    // Hands the events of the frame to the view (touches) and the keyboard dispatcher (text and keys), in the
    // script's order; without bKeyboard the text and key events are left to the caller.
    void deliver(unsigned int uFrame, SGEGLViewProtocol* pView, bool bKeyboard = true) const;

    const std::vector<Event>& getEvents() const { return m_events; }

private:
    std::vector<Event> m_events;
};
} // namespace sg2d
