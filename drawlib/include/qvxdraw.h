/* qvxdraw: Quorvex's retained-mode drawing library (first stage: the segment
 * tree, its attribute vocabularies, keys, searches and graph files).
 *
 * One process-wide tree, single-threaded. Every routine works on the segment
 * that is open (the top of the open stack) unless it names a segment by path or
 * key. Paths: "/a/b" absolute, "a/b" relative to the open segment, "." the open
 * segment, ".." its owner, "?Alias/..." through an alias, "@<key>" a child by
 * key. Names are case-insensitive and blank-trimmed per level; an empty name ("",
 * " ") opens or creates a new anonymous segment.
 *
 * Keys are 32-bit: the library hands out negative keys; a key renumbered with
 * scope "local" is a small positive number valid while its owner is open.
 *
 * Coordinates are single precision: scalar arguments are doubles that the
 * library rounds to float, point arrays are consecutive float triples.
 *
 * Show routines never fail: they give the segment's own value, else the value it
 * inherits. A routine that writes text takes the caller's buffer and its size in
 * bytes (terminator included); a size of 0 means "as the system option
 * "C string length = n" says", and 256 when that option is not set. Text never
 * runs past the limit; a longer answer is cut.
 *
 * Errors (missing paths, unknown keys, I/O failures, bad graph files) go to the
 * error handlers; the routine then does nothing and returns 0. An option text
 * that the library does not understand is reported with severity 0 (information)
 * and ignored. */
#ifndef QVXDRAW_H
#define QVXDRAW_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t qd_key;

/* Error handler: category, specific code, severity (0 information, 1 warning,
 * 2 error, 3 fatal), the message texts and the stack of routine names. */
typedef void (*qd_error_handler)(int category, int specific, int severity, int message_count,
                                 const char* const* messages, int stack_count,
                                 const char* const* stack);

/* ---- System ---------------------------------------------------------------- */
void qd_reset_system(void);
void qd_define_system_options(const char* options);
/* The memory the library holds for its trees (segments, geometry and their point
 * lists): bytes taken from the heap, and bytes of those in live objects. Node
 * blocks are kept for reuse, so the first figure never shrinks. */
void qd_show_memory_usage(int64_t* allocated, int64_t* in_use);
int qd_show_system_option(const char* name, char* buffer, int size);
void qd_define_alias(const char* alias, const char* expansion);
void qd_undefine_alias(const char* alias);
int qd_show_alias(const char* alias, char* buffer, int size);
void qd_define_error_handler(qd_error_handler handler);
void qd_undefine_error_handler(qd_error_handler handler);
void qd_report_error(int category, int specific, int severity, int message_count,
                     const char* const* messages, int stack_count, const char* const* stack);

/* ---- Segment tree ---------------------------------------------------------- */
qd_key qd_open_segment(const char* path);
int qd_open_segment_by_key(qd_key key);
void qd_close_segment(void);
qd_key qd_create_segment(const char* path);
void qd_delete_segment(const char* path); /* wildcards delete every match */
void qd_delete_by_key(qd_key key);        /* a segment or a geometry item */
void qd_rename_segment(const char* old_path, const char* new_path);
void qd_include_segment(const char* path);
void qd_include_segment_by_key(qd_key key);
void qd_style_segment(const char* path);
void qd_style_segment_by_key(qd_key key);
void qd_bring_to_front(const char* path);
void qd_bring_to_front_by_key(qd_key key);
void qd_flush_contents(const char* path, const char* kinds);
qd_key qd_show_owner_by_key(qd_key key);
int qd_show_segment(qd_key key, char* buffer, int size); /* lower-case absolute path */
int qd_show_key_type(qd_key key, char* buffer, int size);
qd_key qd_renumber_key(qd_key key, qd_key new_key, const char* scope);
qd_key qd_show_open_key(void); /* key of the open segment, 0 when none is open */

/* ---- Listings -------------------------------------------------------------- */
void qd_begin_segment_search(const char* pattern);
int qd_find_segment(char* buffer, int size);
int qd_show_segment_count(void);
/* The count a segment search of `pattern` lists, without a search begun. */
int qd_count_segments(const char* pattern);
void qd_end_segment_search(void);
void qd_begin_contents_search(const char* path, const char* kinds);
int qd_find_contents(char* type, int type_size, qd_key* key);
int qd_show_contents_count(void);
void qd_end_contents_search(void);
void qd_begin_open_segment_search(void);
int qd_find_open_segment(char* buffer, int size);
int qd_show_open_segment_count(void);
void qd_end_open_segment_search(void);
int qd_show_existence(const char* kinds);
int qd_show_existence_of(const char* path, const char* kinds);

