#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sg2d
{
class SGEGLViewProtocol;

// Scripted input for headless runs and demonstrations: one event a line, "FRAME KIND ...". FRAME is the frame the
// line takes effect on, counted from 1, or "+N": N frames after the previous line took effect. Touches are "FRAME
// down|move|up X Y [FINGER]", with the point in pixels of the view (origin top left, as a mouse reports it) and an
// optional finger number (0 when left out). Typing goes to the keyboard's text: "FRAME text REST" inserts the rest of
// the line (UTF-8), "FRAME key backspace" deletes backward and "FRAME key return" inserts a line feed. The game's own
// lines ("tap NAME", "drag NAME DX DY", "wait CLASSNAME [NAME]", "open CLASSNAME [ARG...]", "idle SECONDS") are
// checked for their form here and carried out by the game's handler. Blank lines and lines starting with '#' are
// skipped.
//
// The lines are played in the script's order from a cursor: each frame reads on from where the last one stopped.
class SGTouchScript
{
public:
    enum class EKind
    {
        Down,
        Move,
        Up,
        Text,
        Key,
        // A game line: strText is its kind, words its arguments.
        Command
    };

    struct Event
    {
        // The absolute frame, or the distance from the previous line when bRelative.
        unsigned int uFrame = 0;
        bool bRelative = false;
        EKind eKind = EKind::Down;
        float x = 0;
        float y = 0;
        int nFinger = 0;
        // The inserted text, the key's name, or the game line's kind.
        std::string strText;
        std::vector<std::string> words;
        // The line of the script, from 1.
        int nLine = 0;
    };

    // Carries out the lines the engine does not: the game's lines, and the keyboard lines when they go elsewhere.
    class Handler
    {
    public:
        enum class EResult
        {
            // The line took effect on this frame.
            Done,
            // The line could not be done (the handler said why); the script goes on.
            Skipped,
            // Not yet: the same line is offered again next frame.
            Hold,
            // The script ends here.
            Stop
        };
        virtual ~Handler() = default;
        virtual EResult runLine(const Event& event, unsigned int uFrame) = 0;
    };

    // Reads the whole text; on a bad line nothing is kept and strError names the line and what is wrong.
    [[nodiscard]] bool parse(const std::string& strText, std::string& strError);
    [[nodiscard]] bool loadFile(const std::string& strPath, std::string& strError);

    // Plays the lines due by this frame, from the cursor: touches go to the view, typing to the keyboard dispatcher
    // (or to the handler without bKeyboard), game lines to the handler (skipped, with a log line, without one).
    void deliver(unsigned int uFrame, SGEGLViewProtocol* pView, bool bKeyboard = true, Handler* pHandler = nullptr);
    // Back to the first line.
    void rewind();

    const std::vector<Event>& getEvents() const { return m_events; }
    // The next line to play (its index in getEvents).
    size_t getCursor() const { return m_uNext; }
    // Every line has been played, or the script stopped.
    bool isFinished() const { return m_uNext >= m_events.size(); }
    // The frame the last played line took effect on (0 before any).
    unsigned int getLastEffectFrame() const { return m_uLastEffect; }

private:
    // The frame the event is due on.
    unsigned int dueFrame(const Event& event) const;
    void deliverToView(const Event& event, SGEGLViewProtocol* pView) const;

    std::vector<Event> m_events;
    size_t m_uNext = 0;
    unsigned int m_uLastEffect = 0;
};
} // namespace sg2d
