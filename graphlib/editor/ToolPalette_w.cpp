// The tool palette's choice of tool.
#include "editor/EditorBook.h"
#include "editor/EditorTools.h"

void mSetTool(INT2 tool) {
  EditorState& e = mEditorState();
  if (tool == e.paletteTool) return;
  e.paletteTool = tool;
}
