// Numbers of qvxlink's texts.
#pragma once

// Ids of strings in the module's string table. The two INI defaults are texts as well, turned into
// numbers when read.
#define IDS_START_SERVER_OFFER          10  // format: application, topic
#define IDS_START_SERVER_CAPTION        11
#define IDS_INI_SECTION                 29
#define IDS_SYSTEM_TOPIC                30
#define IDS_INI_SERVER_WAIT             31
#define IDS_INI_SERVER_WAIT_DEFAULT     32
#define IDS_INI_CONNECT_TIMEOUT         33
#define IDS_INI_CONNECT_TIMEOUT_DEFAULT 34
#define IDS_FIND_SERVER_TITLE           35
