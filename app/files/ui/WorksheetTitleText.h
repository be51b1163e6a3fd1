// The current worksheet's title as a static text shows it: the extension removed and
// each "&" doubled, so that none is taken for a mnemonic. "" without a current
// worksheet.
#pragma once
#include <string>

std::string mGetWorksheetTitleForText();
