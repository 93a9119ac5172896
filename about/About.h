#pragma once

// What the main window needs of the About subsystem: the About data with its
// ShowAbout, and the maker's addresses.
#include "AboutInfo.h"
#include "MakerAddresses.h"