/* ---- Geometry (inserted into the open segment; each returns its key) -------- */
qd_key qd_insert_line(double x1, double y1, double z1, double x2, double y2, double z2);
qd_key qd_insert_marker(double x, double y, double z);
/* `count` more anonymous segments in the open segment, each like its last child
 * (a point segment that holds a marker and sets no more than marker attributes
 * and a user value): the same marker attributes, a marker at the next x, y, z
 * triple of `points` and, when `values` is given, the user value of the same
 * index. The tree is as opening " ", setting the last child's attributes, the
 * value and a marker and closing it would leave it, for each point. Returns the
 * number made: 0 when the last child is not such a segment, or holds a user
 * value exactly when `values` is null. */
int qd_insert_marker_copies(int count, const float* points, const int32_t* values);
qd_key qd_insert_text(double x, double y, double z, const char* text);
qd_key qd_insert_polyline(int count, const float* points);
qd_key qd_insert_polygon(int count, const float* points);
qd_key qd_insert_ellipse(const float* center, const float* major, const float* minor);
qd_key qd_insert_mesh(int rows, int columns, const float* points);
qd_key qd_insert_distant_light(double x, double y, double z);
qd_key qd_insert_ink(double x, double y, double z);
void qd_restart_ink(void);
void qd_edit_polygon(qd_key key, int offset, int delete_count, int insert_count,
                     const float* points);
void qd_edit_polyline(qd_key key, int offset, int delete_count, int insert_count,
                      const float* points);
void qd_move_text(qd_key key, double x, double y, double z);
void qd_edit_text(qd_key key, const char* text);

int qd_show_marker(qd_key key, float* x, float* y, float* z);
int qd_show_line(qd_key key, float* points6);
int qd_show_polygon_count(qd_key key);
int qd_show_polygon(qd_key key, int* count, float* points);
int qd_show_polyline_count(qd_key key);
int qd_show_polyline(qd_key key, int* count, float* points);
int qd_show_partial_polyline(qd_key key, int offset, int count, float* points);
int qd_show_ellipse(qd_key key, float* center, float* major, float* minor);
int qd_show_mesh_size(qd_key key, int* rows, int* columns);
int qd_show_partial_mesh(qd_key key, int row_offset, int column_offset, int row_count,
                         int column_count, float* points);
int qd_show_text_length(qd_key key);
int qd_show_text(qd_key key, float* x, float* y, float* z, char* buffer, int size);
int qd_show_distant_light(qd_key key, float* x, float* y, float* z);

/* ---- Attributes of the open segment ----------------------------------------- */
void qd_set_color(const char* spec); /* "text=black", "face=white,edge=black" */
void qd_set_color_by_index(const char* kinds, int index);
void qd_set_color_by_value(const char* kinds, const char* space, double a, double b, double c);
void qd_set_color_map_by_value(const char* space, int count, const float* triples);
void qd_unset_color(void);
void qd_unset_one_color(const char* kinds);
int qd_show_color(char* buffer, int size);
int qd_show_one_color(const char* kind, char* buffer, int size);
int qd_show_one_color_by_index(const char* kind);
int qd_show_one_color_by_value(const char* kind, float* r, float* g, float* b);
int qd_show_color_map_by_value(float* triples32);

void qd_set_line_pattern(const char* pattern);
void qd_set_edge_pattern(const char* pattern);
void qd_set_face_pattern(const char* pattern);
void qd_set_window_pattern(const char* pattern);
void qd_unset_window_pattern(void);
int qd_show_line_pattern(char* buffer, int size);
int qd_show_edge_pattern(char* buffer, int size);
int qd_show_face_pattern(char* buffer, int size);
int qd_show_window_pattern(char* buffer, int size);

void qd_set_line_weight(double weight);
void qd_set_edge_weight(double weight);
double qd_show_line_weight(void);
double qd_show_edge_weight(void);

void qd_set_marker_symbol(const char* symbol);
void qd_set_marker_size(double size);
int qd_show_marker_symbol(char* buffer, int size);
double qd_show_marker_size(void);

void qd_set_text_alignment(const char* alignment);
void qd_set_text_path(double x, double y, double z);
void qd_set_text_font(const char* options);
int qd_show_text_alignment(char* buffer, int size);
void qd_show_text_path(float* x, float* y, float* z);
int qd_show_text_font(char* buffer, int size);
int qd_show_one_text_font(const char* option, char* buffer, int size);

void qd_set_visibility(const char* options);
void qd_unset_visibility(void);
int qd_show_visibility(char* buffer, int size);
int qd_show_one_visibility(const char* kind, char* buffer, int size);
void qd_set_selectability(const char* options);
void qd_unset_selectability(void);
int qd_show_selectability(char* buffer, int size);
int qd_show_one_selectability(const char* kind, char* buffer, int size);

