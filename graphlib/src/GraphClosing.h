// Closing graphs: whether a graph needs the save question, the question itself,
// and asking it before one graph or all graphs close.
#pragma once
#include <string>

#include "qvxbase.h"

// Whether closing asks to save: never with PromptBeforeClose 2; else when the
// graph was edited, or when it is dirty and the preference is not 1 (edited since
// created or saved).
bool mGraphNeedsSavePrompt(INT4 promptBeforeClose, INT4 dirty, INT4 edited);
// The save question for the title: project mode 0 "Save changes to ..."; 1 the
// removal from the project. The title is cut so that the text keeps within 255
// characters.
std::string mGraphSaveQuestion(const std::string& title, INT4 projectMode);
// Asks whether to save the graph before it closes (Yes runs Save Graph As, again
// until it saves or the user says No or Cancel); 1 when it may close.
INT4 mGraphPromptSave(MHWND window, INT4 projectMode);
