#pragma once

#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d
{
class SGNode;

// Knows whether the stage may look different from the frame last drawn, so that a window can leave undrawn a frame
// that would show the same pixels, and where: a window that keeps its pixels between frames draws again only the box
// around what changed, where it was drawn and where it is now. A node tells it before it changes what it draws; a
// change that stays outside the screen (before and after) needs no frame. Off (the default, and headless) it keeps
// nothing and every frame draws the whole screen.
class SGStageChanges
{
public:
    static void setTracking(bool bTracking);
    static bool isTracking() { return s_bTracking; }

    // Anything on the screen may have changed: a texture's pixels, the window, the projection, the scene.
    static void markAll();
    // The running node is about to change what it or its tree draws (called before the change takes effect).
    static void noteNode(SGNode* pNode);
    // The running node is about to move within its parent (called before the move). Moves on the screen need a
    // frame only once they (with those of the node's moved ancestors) have carried the node a whole pixel or more
    // from where the last frame drew it (a slow drift draws a frame a pixel, not one each step), or once they have
    // come to rest, where they ended.
    static void noteMove(SGNode* pNode);
    // Whether the next frame has to be drawn.
    static bool needsDraw();
    // The part of the screen, in points, that the next frame has to draw again for everything noted to show, with
    // the rest of the screen as the last frame left it; false when that is the whole screen.
    static bool getDamagedRect(SGRect& rect);
    // The frame was drawn: what was noted is on the screen now.
    static void didDraw();
    // While the frame is drawn, what the drawing itself sets (a colour set for a draw and put back) is no change.
    static void setDrawing(bool bDrawing) { s_bDrawing = bDrawing; }
    // Drops what was noted (the director's end); the next frame draws.
    static void reset();

    // Whether the node's tree draws anything on the screen as it stands now.
    static bool touchesScreen(SGNode* pNode);

private:
    // A noted ancestor (or the node itself) holds what the node draws: its box then and now is taken with it.
    static bool heldByNoted(SGNode* pNode);
    // Flags and keeps the node until the next frame, which takes where its tree is then.
    static void keep(SGNode* pNode);
    static bool movedAPixel();
    static void forgetKept();

    static bool s_bTracking;
    static bool s_bDrawing;
};
} // namespace sg2d
