#include "comparison/system_icons.h"
