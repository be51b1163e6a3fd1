// Every option text that the graph code passes (its printf forms filled in) is
// accepted without an error or a note.
#include "draw_test_support.h"

namespace {

using drawtest::DrawTest;

// Each value picks the library call that Apply makes for a text, so the table can stay plain data.
// Apply's switch has no default: a new value needs a case of its own there, or its texts reach no
// call and the acceptance test passes without having tried them.
enum Kind { kVisibility, kSelectability, kHeuristics, kRendering, kDriver, kTextFont, kUser, kColor,
            kColorKinds, kSystem, kLinePattern, kEdgePattern, kFacePattern, kWindowPattern, kMarker,
            kAlignment, kProjection, kFrame, kFlush, kContents, kExistence, kUnsetRendering };

// The kind has to travel with the text because the same words can be passed to different calls.
// "light scaling" is listed both as a driver option and as a user option, and "solid" both as a
// face pattern and as a window pattern. The text points at a string literal, so nothing needs to
// be freed.
struct Vocab {
  Kind kind;
  const char* text;
};

// Entries run from top to bottom in one open segment, so each meets the state left by those before
// it; "no C string length", for instance, follows five settings of a length. Blanks and letter
// case are part of what is tested and must not be tidied: "light scaling=   2.32500" carries the
// three blanks that a ten-wide number with five decimals gives. Backslashes are doubled for the
// compiler, so the longest run of them in the face patterns reaches the library as four
// characters.
const Vocab kVocabulary[] = {
    // Visibility (mGWSetVisibility, ...Of, the editor's "%s=on"/"%s=off").
    {kVisibility, "lines=off,edges=off"}, {kVisibility, "lines=on ,edges=on"},
    {kVisibility, "faces = on"},          {kVisibility, "faces = off"},
    {kVisibility, "everything=off"},      {kVisibility, "markers=off"},
    {kVisibility, "markers=on"},          {kVisibility, "on"},
    {kVisibility, "off"},                 {kVisibility, "windows = off"},
    {kVisibility, "windows = on"},        {kVisibility, "lights=(faces=off)"},
    {kVisibility, "lights=(faces=on)"},   {kVisibility, "lights=(edges=on)"},
    {kVisibility, "lights=(edges=off)"},  {kVisibility, "lights=on"},
    {kVisibility, "lights=off"},          {kVisibility, "edges=mesh quads only"},
    {kVisibility, "polygons=off"},        {kVisibility, "polygons=on"},
    {kVisibility, "faces=on,edges=on"},   {kVisibility, "faces=off"},
    {kVisibility, "lines=on"},            {kVisibility, "lines=on, edges=on, faces=off"},
    {kVisibility, "edges=on, faces=off"}, {kVisibility, "on,faces=off,edges=off"},
    {kVisibility, "text=off"},            {kVisibility, "edge=on"},
    // Selectability.
    {kSelectability, "geometry=off"},            {kSelectability, "geometry=on"},
    {kSelectability, "everything=off"},          {kSelectability, "everything=off,geometry=on"},
    {kSelectability, "edges=on!, faces=on!"},    {kSelectability, "edges=on!,lines=on!"},
    {kSelectability, "polygons=on!,text=off"},   {kSelectability, "polygons=off"},
    {kSelectability, "markers=on"},              {kSelectability, "edges=on, faces=on!"},
    {kSelectability, "off"},                     {kSelectability, "on"},
    // Heuristics.
    {kHeuristics, "hidden surfaces=on"}, {kHeuristics, "hidden surfaces=off"},
    {kHeuristics, "quick moves"},        {kHeuristics, "no transformations"},
    {kHeuristics, "no related selection limit"},
    // Rendering options.
    {kRendering, "hsr algorithm=painters"},           {kRendering, "hsr algorithm=Z-sort only"},
    {kRendering, "hsr algorithm=software Z-buffer"},  {kRendering, "hsr algorithm=hardware Z-buffer"},
    {kRendering, "hsr algorithm=spider-web"},         {kRendering, "lighting interpolation=(faces=Gouraud)"},
    {kRendering, "lighting interpolation=(faces=off)"}, {kRendering, "lighting interpolation=(faces=Phong)"},
    {kRendering, "lighting interpolation=(edges=off)"}, {kRendering, "lighting interpolation=(edges=Gouraud)"},
    {kRendering, "lighting interpolation=(edges=Phong)"}, {kRendering, "face displacement=   100"},
    {kRendering, "attribute lock=(selectability)"},   {kRendering, "attribute lock=(color=markers)"},
    {kRendering, "attribute lock = (color=(text))"},  {kRendering, "attribute lock = (color=(markers))"},
    {kRendering, "attribute lock = (color=(lines))"},
    {kRendering, "attribute lock = (color=(face,face contrast,edge))"},
    {kRendering, "no attribute lock"},                {kRendering, "technology = standard"},
    {kUnsetRendering, "attribute lock"},
    // Driver options, with the callers' printf forms filled in.
    {kDriver, "no update interrupts"},      {kDriver, "subscreen stretching"},
    {kDriver, "light scaling=   2.32500"},  {kDriver, "light scaling = 1.162500"},
    {kDriver, "use window ID = 1234, disable input, no update interrupts"},
    {kDriver, "use window ID = 1234, use window ID 2 = 5678"},
    {kDriver, "subscreen stretching, disable input"},
    {kDriver, "use window ID 2 = 5678, debug = 33792"},
    {kDriver, "special events, disable input, subscreen stretching"},
    {kDriver, "disable input, subscreen stretching"},
    {kDriver, "subscreen = ( -0.812500, 0.812500, -0.900000, 0.900000 )"},
    {kDriver, "no gamma correction"},       {kDriver, "debug = 33792"},
    {kDriver, "use colormap id = 4711"},    {kDriver, "fixed colors = 125"},
    {kDriver, "selection proximity = 0.1"}, {kDriver, "band output"},
    {kDriver, "no border"},
    // Text font options.
    {kTextFont, "no transforms"},           {kTextFont, "no rotation"},
    {kTextFont, "rotation = follow path"},  {kTextFont, "size =    0.04117 sru"},
    {kTextFont, "size=0.041175 sru"},       {kTextFont, "name = Arial-GDI-VECTOR"},
    {kTextFont, "name=times new roman-GDI-VECTOR"},
    // User options: a name, an equals sign between blanks, a value.
    {kUser, "IsData =         1"}, {kUser, "CanBrush = 1"},     {kUser, "Angle = 45"},
    {kUser, "light scaling=   0.00000"}, {kUser, "UseBitmap =         1"},
    {kUser, "QVX aspect ratio = 0.75"},  {kUser, "GraphicsVersion = 5"},
    // Colours by name, and the kinds of colour-by-index.
    {kColor, "text=black"},   {kColor, "lines=black"},  {kColor, "markers=black"},
    {kColor, "marker=black"}, {kColor, "polygons=black,markers=black"},
    {kColor, "face=white,face contrast=black,edge=black"}, {kColor, "edges=green"},
    {kColorKinds, "faces, windows"}, {kColorKinds, "geometry, face contrast"},
    {kColorKinds, "lines, edges, face contrast"}, {kColorKinds, "markers"}, {kColorKinds, "text"},
    {kColorKinds, "faces"}, {kColorKinds, "line, face, edge"}, {kColorKinds, "edge, face contrast"},
    {kColorKinds, "faces,edges"}, {kColorKinds, "geometry"}, {kColorKinds, "face contrast"},
    {kColorKinds, "lights"}, {kColorKinds, "marker"},
    // System options.
    {kSystem, "C string length = 256"}, {kSystem, "C string length = 81"},
    {kSystem, "C string length = 11"},  {kSystem, "C string length = 9"},
    {kSystem, "C string length = 5"},   {kSystem, "no C string length"},
    {kSystem, "no message limit"},      {kSystem, "no info"},
    {kSystem, "info"},
    // Patterns, symbols, alignment, projections, frames.
    {kLinePattern, "----"}, {kLinePattern, "- -"}, {kLinePattern, "...."}, {kLinePattern, "-.-."},
    {kLinePattern, "-..-.."}, {kLinePattern, "-..."}, {kLinePattern, "-- --"}, {kLinePattern, "---"},
    {kEdgePattern, "-- --"}, {kEdgePattern, "---"},
    {kFacePattern, "solid"}, {kFacePattern, "=="}, {kFacePattern, "||"}, {kFacePattern, "##"},
    {kFacePattern, "//"}, {kFacePattern, "\\\\\\\\"}, {kFacePattern, "<><>"}, {kFacePattern, "::"},
    {kFacePattern, "[][]"}, {kFacePattern, "/"}, {kFacePattern, "\\"},
    {kWindowPattern, "clear"}, {kWindowPattern, "solid"},
    {kMarker, ".  "}, {kMarker, "+  "}, {kMarker, "*  "}, {kMarker, "() "}, {kMarker, "X  "},
    {kMarker, "(*)"}, {kMarker, "(.)"}, {kMarker, "(+)"}, {kMarker, "(X)"}, {kMarker, "(O)"},
    {kMarker, "[] "}, {kMarker, "[*]"}, {kMarker, "[.]"}, {kMarker, "[x]"}, {kMarker, "<> "},
    {kMarker, "<*>"}, {kMarker, "<.>"}, {kMarker, "<+>"}, {kMarker, "/\\ "}, {kMarker, "/*\\"},
    {kMarker, "/.\\"}, {kMarker, "|> "}, {kMarker, "|*>"}, {kMarker, "|.>"}, {kMarker, "<| "},
    {kMarker, "<*|"}, {kMarker, "<.|"}, {kMarker, "\\/ "}, {kMarker, "\\*/"}, {kMarker, "\\./"},
    {kMarker, "o"}, {kMarker, "x"}, {kMarker, "@"}, {kMarker, "(())"},
    {kAlignment, "<v"}, {kAlignment, ">v"}, {kAlignment, ">^"}, {kAlignment, "<^"},
    {kAlignment, "**"}, {kAlignment, "*v"}, {kAlignment, "<*"}, {kAlignment, ">*"}, {kAlignment, "*^"},
    {kProjection, "Orthographic"}, {kProjection, "Perspective"}, {kProjection, "stretched"},
    {kFrame, "on"}, {kFrame, "off"},
    // Flushing, contents and existence kinds.
    {kFlush, "geometry"}, {kFlush, "text"}, {kFlush, "polygons"}, {kFlush, "segment"},
    {kFlush, "everything, no subsegment"},
    {kContents, "segment"}, {kContents, "text"}, {kContents, "polygons"}, {kContents, "ordered"},
    {kExistence, "self"}, {kExistence, "window"}, {kExistence, "marker symbol"},
    {kExistence, "marker size"}, {kExistence, "face pattern"}, {kExistence, "color"},
    {kExistence, "text font"}, {kExistence, "visibility"}, {kExistence, "user options"},
    {kExistence, "edge pattern"}, {kExistence, "line pattern"}, {kExistence, "edge weight"},
    {kExistence, "line weight"},
};

// Passes one text to the call of its kind and returns nothing; the tests judge the result by the
// errors and notes collected meanwhile. Most of these calls name no segment and the flush and the
// search use ".", so the caller must have a segment open.
void Apply(const Vocab& v) {
  switch (v.kind) {
    case kVisibility: qd_set_visibility(v.text); break;
    case kSelectability: qd_set_selectability(v.text); break;
    case kHeuristics: qd_set_heuristics(v.text); break;
    case kRendering: qd_set_rendering_options(v.text); break;
    // Takes the bare name of an option, without a value, which is why it has a kind apart from the
    // texts that set rendering options.
    case kUnsetRendering: qd_unset_one_rendering_option(v.text); break;
    case kDriver: qd_set_driver_options(v.text); break;
    case kTextFont: qd_set_text_font(v.text); break;
    case kUser: qd_set_user_options(v.text); break;
    case kColor: qd_set_color(v.text); break;
    // The text holds only the kinds of things to colour. The index 3 is the same for every entry,
    // since the words and not the colour are being tested.
    case kColorKinds: qd_set_color_by_index(v.text, 3); break;
    case kSystem: qd_define_system_options(v.text); break;
    case kLinePattern: qd_set_line_pattern(v.text); break;
    case kEdgePattern: qd_set_edge_pattern(v.text); break;
    case kFacePattern: qd_set_face_pattern(v.text); break;
    case kWindowPattern: qd_set_window_pattern(v.text); break;
    case kMarker: qd_set_marker_symbol(v.text); break;
    case kAlignment: qd_set_text_alignment(v.text); break;
    case kProjection: qd_set_camera_projection(v.text); break;
    case kFrame: qd_set_window_frame(v.text); break;
    // The path "." is the open segment itself, so the flush empties the segment that the earlier
    // entries have been filling.
    case kFlush: qd_flush_contents(".", v.text); break;
    case kContents:
      // Beginning the search is enough to have the kinds read, so no item is fetched. The search
      // is ended at once so that the next contents entry does not begin one inside another.
      qd_begin_contents_search(".", v.text);
      qd_end_contents_search();
      break;
    // The count returned is dropped: whether the attribute is present does not matter here, only
    // that its name is known.
    case kExistence: qd_show_existence(v.text); break;
  }
}

// Runs the whole table inside one segment and expects silence after every entry.
TEST_F(DrawTest, EveryQuotedOptionTextIsAccepted) {
  qd_open_segment("/vocabulary");
  for (const Vocab& v : kVocabulary) {
    // Cleared for each entry, so a complaint is charged to the text that caused it and not to the
    // ones after it.
    Errors().clear();
    Apply(v);
    // An EXPECT lets the loop go on, so one run lists every refused text. The first error is read
    // only when there is one.
    EXPECT_TRUE(Quiet()) << v.text << ": " << (Errors().empty() ? "" : Errors()[0].text);
  }
  qd_close_segment();
}

// A text that is not understood gives a single note of severity 0, unlike the refused tree
// operations, which report severity 2, and it leaves the attributes as they were.
TEST_F(DrawTest, TextsOutsideTheVocabularyAreNotesThatChangeNothing) {
  // The entries fail in different ways: a known name with an unknown value ("lines=maybe"), an
  // unknown name ("wheels=on"), a bracket left open ("faces=(on"), and an unknown word inside a
  // valid option ("attribute lock=(wings)"). "<>" is refused as an alignment although the marker
  // symbols include "<> ".
  const Vocab bad[] = {{kVisibility, "lines=maybe"}, {kVisibility, "wheels=on"},
                       {kSelectability, "faces=(on"}, {kMarker, "?"},
                       {kLinePattern, "~~"},          {kColor, "faces=chartreuse"},
                       {kRendering, "attribute lock=(wings)"}, {kAlignment, "<>"},
                       {kProjection, "fisheye"}};
  qd_open_segment("/vocabulary");
  // Gives the two faulty visibility texts a known value to disturb; it is compared after the loop.
  qd_set_visibility("lines=off");
  for (const Vocab& v : bad) {
    Errors().clear();
    Apply(v);
    // An ASSERT, because the next line reads the first entry and needs it to be there. Exactly one
    // is wanted: silence fails, and so does a second note for the same text.
    ASSERT_EQ(Errors().size(), 1u) << v.text;
    EXPECT_EQ(Errors()[0].severity, 0) << v.text;
  }
  // Compares the whole text, so it would catch a changed value for lines as well as an extra entry
  // left by "wheels=on".
  EXPECT_EQ(Attr("visibility"), "lines=off");
  // The call counts how many of the listed kinds are present, so 0 means that none of the four was
  // set. This also relies on the segment starting without attributes, although the test above uses
  // the same path.
  EXPECT_EQ(qd_show_existence("marker symbol, line pattern, color, rendering options"), 0);
  qd_close_segment();
}

}  // namespace
