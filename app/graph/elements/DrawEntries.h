// The entries of the graphics bridge for the statistical side: the graph layout
// engine, the element drawers and the control charts draw every high-resolution
// graph through these.
//
// Every argument comes by reference. A text comes as its FSTRING followed by the
// address of its count: exactly `count` characters are passed on (trailing blanks
// included; count 0 passes ""). Numbers are doubles, rounded to single precision
// before they reach the drawing library; a point array is n triples x, y, z of
// doubles; keys and counts are 32-bit integers. A text that comes back is padded
// with blanks to the caller's count. No entry checks a result: the drawing
// library reports its own errors through the graph window library's handler.
#pragma once
#include "qvxbase.h"

// ------------------------------------------------------------------ segment tree
void mGWOpenSegment(FSTRING path, const INT4& pathLength);
INT4 mGWOpenSegmentKey(FSTRING path, const INT4& pathLength);
void mGWOpenSegmentByKey(const INT4& key);
void mGWCloseSegment();
void mGWDeleteSegment(FSTRING path, const INT4& pathLength);
void mGWRenameSegment(FSTRING oldPath, const INT4& oldLength, FSTRING newPath, const INT4& newLength);
void mGWIncludeSegment(FSTRING path, const INT4& pathLength);
void mGWBringToFront(FSTRING path, const INT4& pathLength);
void mGWBringToFrontByKey(const INT4& key);
void mGWBeginOpenSegmentSearch();
void mGWShowOpenSegmentCount(INT4& count);
void mGWEndOpenSegmentSearch();
INT4 mGWShowExistenceOf(FSTRING path, const INT4& pathLength, FSTRING kinds, const INT4& kindsLength);

// ---------------------------------------------------------------------- geometry
void mGWInsertLine(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                   const double& z2);
void mGWInsertMarker(const double& x, const double& y, const double& z);
void mGWInsertText(const double& x, const double& y, const double& z, FSTRING text, const INT4& textLength);
void mGWInsertPolyline(const INT4& n, const double* points);
void mGWInsertPolygon(const INT4& n, const double* points);
INT4 mGWInsertPolygonKey(const INT4& n, const double* points);
void mGWEditPolygon(const INT4& key, const INT4& offset, const INT4& deleteCount, const INT4& insertCount,
                    const double* points);
INT4 mGWInsertInk(const double& x, const double& y, const double& z);
void mGWRestartInk();
// A mesh of rows × columns points, drawn in blocks of at most 21 by 21; the drawing
// stops when the user interrupts.
void mGWInsertMesh(const INT4& rows, const INT4& columns, const double* points);
void mGWInsertLight(const double& x, const double& y, const double& z);
void mGWComputeTextExtent(FSTRING path, const INT4& pathLength, FSTRING sample, const INT4& sampleLength,
                          double& width, double& height);

// ------------------------------------------------------ attributes of the open segment
void mGWSetColorByIndex(FSTRING kinds, const INT4& kindsLength, const INT4& index);
void mGWSetEdgePattern(FSTRING pattern, const INT4& patternLength);
void mGWSetEdgeWeight(const double& weight);
void mGWSetFacePattern(FSTRING pattern, const INT4& patternLength);
void mGWSetLinePattern(FSTRING pattern, const INT4& patternLength);
void mGWSetLineWeight(const double& weight);
void mGWSetMarkerSize(const double& size);
void mGWSetMarkerSymbol(FSTRING symbol, const INT4& symbolLength);
void mGWSetTextAlignment(FSTRING alignment, const INT4& alignmentLength);
void mGWSetTextFont(FSTRING options, const INT4& optionsLength);
void mGWSetTextPath(const double& x, const double& y, const double& z);
void mGWSetVisibility(FSTRING options, const INT4& optionsLength);
void mGWSetVisibilityOf(FSTRING path, const INT4& pathLength, FSTRING options, const INT4& optionsLength);
void mGWSetHeuristics(FSTRING options, const INT4& optionsLength);
void mGWSetRenderingOptions(FSTRING options, const INT4& optionsLength);
void mGWSetDriverOptions(FSTRING options, const INT4& optionsLength);
void mGWSetUserOptions(FSTRING options, const INT4& optionsLength);
void mGWShowOneUserOption(FSTRING name, const INT4& nameLength, FSTRING value, const INT4& valueLength);
void mGWUnsetUserOptionOf(FSTRING path, const INT4& pathLength, FSTRING name, const INT4& nameLength);
void mGWSetUserValue(const INT4& value);
void mGWShowFacePattern(FSTRING pattern, const INT4& patternLength);
void mGWSetWindow(const double& left, const double& right, const double& bottom, const double& top);
void mGWUnsetWindow();
void mGWSetWindowFrame(FSTRING onOff, const INT4& onOffLength);
void mGWSetWindowPattern(FSTRING pattern, const INT4& patternLength);
void mGWUnsetWindowPattern();
void mGWSetCameraPosition(const double& x, const double& y, const double& z);
void mGWSetCameraTarget(const double& x, const double& y, const double& z);
void mGWSetCameraUpVector(const double& x, const double& y, const double& z);
void mGWSetCameraField(const double& width, const double& height);
void mGWSetCameraProjection(FSTRING projection, const INT4& projectionLength);
void mGWSetCameraByVolume(FSTRING projection, const INT4& projectionLength, const double& xMin,
                          const double& xMax, const double& yMin, const double& yMax);

// ------------------------------------------------------------- display and files
void mGWUpdateDisplay();
// Reads a graph file into a segment and moves the lights it brought into the
// current picture; the Only form reads without moving them.
void mGWReadMetafile(FSTRING file, const INT4& fileLength, FSTRING segment, const INT4& segmentLength,
                     FSTRING options, const INT4& optionsLength);
void mGWReadMetafileOnly(FSTRING file, const INT4& fileLength, FSTRING segment, const INT4& segmentLength,
                         FSTRING options, const INT4& optionsLength);
void mGWWriteMetafile(FSTRING segment, const INT4& segmentLength, FSTRING file, const INT4& fileLength,
                      FSTRING options, const INT4& optionsLength);
// Asks the graph window library to move the picture's lights aside (flag 1) or back
// (any other flag) around a graph-file write; result receives its answer.
void mGWTempRenameLightSegment(const INT4& flag, INT4& result);