void qd_set_heuristics(const char* options);
int qd_show_heuristics(char* buffer, int size);
int qd_show_one_heuristic(const char* name, char* buffer, int size);
void qd_set_rendering_options(const char* options);
void qd_unset_one_rendering_option(const char* name);
int qd_show_rendering_options(char* buffer, int size);
int qd_show_one_rendering_option(const char* name, char* buffer, int size);
void qd_set_driver_options(const char* options);
int qd_show_driver_options(char* buffer, int size);
int qd_show_one_driver_option(const char* name, char* buffer, int size);

void qd_set_window(double left, double right, double bottom, double top);
void qd_unset_window(void);
void qd_show_window(float* left, float* right, float* bottom, float* top);
void qd_set_window_frame(const char* on_off);
int qd_show_window_frame(char* buffer, int size);

void qd_set_camera_position(double x, double y, double z);
void qd_set_camera_target(double x, double y, double z);
void qd_set_camera_up_vector(double x, double y, double z);
void qd_set_camera_field(double width, double height);
void qd_set_camera_projection(const char* projection);
void qd_set_camera_by_volume(const char* projection, double xmin, double xmax, double ymin,
                             double ymax);
/* position, target, up (3 floats each) and field (2 floats); any may be null */
int qd_show_camera(float* position, float* target, float* up, float* field, char* projection,
                   int size);

void qd_set_user_options(const char* options); /* "name = value, ..." kept as text */
void qd_unset_one_user_option(const char* name);
int qd_show_user_options(char* buffer, int size);
int qd_show_one_user_option(const char* name, char* buffer, int size); /* 0 when absent */
void qd_set_user_value(int64_t value);
int64_t qd_show_user_value(void);

/* Attributes of a named segment (the same effect as open, set, close). */
void qd_set_visibility_of(const char* path, const char* options);
void qd_set_selectability_of(const char* path, const char* options);
void qd_unset_selectability_of(const char* path);
void qd_set_driver_options_of(const char* path, const char* options);
void qd_unset_one_user_option_of(const char* path, const char* name);
int qd_show_one_user_option_of(const char* path, const char* name, char* buffer, int size);

/* Any attribute by its name ("color", "marker symbol", "visibility", "window" ...)
 * as canonical text: the segment's own value else the inherited one, or (net) the
 * value that drawing uses after styles and attribute locks. */
int qd_show_attribute(const char* name, char* buffer, int size);
int qd_show_net_attribute(const char* name, char* buffer, int size);

/* ---- Modelling transforms ---------------------------------------------------
 * A segment's modelling matrix maps its object coordinates into its owner's;
 * matrices compose down the tree into world coordinates, which the camera
 * shows. Matrices are 16 floats row by row, applied to a point as the row
 * vector (x, y, z, 1), so the translation is the last row. Translate, scale and
 * rotate append to the open segment's own matrix (the new step applies after
 * it); rotation is alpha degrees about x, then beta about y, then theta about z,
 * each counter-clockwise looking from the axis's positive end. Drawing,
 * picking and qd_compute_coordinates ("object" to "world") apply them. */
void qd_set_modelling_matrix(const float* matrix);
void qd_append_modelling_matrix(const float* matrix);
void qd_translate_object(double x, double y, double z);
void qd_scale_object(double x, double y, double z);
void qd_rotate_object(double alpha, double beta, double theta);
void qd_rotate_object_offcenter(double x, double y, double z, double alpha, double beta, double theta);
void qd_unset_modelling_matrix(void);
/* The open segment's own matrix, else the composed one that it inherits. */
int qd_show_modelling_matrix(float* matrix);
/* `count` points through a matrix (out may be the input). */
int qd_compute_transformed_points(int count, const float* points, const float* matrix, float* out);
/* The rotation (as qd_rotate_object) about the point (x, y, z). */
int qd_compute_offcenter_rotation(double alpha, double beta, double theta, double x, double y, double z,
                                  float* matrix);

/* ---- Computing ------------------------------------------------------------- */
int qd_compute_text_extent(const char* path, const char* text, float* width, float* height);
/* Systems: "object", "world", "local window" (the segment's nearest window,
 * -1..1), "outer window" (the picture's), "local pixels" and "outer pixels"
 * (of the device of the driver that shows the segment: 0 at the top left corner
 * of the local window or of the picture, x right, y down; pixel i covers i to
 * i + 1). z passes through the windows and pixels unchanged. */
int qd_compute_coordinates(const char* path, const char* from_system, const float* in,
                           const char* to_system, float* out);

