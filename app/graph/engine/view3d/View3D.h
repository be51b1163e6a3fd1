// The three-dimensional view of a graph: the camera, the hidden-surface method and
// the lighting handed to the drawing library from the view block of the option
// state (View3DOptions), the light segments of every graph with their scaling,
// the box the data are mapped into, and the light colour table.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The mapping range of each axis (x, y, z): the pair of data values stretched over
// the box from its low to its high end: the panel's scale ranges, set when a 3-D
// graph begins.
struct AxisMapping {
  double low[3] = {0.0, 0.0, 0.0}, high[3] = {1.0, 1.0, 1.0};
};
AxisMapping& mAxisMapping();

// The camera of the open segment. A view whose position equals its target, whose up
// direction is (0, 0, 0) or parallel to the view normal is an error line (the
// camera stays unset).
void G3VIEW(const double position[3], const double target[3], const double up[3], double width, double height,
            INT4 projection);
// Hidden surfaces by algorithm 0 (off) to 5, and the face displacement when above 0.
void G3HSR(INT4 algorithm, INT4 displacement);
// Light visibility and interpolation for faces and edges (0 to 3 each).
void G3LIGHTING(INT4 faceLighting, INT4 edgeLighting);
// The light segments "?Picture/Include/Lights/Light<n>" of the request's light
// items, and the light scaling as user and driver option of the open segment.
void G3LIGHTS(WorkArea& WORK);
// Marks the picture as one that is copied as a bitmap ("UseBitmap" 1).
void G3BITMAP();
// The aspects scaled so that the largest is 1; from the mapping ranges when the x
// aspect is not above 0.
void G3ASPECT();
// The visible faces of the box by the box-face mode.
void G3BOXFACE();
// The octant 1 to 8 of a position, zero counted as positive.
INT4 G3OCTANT(double x, double y, double z);
// v mapped linearly from [a, b] onto [c, d], then stretched by t about the middle of
// [c, d].
double G3MAP(double v, double a, double b, double c, double d, double t);
// A value of axis k (1 to 3) in box coordinates.
double G3MAPAX(INT4 k, double v);
// n points mapped axis by axis.
void G3MAP3(INT4 n, const double* x, const double* y, const double* z, double* xo, double* yo, double* zo);
// Red, green and blue of light colour k (0 to 15); entries 0 and 1 are white and
// black once a graph window has been created, black and white before.
void G3PALRGB(INT4 k, double& red, double& green, double& blue);
