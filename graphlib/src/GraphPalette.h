// The graphs' shared palette on palette devices: built once from the system palette
// when the first graph window is made, realised in the graph containers, and
// deleted when graphics terminate. The editor's custom colours go into its entries.
#pragma once
#include <windows.h>

#include <string>

#include "qvxbase.h"

// The shared palette (null on devices without one, or before it is built).
HPALETTE& mGraphSharedPalette();
// On a palette device, builds the shared palette once from the device's system
// palette (its static colours at both ends as explicit entries, the rest not to be
// collapsed) and selects and realises it in the container's device context.
void mGraphSetUpSharedPalette(HWND container);
// The driver options that give the drawing library the shared palette: the debug
// value with the palette bit, the palette as its colour map and its fixed colours.
// Empty without a shared palette.
std::string mGraphPaletteDriverOptions();
// Selects and realises the shared palette in a container's device context; false
// without a shared palette or container.
bool mGraphRealizeSharedPalette(HWND container);
// Deletes the shared palette (graphics terminate).
void mGraphDeleteSharedPalette();
// A colour triple (0 to 1 each) as a palette entry without flags; each channel is
// scaled by 255 and rounded, so a Windows colour converted to a triple comes back.
PALETTEENTRY mGraphPaletteEntryOf(const float rgb[3]);
// Whether entries offset..offset+count-1 lie between the device's static colours:
// offset >= 0, count > 0 and numColors/2 + offset + count <= sizePalette - numColors/2.
bool mGraphPaletteEntriesFit(INT4 offset, INT4 count, INT4 numColors, INT4 sizePalette);
// Sets `count` entries from `offset` to the triples and realises the palette again
// in the first graph's container; nothing without a shared palette.
void mGraphSetPaletteEntries(INT4 offset, INT4 count, const float (*triples)[3]);
