// The program's own texts, by string number.
//
// The texts are the string table of ProgramStrings.rc, which is linked into every
// program that links the resources library; the preference pages' texts of qvxapp.rc
// are read the same way where that script is linked too.
#pragma once
#include "qvxtypes.h"

// String numbers used so far.
constexpr UINT4 IDS_UNKNOWN_WORKSHEET_OBJECT = 5020;
constexpr UINT4 IDS_MAX_WORKSHEETS = 5021;
constexpr UINT4 IDS_TEXT_FILE_FILTER = 5077;
constexpr UINT4 IDS_SESSION_FILE_FILTER = 5080;
constexpr UINT4 IDS_INFO_INCOMPLETE = 5146;
constexpr UINT4 IDS_ODBC_RETRIEVED = 5150;
constexpr UINT4 IDS_ODBC_DATA_UNAVAILABLE = 5151;
constexpr UINT4 IDS_ODBC_SOURCE_NAME = 5152;  // the data source's name for the %s
constexpr UINT4 IDS_ODBC_DATABASE_NAME = 5153;
constexpr UINT4 IDS_ODBC_DBMS_NAME = 5154;
constexpr UINT4 IDS_ODBC_DBMS_VERSION = 5155;
// The attribute tables' messages, 5156 to 5177 in their order (and ask 5181 to 5184).
constexpr UINT4 IDS_TBL_FIRST_MESSAGE = 5156;
constexpr UINT4 IDS_TBL_LAST_MESSAGE = 5177;
constexpr UINT4 IDS_TBL_ASK_POINTS_GRAPHS = 5181;
constexpr UINT4 IDS_TBL_ASK_GROUPS_POINTS = 5182;
constexpr UINT4 IDS_TBL_ASK_POINT_COUNT = 5183;
constexpr UINT4 IDS_TBL_ASK_GRAPH_COUNT = 5184;
constexpr UINT4 IDS_CURRENT_WORKSHEET_CAPTION = 5185;
constexpr UINT4 IDS_DATA_WINDOW_NOTE = 5186;
constexpr UINT4 IDS_CALC_INVALID_TABLE = 6070;      // the calculator family's refusals
constexpr UINT4 IDS_CALC_INVALID_ODBC_EXPRESSION = 6071;
constexpr UINT4 IDS_CALC_INVALID_VARIABLE = 6072;
constexpr UINT4 IDS_CALC_INVALID_EXPRESSION = 6073;
constexpr UINT4 IDS_ODBC_NO_TABLE = 6074;          // the query dialog's refusals
constexpr UINT4 IDS_ODBC_NO_FIELDS = 6075;
constexpr UINT4 IDS_ODBC_QUERY_NOT_VALID = 6076;
constexpr UINT4 IDS_SUBSET_INCLUDE_TITLE = 6077;    // the Subset Worksheet dialogs
constexpr UINT4 IDS_SUBSET_EXCLUDE_TITLE = 6078;
constexpr UINT4 IDS_SUBSET_NO_CONDITION = 6079;
constexpr UINT4 IDS_SUBSET_NO_ROWS = 6080;
constexpr UINT4 IDS_SUBSET_CONDITION_TITLE = 6081;
constexpr UINT4 IDS_SUBSET_CONDITION_LABEL = 6082;
constexpr UINT4 IDS_RESET_DEFAULTS_ITEM = 6083;     // the calculators' and Subset's system menu item
constexpr UINT4 IDS_ODBC_TARGET_COUNT = 6084;      // a Session error of the ODBC import
constexpr UINT4 IDS_ODBC_COLUMNS_IN_MACRO = 6085;
// The design dialogs' refusals.
constexpr UINT4 IDS_DOE_OUT_OF_MEMORY = 7300;
constexpr UINT4 IDS_DOE_RESET_DEFAULTS_ITEM = 7301;  // the design dialogs' system menu item
constexpr UINT4 IDS_DOE_NO_FREE_COLUMNS = 7302;
constexpr UINT4 IDS_DOE_NO_FREE_MATRICES = 7303;
constexpr UINT4 IDS_DOE_NOT_NUMERIC = 7305;
constexpr UINT4 IDS_DOE_NOT_TEXT = 7306;
constexpr UINT4 IDS_DOE_EMPTY = 7307;
constexpr UINT4 IDS_DOE_WRONG_LENGTH = 7308;
constexpr UINT4 IDS_DOE_BAD_SUM = 7309;
constexpr UINT4 IDS_DOE_BAD_LEVEL = 7310;
constexpr UINT4 IDS_DOE_LEVEL_NOT_FOUND = 7311;
constexpr UINT4 IDS_DOE_MODIFY_ERROR = 7312;
constexpr UINT4 IDS_DOE_OUT_OF_RANGE = 7314;
constexpr UINT4 IDS_DOE_FULL_FACTORIAL = 7337;
constexpr UINT4 IDS_DOE_FRACTION = 7338;
constexpr UINT4 IDS_DOE_FULL = 7339;
constexpr UINT4 IDS_DOE_DUPLICATE_BLOCK_FACTOR = 7344;      // a block generator's repeated letter
constexpr UINT4 IDS_DOE_DUPLICATE_GENERATOR_FACTOR = 7352;  // an added factor's generator's repeated letter
constexpr UINT4 IDS_DOE_RS_FACTORS_TITLE = 7354;
constexpr UINT4 IDS_DOE_MIX_COMPONENTS_TITLE = 7355;
constexpr UINT4 IDS_DOE_SURFACE_SETTINGS_TITLE = 7356;
constexpr UINT4 IDS_DOE_CONTOUR_SETTINGS_TITLE = 7357;
constexpr UINT4 IDS_DOE_COMPONENT_COLUMN = 7358;
constexpr UINT4 IDS_DOE_FACTOR_COLUMN = 7359;
constexpr UINT4 IDS_DOE_NAME_COLUMN = 7360;
constexpr UINT4 IDS_DOE_SETTING_COLUMN = 7361;
constexpr UINT4 IDS_DOE_LOW_COLUMN = 7362;
constexpr UINT4 IDS_DOE_HIGH_COLUMN = 7363;
constexpr UINT4 IDS_DOE_EMBEDDED_QUOTE = 7368;
constexpr UINT4 IDS_DOE_SETTINGS_NOT_NUMERIC = 7372;
constexpr UINT4 IDS_DOE_RS_OPTIONS_TITLE = 7373;
constexpr UINT4 IDS_DOE_MIX_OPTIONS_TITLE = 7374;
constexpr UINT4 IDS_DOE_SPECIFY_DESIGN = 7375;
constexpr UINT4 IDS_DOE_TOO_MANY_RUNS = 7376;  // the total and the most runs for the %d
constexpr UINT4 IDS_DOE_TOO_MANY_MIX_RUNS = 7381;
constexpr UINT4 IDS_DOE_CENTROID = 7382;
constexpr UINT4 IDS_DOE_LATTICE1 = 7383;
constexpr UINT4 IDS_DOE_LATTICE2 = 7384;
constexpr UINT4 IDS_DOE_LATTICE3 = 7385;
constexpr UINT4 IDS_DOE_ENTER_NUMBER = 7386;
constexpr UINT4 IDS_DOE_NUM_ABOVE = 7387;
constexpr UINT4 IDS_DOE_NUM_BELOW = 7388;
constexpr UINT4 IDS_DOE_NUM_INSIDE = 7389;
constexpr UINT4 IDS_DOE_NUM_AT_LEAST = 7390;
constexpr UINT4 IDS_DOE_NUM_AT_MOST = 7391;
constexpr UINT4 IDS_DOE_NUM_BETWEEN = 7392;
constexpr UINT4 IDS_DOE_ENTER_POSITIVE_INTEGER = 7394;
constexpr UINT4 IDS_DOE_INT_ABOVE = 7395;
constexpr UINT4 IDS_DOE_INT_BELOW = 7396;
constexpr UINT4 IDS_DOE_INT_INSIDE = 7397;
constexpr UINT4 IDS_DOE_INT_AT_LEAST = 7398;
constexpr UINT4 IDS_DOE_INT_AT_MOST = 7399;
constexpr UINT4 IDS_DOE_INT_BETWEEN = 7400;
constexpr UINT4 IDS_DOE_TOO_MANY_COLUMNS = 7401;
constexpr UINT4 IDS_DOE_USED_IN_CONSTRUCT = 7402;
constexpr UINT4 IDS_DOE_BAD_THROUGH = 7403;
constexpr UINT4 IDS_DOE_NOT_A_COLUMN = 7404;
constexpr UINT4 IDS_DOE_NO_SUCH_COLUMN = 7405;
constexpr UINT4 IDS_DOE_BAD_COLUMN_NUMBER = 7406;
constexpr UINT4 IDS_DOE_COLUMN_REPEATED = 7407;
constexpr UINT4 IDS_DOE_RANGE_COLUMN_REPEATED = 7408;
constexpr UINT4 IDS_DOE_COLUMN_NOT_NUMERIC = 7409;
constexpr UINT4 IDS_DOE_COLUMN_WRONG_LENGTH = 7410;
constexpr UINT4 IDS_DOE_COLUMN_ALL_MISSING = 7411;
constexpr UINT4 IDS_DOE_COLUMN_IS_FACTOR = 7412;
constexpr UINT4 IDS_DOE_COLUMN_IS_RESPONSE = 7413;
constexpr UINT4 IDS_DOE_COLUMN_EMPTY = 7414;
constexpr UINT4 IDS_DOE_RANGE_NOT_NUMERIC = 7415;
constexpr UINT4 IDS_DOE_RANGE_WRONG_LENGTH = 7416;
constexpr UINT4 IDS_DOE_RANGE_ALL_MISSING = 7417;
constexpr UINT4 IDS_DOE_RANGE_IS_FACTOR = 7418;
constexpr UINT4 IDS_DOE_RANGE_IS_RESPONSE = 7419;
constexpr UINT4 IDS_DOE_RANGE_EMPTY = 7420;
constexpr UINT4 IDS_DOE_BAD_TEXT_LEVEL = 7452;
constexpr UINT4 IDS_DOE_LEVELS_COLUMN = 7451;
constexpr UINT4 IDS_DOE_LEVEL_COUNT_COLUMN = 7454;
constexpr UINT4 IDS_DOE_LEVEL_VALUES_COLUMN = 7455;
constexpr UINT4 IDS_DOE_TEXT_LEVEL_NOT_FOUND = 7460;
constexpr UINT4 IDS_DOE_COLUMN_NOT_RESPONSE = 7463;
constexpr UINT4 IDS_DOE_RANGE_NOT_RESPONSE = 7464;
constexpr UINT4 IDS_DOE_OVERLAID_SETTINGS_TITLE = 7471;
constexpr UINT4 IDS_DOE_NOT_TWO_LEVELS = 7906;
constexpr UINT4 IDS_DOE_BAD_CENTER_POINTS = 7907;  // the centre-point column's refusal
constexpr UINT4 IDS_DOE_MIX_GRAPHS_TITLE = 7315;
constexpr UINT4 IDS_DOE_NO_RESPONSE = 7316;
constexpr UINT4 IDS_DOE_RS_TERM_NEEDS_FACTOR = 7317;
constexpr UINT4 IDS_DOE_TWO_TERMS = 7318;
constexpr UINT4 IDS_DOE_ONE_TERM = 7319;
constexpr UINT4 IDS_DOE_TERMS_LINEAR = 7320;
constexpr UINT4 IDS_DOE_TERMS_SQUARES = 7321;
constexpr UINT4 IDS_DOE_TERMS_INTERACTIONS = 7322;
constexpr UINT4 IDS_DOE_TERMS_QUADRATIC = 7323;
constexpr UINT4 IDS_DOE_MIX_STORAGE_TITLE = 7324;
constexpr UINT4 IDS_DOE_MIX_RESULTS_TITLE = 7325;
constexpr UINT4 IDS_DOE_FACT_RESULTS_TITLE = 7326;
constexpr UINT4 IDS_DOE_TWO_RESPONSES = 7328;
constexpr UINT4 IDS_DOE_LONG_TERM_NEEDS_FACTOR = 7332;
constexpr UINT4 IDS_DOE_TERM_NEEDS_FACTOR = 7333;
constexpr UINT4 IDS_DOE_LONG_TERM_SELECTED = 7334;
constexpr UINT4 IDS_DOE_TERM_SELECTED = 7335;
constexpr UINT4 IDS_DOE_FACT_STORAGE_TITLE = 7458;
constexpr UINT4 IDS_DOE_FACT_GRAPHS_TITLE = 7459;
constexpr UINT4 IDS_DOE_NO_DESIGN = 7472;
constexpr UINT4 IDS_DOE_NO_INNER_ARRAY = 7474;
constexpr UINT4 IDS_DOE_TOO_MANY_TERMS = 7909;
constexpr UINT4 IDS_DOE_TERM_TOO_LONG = 7910;
constexpr UINT4 IDS_LINK_CLIPBOARD_FORMAT = 9072;  // the clipboard format of a DDE link
// The link dialogs: the texts of a link's status (9065 + status) and update
// method, and the refusals of a dialog's fields.
constexpr UINT4 IDS_LINK_STATUS_FIRST = 9065;
constexpr UINT4 IDS_LINK_REPLACE = 9076;
constexpr UINT4 IDS_LINK_APPEND = 9077;
constexpr UINT4 IDS_LINK_SERVER_REQUIRED = 9101;
constexpr UINT4 IDS_LINK_TOPIC_REQUIRED = 9102;
constexpr UINT4 IDS_LINK_ITEM_REQUIRED = 9103;
constexpr UINT4 IDS_LINK_COLUMN_RANGE = 9106;  // formatted with the lowest and highest column
constexpr UINT4 IDS_LINK_PRIORITY_RANGE = 9107;
// The program's DDE server and the data other programs send it.
constexpr UINT4 IDS_DDE_SYSTEM_TOPIC = 9074;
constexpr UINT4 IDS_DDE_CELL_SEPARATOR = 9099;
constexpr UINT4 IDS_DDE_ROW_SEPARATOR = 9100;
constexpr UINT4 IDS_DDE_SYS_TOPICS = 9111;
constexpr UINT4 IDS_DDE_SYS_ITEMS = 9112;
constexpr UINT4 IDS_DDE_SYS_READY = 9113;
constexpr UINT4 IDS_DDE_SYS_BUSY = 9114;
constexpr UINT4 IDS_DDE_SYS_FORMATS = 9115;
constexpr UINT4 IDS_DDE_SYS_HELP_FIRST = 9116;  // the help lines 9116 to 9123; 9122 is no line
constexpr UINT4 IDS_DDE_SYS_HELP_LAST = 9123;
constexpr UINT4 IDS_DDE_IGNORED_REQUEST = 9126;
constexpr UINT4 IDS_DDE_WORKSHEET_NOT_OPEN = 9131;
constexpr UINT4 IDS_DDE_TOPIC_OPEN = 9132;
constexpr UINT4 IDS_DDE_TOPIC_CLOSE = 9133;
constexpr UINT4 IDS_PRODUCT_NAME = 9998;  // also the program's DDE service name
constexpr UINT4 IDS_UNTITLED = 10000;  // the frame's title without a project name
constexpr UINT4 IDS_REMOVE_WORKSHEET_SAVE = 10006;  // the worksheet's and the project's names for the %s
constexpr UINT4 IDS_SAVE_WORKSHEETS_BEFORE_CLOSING = 10136;
constexpr UINT4 IDS_REPLACE_EXISTING_FILE = 10063;  // the file's name in place of %s
constexpr UINT4 IDS_SAVE_WORKSHEET_AS = 10064;
// The Data window's clipboard messages.
constexpr UINT4 IDS_DE_NAMES_ROW_ROWS = 13079;
constexpr UINT4 IDS_DE_EXTRA_COLUMNS = 13080;
constexpr UINT4 IDS_DE_NAMES_AND_DATA = 13081;
constexpr UINT4 IDS_DE_CORRUPT_CLIPBOARD = 13084;
constexpr UINT4 IDS_DE_NO_WORKSHEET_SPACE = 13085;
// Printing the Data window.
constexpr UINT4 IDS_DE_NO_DATA_TO_PRINT = 13086;
constexpr UINT4 IDS_DE_PRINT_WHAT = 13087;
constexpr UINT4 IDS_DE_NOW_PRINTING = 13088;
constexpr UINT4 IDS_DE_PAGE_TOO_SHORT = 13091;
constexpr UINT4 IDS_DE_OUT_OF_DISK = 13093;
constexpr UINT4 IDS_DE_PAST_LAST_COLUMN = 13100;
// The Data window's column description and value-order messages.
constexpr UINT4 IDS_DE_ORDER_TEXT_ONLY = 5078;
constexpr UINT4 IDS_DE_ORDER_DELETE = 5099;
constexpr UINT4 IDS_DE_ORDER_EMPTY = 5100;
constexpr UINT4 IDS_DE_ORDER_TOO_MANY = 5101;
constexpr UINT4 IDS_DE_ORDER_TOO_LONG = 5102;
constexpr UINT4 IDS_DE_DESCRIPTIONS_LOST = 5193;

// The text of a string number; an empty text for a number the program does not have.
// A text of several lines holds them separated by "\n". The text stays valid for the
// life of the program.
const char* mProgramString(UINT4 id);