/* ---- Picking ------------------------------------------------------------------
 * A selection is computed on a display (a driver segment, or a segment under
 * one, such as "?Current") from a start segment shown by it: the start and
 * everything below it are searched. The point (x, y) and the rectangle are in
 * the start segment's local window (-1..1). The action "v" (button down) picks
 * items whose kind's selectability is "on", "v!", "*" or "*!", "^" (up) those
 * with "^", "^!", "*" or "*!", "*" either; an invisible item only with a "!"
 * form. Nothing outside the windows that show an item picks it.
 *
 * At a point, an item hits within the driver option "selection proximity"
 * (centimetres, default 0.1) of its drawn shape: a marker is its disc, a point
 * inside a selectable face (polygon, ellipse, mesh quad) or a text's box is at
 * distance 0. Hits come nearest first, then the front-most (drawn later) first.
 * In a rectangle, an item hits when all its defining points (a marker's or
 * text's position, every point of a line, polygon or mesh, an ellipse's centre
 * and axis points) lie inside it; front-most first. An empty rectangle picks
 * nothing. Each returns the number of hits; the first is the current one. */
int qd_compute_selection(const char* display, const char* start, const char* action, double x, double y);
int qd_compute_selection_by_area(const char* display, const char* start, const char* action,
                                 double left, double right, double bottom, double top);
/* Steps to the next hit; 0 (and no current hit) after the last. */
int qd_find_related_selection(void);
int qd_show_selection_count(void);
/* The current hit: the path of the segment that holds it; its key and offsets
 * (the index of its point nearest the pick, then the two ends of its edge
 * nearest the pick, -1 for items without edges; in an area pick 0, -1, -1);
 * that point in the start segment's local window (z 0) and in world
 * coordinates. Each gives 0 (and zeros) when there is no current hit. */
int qd_show_selection(char* buffer, int size);
int qd_show_selection_element(qd_key* key, int* offset1, int* offset2, int* offset3);
int qd_show_selection_position(float* window, float* world);

/* ---- Graph files ----------------------------------------------------------- */
int qd_write_metafile(const char* segment, const char* file, const char* options);
int qd_read_metafile(const char* file, const char* segment, const char* options);
/* The same for a file from outside the program: the file may place segments
   outside the one it is read into only below the roots, absolute segments
   separated by ";" ("/include library/quorvex;/style library/quorvex"); a file
   naming any other (a driver, another window) is refused as damaged. */
int qd_read_metafile_within(const char* file, const char* segment, const char* options, const char* roots);

/* ---- Rendering --------------------------------------------------------------- */
/* Renders the segment as the outer window of a width x height image into
 * `rgba` (4 bytes a pixel, rows top down) through the software rasteriser at
 * 96 dpi with the built-in stroke font: the same pixels on every machine. The
 * buffer starts white. 0 (after an error report) for a missing segment, a side
 * outside 1..32768 or more than 2^26 pixels. */
int qd_render_to_buffer(const char* path, int width, int height, uint8_t* rgba);

/* Drivers: a segment "/driver/<kind>/<name>" with the driver option "use window
 * ID = <hwnd>" draws into that window (kept in a back buffer; a repaint shows
 * the buffer, rendering again first when the window's size changed); with "use
 * window ID 2 = <hdc>" it draws into that device context at the size of its
 * "use window ID" window, else of the device, within "subscreen = (l, r, b, t)".
 * A change to a segment marks every driver that contains, includes or styles
 * it; an update draws the marked drivers whose windows are visible (hidden ones
 * stay marked). A window that no longer exists is reported and not drawn.
 * With the environment variable QVXDRAW_TEST_MODE=1 every driver draws through
 * the software rasteriser at 96 dpi with the built-in font; QVXDRAW_TRACE names
 * a file that gets one line per routine called and per rendering. */
void qd_update_display(void);
void qd_update_one_display(const char* path);
/* "redraw everything" marks the segment's drivers; "unset redraw" clears the
 * mark of the driver that contains it. */
void qd_control_update(const char* path, const char* options);
/* "colors" (min(2^bits, 16777216)), "driver version", "resolution" (dpi),
 * "pixels" ("w h") of the driver that contains the segment. */
int qd_show_device_info(const char* path, const char* item, char* buffer, int size);
/* With the source "REGISTRY": reads the string value "HOOPS_PICTURE" under
 * HKEY_CURRENT_USER\<key_name> (terminated or not) and defines "?Picture" as the
 * driver segment it names ("msw/window0" gives "/driver/msw/window0"). A missing
 * or empty value changes nothing; another source is reported as an unknown option. */
void qd_define_settings_source(const char* key_name, const char* source);

#ifdef __cplusplus
}
#endif

#endif /* QVXDRAW_H */
