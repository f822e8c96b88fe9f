#pragma once

#include "classes/client/system/core/SWFLoader.h"
#include "sg2d/base_nodes/SGNode.h"

// A node that plays a labelled range of frames of a shared animation at its frame rate, rebuilding its one child
// (the container) whenever the frame shown changes. It is created stopped; PlayLabel starts it.
class SWFNode : public sg2d::SGNode
{
public:
    SWFNode() = default;
    ~SWFNode() override = default;

    // Plays the named animation under the parent, which owns the node; the animation's sheet must already be
    // loaded. Null (logged) without a parent.
    static SWFNode* CreateNode(const char* szName, sg2d::SGNode* pParent, int nZ);
    static void RemoveNode(SWFNode* pNode);

    bool Init(SWFLoader* pLoader);
    // Plays the label from its start ("all" for an empty or unknown name); makes the node visible.
    void PlayLabel(const char* szLabel, bool bLoop, bool bHideAtEnd);

    void update(float fDelta) override;
    // Hiding stops the playback; showing again does not restart it.
    void setVisible(bool bVisible) override;

    bool IsStopped() const { return m_bStopped; }
    float GetCurrentFrame() const { return m_fCurrentFrame; }
    const SWFLoader::SLabel& GetCurrentLabel() const { return m_currentLabel; }
    sg2d::SGNode* GetContainer() const { return m_pContainer; }
    SWFLoader* GetLoader() const { return m_pLoader; }

private:
    bool m_bInitialised = false;
    bool m_bHideAtEnd = false;
    bool m_bStopped = true;
    bool m_bLoop = false;
    char m_cAdditiveBlend[2] = {0, 0};
    SWFLoader* m_pLoader = nullptr;
    float m_fCurrentFrame = 0;
    // The frame the container holds, when m_bRendered.
    int m_nRenderedFrame = 0;
    bool m_bRendered = false;
    sg2d::SGNode* m_pContainer = nullptr;
    SWFLoader::SLabel m_currentLabel;
};
