#pragma once

// The highlighting memo's toolkit-free core: colour rules, key descriptors and
// the key scanner.
#include "Color.h"
#include "ColorRule.h"
#include "DrawEvent.h"
#include "DrawRules.h"
#include "KeyColor.h"
#include "KeyDescr.h"
#include "KeyDescrList.h"
#include "KeyDrawingType.h"
#include "KeyExtent.h"
#include "KeyScanner.h"
#include "OwnerMemo.h"
