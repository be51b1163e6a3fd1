// The graphs' shared palette on palette devices: the editor's custom colours go
// into its entries.
#pragma once
#include <windows.h>

#include "qvxbase.h"

// The shared palette (null on devices without one, or before it is built).
HPALETTE& mGraphSharedPalette();
// A colour triple (0 to 1 each) as a palette entry without flags; each channel is
// scaled by 255 and rounded, so a Windows colour converted to a triple comes back.
PALETTEENTRY mGraphPaletteEntryOf(const float rgb[3]);
// Whether entries offset..offset+count-1 lie between the device's static colours:
// offset >= 0, count > 0 and numColors/2 + offset + count <= sizePalette - numColors/2.
bool mGraphPaletteEntriesFit(INT4 offset, INT4 count, INT4 numColors, INT4 sizePalette);
// Sets `count` entries from `offset` to the triples and realises the palette again
// in the first graph's container; nothing without a shared palette.
void mGraphSetPaletteEntries(INT4 offset, INT4 count, const float (*triples)[3]);
