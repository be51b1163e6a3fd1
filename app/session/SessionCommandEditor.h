// The Command Line Editor (the frame's "Co&mmand Line Editor\tCtrl+L"): a dialog on
// the command text, filled from the commands selected in the Session window (their
// prompts removed, the output lines dropped), from the History window's selection
// or with the text it last held, and submitted as if typed.
#pragma once
#include <windows.h>

#include <string>

#include "qvxtypes.h"

// The text the editor last showed or submitted (empty at start), and its record.
struct SessionCommandEditorState {
  std::string text;
};
SessionCommandEditorState& mSessionCommandEditorState();
const std::string& mSessionCommandEditorText();
void mSessionSetCommandEditorText(const std::string& text);

// With text selected in the Session window the command text becomes its lines and
// the result is 0; with no selection 1.
INT4 mSessionCopySelectionToCommand();
// Keeps the command text's lines that begin with a prompt, each without it and
// followed by a line feed.
void mSessionKeepPromptedLines();
// A lone line feed in the command text becomes carriage return and line feed.
void mSessionCommandTextToCRLF();
// Runs the dialog "CommandEditor" on the command text; 1 when submitted (the text
// then holds what was submitted), 0 when cancelled.
INT4 mSessionRunCommandEditor(HWND owner);
// The whole command: fills the text, runs the dialog and submits what it gave.
void mSessionCommandLineEditor(HWND frame);
