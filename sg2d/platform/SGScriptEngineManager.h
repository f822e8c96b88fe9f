#pragma once

namespace sg2d
{
class SGScriptEngineProtocol;

// The registry of the script engine. This system runs no scripts: the engine stays null, and engine objects
// skip their script work when it is.
class SGScriptEngineManager
{
public:
    static SGScriptEngineManager* sharedManager();
    static void purgeSharedManager();

    SGScriptEngineProtocol* getScriptEngine() const { return m_pScriptEngine; }

private:
    SGScriptEngineManager() : m_pScriptEngine(nullptr) {}

    SGScriptEngineProtocol* m_pScriptEngine;
};

// What a script engine offers the engine objects that call it.
class SGScriptEngineProtocol
{
public:
    virtual ~SGScriptEngineProtocol() = default;
    virtual void removeScriptHandler(int nHandler) = 0;
};
} // namespace sg2d
