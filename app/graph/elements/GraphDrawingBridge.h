// The graph layout engine's drawing calls, answered by the graphics bridge's
// wrappers of the drawing library.
#pragma once

// Installs the bridge behind the engine's GraphDrawing interface (at start-up).
void mInstallGraphDrawingBridge();
